#include "src/battle/enemies/kinds/RangedEnemies.h"

#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/enemies/kinds/KindSupport.h"

using EnemyKinds::Bind;
using Trigger = EnemyAbilityTrigger;

// ---- archer -----------------------------------------------------------------------------------

const EnumTable& ArcherEnemyScript::AnimationEnumType() const { return EnumTableOf<ArcherEnemyAnim>(); }

void ArcherEnemyScript::CreateAllAbilities() {
    archerAttackAbility = Bind<EnemyAttackAbility>(*this, "ArcherAttackAbility", {Trigger::OnAction});
}

float ArcherEnemyScript::GetDisplayDamage() const {
    return archerAttackAbility ? archerAttackAbility->GetCurrentDamage() : CurrentDamage();
}

void ArcherEnemyScript::PlayDefaultAnimation() {
    if (BoardPosition().Row() == 0)
        PlayTransitionalLoopingAnimation("IdleToDestructReady", "DestructReady");
    else
        EnemyKinds::PlayReadyOrIdle(*this, WillAttack(), "IdleToAttackReady", "AttackReady");
}

// ---- ballista ---------------------------------------------------------------------------------

void BallistaEnemyScript::CreateAllAbilities() {
    // OnSpawn: EnemySpawnTeleportAbility comes with the teleport abilities.
    archerAttackAbility = Bind<EnemyAttackAbility>(*this, "BallistaAttackAbility", {Trigger::OnAction});
}

// ---- multi-ballista ---------------------------------------------------------------------------

void MultiBallistaEnemyScript::CreateAllAbilities() {
    archerAttackAbility = Bind<EnemyAttackAbility>(*this, "MultiBallistaAttackAbility", {Trigger::OnAction});
    targetingPostMoveAbility = Bind(*this, "MultiBallistaTargetingAbility", {Trigger::OnPostMove});
}

void MultiBallistaEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                    ::BoardPosition position, const engine::Dictionary* parameters) {
    ArcherEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    attackCompletion_.Reset();
    if (archerAttackAbility)
        attackCompletion_ = archerAttackAbility->OnAbilityComplete.Subscribe(
            [this](EnemyAbility* ability) { AttackHandler(ability); });
}

void MultiBallistaEnemyScript::OnGameStart() {
    ArcherEnemyScript::OnGameStart();
    ActivateTargeting();
}

void MultiBallistaEnemyScript::ActivateTargeting() {
    if (targetingPostMoveAbility) targetingPostMoveAbility->Activate();
}

void MultiBallistaEnemyScript::AttackHandler(EnemyAbility* /*ability*/) {
    // The marker's removal (MultiBallistaTargetingAbility::DestroyPS) is bound once the
    // targeting ability exists.
}
