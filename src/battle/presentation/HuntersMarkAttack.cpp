/*
 * Runs an arrow volley as one timed routine: launch, a rain of arrows spaced by a fixed offset, a
 * pause, then a joint shatter. ShootArrows owns the timeline and hands each position and callback
 * to DropArrow, whose fall tween ends in Land. Land runs the callback and starts a separate Wobble
 * routine for that arrow. The routine keeps handles to the arrows, so one that is destroyed early
 * is skipped. For each arrow to land before the shatter, arrowFallTime has to stay below
 * arrowOffsetTime plus wobbleTime.
 */
#include "src/battle/presentation/HuntersMarkAttack.h"

#include <cmath>
#include <string_view>

#include "engine/resources/Templates.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr float kLandShakeTrauma = 0.6f;
constexpr float kHitLowestPitch = 0.7f, kHitHighestPitch = 2.25f;
/// The landing and shattering particles go after this long.
constexpr float kParticleLife = 2;

// ---- calls into the battle audio --------------------------------------------------------------
void PlayOneSound(SoundEnum sound) { AudioManager::PlayOneSound(sound); }
void PlayRandomPitchSound(SoundEnum sound, float lowestPitch, float highestPitch) {
    AudioManager::PlayRandomPitchSound(sound, AudioGroup::SFX, 1.0f, lowestPitch, highestPitch);
}

}  // namespace

float HuntersMarkAttack::LaunchTime() const {
    const engine::ParticleSystem* launch = arrowsLaunch.Get();
    return arrowsLaunchDuration + (launch ? launch->startLifetime : 0);
}

// Has to equal the two waits ShootArrows makes before its first arrow. A wait added there without
// a change here puts callers that time themselves by this value out of step.
float HuntersMarkAttack::GetInitialLaunchDelay() const { return LaunchTime() + arrowDropDelay; }

void HuntersMarkAttack::ShootArrows(std::vector<engine::Vec3> arrowPos, std::vector<ArrowCallback> damageDelegates,
                                    std::function<void()> fireSkillComplete) {
    if (arrowPos.size() != damageDelegates.size()) {
        ZVDebug::LogError("arrowPos's length does not match damageDelegate's count and needs to for this method to work",
                          this);
        return;
    }
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its frame, while captures would die with the temporary lambda at the first
    // suspension.
    StartRoutine([](HuntersMarkAttack* self, std::vector<engine::Vec3> positions, std::vector<ArrowCallback> hits,
                    std::function<void()> onComplete) -> engine::Routine {
        if (engine::ParticleSystem* launch = self->arrowsLaunch.Get()) launch->Play();
        PlayOneSound(SoundEnum::ActiveSkillBountyArrowShoot);
        co_await engine::WaitSeconds(self->LaunchTime());
        if (engine::ParticleSystem* drop = self->arrowsDrop.Get()) drop->Play();
        co_await engine::WaitSeconds(self->arrowDropDelay);

        const size_t n = positions.size();
        std::vector<engine::Handle<engine::GameObject>> arrows;
        for (size_t i = 0; i < n; ++i) {
            // Arrows grow along the volley and the last one is doubled: five arrows get 1, 1.125,
            // 1.25, 1.375 and 2. A single arrow takes the first branch, so n - 1 is never a zero
            // divisor.
            const float scale = i + 1 == n ? 2 : 1 + 0.5f * float(i) / float(n - 1);
            arrows.emplace_back(self->DropArrow(positions[i], scale, hits[i]));
            // This wait also follows the last arrow, which gives it time to fall before the wobble
            // wait begins.
            co_await engine::WaitSeconds(self->arrowOffsetTime);
        }
        if (engine::ParticleSystem* drop = self->arrowsDrop.Get()) drop->Stop();
        co_await engine::WaitSeconds(self->wobbleTime);
        PlayOneSound(SoundEnum::ActiveSkillBountyArrowDestruct);
        // Shatters from the last arrow back to the first, all in the same frame.
        for (auto arrow = arrows.rbegin(); arrow != arrows.rend(); ++arrow) {
            engine::GameObject* object = arrow->Get();
            if (!object) continue;
            ZVTool::SpawnParticleSystem(self->tSArrowDestroyPS, object->transform().Position(), kParticleLife, {}, 1, 1,
                                        &self->transform());
            engine::Destroy(object);
        }
        if (onComplete) onComplete();
    }(this, std::move(arrowPos), std::move(damageDelegates), std::move(fireSkillComplete)));
}

engine::GameObject* HuntersMarkAttack::DropArrow(engine::Vec3 position, float scale, ArrowCallback onLanded) {
    engine::GameObject* arrow = engine::Templates::Instantiate(tSArrow, &transform());
    if (!arrow) {
        ZVDebug::LogError("[HuntersMarkAttack] Missing template " + tSArrow, this);
        if (onLanded) onLanded();  // the damage still lands with a missing picture
        return nullptr;
    }
    arrow->transform().SetLocalScale(arrow->transform().LocalScale() * scale);
    const engine::Vec3 landing{position.x, position.y, position.z - 1};
    engine::Handle<engine::GameObject> handle(arrow);
    // The tween may outlive the component or the arrow, so its end goes through handles and does
    // nothing once either is gone.
    engine::Handle<HuntersMarkAttack> self(this);
    ZVTool::Move(arrow, {position.x, position.y + ArrowDropHeight, position.z}, landing, arrowFallTime,
                 engine::Ease::Linear, {}, [self, handle, landing, onLanded = std::move(onLanded)] {
                     if (self && handle) self->Land(*handle, landing, onLanded);
                 });
    return arrow;
}

void HuntersMarkAttack::Land(engine::GameObject& arrow, engine::Vec3 at, const ArrowCallback& onLanded) {
    PlayRandomPitchSound(SoundEnum::ActiveSkillBountyArrowHit, kHitLowestPitch, kHitHighestPitch);
    if (onLanded) onLanded();
    Wobble(arrow);
    MainCameraScript::ShakeMain(kLandShakeTrauma);
    ZVTool::SpawnParticleSystem(arrowLandPS, at, kParticleLife, {}, 1, 1, &transform());
}

void HuntersMarkAttack::Wobble(engine::GameObject& arrow) {
    StartRoutine([](HuntersMarkAttack* self, engine::Handle<engine::GameObject> target) -> engine::Routine {
        const engine::Time& time = engine::Time::Current();
        // The swing shrinks linearly to zero: halfway through wobbleTime its amplitude is half of
        // wobbleMagnitude. With a wobbleTime of 0 the body never runs, so the division is not
        // reached.
        for (float elapsed = 0; elapsed < self->wobbleTime; elapsed += time.DeltaTime()) {
            engine::GameObject* object = target.Get();
            if (!object) co_return;
            const float swing = std::sin(float(time.GameTime()) * self->wobbleSpeed);
            object->transform().SetRotation(self->wobbleMagnitude * swing * (1 - elapsed / self->wobbleTime));
            co_await engine::WaitFrames(1);
        }
    }(this, engine::Handle<engine::GameObject>(&arrow)));
}
