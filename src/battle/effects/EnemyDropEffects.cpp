/*
 * Turns the gold amount in an effect's parameters into coin pickups on empty board cells. Init
 * binds the current stage, which CreateCoinDrops needs later; a minion then pays once when it is
 * destroyed, while a boss pays in parts as its HP falls past checkpoints and settles the rest on
 * its death. Both go through CreateCoinDrops, which picks the number of coins, orders the cells,
 * splits the gold and returns how much was really placed. The boss relies on that return value to
 * carry unplaced gold over to its next drop.
 */
#include "src/battle/effects/EnemyDropEffects.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/ZVConst.h"
#include "src/model/ServerVarsModel.h"

// ---- the common drop ----------------------------------------------------------------------------

void EnemyDropEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                           bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    CoreGameController* battle = BattleLink::Of(*this);
    // Set before the boss test below, because bosses need the stage for their drops too; only the
    // particles are limited to other enemies.
    currentStage = battle ? battle->State().CurrentStage.Get() : nullptr;
    auto* enemy = dynamic_cast<EnemyScript*>(owner);
    if (!enemy || enemy->IsBoss()) return;
    const engine::Vec3 at = enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(sparklesPsPath), at, 0, {}, float(enemy->Width()),
                                                     float(enemy->Height()), &enemy->ViewParent());
}

// The last row whose percent is strictly below freePercent wins, so the table must be in ascending
// order. With rows (0, 1), (30, 2), (60, 3), 45 percent free gives 2 coins and exactly 30 gives 1.
// The first row's count is also the fallback when no row is below.
int EnemyDropEffect::CoinCount(float freePercent) {
    const auto& table = ServerVarsModel::NumDropByFreeCells;
    if (table.empty()) return 0;
    int count = table.front().second;
    for (const auto& [percent, coins] : table)
        if (percent < freePercent) count = coins;
    return count;
}

// Nearest cells come first, measured between world positions. Equal distances go to the higher
// row, then to the column nearer the middle, then to the lower column, so the order doesn't depend
// on how the cells were listed. Without a cell at the enemy's position, distances are taken from
// the world origin.
std::vector<StageCell*> EnemyDropEffect::OrderForDrop(std::vector<StageCell*> cells, const StageScript& stage,
                                                      ::BoardPosition enemyBoardPosition) {
    const StageCell* origin = stage.GetCell(enemyBoardPosition);
    const engine::Vec3 from = origin ? origin->Position() : engine::Vec3{};
    const int middle = stage.Columns / 2;
    const auto squaredDistance = [&from](const StageCell* cell) {
        const engine::Vec3 d = cell->Position() - from;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    };
    std::stable_sort(cells.begin(), cells.end(), [&](const StageCell* a, const StageCell* b) {
        const float da = squaredDistance(a);
        const float db = squaredDistance(b);
        if (da != db) return da < db;
        const ::BoardPosition pa = a->BoardPosition();
        const ::BoardPosition pb = b->BoardPosition();
        if (pa.Row() != pb.Row()) return pa.Row() > pb.Row();
        const int ma = std::abs(pa.Column() - middle);
        const int mb = std::abs(pb.Column() - middle);
        if (ma != mb) return ma < mb;
        return pa.Column() < pb.Column();
    });
    return cells;
}

// Returns the gold in pickups that were really created, which can be less than totalGoldToAdd; 0
// when there is no battle, stage, gold, coin count or empty cell.
int EnemyDropEffect::CreateCoinDrops(int totalGoldToAdd, ::BoardPosition enemyBoardPosition,
                                     engine::Vec3 positionForPs) {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle || !currentStage || totalGoldToAdd <= 0) return 0;
    const StageScript& stage = *currentStage;
    const GridObject::LayerList& layers = GridObject::BlockingLayers();
    // At least 1, so that a stage without cells can't cause a division by zero.
    const size_t boardCells = size_t(std::max(1, stage.Rows * stage.Columns));
    const float freePercent =
        100.0f * float(stage.GetEmptyCells(layers, minRowForBoardFill, stage.Rows - 1, 0, -1).size()) / float(boardCells);
    const int coins = CoinCount(freePercent);
    if (coins <= 0) return 0;
    std::vector<StageCell*> cells = stage.GetEmptyCells(layers, minRowForDrop, stage.Rows - 1, 0, -1);
    // A board full from row 1 up still has room in row 0 more often than not: the gold goes
    // there rather than nowhere.
    if (cells.empty()) cells = stage.GetEmptyCells(layers, 0, stage.Rows - 1, 0, -1);
    cells = OrderForDrop(std::move(cells), stage, enemyBoardPosition);
    // Cutting after the sort keeps the cells nearest the enemy. With fewer cells than coins, each
    // cell gets a larger share instead.
    if (cells.size() > size_t(coins)) cells.resize(size_t(coins));
    if (cells.empty()) return 0;

    const int each = totalGoldToAdd / int(cells.size());
    int placed = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool last = i + 1 == cells.size();
        // The last cell takes the rounding remainder: 10 gold over 3 cells gives 3, 3 and 4. With
        // less gold than cells, the earlier pickups carry 0 and the last carries everything.
        const int gold = last ? std::max(0, totalGoldToAdd - each * int(cells.size() - 1)) : each;
        engine::Dictionary data;
        data.Set(EnemyDropKeys::GOLD_PER_DROP_KEY, gold);
        data.Set(EnemyDropKeys::SOURCE_ENEMY_POSITION_KEY,
                 engine::Value::FromObject(std::make_shared<engine::Vec3>(engine::Vec3{positionForPs.x, positionForPs.y, 0})));
        // Gold counts as placed only when the pickup was created, so a refused one stays out of
        // the result.
        if (battle->CreatePowerUp(std::string(coinPickupPowerupId), cells[i]->BoardPosition(), data, GetSource(), false))
            placed += gold;
    }
    return placed;
}

