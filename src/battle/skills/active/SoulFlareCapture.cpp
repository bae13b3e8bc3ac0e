/*
 * Flies a soul sprite to a receiver and plays its absorption there, in two variants that share the
 * sprite and the delayed removal of the object. The homing variant runs as a routine that looks up
 * the receiver's position every frame and always plays the small burst. The straight variant hands
 * the movement to a tween and finishes in Arrive, where a flag on the parent object lets one soul
 * of a group show the large burst. RegisterTemplates has to run before a flight, because the
 * capture object and both bursts are created through the template paths it registers.
 */
#include "src/battle/skills/active/SoulFlareCapture.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr engine::Vec2 kSoulSize{0.7f, 0.7f};
constexpr int kSoulOrder = 22;
// The soul glows while it flies; the glow goes as it is absorbed.
constexpr engine::Color kSoulTint{0.75f, 0.9f, 1, 0.95f};
constexpr engine::Color kSoulGlow{0.25f, 0.35f, 0.6f, 0};
constexpr BurstLook kAbsorb{"ExitWisp", {0.7f, 0.9f, 1, 1}, {0.4f, 0.4f, 1, 0}, 1.2f, 0.3f, 0.5f, 12};
constexpr BurstLook kAbsorbLarge{"ExitWisp", {0.7f, 0.85f, 1, 1}, {0.4f, 0.3f, 0.9f, 0}, 2.4f, 0.45f, 0.8f, 26};
constexpr float kImpactPause = 0.2f;
constexpr float kImpactPitchLow = 0.98f;
constexpr float kImpactPitchHigh = 1.02f;

// The root carries the script and the sprite sits on a child. Only the child is switched off, so
// the root stays active and can run routines and delayed calls.
engine::GameObject* BuildCapture(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SoulFlareCapture", parent);
    auto* capture = root->AddComponent<SoulFlareCaptureScript>();
    engine::SpriteRenderer* sprite = viewparts::SpritePart(root->transform(), "Particles", "ExitWisp", kSoulSize,
                                                           kSoulOrder);
    sprite->color = kSoulTint;
    sprite->addColor = kSoulGlow;
    capture->soulSprite = engine::Handle<engine::SpriteRenderer>(sprite);
    capture->soul = engine::Handle<engine::GameObject>(&sprite->gameObject());
    // Hidden until a flight starts.
    sprite->gameObject().SetActive(false);
    return root;
}

/// The group flag of the capture objects under `parent`, made by the first of them.
SoulAbsorbBurstState* GroupState(engine::Transform* parent) {
    // Without a parent there is nowhere to share the flag; Arrive then gets null and shows no
    // large burst.
    if (!parent) return nullptr;
    engine::GameObject& host = parent->gameObject();
    auto* state = host.GetComponent<SoulAbsorbBurstState>();
    // The component is added on first use and found again afterwards, so siblings under one parent
    // read and write the same flag.
    return state ? state : host.AddComponent<SoulAbsorbBurstState>();
}

}  // namespace

void SoulFlareCaptureScript::RegisterTemplates() {
    engine::Templates::Register(TemplatePath, BuildCapture);
    engine::Templates::Register(AbsorbLargePath, [](engine::Transform* parent) {
        return BuildParticleBurst(kAbsorbLarge, true, parent);
    });
    engine::Templates::Register(AbsorbPath, [](engine::Transform* parent) {
        return BuildParticleBurst(kAbsorb, true, parent);
    });
}

// Leaves the group flag alone, so a homing soul neither opens a new group nor uses up the large
// burst of one in flight. The receiver is wrapped in a handle because it may vanish before the
// soul lands.
void SoulFlareCaptureScript::CaptureSoul(engine::Vec3 startPos, engine::Transform* receiver, float duration,
                                         std::function<void()> onAnimationComplete) {
    if (engine::GameObject* shown = soul.Get()) shown->SetActive(true);
    transform().SetPosition(startPos);
    StartRoutine(Home(this, startPos, engine::Handle<engine::GameObject>(receiver ? &receiver->gameObject() : nullptr),
                      duration, std::move(onAnimationComplete)));
}

