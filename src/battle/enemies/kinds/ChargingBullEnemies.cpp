/*
 * Binds a boss's abilities to their triggers and links them through events. Init subscribes to the
 * bull's own pre-hit event, which lets the damaged ability scale the hit, and to the activation of
 * the action and damaged abilities. Both turn hooks run the enrage check, and the damaged
 * ability's activation leads to the roar. The ability pointers set in CreateAllAbilities are
 * shared by all these paths and are tested for null before they are dereferenced here.
 */
#include "src/battle/enemies/kinds/ChargingBullEnemies.h"

#include <memory>

#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/ChargingBullAbilities.h"

using Trigger = EnemyAbilityTrigger;

const EnumTable& ChargingBullEnemyScript::AnimationEnumType() const { return EnumTableOf<ChargingBullAnim>(); }

void ChargingBullEnemyScript::CreateAllAbilities() {
    CreateAbility<ChargingBullBossEnterAbility>(Trigger::OnSpawn);
    actionAbility = CreateAbility<ChargingBullBossActionAbility>(Trigger::OnAction);
    postMoveAbility = CreateAbility<ChargingBullBossPostMoveAbility>(Trigger::OnPostMove);
    // No trigger fires this one: CheckEnrage and ScaleHit are given it or called on it directly.
    damagedAbility = CreateAbility<ChargingBullBossDamagedAbility>(Trigger::None);
    TrackAbilityCooldown(actionAbility);
}

void ChargingBullEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                   ::BoardPosition position, const engine::Dictionary* parameters) {
    BossEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // Dropping the old subscriptions first keeps a repeated Init from handling each event twice.
    listeners_.clear();
    listeners_.push_back(EnemyPreHitDelegate.Subscribe(
        [this](EnemyScript* enemy, TargetHitInfo& hit, const SourcePtr& source) { PreHitHandler(enemy, hit, source); }));
    if (actionAbility)
        listeners_.push_back(
            actionAbility->OnAbilityActivated.Subscribe([this](EnemyAbility* ability) { OnActionActivatedHandler(ability); }));
    if (damagedAbility)
        listeners_.push_back(damagedAbility->OnAbilityActivated.Subscribe([this](EnemyAbility*) { EnragedHandler(); }));
}

void ChargingBullEnemyScript::OnTurnStart() {
    // Checked before the base turn start, so an enrage that is due comes ahead of the common turn
    // logic.
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnStart();
}

void ChargingBullEnemyScript::OnTurnEnd() {
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnEnd();
}

bool ChargingBullEnemyScript::WillAttack() const {
    // IsActivated rules out a charge under way, so PlayDefaultAnimation doesn't return to the
    // ready pose in the middle of it.
    return actionAbility && actionAbility->CanActivate() && !actionAbility->IsActivated;
}

void ChargingBullEnemyScript::PlayDefaultAnimation() {
    if (WillAttack())
        PlayTransitionalLoopingAnimation("IdleToAttackReady", "AttackReady");
    else
        EnemyScript::PlayDefaultAnimation();
}

float ChargingBullEnemyScript::GetDisplayDamage() const {
    return actionAbility ? actionAbility->GetCurrentDamage() : CurrentDamage();
}

void ChargingBullEnemyScript::PreHitHandler(EnemyScript* /*enemy*/, TargetHitInfo& hitInfo, const SourcePtr& source) {
    if (damagedAbility) damagedAbility->ScaleHit(hitInfo, source.get());
}

void ChargingBullEnemyScript::EnragedHandler() {
    // The callbacks run after this call has returned, so they hold a handle and look the bull up
    // again; each stops if it is gone or dead.
    const engine::Handle<ChargingBullEnemyScript> self(this);
    SetEnraged("RoarLoop", actionAbility, damagedAbility, [self] {
        ChargingBullEnemyScript* bull = self.Get();
        if (!bull || bull->IsDead) return;
        bull->PlayAnimation("RoarToIdle", PlayType::PlayOnce, 0, -1, false, 1, [self] {
            if (ChargingBullEnemyScript* roared = self.Get(); roared && !roared->IsDead) roared->PlayDefaultAnimation();
        });
    });
}

void RegisterChargingBullKinds() { EnemyScript::RegisterClass<ChargingBullEnemyScript>(); }
