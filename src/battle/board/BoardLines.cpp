// The line queries of the board: rows, columns, the lowest targets, the shot and push paths
// up columns, and the cells nearest a world point (see BoardShapes.h).

#include <algorithm>
#include <cfloat>

#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/foundation/ZVDebug.h"

namespace Targeting {
namespace {

/// Rows and columns hold only what stands on the grid.
bool IsOnGridGroup(const TargetGroups& groups) {
    // A mixed list is refused as soon as it holds heroes or the player, even when it also names
    // grid groups. Callers then return an empty list, so the logged error is the only sign of a
    // wrong group.
    if (!groups.Contains(TargetGroup::Heroes) && !groups.Contains(TargetGroup::Player)) return true;
    ZVDebug::LogError("Do not use this for anything not on the grid");
    return false;
}

// A negative minimum means no lower limit. The cap is one past the last column, so a minimum
// beyond the board leaves an empty range: with 7 columns, 9 becomes 7 while LastColumn gives at
// most 6.
int FirstColumn(const StageScript& board, int minColumn) {
    return minColumn < 0 ? 0 : std::min(minColumn, board.Columns);
}
// The result is inclusive, so callers loop with <=. A negative maximum means up to the last
// column, and a maximum below the first column gives an empty loop.
int LastColumn(const StageScript& board, int maxColumn) {
    return maxColumn < 0 ? board.Columns - 1 : std::min(maxColumn, board.Columns - 1);
}

// Null is ignored, so callers can pass the result of a lookup directly. The search is linear and
// new entries go to the end, which keeps the set in the order the targets were found.
void AddOnce(TargetSet& set, ITarget* target) {
    if (target && std::find(set.begin(), set.end(), target) == set.end()) set.push_back(target);
}
void Remove(TargetSet& set, ITarget* target) { std::erase(set, target); }
bool Holds(const TargetSet& set, const ITarget* target) {
    return std::find(set.begin(), set.end(), target) != set.end();
}

/// Every cell of the column that no "Untargetable" tag hides, bottom up.
void AddWholeColumn(const CoreGameController* battle, TargetSet& result, int column) {
    TargetFilter emptyCells;
    emptyCells.SetOnlyEmptyCells(true);
    for (ITarget* cell : GetTargetsInColumn(battle, column, TargetGroup::StageCell, &emptyCells, -1, -1, false))
        AddOnce(result, cell);
}

// A null cell adds nothing, which lets callers pass GetCell's result unchecked.
void AddCellsBelow(TargetSet& result, const StageCell* cell) {
    if (!cell) return;
    for (StageCell* below : EnemyUtils::GetTargetsBelowCell(*cell)) AddOnce(result, below);
}

/// Closest cell to (x, y) of `position` among those `accept` lets through, column by column
/// from column 0, each from row 0 up; the first wins ties. Null when none is accepted.
template <class Accept>
const StageCell* ClosestCell(const StageScript& board, engine::Vec3 position, Accept accept) {
    const StageCell* best = nullptr;
    // Starting from FLT_MAX lets the first accepted cell win whatever its distance.
    float bestDistance = FLT_MAX;
    for (int column = 0; column < board.Columns; ++column)
        for (int row = 0; row < board.Rows; ++row) {
            const StageCell* cell = board.GetCell(column, row);
            if (!cell || !accept(*cell)) continue;
            const engine::Vec3 at = cell->Position();
            // Only x and y count; the depth of the point and of the cell is left out.
            const float distance = engine::Vec2::Distance({position.x, position.y}, {at.x, at.y});
            // The strict comparison is what gives ties to the earlier cell; with <= the last of
            // several equally near cells would win.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = cell;
            }
        }
    return best;
}

// The return value says whether the point lies on the board, not whether a cell was accepted. The
// output is reset to (0, 0) first, so it holds that value when the board is null, the point is
// outside or `accept` turns every cell down.
template <class Accept>
bool ClosestPosition(const StageScript* board, engine::Vec3 position, BoardPosition& boardPosition, Accept accept) {
    boardPosition = BoardPosition(board, 0, 0);
    if (!board || !board->IsPositionOnBoard(position, 0, 0, 0, 0)) return false;
    if (const StageCell* cell = ClosestCell(*board, position, accept)) boardPosition = cell->BoardPosition();
    return true;
}

}  // namespace

// ---- rows and columns ----

