/*
 * Drives the necromancers' summoning, their poses and the royal one's bond with its summons. The
 * plain and hot kinds track whether they have moved this turn to decide when to show that a summon
 * is ready. The royal one listens to its summon ability and to the battle: arrivals use up
 * capacity and enter a table, transformations add the new form, and losses leave the table and may
 * cost it health. When it is destroyed in a running battle, it kills whatever is still in that
 * table.
 */
#include "src/battle/enemies/kinds/SummonerEnemies.h"

#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/battle/abilities/AuraAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/abilities/SummonAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/abilities/TransformAbilities.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/battle/enemies/kinds/RoyalNecromancerVisuals.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"

using Trigger = EnemyAbilityTrigger;

namespace {

constexpr std::string_view kDestructTransition = "IdleToDestructReady";
constexpr std::string_view kDestructLoop = "DestructReady";
constexpr std::string_view kAttackTransition = "IdleToAttackReady";
constexpr std::string_view kAttackLoop = "AttackReady";

// A missing ability counts as not ready, so callers that get true may use the pointer.
bool SummonReady(NecromancerSummonAbility* summon) { return summon && summon->CanActivate(); }

/// Idle looping unless "Idle" already plays.
void PlayIdle(EnemyScript& enemy) {
    if (enemy.ShouldPlayIdleAnimation())
        enemy.PlayAnimation(EnemyScript::IDLE_ANIMATION_STRING, EnemyScript::PlayType::Loop);
}

/// The necromancers' default pose: `showReady` gates the attack-ready pose away from row 0.
void PlaySummonerDefault(EnemyScript& enemy, NecromancerSummonAbility* summon, bool showReady) {
    // Readiness is decided first, then the row. With the summon ready, row 0 gives the destruct
    // pose whatever showReady says; in row 2 showReady true gives the attack pose and false gives
    // idle.
    if (!SummonReady(summon))
        PlayIdle(enemy);
    else if (enemy.BoardPosition().Row() == 0)
        enemy.PlayTransitionalLoopingAnimation(kDestructTransition, kDestructLoop);
    else if (showReady)
        enemy.PlayTransitionalLoopingAnimation(kAttackTransition, kAttackLoop);
    else
        PlayIdle(enemy);
}

}  // namespace

// ---- necromancer ------------------------------------------------------------------------------

const EnumTable& NecromancerEnemyScript::AnimationEnumType() const { return EnumTableOf<NecromancerEnemyAnim>(); }

void NecromancerEnemyScript::CreateAllAbilities() {
    necromancerSummonAbility = CreateAbility<NecromancerSummonAbility>(Trigger::OnAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    CreateAbility<EnemyTeleportAbility>(Trigger::OnPostAction);
}

void NecromancerEnemyScript::OnAction() {
    // Cleared before the base action, so a default pose picked during or after it no longer counts
    // the earlier move.
    hasMoved = false;
    EnemyScript::OnAction();
}

void NecromancerEnemyScript::OnPostMove() {
    // Set before the base step, so a default pose chosen there can already show the summon as
    // ready.
    hasMoved = true;
    EnemyScript::OnPostMove();
}

void NecromancerEnemyScript::PlayDefaultAnimation() {
    // A fresh spawn has not moved yet, so IsNewSpawn lets it show the pose at once. Otherwise a
    // ready summoner in row 2 idles after OnAction and shows "AttackReady" again only after
    // OnPostMove.
    PlaySummonerDefault(*this, necromancerSummonAbility, IsNewSpawn || hasMoved);
}

void NecromancerEnemyScript::PlayNonAttackIdleAnimation() { PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop); }

void HotNecromancerEnemyScript::CreateAllAbilities() {
    NecromancerEnemyScript::CreateAllAbilities();
    CreateAbility<HotNecromancerDamageOnHitAbility>(Trigger::OnHit);
    // One ability instance answers all three triggers, unlike the aura enemy, which makes a
    // separate instance for each.
    CreateAbility<EnemyMoveAuraAbility>({Trigger::OnPostSpawn, Trigger::OnTurnStart, Trigger::OnTurnEnd});
}

// ---- royal necromancer ------------------------------------------------------------------------

