/*
 * Carries out the self-destruct of enemies in row 0 and keeps the ranged flag right for attacks
 * that can do both. The row-zero actions differ only in the request they pass to SelfDestruct,
 * which runs in three stages: a random stagger, a straight drop, and a landing that deals the
 * damage and kills the owner. The later stages run from callbacks, so they reach the ability and
 * the target through handles and look them up again each time.
 */
#include "src/battle/abilities/DestructAttackAbilities.h"

#include <memory>

#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr const char* kNoSelfDestruct = "NoSelfDestruct";

}  // namespace

// ---- self-destruct ----------------------------------------------------------------------------

bool EnemyDestructAttackAbility::CanActivate() {
    // A cooldown still running does not matter in row 0: with 2 turns left the first test may
    // fail, yet the row test lets the attack fire.
    return CheckActivation() || (Owner && Owner->BoardPosition().Row() == 0);
}

std::vector<AbilityDisplayInfo> EnemyDestructAttackAbility::GetAbilityDisplayInfos() const {
    const float damage = GetDestructDamage();
    if (damage <= 0) return {};
    return {AbilityDisplayInfo::Make("iconSelfdestruct", ZVTool::GetShortStringEnemyDamage(damage), true, 0)};
}

void EnemyDestructAttackAbility::ActivateRowZero(Action onComplete) {
    SelfDestruct({.maxWait = ServerVarsModel::EnemyAttackWaitMax}, std::move(onComplete));
}

void EnemyDestructAttackAbility::SelfDestruct(const DestructRequest& request, Action onComplete) {
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    // Taken before the stagger and captured by both callbacks, so the hold covers the delay as
    // well as the drop.
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<EnemyDestructAttackAbility> self(this);
    // Dropped with the owner, whose destruction releases the handle.
    AfterStagger(request.maxWait, [self, request, wait, onComplete] {
        EnemyDestructAttackAbility* ability = self.Get();
        if (!ability) return;
        EnemyScript* owner = ability->Owner;
        // Read after the stagger, so the nearest hero and the drop are worked out from where the
        // enemy is now.
        const engine::Vec3 view = owner->EnemyViewCenter();
        ITarget* target = Targeting::GetClosestHero(BattleLink::Of(*ability), view, ability->Source);
        // Set before either Kill below, so the death already counts as the enemy's own when it is
        // handled.
        owner->IsSelfKilled = true;
        // With no hero to hit, the enemy dies where it stands, and the wait and the completion are
        // still settled.
        if (!target) {
            owner->Kill(std::make_shared<EnemyAbilitySource>(ability));
            if (wait) wait();
            if (onComplete) onComplete();
            return;
        }
        owner->ShowHPText(false);
        const engine::Vec3 at = target->Position();
        const float dropX = CoreGameController::DestructInColumn ? view.x : at.x;
        // The object moves so that its view lands on (dropX, the heroes' line).
        const engine::Vec3 shift{dropX - view.x, at.y - view.y, 0};
        // The raw target pointer cannot tell whether the hero still exists, so this handle tracks
        // it; if it is empty on landing, no damage is dealt.
        const engine::Handle<engine::Object> targetLife(dynamic_cast<engine::Object*>(target));
        ZVTool::MoveTo(&owner->gameObject(), owner->transform().Position() + shift,
                       ServerVarsModel::EnemyAttackDuration, engine::Ease::Linear, {},
                       [self, request, wait, onComplete, target, targetLife] {
                           EnemyDestructAttackAbility* landed = self.Get();
                           if (!landed) return;
                           EnemyScript* enemy = landed->Owner;
                           ITarget* hit = targetLife ? target : nullptr;
                           const engine::Vec3 centre = enemy->EnemyViewCenter();
                           const CoreGameController* battle = BattleLink::Of(*landed);
                           // Columns are compared at landing, with the hero's position at that
                           // moment, so a hero that has changed column during the drop is missed.
                           const bool inColumn = hit && SkillUtils::GetClosestColumn(battle, hit->Position().x) ==
                                                            SkillUtils::GetClosestColumn(battle, centre.x);
                           // For a pawn the factor is 0.2 when the in-column rule is off, whatever
                           // the column. With the rule on it is 1 in the hero's column and 0
                           // elsewhere, which skips the hit.
                           float damageMult = 0;
                           if (!CoreGameController::DestructInColumn)
                               damageMult = request.offColumnDamageMult;
                           else if (inColumn)
                               damageMult = 1;
                           if (damageMult > 0 && hit)
                               hit->Damage({.amount = landed->GetDestructDamage(damageMult),
                                               .source = landed->Source,
                                               .ignoreEvasion = request.ignoreEvasion});
                           // The enemy dies whether or not it hit anyone.
                           enemy->Kill(landed->Source);
                           CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*enemy),
                                                                            landed->deathVisuals, enemy->Position(), 2);
                           if (wait) wait();
                           if (onComplete) onComplete();
                       });
    });
}

void PawnDestructAttackAbility::ActivateRowZero(Action onComplete) {
    // Tested before SelfDestruct, which would already mark the enemy as self-killed.
    if (!Owner || Owner->Tags().count(kNoSelfDestruct)) {
        // The pawn stays; its activation still completes for whoever waits on it.
        if (onComplete) onComplete();
        return;
    }
    SelfDestruct({.maxWait = ServerVarsModel::EnemyAttackDuration,
                  .ignoreEvasion = true,
                  .offColumnDamageMult = TARGET_HERO_DMG_MULT},
                 std::move(onComplete));
}

// ---- ranged -----------------------------------------------------------------------------------

void RangedEnemyAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    IsRangedAttack = true;
}

void RangedEnemyDestructAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyDestructAttackAbility::Init(owner, parameters);
    IsRangedAttack = true;
}

void RangedEnemyDestructAttackAbility::ActivateNormal(Action onComplete) {
    // Set on each use, because a row-zero activation leaves the flag false.
    IsRangedAttack = true;
    EnemyDestructAttackAbility::ActivateNormal(std::move(onComplete));
}

void RangedEnemyDestructAttackAbility::ActivateRowZero(Action onComplete) {
    IsRangedAttack = false;
    EnemyDestructAttackAbility::ActivateRowZero(std::move(onComplete));
}

float RangedEnemyDestructAttackAbility::GetCurrentDamage() const {
    // Decided by what the owner can do next, not by IsRangedAttack, which only reflects the last
    // activation. Subclasses change the ranged part alone by overriding GetRangedDamage.
    return Owner && Owner->CanActivateRowZero() ? GetDestructDamage() : GetRangedDamage();
}