TargetList GetTargetsInRow(const CoreGameController* battle, int row, const TargetGroups& groups, const TargetFilter* filter, int minColumn,
                           int maxColumn, bool overrideUntargetable) {
    TargetList targets;
    const StageScript* board = StageScript::Of(battle);
    if (!board || !IsOnGridGroup(groups)) return targets;
    // The row itself is not clamped: a row off the board gives nothing.
    for (int c = FirstColumn(*board, minColumn); c <= LastColumn(*board, maxColumn); ++c)
        TryAddTargetHelper(board->GetCell(c, row), groups, targets);
    // Filtering runs once over the finished list, not cell by cell, and is called even when the
    // filter is null because the untargetable rule is passed along with it.
    FilterTargets(filter, targets, overrideUntargetable);
    return targets;
}

TargetList GetTargetsInRows(const CoreGameController* battle, const TargetGroups& groups, const TargetFilter* filter, int minRow, int maxRow,
                            int minColumn, int maxColumn, bool overrideUntargetable) {
    TargetList targets;
    const StageScript* board = StageScript::Of(battle);
    if (!board || !IsOnGridGroup(groups)) return targets;
    // Rows are clamped here, unlike the single row of GetTargetsInRow, and the last row is never
    // below the first. With 10 rows, a minimum of 12 and a maximum of 3 both become 9, so the top
    // row is still searched.
    const int firstRow = minRow < 0 ? 0 : std::min(minRow, board->Rows - 1);
    const int lastRow = maxRow < 0 ? board->Rows - 1 : std::clamp(maxRow, firstRow, board->Rows - 1);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = FirstColumn(*board, minColumn); c <= LastColumn(*board, maxColumn); ++c)
            TryAddTargetHelper(board->GetCell(c, r), groups, targets);
    FilterTargets(filter, targets, overrideUntargetable);
    return targets;
}

TargetList GetTargetsInColumn(const CoreGameController* battle, int column, const TargetGroups& groups, const TargetFilter* filter, int minRow,
                              int maxRow, bool overrideUntargetable) {
    TargetList targets;
    const StageScript* board = StageScript::Of(battle);
    if (!board || !IsOnGridGroup(groups)) return targets;
    // The start is capped one row below the top: with 10 rows, a minimum of 9 starts at row 8. The
    // end may be the top row, and an end below the start gives nothing.
    const int firstRow = minRow < 0 ? 0 : std::min(minRow, board->Rows - 2);
    const int lastRow = maxRow < 0 ? board->Rows - 1 : std::min(maxRow, board->Rows - 1);
    // Cells are read bottom up, and other queries depend on it: they take front() of this list as
    // the lowest target of the column.
    for (int r = firstRow; r <= lastRow; ++r) TryAddTargetHelper(board->GetCell(column, r), groups, targets);
    FilterTargets(filter, targets, overrideUntargetable);
    return targets;
}

TargetList GetNRowsOfTargets(const CoreGameController* battle, int startingRowIndex, int numRows, const TargetGroups& groups,
                             const TargetFilter* filter, bool stopAfterFirstAvailableRow) {
    TargetList targets;
    const StageScript* board = StageScript::Of(battle);
    if (!board || !IsOnGridGroup(groups)) return targets;
    // Both ends are included, so a start of 3 with numRows 2 reads rows 3, 4 and 5. Rows past the
    // top have no cells and are passed over by the null test.
    for (int r = startingRowIndex; r <= startingRowIndex + numRows; ++r) {
        for (int c = 0; c < board->Columns; ++c)
            if (StageCell* cell = board->GetCell(c, r)) TryAddTarget(cell, targets, groups, false);
        // The test comes before the filter. A row with targets ends the search even if the filter
        // then removes all of them, and the result is empty although a higher row might have had
        // matches.
        if (stopAfterFirstAvailableRow && !targets.empty()) break;
    }
    FilterTargets(filter, targets, false);
    return targets;
}

TargetList GetFirstRowSpotsWithAvailableSpaces(const CoreGameController* battle, TargetFilter* filter) {
    TargetFilter own;
    TargetFilter& used = filter ? *filter : own;
    // This writes into the caller's filter when one is given, and the setting remains after the
    // return. A caller that reuses its filter for another query has to expect empty cells only.
    used.SetOnlyEmptyCells(true);
    const StageScript* board = StageScript::Of(battle);
    if (!board) return {};
    // The search starts at the top row and moves upwards, so the top row is the only one that can
    // supply cells.
    TargetList cells = GetNRowsOfTargets(battle, board->Rows - 1, board->Rows, TargetGroup::StageCell, &used, true);
    FilterTargets(&used, cells, false);
    return cells;
}

// ---- lowest targets ----