const EnumTable& RoyalNecromancerEnemyScript::AnimationEnumType() const {
    return EnumTableOf<RoyalNecromancerEnemyAnim>();
}

void RoyalNecromancerEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                       ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // One shared source stands behind both the health the royal loses with its summons and the
    // kills it makes in OnDestroy.
    enemySource = std::make_shared<EnemySource>(this);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     ShieldPs, EnemyViewCenter(), 0, {}, 1, 1, &transform());
}

void RoyalNecromancerEnemyScript::Start() {
    EnemyScript::Start();
    // Set after the base Start so that this value is the one that stays.
    MoveAnimationSpeed = RoyalMoveAnimationSpeed;
}

void RoyalNecromancerEnemyScript::CreateAllAbilities() {
    // Two triggers give the summon a chance at the action and again at the turn end.
    necromancerSummonAbility = CreateAbility<NecromancerSummonAbility>({Trigger::OnAction, Trigger::OnTurnEnd});
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    CreateAbility<EnemyTeleportAbility>(Trigger::OnPostAction);
    bindings_.push_back(necromancerSummonAbility->OnEnemiesSpawned.Subscribe(
        [this](const std::vector<EnemyScript*>& enemies) { EnemiesSpawnedHandler(enemies); }));
    // Without a battle there is no destruction event to follow, so lost summons then neither
    // return capacity nor cost health.
    if (CoreGameController* battle = BattleLink::Of(*this))
        bindings_.push_back(battle->Events().OnEnemyDestroyed.Subscribe(
            [this](EnemyScript* enemy, const CoreGameController::SourcePtr&) { EnemyDestroyedHandler(enemy); }));
}

bool RoyalNecromancerEnemyScript::IsBoundTo(const EnemyScript* enemy) const {
    // The map is keyed by non-const pointers; the cast serves the lookup only and the enemy is not
    // changed.
    return enemiesSummoned.contains(const_cast<EnemyScript*>(enemy));
}

void RoyalNecromancerEnemyScript::Bind(EnemyScript* enemy) {
    if (!enemy) return;
    // The raw pointer is only the key that identifies the summon; the handle is what OnDestroy
    // goes through to reach it, since it can tell when the enemy is gone.
    enemiesSummoned[enemy] = engine::Handle<EnemyScript>(enemy);
    if (dynamic_cast<SkeletonKnightEnemyScript*>(enemy)) CheckAndCreateVisuals(enemy);
    // A summon that rises as another kind is followed into its new form.
    if (auto* user = dynamic_cast<ITransformOnDeathAbilityUser*>(enemy))
        if (TransformOnDeathAbility* transform = user->GetTransformOnDeathAbility())
            bindings_.push_back(transform->OnTransformationComplete.Subscribe(
                [this](EnemyScript* newEnemy) { EnemyTransformed(newEnemy); }));
}

void RoyalNecromancerEnemyScript::EnemiesSpawnedHandler(const std::vector<EnemyScript*>& enemies) {
    // The whole batch is charged at once: with a capacity of 5, three arrivals leave 2.
    if (necromancerSummonAbility)
        necromancerSummonAbility->SetCurrentSpawnCapacity(necromancerSummonAbility->CurrentSpawnCapacity() -
                                                          int(enemies.size()));
    for (EnemyScript* enemy : enemies) Bind(enemy);
}

// Capacity is not touched here, because the new form was not summoned. Binding it again also
// follows any further transformation and draws a line if it is now a skeleton knight.
void RoyalNecromancerEnemyScript::EnemyTransformed(EnemyScript* newEnemy) { Bind(newEnemy); }

void RoyalNecromancerEnemyScript::EnemyDestroyedHandler(EnemyScript* enemy) {
    // The event covers every enemy of the battle, so those that are not its summons are dropped
    // here.
    auto found = enemiesSummoned.find(enemy);
    if (found == enemiesSummoned.end()) return;
    // Removed before the damage below, so that if the damage sets off further destruction events,
    // this summon cannot be counted twice.
    enemiesSummoned.erase(found);
    enemyEffectTable.erase(enemy);
    const int maxCount = necromancerSummonAbility ? necromancerSummonAbility->MaxSpawnCount : 0;
    // The tables are already cleaned at this point; only the refund and the damage are skipped.
    // The zero test also covers a missing ability and keeps the division below from dividing by
    // zero.
    if (enemy->IsSelfKilled || maxCount == 0 || IsDead) return;
    necromancerSummonAbility->SetCurrentSpawnCapacity(necromancerSummonAbility->CurrentSpawnCapacity() + 1);
    // With MaxHP 1000 and a MaxSpawnCount of 5, each loss costs 200, so five losses add up to the
    // full maximum. Immune tags are ignored so that they cannot spare the royal this cost.
    Damage({.amount = MaxHP() / float(maxCount), .source = enemySource, .ignoreImmuneTags = true});
}

