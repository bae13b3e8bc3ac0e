/*
 * Plays two reveals. The level-up banner and number pop in by themselves on Start; the area unlock
 * runs when PlayUnlockAreaFX is called. That call stores the picture's position and scale, then
 * runs the gathering particles, the shake and the brightening side by side over implodeTime. The
 * end of the brightening triggers Burst, which punches the scale and starts the second particle
 * effect. Steps that run later hold handles and test them, since the objects may be gone by then.
 */
#include "src/ui/UnlockRevealAnimations.h"

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
/// Black with full alpha: an additive colour that adds nothing.
constexpr engine::Color kNoLight{0, 0, 0, 1};
/// The particles stand this much nearer the camera than the area's picture.
constexpr float kNearer = 0.01f;

/// Starts an effect afresh: its object shown anew, so a system that plays on awake begins again.
void Restart(engine::ParticleSystem& system) {
    // Clear drops particles left from an earlier run, and the final Play also starts a system that
    // does not play on awake.
    system.Clear();
    system.gameObject().SetActive(false);
    system.gameObject().SetActive(true);
    system.Play();
}

}  // namespace

// ---- the level-up pop-in -------------------------------------------------------------------

void PlayerLevelUpInfoContainerScript::Start() {
    // Banner and number are independent, and either may be missing. Both begin under a full white
    // additive colour that fades to none, so they flash and then settle into their own colours.
    if (engine::SpriteRenderer* banner = LevelUpBanner.Get()) {
        ZVTool::Scale(&banner->gameObject(), engine::Vec3{1, 1, 1} * BANNER_START_SCALE, {1, 1, 1}, BANNER_DURATION,
                      engine::Ease::OutBack);
        ZVTool::FadeAdditiveColor(banner, kWhite, kNoLight, BANNER_DURATION);
    }
    if (engine::SpriteRenderer* number = LevelUpNumber.Get()) {
        ZVTool::Scale(&number->gameObject(), {0, 0, 0}, {1, 1, 1}, NUMBER_SCALE_DURATION, engine::Ease::OutBack);
        ZVTool::FadeAdditiveColor(number, kWhite, kNoLight, NUMBER_FADE_DURATION);
    }
}

// ---- the area unlock -----------------------------------------------------------------------

void AreaUnlockedAnimation::PlayUnlockAreaFX(engine::SpriteRenderer* areaSprite) {
    if (!areaSprite) return;
    sprite = engine::Handle<engine::SpriteRenderer>(areaSprite);
    engine::Transform& at = areaSprite->transform();
    // Captured before this run's shake and punch begin, as both finish by putting these values
    // back.
    originPos = at.LocalPosition();
    originScale = at.LocalScale();
    const engine::Vec3 world = at.Position();
    // Both effects are placed in world coordinates, so they meet the picture even under a
    // different parent; a smaller z is nearer the camera.
    for (const engine::Handle<engine::ParticleSystem>* effect : {&implodePS, &explodePS})
        if (engine::ParticleSystem* system = effect->Get())
            system->transform().SetPosition({world.x, world.y, world.z - kNearer});

    // The light gathers for implodeTime, then stops.
    if (engine::ParticleSystem* gather = implodePS.Get()) {
        Restart(*gather);
        ZVTool::ScheduleCallback(
            implodeTime,
            [gather = implodePS] {
                if (gather) gather->Stop();
            },
            this);
    }
    // An unfinished shake is stopped first, so that two routines never write the same picture's
    // position.
    if (shaking.IsValid()) StopRoutine(shaking);
    shaking = StartRoutine(Shake(*this));

    // The picture comes to full opacity while it lights up to white; the burst follows.
    const engine::Color from = areaSprite->color;
    // Both ends of the blend share the same red, green and blue, so only the alpha moves: a
    // picture starting at 0.4 is at 0.7 halfway through.
    ZVTool::TweenValue(0, 1, implodeTime, [look = sprite, from](float t) {
        if (look) look->color = engine::Color::Lerp(from, from.WithAlpha(1), t);
    });
    ZVTool::FadeAdditiveColor(areaSprite, areaSprite->addColor, kWhite, implodeTime, 0, false, {},
                              [self = engine::Handle<AreaUnlockedAnimation>(this)] {
                                  if (self) self->Burst();
                              });
}

engine::Routine AreaUnlockedAnimation::Shake(AreaUnlockedAnimation& self) {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    float t = implodeTime;
    while (t > 0) {
        engine::SpriteRenderer* look = self.sprite.Get();
        // The picture can be destroyed between frames, so it is fetched anew on every pass and the
        // routine ends when it is gone.
        if (!look) co_return;
        // From nothing to the full tremble over the implosion.
        const float strength = 1 - t / implodeTime;
        // Each frame's offset is added to originPos, not to the current position, so the tremble
        // cannot drift. Halfway through, strength is 0.5 and each axis strays by at most half of
        // shakeAmount.
        const engine::Vec3 offset{random.Range(-shakeAmount, shakeAmount), random.Range(-shakeAmount, shakeAmount), 0};
        look->transform().SetLocalPosition(self.originPos + offset * strength);
        t -= engine::Time::Current().DeltaTime();
        co_await engine::WaitFrames(1);
    }
    // The last offset was drawn at nearly full strength, so the picture has to be put back
    // explicitly.
    if (engine::SpriteRenderer* look = self.sprite.Get()) look->transform().SetLocalPosition(self.originPos);
}

void AreaUnlockedAnimation::Burst() {
    engine::SpriteRenderer* look = sprite.Get();
    if (!look) return;
    // When the punch ends, the stored scale is set outright, so the picture finishes at exactly
    // originScale whatever value the tween stopped on.
    ZVTool::Scale(&look->gameObject(), originScale, originScale * BURST_SCALE, BURST_DURATION, engine::Ease::Punch, {},
                  [look = sprite, scale = originScale] {
                      if (look) look->transform().SetLocalScale(scale);
                  });
    // The fade has just left the additive colour at full white. Resetting it in one step ends the
    // glow as the burst starts, and the picture stays fully opaque.
    look->color = kWhite;
    look->addColor = kNoLight;
    if (engine::ParticleSystem* burst = explodePS.Get()) Restart(*burst);
}
