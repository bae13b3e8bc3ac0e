/*
 * Animates the objects shown for power-ups: an ale bottle that pops up and is tossed once empty,
 * and the mine and scatter machines. These methods change only looks (scale, tint, sprite,
 * position); the game rules stay with the callers. Longer animations are chained through
 * completion callbacks, which hold handles because the object may be destroyed between two steps.
 * A caller can hang its own action on the mine's spawn pulse, which is how the satchel throw is
 * timed.
 */
#include "src/battle/powerups/PowerUpObjects.h"

#include <string>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr engine::Color kOpaque = engine::Color::White();
constexpr engine::Color kFaded{1, 1, 1, 0.4f};
constexpr engine::Vec3 kRest{1, 1, 1};

/// A swell of `object` to `peak` and back over `duration`, then `onComplete`.
void Pulse(engine::GameObject& object, float peak, float duration, std::function<void()> onComplete = {}) {
    // Spends half the duration on each way and returns to scale 1, not to the scale found at the
    // start. A peak below 1 gives a dip.
    ZVTool::ScaleTo(&object, {peak, peak, 1}, duration / 2, engine::Ease::OutQuad, {},
                    [handle = engine::Handle<engine::GameObject>(&object), duration, done = std::move(onComplete)] {
                        engine::GameObject* live = handle.Get();
                        if (!live) {
                            // The callback still runs if the object vanished before the way back,
                            // so it must check its own targets.
                            if (done) done();
                            return;
                        }
                        ZVTool::ScaleTo(live, kRest, duration / 2, engine::Ease::InQuad, {}, done);
                    });
}

void Tint(engine::GameObject& object, engine::Color color) {
    // Colours just the one renderer the search returns, and does nothing when there is none.
    if (auto* sprite = object.GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->color = color;
}

}  // namespace

void DwarvenAle::SpawnAle() {
    if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
        sprite->SetSprite(std::string(PowerUpScript::SpriteCollection), std::string(FullBottle));
    engine::GameObject* bottle = &gameObject();
    // CollectAle can leave the bottle turned or in mid-hop, so running tweens are stopped before
    // the pose is reset; otherwise they would go on overwriting it.
    ZVTool::StopAnimation(bottle);
    bottle->transform().SetLocalRotation(0);
    bottle->transform().SetLocalPosition({0, 0, bottle->transform().LocalPosition().z});
    // The full bottle pops up past its size and wobbles back.
    ZVTool::Scale(bottle, {0, 0, 1}, {PopScale, PopScale, 1}, 0.6f, engine::Ease::OutQuad, {},
                  [handle = bottle->handle()] {
                      if (engine::GameObject* live = handle.Get())
                          ZVTool::ScaleTo(live, kRest, 0.8f, engine::Ease::OutElastic);
                  });
}

void DwarvenAle::CollectAle() {
    if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
        sprite->SetSprite(std::string(PowerUpScript::SpriteCollection), std::string(EmptyBottle));
    // The empty bottle is tossed: it spins up and falls back, then bounces once.
    engine::GameObject* bottle = &gameObject();
    ZVTool::StopAnimation(bottle);
    // Keeps the bottle's own z, so the toss moves it in the plane without changing its depth.
    const engine::Vec3 rest{0, 0, bottle->transform().LocalPosition().z};
    // One hop: up for half the time, slowing, then down for the other half, speeding up; `then`
    // runs on landing.
    const auto hop = [rest](engine::GameObject* object, float height, float seconds, ZVTool::Callback then) {
        ZVTool::MoveLocal(object, rest, rest + engine::Vec3{0, height, 0}, seconds / 2, engine::Ease::OutCirc, {},
                          [handle = object->handle(), rest, seconds, then = std::move(then)] {
                              if (engine::GameObject* live = handle.Get())
                                  ZVTool::MoveToLocal(live, rest, seconds / 2, engine::Ease::InCirc, {}, then);
                          });
    };
    // Runs alongside the hop for the same time, so the spin ends as the bottle lands.
    ZVTool::RotateLocal(bottle, 0, TossDegrees, EMPTY_BOTTLE_DROP_TIME);
    // The second hop copies `hop`, since this function has returned by the time the bottle lands.
    hop(bottle, 0.5f, EMPTY_BOTTLE_DROP_TIME, [handle = bottle->handle(), hop] {
        engine::GameObject* live = handle.Get();
        if (!live) return;
        // Continues from the angle where the toss ended, so the bottle doesn't snap round.
        ZVTool::RotateLocal(live, TossDegrees, TossDegrees + BounceDegrees, SECONDARY_BOUNCE_TIME);
        hop(live, 0.3f, SECONDARY_BOUNCE_TIME, {});
    });
}

void OreMineScript::Init() { Tint(gameObject(), kOpaque); }

// Grows from nothing and slightly overshoots full size before settling.
void OreMineScript::SpawnOreMine() { ZVTool::Scale(&gameObject(), {0, 0, 1}, kRest, 0.3f, engine::Ease::OutBack); }

// With a peak of 0.85 the mine shrinks briefly, as if gulping.
void OreMineScript::OnBallAbsorb() { Pulse(gameObject(), 0.85f, PulseDuration); }

// Only shows whether there is room; OreMinePowerUpScript's counter decides whether a ball is
// swallowed.
void OreMineScript::CanAbsorbBalls(bool canAbsorb) { Tint(gameObject(), canAbsorb ? kOpaque : kFaded); }

void OreMineScript::OnPowerUpSpawn(std::function<void()> onComplete) {
    // Twice the normal pulse length; `onComplete` runs when the mine is back at full size.
    Pulse(gameObject(), 1.25f, 2 * PulseDuration, std::move(onComplete));
}

// Shrinks the visual without destroying it; the power-up's own expiry animation runs separately.
void OreMineScript::ExpireOreMine() { ZVTool::ScaleTo(&gameObject(), {0, 0, 1}, 0.25f, engine::Ease::InBack); }

void ScatterMachineScript::StartEngine() { Pulse(gameObject(), 1.1f, 0.3f); }

void ScatterMachineScript::LaunchBall() { Pulse(gameObject(), 1.2f, PulseDuration); }
