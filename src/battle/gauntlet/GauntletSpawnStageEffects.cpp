/*
 * Brings enemies into the battle at turn ends, when the base class's cooldown runs out. The totem
 * effect places one totem at a time and listens for destroyed enemies, striking a hero after a set
 * number of kills. The skeleton effect picks its cells at once, reserves them with placeholders
 * and hands them to a routine that raises the skeletons over time while the battle waits. Both
 * look up their enemy record in Init and do nothing at turn end if it was not found.
 */
#include "src/battle/gauntlet/GauntletSpawnStageEffects.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/PresenceAbilities.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/controller/WaitTable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/ITarget.h"
#include "src/foundation/Formatting.h"
#include "src/model/EnemyModel.h"

namespace Gauntlet {

namespace {

/// The longest a spawn waits for its cell.
constexpr float kMaxSpawnWait = 5;

// Falls back to level 1 without a current stage, so damage and enemy levels stay usable.
int BaseLevel(const CoreGameController& battle) {
    const StageScript* stage = battle.State().CurrentStage.Get();
    return stage ? stage->BaseLevel() : 1;
}

// Null when the enemy model does not exist; callers keep the result and test it before each spawn.
const EnemyBaseInfo* EnemyInfo(std::string_view id) {
    const EnemyModel* enemies = EnemyModel::instance();
    return enemies ? enemies->GetEnemyBaseInfo(id) : nullptr;
}

/// The skeletons of one rising, row by row; the battle waits for it.
engine::Routine SpawnRowByRow(CoreGameController* battle, std::vector<engine::Handle<StageCell>> cells,
                              const EnemyBaseInfo* skeleton, CoreGameController::WaitHandle wait) {
    // The cells arrive by value and as handles because the routine outlives its caller and a cell
    // may be gone by the time it resumes.
    co_await engine::WaitSeconds(BoneyardStageEffect::INITIAL_PAUSE_DURATION);
    int highestRow = 0;
    for (const engine::Handle<StageCell>& handle : cells) {
        StageCell* cell = handle.Get();
        if (!cell) continue;
        // Relies on the cells being sorted by ascending row. Cells in rows 0, 0 and 2 rise as two
        // together after the first pause, then one after a single further pause: a skipped row
        // adds no delay, and row 0 needs none of its own.
        if (cell->BoardPosition().Row() > highestRow) {
            highestRow = cell->BoardPosition().Row();
            co_await engine::WaitSeconds(BoneyardStageEffect::SPAWN_ROW_DURATION);
            // Read again because the cell may have been destroyed during the wait; the pointer
            // taken before it must not be used.
            cell = handle.Get();
            if (!cell) continue;
        }
        if (EnemyScript* raised = battle->CreateEnemy(cell->BoardPosition(), *skeleton, BaseLevel(*battle), true,
                                                      nullptr, nullptr, kMaxSpawnWait))
            CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, std::string(BoneyardStageEffect::BONEYARD_SPAWN),
                                                             raised->EnemyViewCenter() + engine::Vec3{0, 0, 0.5f});
    }
    // Reached even if no skeleton could be raised. An early return added above would leave the
    // battle waiting.
    WaitTable::Release(wait);
}

}  // namespace

// ---- totem terror ---------------------------------------------------------------------------

TotemTerrorStageEffect::TotemTerrorStageEffect() : GauntletStageEffect(GauntletStageEffectType::TotemTerror) {
    // Makes the base class count turns before it calls ApplyEndOfTurnEffect, instead of calling it
    // at each turn end.
    HasCooldown = true;
}

bool TotemTerrorStageEffect::Init(CoreGameController& battle) {
    if (!GauntletStageEffect::Init(battle)) return false;
    EffectDescription = LocalizationModel::GetFormattedString(effectDescKey, Cooldown, ActivationCount,
                                                              ZVTool::GetShortStringEnemyDamage(damageMult));
    subscriptions.push_back(battle.Events().OnEnemyDestroyed.Subscribe(
        [this](EnemyScript* enemy, const std::shared_ptr<::Source>& source) { EnemyDestroyedHandler(enemy, source); }));
    totemDeathDamage = damageMult * float(BaseLevel(battle));
    // Kept as a member because CreateEnemy is given its address; it carries the same damage that
    // EnemyDestroyedHandler deals.
    parameters = engine::Dictionary{{std::string(GauntletStageEffectKeys::ON_DESTROY_DAMAGE), totemDeathDamage}};
    cursedTotemInfo = EnemyInfo(TOTEM_NAME);
    return true;
}

