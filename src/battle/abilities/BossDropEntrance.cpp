/*
 * Plays a falling boss's arrival as one tween followed by three timers. Play raises the
 * activation, takes a wait handle, lifts the boss and tweens it down; the landing callback hands
 * over to Roar, which starts the timers. The wait handle is shared so that the landing callback
 * and the release timer can both reach it. Callbacks test the ability's handle again, since the
 * ability may be gone when they run.
 */
#include "src/battle/abilities/BossDropEntrance.h"

#include <memory>

#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"

namespace BossDropEntrance {

namespace {

/// The roar at the landing: the banner, the battle's release and the closing come after it.
void Roar(EnemyAbility& ability, const std::shared_ptr<CoreGameController::WaitHandle>& wait, Closing closing) {
    // The landing callback in Play has already checked the owner, so it is used without a test.
    EnemyScript* boss = ability.Owner;
    AudioManager::PlayOneSound(SoundEnum::BossEnters);
    MainCameraScript::ShakeMain(BossEnemyScript::BOSS_LANDING_CAMERA_SHAKE);
    AudioManager::PlayOneSound(SoundEnum::BossRoars);
    MainCameraScript::ShakeMain(BossEnemyScript::BOSS_ROAR_CAMERA_SHAKE);
    boss->PlayAnimation("IdleToAttackReady", EnemyScript::PlayType::PlayOnce);
    boss->QueueAnimation("AttackReady", EnemyScript::PlayType::Loop);
    const engine::Handle<EnemyAbility> self(&ability);
    ability.Invoke([self] {
        if (EnemyAbility* entrance = self.Get())
            if (CoreGameController* battle = BattleLink::Of(*entrance)) battle->ShowBossFightBanner();
    }, BossEnemyScript::BOSS_ROAR_DELAY);
    // The timers count from the landing, not from one another: this hold ends at 1.05 s, 1.55 s
    // before the closing starts at 2.6 s.
    ability.Invoke([wait] {
        if (*wait) (*wait)();
        *wait = nullptr;
    }, WAIT_RELEASE_DELAY);
    ability.Invoke([self, closing] {
        EnemyAbility* entrance = self.Get();
        if (!entrance || !entrance->Owner) return;
        auto done = [self] {
            EnemyAbility* finished = self.Get();
            if (!finished) return;
            if (finished->Owner) finished->Owner->PlayDefaultAnimation();
            finished->Complete();
        };
        // Calling an empty std::function would throw, so without a closing the entrance ends
        // directly.
        if (closing)
            closing(*entrance->Owner, done);
        else
            done();
    }, CLOSING_DELAY);
}

}  // namespace

void Play(EnemyAbility& ability, Closing closing) {
    EnemyScript* boss = ability.Owner;
    ability.CallActivateDelegate();
    if (!boss) {
        ability.Complete();
        return;
    }
    // Shared with the timers: whichever runs first (the release, or the ability's end with its
    // object) lets the battle go on; the boss's own destruction releases its handles too.
    auto wait = std::make_shared<CoreGameController::WaitHandle>(boss->Wait());
    const CoreGameController* battle = BattleLink::Of(ability);
    const engine::Rect bounds = battle ? battle->State().CurrentStageBounds : engine::Rect{};
    // Read before the lift, because the tween returns to place.y. With bounds from y 0 and height
    // 10 the fall starts at 25.
    const engine::Vec3 place = boss->transform().Position();
    boss->transform().SetPosition({place.x, bounds.y + bounds.height + LIFT_HEIGHT, place.z});
    const engine::Handle<EnemyAbility> self(&ability);
    ZVTool::MoveToY(&boss->gameObject(), place.y, BossEnemyScript::BOSS_ENTER_DELAY, engine::Ease::InExpo, {},
                    [self, wait, closing] {
                        EnemyAbility* entrance = self.Get();
                        if (!entrance || !entrance->Owner) {
                            // Roar and its release timer do not start on this path, so the hold is
                            // dropped here.
                            if (*wait) (*wait)();
                            *wait = nullptr;
                            return;
                        }
                        Roar(*entrance, wait, closing);
                    });
}

}  // namespace BossDropEntrance
