/*
 * Sets up the spawner boss and the common spawner: the abilities they own, the poses they rest in
 * and the boss's enrage. CreateAllAbilities keeps pointers to the boss's abilities, Init hooks
 * listeners onto them, and the later methods ask the same pointers for readiness, damage and hit
 * scaling. Each use of such a pointer in the boss is guarded or falls back, so a boss lacking an
 * ability still runs. Enraging starts with a check at turn start or end and comes back through an
 * ability event that plays the roar.
 */
#include "src/battle/enemies/kinds/SpawnerEnemies.h"

#include <string>

#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/SpawnerBossAbilities.h"
#include "src/battle/abilities/SummonAbilities.h"
#include "src/battle/board/StageScript.h"
#include "src/foundation/ParticleBurst.h"

namespace {

using Trigger = EnemyAbilityTrigger;

/// The placeholder looks of the spawner boss's effects.
constexpr BurstTemplate kEffects[] = {
    {SpawnerBossActionAbility::SPAWN_HIT_PS,
     {"DeathShard", {1, 0.8f, 0.3f, 1}, {0.6f, 0.2f, 0.1f, 0}, 2.2f, 0.26f, 0.5f, 18}},
    {SpawnerBossActionAbility::SPAWN_PS,
     {"SpawnDust", {0.6f, 1, 0.6f, 1}, {0.2f, 0.6f, 0.3f, 0}, 1.6f, 0.2f, 0.45f, 14}},
    {SpawnerBossActionAbility::SPAWN_ENRAGED_PS,
     {"SpawnDust", {1, 0.4f, 0.4f, 1}, {0.7f, 0.1f, 0.1f, 0}, 1.8f, 0.22f, 0.45f, 16}},
};

}  // namespace

void RegisterSpawnerKinds() {
    EnemyScript::RegisterClass<SpawnerBossEnemyScript>();
    EnemyScript::RegisterClass<SpawnerEnemyScript>();
}

void RegisterSpawnerBossTemplates() {
    RegisterBurstTemplates(kEffects);
}

// ---- spawner boss ---------------------------------------------------------------------------

void SpawnerBossEnemyScript::CreateAllAbilities() {
    CreateAbility<SpawnerBossEnterAbility>(Trigger::OnSpawn);
    actionAbility = CreateAbility<SpawnerBossActionAbility>(Trigger::OnAction);
    postMoveAbility = CreateAbility<SpawnerBossPostMoveAbility>(Trigger::OnPostMove);
    // Trigger::None because the script drives this ability itself: OnTurnStart and OnTurnEnd hand
    // it to CheckEnrage, and PreHitHandler asks it to scale hits.
    damagedAbility = CreateAbility<SpawnerBossDamagedAbility>(Trigger::None);
}

void SpawnerBossEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                  ::BoardPosition position, const engine::Dictionary* parameters) {
    // The base runs first; an ability pointer that is still null after it simply gets no listener
    // below.
    BossEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The callback captures this, so the listener must not outlive the boss; the subscription is
    // therefore kept as a member.
    preHit_ = EnemyPreHitDelegate.Subscribe(
        [this](EnemyScript* enemy, TargetHitInfo& hit, const SourcePtr& source) { PreHitHandler(enemy, hit, source); });
    if (damagedAbility)
        enraged_ =
            damagedAbility->OnAbilityActivated.Subscribe([this](EnemyAbility* ability) { EnragedHandler(ability); });
    if (actionAbility)
        acted_ = actionAbility->OnAbilityActivated.Subscribe(
            [this](EnemyAbility* ability) { OnActionActivatedHandler(ability); });
}

const EnumTable& SpawnerBossEnemyScript::AnimationEnumType() const { return EnumTableOf<SpawnerBossEnemyAnim>(); }

void SpawnerBossEnemyScript::OnTurnStart() {
    // Checked before the base turn start, so a boss that enrages here goes through that step
    // already enraged.
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnStart();
}

void SpawnerBossEnemyScript::OnTurnEnd() {
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnEnd();
}

bool SpawnerBossEnemyScript::WillAttack() const { return actionAbility && actionAbility->CanAttack(); }

void SpawnerBossEnemyScript::PlayDefaultAnimation() {
    // The ready pose wins over idle. When neither branch applies, nothing is played and the
    // current animation goes on.
    if (WillAttack())
        PlayTransitionalLoopingAnimation("IdleToAttackReady", "AttackReady");
    else if (ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

float SpawnerBossEnemyScript::GetDisplayDamage() const {
    return actionAbility ? actionAbility->GetCurrentDamage() : CurrentDamage();
}

std::vector<StageCell*> SpawnerBossEnemyScript::GetSurroundingCells() const {
    // Without a stage there are no cells to collect, and callers get an empty list.
    return currentStage ? SpawnerBossRing::Around(*currentStage, BoardPosition(), Width(), Height())
                        : std::vector<StageCell*>{};
}

void SpawnerBossEnemyScript::PreHitHandler(EnemyScript*, TargetHitInfo& hitInfo, const SourcePtr& source) {
    if (damagedAbility) damagedAbility->ScaleHit(hitInfo, source.get());
}

void SpawnerBossEnemyScript::EnragedHandler(EnemyAbility*) {
    // The roar's callbacks run later, when the boss may be gone, so they hold a handle and not
    // this.
    const engine::Handle<SpawnerBossEnemyScript> self(this);
    SetEnraged("RoarLoop", actionAbility, damagedAbility, [self] {
        SpawnerBossEnemyScript* boss = self.Get();
        if (!boss) return;
        // The handle is looked up again inside the second callback, since the boss can also vanish
        // while "RoarToIdle" plays.
        boss->PlayAnimation("RoarToIdle", PlayType::PlayOnce, 0, -1, true, 1, AbilityCallbacks::OnceOnly([self] {
                                if (SpawnerBossEnemyScript* calm = self.Get()) calm->PlayDefaultAnimation();
                            }));
    });
}

// ---- spawner --------------------------------------------------------------------------------

const EnumTable& SpawnerEnemyScript::AnimationEnumType() const { return EnumTableOf<SpawnerEnemyAnimation>(); }

void SpawnerEnemyScript::CreateAllAbilities() { CreateAbility<LayEggAbility>(Trigger::OnAction); }

void SpawnerEnemyScript::PlayDefaultAnimation() {
    // Row 0 alone is enough for the lay-ready pose: with WillAttack false, a spawner in row 0
    // shows "LayReady" while one in row 3 idles.
    if (WillAttack() || BoardPosition().Row() == 0)
        PlayTransitionalLoopingAnimation("IdleToLayReady", "LayReady");
    else if (ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}