// ---- the minion ---------------------------------------------------------------------------------

void MinionDropEffect::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& /*source*/) {
    // The event reports other enemies' deaths as well, so only the carrier's own death may pay
    // out.
    if (!enemy || enemy != dynamic_cast<EnemyScript*>(Owner())) return;
    const int gold = ZVTool::GetValueOrDefault(EnemyDropKeys::GOLD_PER_MINION_KEY, Parameters(), 0);
    CreateCoinDrops(gold, enemy->BoardPosition(), enemy->EnemyViewCenter());
}

// ---- the boss -----------------------------------------------------------------------------------

void BossDropEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                          bool showInUI) {
    // The base must run first: it sets the stage used by the drops and the parameters read through
    // Parameters() below.
    EnemyDropEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* boss = dynamic_cast<EnemyScript*>(owner);
    if (!boss) return;
    bossEnemy = engine::Handle<EnemyScript>(boss);
    damaged_ = boss->EnemyDamagedDelegate.Subscribe(
        [this](EnemyScript*, const SourcePtr&, float currentHP, float previousHP, float) {
            OnBossDamaged(currentHP, previousHP);
        });
    bossHpCheckpoints.clear();
    for (float percent : ServerVarsModel::RewardDropByBossHealth) bossHpCheckpoints.push_back(boss->MaxHP() * percent / 100);
    // Descending order makes the last index the lowest checkpoint, which OnBossDamaged relies on.
    // Percentages 25, 75 and 50 of 1000 HP become 750, 500 and 250.
    std::sort(bossHpCheckpoints.begin(), bossHpCheckpoints.end(), std::greater<>());
    checkpointPassed.assign(bossHpCheckpoints.size(), false);
    numCurrenciesToDrop = int(ServerVarsModel::RewardDropByBossHealth.size());
    totalGoldToAdd = std::max(0, ZVTool::GetValueOrDefault(EnemyDropKeys::GOLD_PER_MINION_KEY, Parameters(), 0));
    goldAlreadyAssigned = 0;
    // Rounded down; the lowest checkpoint makes up the difference. The divisor is at least 1 in
    // case no checkpoints are configured.
    goldPerDrop = totalGoldToAdd / std::max(numCurrenciesToDrop, 1);
}

// A checkpoint counts when HP goes from above it to it or below, and only once, even if the boss
// heals and falls again. One hit can pass several: with checkpoints 750, 500 and 250 and 100 gold,
// a hit from 800 to 400 passes two, dropping 33 and then another 33, and the last one later brings
// the remaining 34.
void BossDropEffect::OnBossDamaged(float currentHP, float previousHP) {
    for (size_t i = 0; i < bossHpCheckpoints.size(); ++i) {
        const float checkpoint = bossHpCheckpoints[i];
        if (checkpointPassed[i] || checkpoint >= previousHP || checkpoint < currentHP) continue;
        checkpointPassed[i] = true;
        const bool lowest = i + 1 == bossHpCheckpoints.size();
        // What earlier drops could not place is still owed; the lowest checkpoint owes the rest.
        const int owed = goldPerDrop * int(std::count(checkpointPassed.begin(), checkpointPassed.end(), true));
        Drop(lowest ? totalGoldToAdd : owed);
    }
}

// Pays whatever the checkpoints have not placed yet; if they placed everything, Drop finds nothing
// left. Without checkpoints the boss drops no gold at all.
void BossDropEffect::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& /*source*/) {
    if (!enemy || enemy != bossEnemy.Get() || bossHpCheckpoints.empty()) return;
    Drop(totalGoldToAdd);
}

// upTo is the running total that should be out by now, not the size of this drop. With 33 placed
// and upTo 66, 33 more are dropped.
void BossDropEffect::Drop(int upTo) {
    EnemyScript* boss = bossEnemy.Get();
    const int gold = std::min(upTo, totalGoldToAdd) - goldAlreadyAssigned;
    if (!boss || gold <= 0) return;
    // Adds only what was placed, so gold that found no room stays owed to the next call.
    goldAlreadyAssigned += CreateCoinDrops(gold, boss->BoardPosition(), boss->EnemyViewCenter());
}

// Must run before either class is created by name; the shared base class is not registered here.
void RegisterEnemyDropEffectClasses() {
    Effect::RegisterClass<MinionDropEffect>();
    Effect::RegisterClass<BossDropEffect>();
}