void RoyalNecromancerEnemyScript::CheckAndCreateVisuals(EnemyScript* enemy) {
    // An enemy bound again loses its old line first, which keeps the table at one line for each
    // enemy.
    if (auto old = enemyEffectTable.find(enemy); old != enemyEffectTable.end()) {
        if (engine::GameObject* line = old->second.Get()) engine::Destroy(line);
        enemyEffectTable.erase(old);
    }
    // The line starts at the centre of the enemy's cell position when the stage has one, else
    // wherever the enemy's transform is.
    const StageCell* cell = StageScript::Of(*this) ? StageScript::Of(*this)->GetCell(enemy->BoardPosition()) : nullptr;
    engine::GameObject* link = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        BattleLink::Of(*this), LineEffectPs, cell ? cell->Position() : enemy->transform().Position(), 0, {}, 1, 1,
        &enemy->transform());
    if (!link) return;
    enemyEffectTable[enemy] = engine::Handle<engine::GameObject>(link);
    if (auto* visuals = link->GetComponent<RoyalNecromancerVisuals>()) visuals->LinkEnemies(this, enemy);
}

void RoyalNecromancerEnemyScript::OnDestroy() {
    CoreGameController* battle = BattleLink::Of(*this);
    // True when the battle itself is ending: the game quits, there is no controller, or the battle
    // is being cleaned up. The summons are then left to that teardown and not killed one by one.
    const bool battleGoes = GameController::isGameQuitting() || !battle || battle->State().IsCoreGameCleaningUp;
    if (!battleGoes) {
        // A copy is walked because killing a summon can call EnemyDestroyedHandler, which erases
        // from enemiesSummoned and would invalidate the loop's iterator.
        const auto summoned = enemiesSummoned;
        for (const auto& [key, handle] : summoned) {
            EnemyScript* summon = handle.Get();
            if (!summon || summon->IsDestroyRequested()) continue;
            if (auto* user = dynamic_cast<ITransformOnDeathAbilityUser*>(summon))
                if (TransformOnDeathAbility* transform = user->GetTransformOnDeathAbility())
                    transform->CanEnemyTransform = false;
            summon->KillOrDestroy(enemySource, false);
        }
    }
    // The callbacks capture this, so they are dropped before the base tears the enemy down.
    bindings_.clear();
    enemiesSummoned.clear();
    EnemyScript::OnDestroy();
}

void RoyalNecromancerEnemyScript::PlayDefaultAnimation() {
    // The royal does not track its move, so a ready summon shows its pose at any time of the turn.
    PlaySummonerDefault(*this, necromancerSummonAbility, true);
}

void RoyalNecromancerEnemyScript::PlayNonAttackIdleAnimation() {
    // In row 0 a ready summon keeps the destruct warning even when a plain idle is asked for.
    if (BoardPosition().Row() == 0 && SummonReady(necromancerSummonAbility))
        PlayTransitionalLoopingAnimation(kDestructTransition, kDestructLoop);
    else
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

void RegisterSpawnFamilyKinds() {
    EnemyScript::RegisterClass<NecromancerEnemyScript>();
    EnemyScript::RegisterClass<HotNecromancerEnemyScript>();
    EnemyScript::RegisterClass<RoyalNecromancerEnemyScript>();
    EnemyScript::RegisterClass<EggEnemyScript>();
    EnemyScript::RegisterClass<HatchlingEnemyScript>();
    EnemyScript::RegisterClass<BonePileEnemyScript>();
    EnemyScript::RegisterClass<TransformerEnemyScript>();
    EnemyScript::RegisterClass<ManaFlowerEnemyScript>();
}