TargetList GetBottomTargetInColumns(const CoreGameController* battle, BoardPosition targetPos, int columns, const TargetGroups& groups,
                                    const TargetFilter* filter) {
    TargetSet lowest;
    // The window starts half the width to the left, rounded down. Around column 5, a width of 3
    // covers columns 4 to 6 and a width of 4 covers 3 to 6, so even widths lean left.
    const int first = targetPos.Column() - columns / 2;
    for (int c = first; c < first + columns; ++c) {
        const TargetList column = GetTargetsInColumn(battle, c, groups, filter, -1, -1, false);
        // A target wide enough to be the lowest in two columns is listed once.
        if (!column.empty()) AddOnce(lowest, column.front());
    }
    FilterTargets(filter, lowest, false);
    return lowest;
}

TargetList GetBottomMostEnemiesByHealth(const CoreGameController* battle, int amount, const TargetGroups& groups,
                                        const TargetFilter* filter, bool overrideUntargetable) {
    TargetList enemies = GetTargets(battle, groups, nullptr, overrideUntargetable);
    // This has to come before the sort, whose comparator casts each target to EnemyScript without
    // a check.
    std::erase_if(enemies, [](ITarget* target) { return !dynamic_cast<EnemyScript*>(target); });
    // Lower rows come first, then the larger maximum health (not the current health), then the
    // column further left. An enemy with 10 in row 1 goes ahead of two in row 2 with 80 and 50,
    // and the 80 goes ahead of the 50.
    std::stable_sort(enemies.begin(), enemies.end(), [](ITarget* a, ITarget* b) {
        const auto* x = static_cast<EnemyScript*>(a);
        const auto* y = static_cast<EnemyScript*>(b);
        const BoardPosition px = x->BoardPosition(), py = y->BoardPosition();
        if (px.Row() != py.Row()) return px.Row() < py.Row();
        if (x->MaxHP() != y->MaxHP()) return x->MaxHP() > y->MaxHP();
        return px.Column() < py.Column();
    });
    // Filtering before the cut makes the amount count only enemies that pass; the other way round,
    // rejected ones would use up places. A negative amount is treated as 0.
    FilterTargets(filter, enemies, overrideUntargetable);
    if (int(enemies.size()) > amount) enemies.resize(size_t(std::max(amount, 0)));
    return enemies;
}

bool IsColumnOpenBelowCell(const StageCell* cell) {
    const StageScript* board = cell ? StageScript::Of(*cell) : nullptr;
    if (!cell || !board) return false;
    const BoardPosition at = cell->BoardPosition();
    // The walk starts under the cell, so an enemy on the cell itself does not count, and a cell in
    // row 0 is open without a test.
    for (int r = at.Row() - 1; r >= 0; --r)
        if (const StageCell* below = board->GetCell(at.Column(), r); below && below->Enemy()) return false;
    return true;
}

// Only the column of the parent cell is tested, whatever the enemy's width. A null enemy or one
// without a parent cell counts as not open.
bool IsColumnOpenBelowEnemy(const EnemyScript* enemy) { return enemy && IsColumnOpenBelowCell(enemy->ParentCell()); }

// ---- paths up columns ----

TargetSet GetCellsInColumnUpToFirstEnemy(const CoreGameController* battle, int startColumn, int endColumn, int distance, int extraDistance) {
    TargetSet result;
    const StageScript* board = StageScript::Of(battle);
    if (!board) return result;
    // The end column is excluded, so startColumn 2 with endColumn 3 covers column 2 alone.
    for (int c = startColumn; c < endColumn; ++c) {
        const TargetList enemies = GetTargetsInColumn(battle, c, TargetGroup::Enemies, nullptr, -1, -1, false);
        if (enemies.empty()) {
            AddWholeColumn(battle, result, c);
            continue;
        }
        auto* lowest = static_cast<EnemyScript*>(enemies.front());
        const BoardPosition at = lowest->BoardPosition();
        AddOnce(result, lowest);
        // The scanned column is used here instead of the enemy's own. A wide enemy can be met in a
        // column other than the one its position names, and the cells below are wanted for the
        // column being scanned.
        AddCellsBelow(result, board->GetCell(c, at.Row()));
        // Straight above the lowest enemy, each cell without a new enemy uses up the budget.
        int budget = extraDistance;
        // `distance` is an exclusive row limit. With a budget of 2 above an enemy in row 3, an
        // empty row 4 leaves 1, an enemy in row 5 is added free of charge, and an empty row 6 ends
        // the walk. The second row of a tall enemy costs one as well, because that enemy is
        // already held.
        for (int row = at.Row() + lowest->Height(); row < distance && row < board->Rows && budget > 0; ++row) {
            const StageCell* cell = board->GetCell(at.Column(), row);
            EnemyScript* above = cell ? cell->Enemy() : nullptr;
            if (!above || Holds(result, above))
                --budget;
            else
                AddOnce(result, above);
        }
    }
    return result;
}