void TotemTerrorStageEffect::ApplyEndOfTurnEffect() {
    if (!coreGameInstance || !cursedTotemInfo || coreGameInstance->AllCurrentObjectsDead()) return;
    StageCell* cell = CoreGameUtilities::GetEmptyCell(coreGameInstance, MIN_PREFERRED_ROW, TOTEM_SIZE, TOTEM_SIZE, nullptr);
    // With no free cell this turn's totem is dropped, not postponed: the base class restarts the
    // cooldown all the same.
    if (!cell) return;
    EnemyScript* totem = coreGameInstance->CreateEnemy(cell->BoardPosition(), *cursedTotemInfo, BaseLevel(*coreGameInstance),
                                                       false, &parameters, nullptr, kMaxSpawnWait);
    // The cast also yields null when CreateEnemy returned none, so one test covers both cases.
    if (auto* cursed = dynamic_cast<CursedTotemEnemyScript*>(totem)) cursed->activationCount = ActivationCount;
}

void TotemTerrorStageEffect::EnemyDestroyedHandler(EnemyScript* enemy, const std::shared_ptr<::Source>& source) {
    if (!dynamic_cast<CursedTotemEnemyScript*>(enemy)) return;
    // The source tells a kill from an expiry: a totem removed by its own TimeOutAbility leaves
    // here, before the count is raised.
    if (const auto* byAbility = dynamic_cast<const EnemyAbilitySource*>(source.get()))
        if (dynamic_cast<const TimeOutAbility*>(byAbility->EnemyAbility.Get())) return;  // expired by itself
    // With an ActivationCount of 3, kills 3, 6 and 9 strike. The test for 0 has to stay ahead of
    // the remainder, which would otherwise divide by zero.
    ++NumTotemsKilled;
    // 0 never strikes; a negative count strikes at every kill.
    if (ActivationCount == 0 || (ActivationCount > 0 && NumTotemsKilled % ActivationCount != 0)) return;
    ITarget* target = Targeting::GetRandomHero(coreGameInstance, Source);
    if (!target) return;  // no hero lives; the kill still counts
    CoreGameUtilities::SpawnParticleSystemInCoreGame(coreGameInstance, std::string(PROJECTILE_EXPLOSION), target->Position());
    target->Damage({.amount = totemDeathDamage, .source = Source, .playSound = false, .playHitAnimation = true});
}

// ---- boneyard -------------------------------------------------------------------------------

BoneyardStageEffect::BoneyardStageEffect() : GauntletStageEffect(GauntletStageEffectType::Boneyard) { HasCooldown = true; }

bool BoneyardStageEffect::Init(CoreGameController& battle) {
    if (!GauntletStageEffect::Init(battle)) return false;
    EffectDescription = LocalizationModel::GetFormattedString(effectDescKey, Cooldown, spawnCount);
    skeletonSummonInfo = EnemyInfo(SKELETON_NAME);
    return true;
}

std::vector<StageCell*> BoneyardStageEffect::CandidateCells() const {
    const StageScript* stage = coreGameInstance ? coreGameInstance->State().CurrentStage.Get() : nullptr;
    if (!stage) return {};
    return stage->GetEmptyCells(emptyBlockLayers, 0, stage->Rows - 1, 0, -1);
}

void BoneyardStageEffect::ApplyEndOfTurnEffect() {
    // These tests come before any random draw, so a turn that raises nothing for these reasons
    // leaves the battle's random sequence untouched.
    if (!coreGameInstance || !skeletonSummonInfo || coreGameInstance->AllCurrentObjectsDead()) return;
    std::vector<StageCell*> cells = CandidateCells();
    // A random order by the battle's own draws, so a seed raises the same skeletons.
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    // Shuffles from the back: position i - 1 swaps with one drawn from the first i positions, so
    // the drawn index has to stay below i. An empty or single-cell list makes no draw.
    for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[size_t(random.Range(0, int(i)))]);
    // With 12 candidates and a spawnCount of 4, the first 4 of the shuffled list remain. The cast
    // relies on ParseAllParameters having raised a negative count to 0.
    if (cells.size() > size_t(spawnCount)) cells.resize(size_t(spawnCount));
    // Sorting follows the cut; done earlier, it would favour the lowest rows instead of a random
    // choice. SpawnRowByRow needs this order for its pauses, and the stable sort keeps the
    // shuffled order within a row.
    std::stable_sort(cells.begin(), cells.end(), [](const StageCell* a, const StageCell* b) {
        return a->BoardPosition().Row() < b->BoardPosition().Row();
    });
    std::vector<engine::Handle<StageCell>> chosen;
    for (StageCell* cell : cells) {
        // The placeholder keeps the cell until its skeleton rises; a taken cell gets none.
        if (coreGameInstance->CreateDummyGridObject(cell->BoardPosition(), 1, 1, GridLayer::Block))
            chosen.emplace_back(cell);
    }
    // Leaves before Wait() is called, so no wait is taken that no routine would release.
    if (chosen.empty()) return;
    coreGameInstance->StartRoutine(SpawnRowByRow(coreGameInstance, std::move(chosen), skeletonSummonInfo,
                                                 coreGameInstance->Wait()),
                                   std::string(CoreGameController::CoreGameRoutineTag));
}

}  // namespace Gauntlet