// The receiver handle and the callback are taken by value so that the coroutine keeps its own
// copies; references to the caller's arguments would dangle after the first wait.
engine::Routine SoulFlareCaptureScript::Home(SoulFlareCaptureScript* self, engine::Vec3 startPos,
                                             engine::Handle<engine::GameObject> receiver, float duration,
                                             std::function<void()> onAnimationComplete) {
    // Holds the last known position of the receiver. Starting it at startPos means that with no
    // receiver at all the soul waits in place for the duration and bursts there.
    engine::Vec3 target = startPos;
    float elapsed = 0;
    for (;;) {
        if (const engine::GameObject* following = receiver.Get()) target = following->transform().Position();
        // A duration of zero or less counts as arrived, which avoids dividing by zero and finishes
        // without waiting a frame. Capping at 1 keeps a long frame from carrying the soul past its
        // target.
        const float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
        // Each step is taken from the fixed start to where the receiver is now, so the soul lands
        // exactly on a moving receiver. Halfway from x = 0 to a receiver at x = 4 it is at 2; if
        // the receiver has moved to 6 by then, it is at 3.
        self->transform().SetPosition(startPos + (target - startPos) * t);
        if (t >= 1) break;
        co_await engine::WaitFrames(1);
        elapsed += engine::Time::Current().DeltaTime();
    }
    if (engine::SpriteRenderer* sprite = self->soulSprite.Get()) sprite->addColor = engine::Color::Clear();
    // Looked up afresh after the flight. If the receiver is gone, a null parent is passed and the
    // burst uses the remembered target, lowered by the offset: a target at y = 2 gives y = 1.35.
    engine::GameObject* parent = receiver.Get();
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*self), AbsorbPath, target - soulAbsorbOffsetVector,
                                                     ABSORB_LIFETIME, {}, 1, 1, parent ? &parent->transform() : nullptr);
    if (onAnimationComplete) onAnimationComplete();
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillSoulStealImpact, 1, 1, 1, kImpactPause);
    self->Invoke([capture = engine::Handle<SoulFlareCaptureScript>(self)] {
        if (SoulFlareCaptureScript* living = capture.Get()) engine::Destroy(&living->gameObject());
    }, DESTROY_DELAY);
}

void SoulFlareCaptureScript::CaptureSoul(engine::Vec3 startPos, engine::Vec3 endPos, engine::Transform* endTransform,
                                         float duration, std::function<void()> onAnimationComplete) {
    // A new flight opens a new group (the object is under its parent by now).
    if (SoulAbsorbBurstState* state = GroupState(transform().Parent())) state->isAbsorbPsActive = false;
    if (engine::GameObject* shown = soul.Get()) shown->SetActive(true);
    // If this object is destroyed during the flight, the handle comes back null and Arrive is not
    // called, so onAnimationComplete does not run either. Callers should not count on it after
    // removing the capture object.
    const engine::Handle<SoulFlareCaptureScript> self(this);
    const engine::Handle<engine::GameObject> receiver(endTransform ? &endTransform->gameObject() : nullptr);
    ZVTool::Move(&gameObject(), startPos, endPos, duration, engine::Ease::Linear, {},
                 [self, endPos, receiver, done = std::move(onAnimationComplete)] {
                     if (SoulFlareCaptureScript* capture = self.Get()) capture->Arrive(endPos, receiver, done);
                 });
}

void SoulFlareCaptureScript::Arrive(engine::Vec3 endPos, engine::Handle<engine::GameObject> receiver,
                                    const std::function<void()>& onAnimationComplete) {
    if (engine::SpriteRenderer* sprite = soulSprite.Get()) sprite->addColor = engine::Color::Clear();
    SoulAbsorbBurstState* state = GroupState(transform().Parent());
    // Three souls launched together all clear the flag; the first to land finds it false, sets it
    // and bursts, and the other two skip the block. A flight started between two landings clears
    // it again, so the next landing bursts too.
    if (state && !state->isAbsorbPsActive) {
        state->isAbsorbPsActive = true;
        // A receiver gone by now leaves the burst under the battle's root.
        engine::GameObject* parent = receiver.Get();
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), AbsorbLargePath, endPos, ABSORB_LIFETIME, {}, 1, 1,
                                                         parent ? &parent->transform() : nullptr);
    }
    // Outside the group test, so the callback runs for every soul that lands, not just the one
    // that showed the burst. The object still exists at this point; its removal is only scheduled
    // below.
    if (onAnimationComplete) onAnimationComplete();
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillSoulStealImpact, 1, kImpactPitchLow,
                                            kImpactPitchHigh, kImpactPause);
    Invoke([self = engine::Handle<SoulFlareCaptureScript>(this)] {
        if (SoulFlareCaptureScript* capture = self.Get()) engine::Destroy(&capture->gameObject());
    }, DESTROY_DELAY);
}