TargetSet GetCellsInColumnUpToFirstPushable(const CoreGameController* battle, int startColumn, int endColumn, int distance, int extraDistance,
                                            PushPathOptions options) {
    TargetSet result;
    const StageScript* board = StageScript::Of(battle);
    if (!board) return result;
    // Zero stands for the full height of the board.
    if (distance == 0) distance = board->Rows;
    for (int c = startColumn; c < endColumn; ++c) {
        const TargetList pushables = GetTargetsInColumn(battle, c, TargetGroupList::PushableTargets(), nullptr, -1, -1,
                                                        options.overrideUntargetable);
        if (pushables.empty()) {
            AddWholeColumn(battle, result, c);
            continue;
        }
        ITarget* first = pushables.front();
        auto* object = dynamic_cast<GridObject*>(first);
        // Targets that are not grid objects, or that stand above row `distance`, are not taken;
        // the column then gives only cells. With a distance of 4, an object in row 4 is still
        // taken and one in row 5 is not.
        if (!object || object->BoardPosition().Row() > distance) {
            for (StageCell* cell : board->GetCells(c, 0, 1, distance)) AddOnce(result, cell);
            continue;
        }
        const BoardPosition at = object->BoardPosition();
        StageCell* cell0 = board->GetCell(c, at.Row());
        AddOnce(result, first);
        AddCellsBelow(result, cell0);
        // An object that cannot move up is withdrawn together with its cell, while the cells below
        // it stay as the path to it. Removing something that was not in the set does nothing.
        if (EnemyUtils::IsBlockedUpwards(*object)) {
            Remove(result, cell0);
            Remove(result, first);
            continue;
        }
        // What the push would move: each empty cell (below the top row) or object already
        // taken uses up the budget; a blocked object ends the push.
        int budget = extraDistance;
        for (int row = at.Row() + object->Height(); row < distance && row < board->Rows && budget > 0; ++row) {
            const StageCell* cell = board->GetCell(at.Column(), row);
            GridObject* occupant = cell ? cell->GetAnyGridObject(GridObject::BlockingLayers()) : nullptr;
            // The walk stops before the blocked object is added, so neither it nor anything above
            // it is listed.
            if (occupant && EnemyUtils::IsBlockedUpwards(*occupant)) break;
            auto* target = dynamic_cast<ITarget*>(occupant);
            // An empty top row costs nothing, since there is no row above it to move into. An
            // occupant that is no target neither costs budget nor joins the result.
            if ((!occupant && row < board->Rows - 1) || (target && Holds(result, target)))
                --budget;
            else if (target)
                AddOnce(result, target);
        }
        // An untouched budget means no free space was counted above the object. With 10 rows and
        // an object of height 1 in row 8, only the free top row is left, so its cell is dropped
        // but the object stays listed. An extraDistance of 0 always ends here too.
        if (!options.includeBlocked && budget == extraDistance) Remove(result, cell0);
    }
    return result;
}

// ---- cells near a world point ----

bool GetClosestBoardPosition(const CoreGameController* battle, engine::Vec3 position, BoardPosition& boardPosition) {
    return ClosestPosition(StageScript::Of(battle), position, boardPosition, [](const StageCell&) { return true; });
}

bool GetClosestEnemyBoardPosition(const CoreGameController* battle, engine::Vec3 position, BoardPosition& boardPosition) {
    // What decides is an occupied Block layer, not the type of the occupant. On a board without
    // any such cell the call still returns true for a point on the board, with the position at (0,
    // 0).
    return ClosestPosition(StageScript::Of(battle), position, boardPosition,
                           [](const StageCell& cell) { return !cell.IsEmpty(GridLayer::Block); });
}

BoardPosition GetClampedBoardPosition(const CoreGameController* battle, int column, int row, int columnRange, int rowRange) {
    const StageScript* board = StageScript::Of(battle);
    if (!board) return BoardPosition(board, column, row);
    // The centre is moved inwards until the whole range fits between the side columns. With 7
    // columns and a range of 1, column 6 becomes 5 and column 0 becomes 1.
    if (column < columnRange)
        column = columnRange;
    else if (column >= board->Columns - 1 - columnRange)
        column = board->Columns - 1 - columnRange;
    // The upper limit also keeps the area out of the top row. With 10 rows and a range of 1, row 9
    // becomes 7, so the area covers rows 6 to 8.
    if (row < rowRange)
        row = rowRange;
    else if (row >= board->Rows - 2 - rowRange)
        row = board->Rows - 2 - rowRange;
    return BoardPosition(board, column, row);
}

}  // namespace Targeting
