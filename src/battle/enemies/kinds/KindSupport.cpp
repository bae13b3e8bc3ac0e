/*
 * Chooses between a ready pose and idle, and plays one step of a multi-step walk per call. The
 * caller owns the SteppedWalk and passes the same one for each step, as its flags carry the
 * progress from call to call. Slides and animations finish later, so their callbacks find the
 * enemy again through a handle.
 */
#include "src/battle/enemies/kinds/KindSupport.h"

#include "src/model/ServerVarsModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"

namespace EnemyKinds {

void PlayReadyOrIdle(EnemyScript& enemy, bool ready, std::string_view transitional, std::string_view loopable) {
    // The ready pose is requested on every call, while idle first asks ShouldPlayIdleAnimation.
    // When that says no, the current animation is left alone.
    if (ready)
        enemy.PlayTransitionalLoopingAnimation(transitional, loopable);
    else if (enemy.ShouldPlayIdleAnimation())
        enemy.PlayAnimation(EnemyScript::IDLE_ANIMATION_STRING, EnemyScript::PlayType::Loop);
}

void PlaySteppedWalk(EnemyScript& enemy, SteppedWalk& walk, engine::Vec3 start, engine::Vec3 end,
                     int movementActionIndex, int numMovementActions, float duration,
                     std::function<void()> onComplete) {
    // Every step may sound a footstep, at most one per step's duration.
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::RobotFootsteps, 0.7f, 0.9f, 1.08f,
                                            ServerVarsModel::EnemyPathingMoveDuration);
    using PlayType = EnemyScript::PlayType;
    engine::GameObject* object = &enemy.gameObject();
    const engine::Handle<EnemyScript> self(&enemy);
    // With three actions, index 0 enters here, index 1 takes the middle branch (1 < 2) and index 2
    // falls through to the end. The flag decides the first step, not the index.
    if (walk.firstCall) {
        walk.firstCall = false;
        // Copied before the flag is cleared, because the callback runs after this call and must
        // not hold a reference to the caller's walk.
        const bool startLoop = walk.firstWalkMid;
        walk.firstWalkMid = false;
        enemy.PlayAnimation("WalkStart", PlayType::PlayOnce, 0, -1, false, 1,
                            [self, object, start, end, duration, startLoop, onComplete = std::move(onComplete)] {
                                EnemyScript* walker = self.Get();
                                if (!walker) return;
                                if (startLoop) walker->PlayAnimation("WalkMid", PlayType::Loop);
                                ZVTool::Move(object, start, end, duration);
                                if (onComplete) onComplete();
                            });
        return;
    }
    if (movementActionIndex < numMovementActions - 1) {
        ZVTool::Move(object, start, end, duration, engine::Ease::Linear, {}, std::move(onComplete));
        return;
    }
    // Re-armed as the last slide begins, not when it ends, so a walk started afterwards opens with
    // "WalkStart" again.
    walk = SteppedWalk{};
    ZVTool::Move(object, start, end, duration, engine::Ease::Linear, {},
                 [self, onComplete = std::move(onComplete)] {
                     // The enemy is looked up again after the slide and after "WalkEnd". If it is
                     // gone on arrival, onComplete is not called; if it goes during "WalkEnd",
                     // onComplete still is.
                     EnemyScript* walker = self.Get();
                     if (!walker) return;
                     walker->PlayAnimation("WalkEnd", PlayType::PlayOnce, 0, -1, false, 1, [self, onComplete] {
                         if (EnemyScript* done = self.Get()) done->PlayDefaultAnimation();
                         if (onComplete) onComplete();
                     });
                 });
}

}  // namespace EnemyKinds
