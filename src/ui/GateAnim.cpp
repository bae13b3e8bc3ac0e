/*
 * Plays the opening of a gate as two chained routines: the lock shakes and bursts, then both
 * leaves shake, glow and slide apart. RunGateAnim puts everything back to the closed state and
 * starts the chain, whose end marks the gate open, calls the stored callback and fades the music.
 * Sprites and objects are looked up through handles on use, so a missing one loses its effect
 * while the timing goes on.
 */
#include "src/ui/GateAnim.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// The added colour that leaves a sprite unchanged: no red, green or blue.
const engine::Color kNoLight{0, 0, 0, 1};

void SetLocal(engine::GameObject* object, engine::Vec3 position) {
    if (object) object->transform().SetLocalPosition(position);
}

engine::GameObject* ObjectOf(const engine::Handle<engine::SpriteRenderer>& sprite) {
    return sprite ? &sprite->gameObject() : nullptr;
}

}  // namespace

// The full reset lets the animation be played again after the gate has opened, when the lock is
// hidden and the leaves stand apart.
void GateAnim::RunGateAnim(std::function<void()> onOpenAction) {
    isOpen_ = false;
    SetLocal(gateParent.Get(), {0, 0, 0});
    SetLocal(ObjectOf(gateLock), {0, 0, 0});
    SetLocal(ObjectOf(gateLeft), gateLeft_startPos);
    SetLocal(ObjectOf(gateRight), gateRight_startPos);
    if (engine::GameObject* lock = ObjectOf(gateLock)) lock->SetActive(true);
    onComplete = std::move(onOpenAction);
    StartRoutine(LockRoutine());
}

// Places the target at a random offset around its local origin, so it suits only objects that rest
// there. Strength and light both grow with t: at 0.5 each axis strays by up to half of
// rumbleMultiplier and the returned colour is half bright.
engine::Color GateAnim::Shake(engine::GameObject& target, float t) {
    // The look's own generator: a shake must not move the battle's seeded draws.
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    const float up = random.Range(-1.0f, 1.0f);
    const float right = random.Range(-1.0f, 1.0f);
    tmpVec = engine::Vec3{right, up, 0};
    target.transform().SetLocalPosition(tmpVec * (t * rumbleMultiplier));
    return engine::Color{t, t, t, 1};
}

engine::Routine GateAnim::LockRoutine() {
    AudioManager::PlayOneSound(SoundEnum::GateShaking, AudioGroup::SFX, 1);
    for (float elapsed = 0; elapsed < LockShakeDuration; elapsed += engine::Time::Current().DeltaTime()) {
        // Progress runs from 0 to just under 1; with a duration of 2 s, 0.5 s gives 0.25.
        const float t = std::clamp(elapsed / LockShakeDuration, 0.0f, 1.0f);
        if (engine::SpriteRenderer* lock = gateLock.Get()) lock->addColor = Shake(lock->gameObject(), t);
        co_await engine::WaitFrames(1);
    }
    if (engine::GameObject* lock = ObjectOf(gateLock)) lock->SetActive(false);
    if (engine::ParticleSystem* burst = lockExplodePS.Get()) burst->Play();
    // Waiting on the second routine keeps this one running until the gate is open.
    co_await engine::WaitFor(StartRoutine(GateRoutine()));
}

engine::Routine GateAnim::GateRoutine() {
    AudioManager::PlayOneSound(SoundEnum::GateOpening, AudioGroup::SFX, 1);
    for (float elapsed = 0; elapsed < GateShakeDuration; elapsed += engine::Time::Current().DeltaTime()) {
        const float t = std::clamp(elapsed / GateShakeDuration, 0.0f, 1.0f);
        if (engine::GameObject* parent = gateParent.Get()) {
            // Shaking the parent moves both leaves together and leaves their own local positions
            // untouched.
            const engine::Color light = Shake(*parent, t);
            if (gateLeft) gateLeft->addColor = light;
            if (gateRight) gateRight->addColor = gateLeft ? gateLeft->addColor : light;
        }
        co_await engine::WaitFrames(1);
    }
    if (gateLeft) gateLeft->addColor = kNoLight;
    if (gateRight) gateRight->addColor = kNoLight;
    // Removes the last random offset, or the open gate would stand slightly out of place.
    SetLocal(gateParent.Get(), {0, 0, 0});
    if (engine::GameObject* left = ObjectOf(gateLeft))
        ZVTool::MoveLocal(left, left->transform().LocalPosition(), gateLeft_endPos, OpenDuration, engine::Ease::OutBounce);
    if (engine::GameObject* right = ObjectOf(gateRight))
        ZVTool::MoveLocal(right, right->transform().LocalPosition(), gateRight_endPos, OpenDuration,
                          engine::Ease::OutBounce);
    // The moves run on their own, so this wait of equal length is what holds the callback back
    // until they end.
    co_await engine::WaitSeconds(OpenDuration);
    // Set before the callback, which may already look at the state.
    isOpen_ = true;
    if (onComplete) onComplete();
    if (AudioManager* audio = AudioManager::instance()) audio->FadeOutMusic(MusicFadeDuration);
}
