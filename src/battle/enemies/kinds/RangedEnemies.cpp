/*
 * Sets up three shooting kinds that share one attack slot, archerAttackAbility, which BindAttack
 * fills with a different attack class for each. The archer's damage display and poses work through
 * that slot or WillAttack, so the derived kinds need only choose their abilities. The
 * multi-ballista adds a targeting ability whose marker is put up at game start and taken down when
 * the attack completes.
 */
#include "src/battle/enemies/kinds/RangedEnemies.h"

#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/enemies/kinds/KindSupport.h"

using Trigger = EnemyAbilityTrigger;

// ---- archer -----------------------------------------------------------------------------------

const EnumTable& ArcherEnemyScript::AnimationEnumType() const { return EnumTableOf<ArcherEnemyAnim>(); }

void ArcherEnemyScript::CreateAllAbilities() { BindAttack<ArcherAttackAbility>(); }

// The body is in this source file, so the template can be instantiated only from here.
template <class Attack>
Attack* ArcherEnemyScript::BindAttack() {
    Attack* attack = CreateAbility<Attack>(Trigger::OnAction);
    attack->SetArrowPrefab(std::string(ArrowTemplate));
    // The conversion to the base pointer requires Attack to derive from ArcherAttackAbility.
    archerAttackAbility = attack;
    return attack;
}

float ArcherEnemyScript::GetDisplayDamage() const {
    return archerAttackAbility ? archerAttackAbility->GetCurrentDamage() : CurrentDamage();
}

void ArcherEnemyScript::PlayDefaultAnimation() {
    // Row 0 is tested first, so there the destruct pose wins whatever WillAttack says.
    if (BoardPosition().Row() == 0)
        PlayTransitionalLoopingAnimation("IdleToDestructReady", "DestructReady");
    else
        EnemyKinds::PlayReadyOrIdle(*this, WillAttack(), "IdleToAttackReady", "AttackReady");
}

// ---- ballista ---------------------------------------------------------------------------------

void BallistaEnemyScript::CreateAllAbilities() {
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    // The archer's CreateAllAbilities is not called, as it would bind a second attack under
    // OnAction.
    BindAttack<BallistaAttackAbility>();
}

// ---- multi-ballista ---------------------------------------------------------------------------

void MultiBallistaEnemyScript::CreateAllAbilities() {
    BindAttack<MultiBallistaAttackAbility>();
    targetingPostMoveAbility = CreateAbility<MultiBallistaTargetingAbility>(Trigger::OnPostMove);
}

void MultiBallistaEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                    ::BoardPosition position, const engine::Dictionary* parameters) {
    ArcherEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The subscription needs the pointer that BindAttack stores, so it comes after the base Init.
    if (archerAttackAbility)
        attackCompletion_ = archerAttackAbility->OnAbilityComplete.Subscribe(
            [this](EnemyAbility* ability) { AttackHandler(ability); });
}

void MultiBallistaEnemyScript::OnGameStart() {
    ArcherEnemyScript::OnGameStart();
    // The targeting ability is bound to OnPostMove, so without this call there would be no marker
    // before the first move.
    ActivateTargeting();
}

void MultiBallistaEnemyScript::ActivateTargeting() {
    if (targetingPostMoveAbility) targetingPostMoveAbility->Activate();
}

void MultiBallistaEnemyScript::AttackHandler(EnemyAbility* /*ability*/) {
    if (targetingPostMoveAbility) targetingPostMoveAbility->DestroyPS();
}
