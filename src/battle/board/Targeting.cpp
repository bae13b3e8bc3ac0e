// The foundations of the target queries: pools, tag filtering, what a target stands for, the
// enemy lists, the random draw and the list operations (see Targeting.h).

#include "src/battle/board/Targeting.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/app/Engine.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/ZVDebug.h"

bool TargetGroups::Contains(TargetGroup group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

// The list is a function-local static, built at the first call and then shared, so callers may
// keep the reference for the whole run.
const TargetGroups& TargetGroupList::PushableTargets() {
    static const TargetGroups groups{TargetGroup::Enemies, TargetGroup::PowerUps};
    return groups;
}

namespace Targeting {
namespace {

bool Carries(ITarget& target, const std::string& tag) { return target.Tags().count(tag) > 0; }

// A target needs every include tag but is rejected by a single exclude tag, and a filter with both
// lists empty rejects nothing. With include "Enemy" and exclude "Intangible", a target carrying
// both passes the first loop and fails in the second.
bool FailsFilter(ITarget& target, const TargetFilter& filter) {
    for (const std::string& tag : filter.IncludeTags)
        if (!Carries(target, tag)) return true;
    for (const std::string& tag : filter.ExcludeTags)
        if (Carries(target, tag)) return true;
    return false;
}

/// The cells of the board column by column, each from row 0 up; with `skipOccupied` the cells
/// an enemy stands on are left out.
void AddCellPool(const StageScript* board, TargetList& pool, bool skipOccupied) {
    if (!board) return;
    for (int column = 0; column < board->Columns; ++column)
        for (int row = 0; row < board->Rows; ++row) {
            StageCell* cell = board->GetCell(column, row);
            if (!cell) {
                // A null inside the board's own bounds is logged and left out, so this loop never
                // puts a null cell in the pool.
                ZVDebug::LogError("Out of bounds access, got a null cell");
                continue;
            }
            // Only an enemy makes a cell occupied here; one holding just a power-up stays.
            // GetAllEmptyCells asks about the blocking layers instead, so the two can differ.
            if (skipOccupied && cell->Enemy()) continue;
            pool.push_back(cell);
        }
}

// Null entries and non-enemies drop out, including a cell with an enemy on it, because the cell
// itself is not resolved. Order and repeats are kept.
std::vector<EnemyScript*> EnemiesOf(const TargetList& targets) {
    std::vector<EnemyScript*> enemies;
    for (ITarget* target : targets)
        if (EnemyScript* enemy = target ? target->AsEnemy() : nullptr) enemies.push_back(enemy);
    return enemies;
}

std::vector<EnemyScript*> EnemiesByEffect(const CoreGameController* battle, EffectType effectType,
                                          const TargetFilter* filter, bool useNormalEnemies, bool withEffect) {
    std::vector<EnemyScript*> enemies =
        useNormalEnemies ? GetNonEliteEnemies(battle) : GetEnemies(battle, filter, false);
    // Comparing with `withEffect` serves both callers: true erases the enemies lacking the effect,
    // false erases those carrying it.
    std::erase_if(enemies, [&](EnemyScript* enemy) {
        return enemy->AttachedEffects().ContainsEffect(effectType) != withEffect;
    });
    return enemies;
}

/// The power-up standing on a cell: its Block occupant when that is a power-up.
ITarget* PowerUpOnCell(const StageCell& cell) {
    // The cast crosses from the grid object role to the target role. It gives null for an empty
    // layer and for an occupant that is no target, so the next line needs only one test.
    auto* occupant = dynamic_cast<ITarget*>(cell.GetGridObject(GridLayer::Block));
    return occupant && occupant->TargetGroup() == TargetGroup::PowerUps ? occupant : nullptr;
}

void RemoveEnemiesInRows(TargetList& targets, const std::function<bool(int)>& inRow) {
    // Walking from the back means an erase shifts only entries already visited. The test runs
    // before the decrement, so three entries give 2, 1, 0 and an empty list never enters the body,
    // although the index is unsigned.
    for (size_t i = targets.size(); i-- > 0;) {
        const EnemyScript* enemy = targets[i] ? targets[i]->AsEnemy() : nullptr;
        // The row compared is that of the enemy's bottom-left cell, so an enemy based in row 2
        // that reaches into row 3 survives the removal of row 3.
        if (enemy && inRow(enemy->BoardPosition().Row())) targets.erase(targets.begin() + long(i));
    }
}

}  // namespace

// ---- fixed filters ----

const TargetFilter& EnemyFilter() {
    // The enemy lists below pass this filter by address, which is why it is a static that outlives
    // the call, as are the next three.
    static const TargetFilter filter({}, {"Pawn"});
    return filter;
}
const TargetFilter& EnemyNonBossFilter() {
    static const TargetFilter filter({}, {"Pawn", "Boss"});
    return filter;
}
const TargetFilter& NonEliteEnemyFilter() {
    static const TargetFilter filter({}, {"Pawn", "Elite", "Boss"});
    return filter;
}
const TargetFilter& NormalAndPawnEnemyFilter() {
    static const TargetFilter filter({}, {"Elite", "Boss"});
    return filter;
}
// This one is returned by value, so store it in a variable before passing its address to a query.
TargetFilter TargetableEnemiesFilter() { return TargetFilter({"Enemy"}, {"ImmuneAll", "Intangible"}); }

// ---- pools and filters ----

TargetList GetTargets(const CoreGameController* battle, const TargetGroups& groups, const TargetFilter* filter,
                      bool overrideUntargetable) {
    TargetList pool;
    std::set<TargetGroup> taken;
    for (TargetGroup group : groups.List()) {
        // Any covers every pool this function can add, so whatever follows it is skipped. For
        // {Enemies, Any, StageCell} the result is the enemies, then the heroes and the cells, and
        // the last entry adds nothing.
        if (taken.count(TargetGroup::Any)) continue;
        const bool any = group == TargetGroup::Any;
        if ((any || group == TargetGroup::Heroes) && !taken.count(TargetGroup::Heroes) && battle)
            for (HeroScript* hero : battle->AllHeroes()) pool.push_back(hero);
        if ((any || group == TargetGroup::Enemies) && !taken.count(TargetGroup::Enemies) && battle)
            for (EnemyScript* enemy : battle->AllEnemies()) pool.push_back(enemy);
        // OnlyEmptyCells takes effect here, while the pool is built. FilterTargets looks at tags
        // alone, so passing such a filter to it later does not remove occupied cells.
        if (any || group == TargetGroup::StageCell)
            AddCellPool(StageScript::Of(battle), pool, filter && filter->OnlyEmptyCells);
        taken.insert(group);
    }
    // The filter applies to the joined pool, so an include tag meant for one group also drops
    // members of the others that lack it.
    FilterTargets(filter, pool, overrideUntargetable);
    return pool;
}

void FilterTargets(const TargetFilter* filter, TargetList& pool, bool overrideUntargetable) {
    // With no filter and the tag test overridden there is nothing to check, so the pool stays
    // untouched.
    if (!filter && overrideUntargetable) return;
    for (size_t i = pool.size(); i-- > 0;) {
        ITarget* target = pool[i];
        if (!target) continue;
        // The "Untargetable" test does not depend on the filter: a null filter still removes those
        // targets unless the caller overrides it.
        const bool rejected = (filter && FailsFilter(*target, *filter)) ||
                              (!overrideUntargetable && Carries(*target, "Untargetable"));
        if (rejected) pool.erase(pool.begin() + long(i));
    }
}

ITarget* FilterTarget(ITarget* target, bool overrideUntargetable, const TargetFilter* filter) {
    // A null target passes through as a surviving null entry, so it comes back as null, just like
    // a rejected one.
    TargetList one{target};
    FilterTargets(filter, one, overrideUntargetable);
    return one.empty() ? nullptr : one.front();
}

TargetList GetAllEmptyCells(const CoreGameController* battle) {
    // No tag filter runs on this list, so a cell tagged "Untargetable" would stay in it.
    TargetList cells;
    if (const StageScript* board = StageScript::Of(battle))
        for (StageCell* cell : board->GetEmptyCells(GridObject::BlockingLayers(), 0, -1, 0, -1)) cells.push_back(cell);
    return cells;
}

// ---- what a target stands for ----

EnemyScript* GetEnemyFromTarget(ITarget* target, bool overrideUntargetable, const TargetFilter* filter) {
    if (!target) return nullptr;
    EnemyScript* enemy = target->AsEnemy();
    if (!enemy)
        if (const StageCell* cell = target->AsCell()) enemy = cell->Enemy();
    // The tags tested are the enemy's, even when it was reached through its cell; the cell's own
    // tags play no part.
    return enemy && FilterTarget(enemy, overrideUntargetable, filter) ? enemy : nullptr;
}

ITarget* GetPowerUpFromTarget(ITarget* target, bool overrideUntargetable) {
    if (!target) return nullptr;
    ITarget* powerUp = nullptr;
    if (target->TargetGroup() == TargetGroup::PowerUps)
        powerUp = target;
    else if (const StageCell* cell = target->AsCell())
        powerUp = PowerUpOnCell(*cell);
    // Only the "Untargetable" tag can reject a power-up here, since no filter is passed on.
    return powerUp ? FilterTarget(powerUp, overrideUntargetable, nullptr) : nullptr;
}

GridObject* GetGridObjectFromTarget(ITarget* target, bool overrideUntargetable) {
    GridObject* object = dynamic_cast<GridObject*>(target);
    if (!object)
        if (const StageCell* cell = target ? target->AsCell() : nullptr)
            if (GridObject* occupant = cell->GetAnyGridObject(GridObject::BlockingLayers());
                dynamic_cast<ITarget*>(occupant))
                object = occupant;
    return object && FilterTarget(dynamic_cast<ITarget*>(object), overrideUntargetable, nullptr) ? object : nullptr;
}

ITarget* GetBoardTarget(const CoreGameController* battle, BoardPosition position, const TargetFilter* filter,
                        bool overrideUntargetable) {
    const StageScript* board = StageScript::Of(battle);
    StageCell* cell = board ? board->GetCell(position) : nullptr;
    if (!cell) return nullptr;
    // The cast gives both branches one pointer type. The choice comes before the filter, so a
    // rejected enemy gives null rather than falling back to its cell.
    ITarget* target = cell->Enemy() ? static_cast<ITarget*>(cell->Enemy()) : cell;
    return FilterTarget(target, overrideUntargetable, filter);
}

void TryAddTarget(ITarget* target, TargetList& list, const TargetGroups& groups, bool allowDuplicates) {
    if (!target) return;
    // The check sees the target as passed, before it is resolved. If cells A and B both lie under
    // enemy E, passing A and then B adds E twice, because neither cell is in the list.
    if (!allowDuplicates && std::find(list.begin(), list.end(), target) != list.end()) return;
    // Both lookups override the "Untargetable" test, so this function adds such objects too; a
    // caller that wants them out must filter the list.
    EnemyScript* enemy = GetEnemyFromTarget(target, true, nullptr);
    ITarget* powerUp = GetPowerUpFromTarget(target, true);
    const bool any = groups.Contains(TargetGroup::Any);
    if ((any || groups.Contains(TargetGroup::Enemies)) && enemy)
        list.push_back(enemy);
    else if ((any || groups.Contains(TargetGroup::PowerUps)) && powerUp)
        list.push_back(powerUp);
    else if (groups.Contains(target->TargetGroup()))
        list.push_back(target);
}

void TryAddTargetHelper(StageCell* cell, const TargetGroups& groups, TargetList& list) {
    if (!cell) return;
    ITarget* candidate = cell;
    // Resolving the cell before the call lets the duplicate check compare the enemy itself, so
    // when Enemies is listed its second cell adds nothing.
    if (EnemyScript* enemy = cell->Enemy(); enemy && groups.Contains(TargetGroup::Enemies))
        candidate = enemy;
    else if (ITarget* powerUp = PowerUpOnCell(*cell); powerUp && groups.Contains(TargetGroup::PowerUps))
        candidate = powerUp;
    TryAddTarget(candidate, list, groups, false);
}

// ---- enemy lists ----

std::vector<EnemyScript*> GetEnemies(const CoreGameController* battle, const TargetFilter* filter,
                                     bool overrideUntargetable) {
    // A null filter keeps pawns in; it is the overload taking only the battle that leaves them
    // out.
    return EnemiesOf(GetTargets(battle, TargetGroup::Enemies, filter, overrideUntargetable));
}
std::vector<EnemyScript*> GetEnemies(const CoreGameController* battle) {
    return GetEnemies(battle, &EnemyFilter(), false);
}
std::vector<EnemyScript*> GetNonBossEnemies(const CoreGameController* battle) {
    return GetEnemies(battle, &EnemyNonBossFilter(), false);
}
std::vector<EnemyScript*> GetNonEliteEnemies(const CoreGameController* battle) {
    return GetEnemies(battle, &NonEliteEnemyFilter(), false);
}
std::vector<EnemyScript*> GetNormalAndPawnEnemies(const CoreGameController* battle) {
    return GetEnemies(battle, &NormalAndPawnEnemyFilter(), false);
}

std::vector<EnemyScript*> GetEnemiesWithTag(const CoreGameController* battle, const std::string& tag) {
    // The local filter is enough because the result holds enemy pointers and nothing of the
    // filter. With no exclude tags, pawns, elites and bosses all qualify if they carry the tag.
    const TargetFilter filter({tag}, {});
    return GetEnemies(battle, &filter, false);
}
std::vector<EnemyScript*> GetEliteEnemies(const CoreGameController* battle) {
    return GetEnemiesWithTag(battle, "Elite");
}
std::vector<EnemyScript*> GetPawnEnemies(const CoreGameController* battle) { return GetEnemiesWithTag(battle, "Pawn"); }
std::vector<EnemyScript*> GetLightPawnEnemies(const CoreGameController* battle) {
    return GetEnemiesWithTag(battle, "LightPawn");
}
std::vector<EnemyScript*> GetHeavyPawnEnemies(const CoreGameController* battle) {
    return GetEnemiesWithTag(battle, "HeavyPawn");
}

std::vector<EnemyScript*> GetEnemiesByID(const CoreGameController* battle, std::string_view enemyID,
                                         const TargetFilter* filter, bool overrideUntargetable) {
    std::vector<EnemyScript*> enemies = GetEnemies(battle, filter, overrideUntargetable);
    std::erase_if(enemies, [&](const EnemyScript* enemy) { return enemy->EnemyBaseInfo().ID() != enemyID; });
    return enemies;
}

std::vector<EnemyScript*> GetEnemiesWithEffect(const CoreGameController* battle, EffectType effectType,
                                               const TargetFilter* filter, bool useNormalEnemies) {
    return EnemiesByEffect(battle, effectType, filter, useNormalEnemies, true);
}
std::vector<EnemyScript*> GetEnemiesWithoutEffect(const CoreGameController* battle, EffectType effectType,
                                                  const TargetFilter* filter, bool useNormalEnemies) {
    return EnemiesByEffect(battle, effectType, filter, useNormalEnemies, false);
}

TargetList GetEnemiesBelowHP(const TargetList& allTargets, float targetHealth, const TargetFilter* filter) {
    TargetList below;
    for (ITarget* target : allTargets)
        if (const EnemyScript* enemy = target ? target->AsEnemy() : nullptr;
            enemy && std::floor(enemy->CurrentHP()) <= targetHealth)
            below.push_back(target);
    FilterTargets(filter, below, false);
    return below;
}

int GetLowestEnemyHP(const TargetList& targets) {
    int lowest = INT_MAX;
    for (ITarget* target : targets)
        if (const EnemyScript* enemy = target ? target->AsEnemy() : nullptr; enemy && enemy->CurrentHP() < float(lowest))
            lowest = int(enemy->CurrentHP());
    return lowest;
}

// ---- random draws ----

TargetList GetRandomTargets(const CoreGameController* battle, int count, const TargetGroups& groups,
                            const TargetFilter* filter) {
    return GetRandomList(count, GetTargets(battle, groups, filter, false));
}

TargetList GetRandomList(int count, const TargetList& targets) {
    TargetList drawn;
    if (count <= 0) return drawn;
    TargetList working = targets;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    // Each pass makes one generator call, so five candidates use three calls for a count of 3 and
    // five for a count of 9. Changing that number shifts the later rolls of a seeded battle.
    while (!working.empty() && int(drawn.size()) < count) {
        ITarget* pick = working[size_t(random.Range(0, int(working.size())))];
        drawn.push_back(pick);
        // This erases the first equal entry, not necessarily the drawn index: drawing the last of
        // [A, B, A] leaves [B, A]. Erasing by index would leave [A, B] and change what later
        // seeded draws pick.
        working.erase(std::find(working.begin(), working.end(), pick));
    }
    return drawn;
}

// ---- operations on target lists ----

void RemoveDuplicateTargets(TargetList& targets) {
    // A plain list keeps first-seen order, which a set sorted by pointer would lose. Nulls compare
    // like other entries, so at most one remains. The cost grows with the square of the length.
    TargetList once;
    for (ITarget* target : targets)
        if (std::find(once.begin(), once.end(), target) == once.end()) once.push_back(target);
    targets = std::move(once);
}

std::optional<BoardPosition> GetBoardPositionFromTarget(ITarget* target) {
    if (!target) return std::nullopt;
    if (target->TargetGroup() == TargetGroup::StageCell)
        if (const StageCell* cell = target->AsCell()) return cell->BoardPosition();
    if (target->TargetGroup() == TargetGroup::Enemies)
        if (const EnemyScript* enemy = target->AsEnemy()) return enemy->BoardPosition();
    return std::nullopt;
}

// Entries without a position are skipped, so the result can be shorter than the input and indexes
// need not match.
std::vector<BoardPosition> GetBoardPositionFromTargets(const TargetList& targets) {
    std::vector<BoardPosition> positions;
    for (ITarget* target : targets)
        if (std::optional<BoardPosition> position = GetBoardPositionFromTarget(target)) positions.push_back(*position);
    return positions;
}

bool TargetSetHasEnemy(const TargetSet& targets, bool overrideUntargetable) {
    return std::any_of(targets.begin(), targets.end(),
                       [&](ITarget* target) { return GetEnemyFromTarget(target, overrideUntargetable, nullptr); });
}
bool TargetSetHasGridObject(const TargetSet& targets, bool overrideUntargetable) {
    return std::any_of(targets.begin(), targets.end(),
                       [&](ITarget* target) { return GetGridObjectFromTarget(target, overrideUntargetable); });
}
bool TargetSetHasPowerUp(const TargetSet& targets) {
    return std::any_of(targets.begin(), targets.end(),
                       [](ITarget* target) { return GetPowerUpFromTarget(target, false); });
}

std::vector<EnemyScript*> OrderEnemyTargetsByBoardPosition(const TargetList& targets) {
    std::vector<EnemyScript*> enemies = EnemiesOf(targets);
    std::stable_sort(enemies.begin(), enemies.end(), [](const EnemyScript* a, const EnemyScript* b) {
        const BoardPosition pa = a->BoardPosition(), pb = b->BoardPosition();
        // Column decides first: column 1, row 4 comes before column 2, row 0. The row matters only
        // within one column.
        return pa.Column() != pb.Column() ? pa.Column() < pb.Column() : pa.Row() < pb.Row();
    });
    return enemies;
}

void RemoveRow(TargetList& targets, int rowToRemove) {
    RemoveEnemiesInRows(targets, [rowToRemove](int row) { return row == rowToRemove; });
}
void RemoveRows(TargetList& targets, const std::set<int>& rowsToRemove) {
    RemoveEnemiesInRows(targets, [&rowsToRemove](int row) { return rowsToRemove.count(row) > 0; });
}

// Integer division drops the remainder: side 5 around size 1 gives 2, and side 4 gives 1, which
// RangeToSideLength turns into 3. The two are inverse only when the difference is even.
int SideLengthToRange(int sideLength, int size) { return (sideLength - size) / 2; }
int RangeToSideLength(int range, int size) { return size + 2 * range; }

}  // namespace Targeting
