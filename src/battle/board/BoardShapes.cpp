// The area shapes of the board queries: boxes, plus, square, ring, cross, random patterns,
// rectangle and cone (see BoardShapes.h).

#include "src/battle/board/BoardShapes.h"

#include <algorithm>

#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/ZVDebug.h"

namespace Targeting {
namespace {

// The default of one by one lets the shape formulas treat a bare position like an object that
// fills a single cell.
struct Footprint {
    int width = 1;
    int height = 1;
};

Footprint FootprintOf(const GridObject* object) {
    return object ? Footprint{object->Width(), object->Height()} : Footprint{};
}

/// Offers the cell at (column, row), when there is one, to the cell-to-object rule.
void Offer(const CoreGameController* battle, TargetList& list, const TargetGroups& groups, int column, int row) {
    // Places off the board are dropped here, so the shapes below can run over the edges without
    // bounds tests of their own. They are cut off at the edge, not moved inwards.
    const StageScript* board = StageScript::Of(battle);
    if (StageCell* cell = board ? board->GetCell(column, row) : nullptr) TryAddTarget(cell, list, groups, false);
}

/// Drops the excluded targets, order kept.
void DropExcluded(TargetList& targets, const TargetSet* excludedTargets) {
    // A null set excludes nothing.
    if (!excludedTargets) return;
    std::erase_if(targets, [excludedTargets](ITarget* target) {
        return std::find(excludedTargets->begin(), excludedTargets->end(), target) != excludedTargets->end();
    });
}

// One of the two groups is enough: a list with enemies and heroes passes, and a list with heroes
// alone is refused with a logged error.
bool IsGridGroup(const TargetGroups& groups) {
    if (groups.Contains(TargetGroup::StageCell) || groups.Contains(TargetGroup::Enemies)) return true;
    ZVDebug::LogError("Do not use this for anything besides heroes and stage cells");
    return false;
}

}  // namespace

// ---- boxes ----

TargetList GetSurroundingTargets(const CoreGameController* battle, BoardPosition boardPos, int columnRange, int rowRange, const TargetGroups& groups,
                                 const TargetFilter* filter, const GridObject* gridObject, SurroundingOptions options) {
    TargetList targets;
    const StageScript* board = StageScript::Of(battle);
    if (!board) return targets;
    // The position is the lower left cell of the object, so width extends the box to the right and
    // height extends it upwards. An object of 2 by 2 at column 3, row 4 with a range of 1 gives
    // columns 2 to 5 and rows 3 to 6.
    const Footprint size = FootprintOf(gridObject);
    const int column = boardPos.Column(), row = boardPos.Row();
    for (int r = row - rowRange; r <= row + rowRange + size.height - 1; ++r)
        for (int c = column - columnRange; c <= column + columnRange + size.width - 1; ++c) {
            StageCell* cell = board->GetCell(c, r);
            if (!cell) continue;
            if (!options.includeSelf) {
                // With an object, each cell that holds it on its own layer is skipped, so all four
                // cells of a 2 by 2 object drop out. Without one, only the cell at the position is
                // skipped.
                const bool centre = gridObject ? cell->GetGridObject(gridObject->Layer()) == gridObject
                                               : cell->BoardPosition() == boardPos;
                if (centre) continue;
            }
            TryAddTarget(cell, targets, groups, false);
        }
    FilterTargets(filter, targets, options.overrideUntargetable);
    return targets;
}

TargetList GetSurroundingTargets(const CoreGameController* battle, BoardPosition boardPos, int range, const TargetGroups& groups,
                                 const TargetFilter* filter, const GridObject* gridObject, SurroundingOptions options) {
    return GetSurroundingTargets(battle, boardPos, range, range, groups, filter, gridObject, options);
}

TargetList GetSurroundingTargets(const CoreGameController* battle, const GridObject* gridObject, int columnRange, int rowRange, TargetGroup group,
                                 const TargetFilter* filter, SurroundingOptions options) {
    // The position and footprint are both read from the object, so null cannot be served and ends
    // in an error and an empty list.
    if (!gridObject) {
        ZVDebug::LogError("Passed in null for grid object");
        return {};
    }
    TargetList targets =
        GetSurroundingTargets(battle, gridObject->BoardPosition(), columnRange, rowRange, group, filter, gridObject, options);
    // A neighbour that covers several cells of the box can be met once for each of them; here it
    // is reduced to one entry. The overloads that take a position leave this step to their
    // callers.
    RemoveDuplicateTargets(targets);
    FilterTargets(filter, targets, options.overrideUntargetable);
    return targets;
}

TargetList GetSurroundingTargets(const CoreGameController* battle, const GridObject* gridObject, int range, TargetGroup group,
                                 const TargetFilter* filter, SurroundingOptions options) {
    return GetSurroundingTargets(battle, gridObject, range, range, group, filter, options);
}

TargetList GetRandomSurrounding(const CoreGameController* battle, int count, BoardPosition boardPosition, int columnRange, int rowRange,
                                const TargetGroups& groups, const TargetSet* excludedTargets,
                                const TargetFilter* filter, const EnemyScript* enemy) {
    TargetList candidates =
        GetSurroundingTargets(battle, boardPosition, columnRange, rowRange, groups, filter, enemy);
    // Exclusion comes before the draw, so excluded targets do not use up any of the count.
    DropExcluded(candidates, excludedTargets);
    return GetRandomList(count, candidates);
}

TargetList GetRandomSurrounding(const CoreGameController* battle, int count, BoardPosition boardPosition, int range, const TargetGroups& groups,
                                const TargetSet* excludedTargets, const TargetFilter* filter,
                                const EnemyScript* enemy) {
    return GetRandomSurrounding(battle, count, boardPosition, range, range, groups, excludedTargets, filter, enemy);
}

// ---- plus, square, ring, cross ----

TargetList GetAdjacentTargets(const CoreGameController* battle, BoardPosition targetPos, int range, const TargetGroups& groups,
                              const TargetFilter* filter, bool includeSelf, const EnemyScript* enemy) {
    TargetList targets;
    const int column = targetPos.Column(), row = targetPos.Row();
    // Without an enemy the arms start one step from the position. They grow outwards in the order
    // up, right, down, left, so nearer targets are listed before farther ones.
    if (!enemy) {
        for (int i = 1; i <= range; ++i) {
            Offer(battle, targets, groups, column, row + i);
            Offer(battle, targets, groups, column + i, row);
            Offer(battle, targets, groups, column, row - i);
            Offer(battle, targets, groups, column - i, row);
        }
    } else {
        // With an enemy each arm is as wide as the side it leaves from. For an enemy 2 wide and 1
        // high at column 3, row 4, a range of 1 offers columns 3 and 4 in rows 5 and 3, and
        // columns 5 and 2 in row 4.
        const int w = enemy->Width(), h = enemy->Height();
        for (int i = 0; i < range; ++i) {
            for (int c = column; c < column + w; ++c) Offer(battle, targets, groups, c, row + h + i);
            for (int r = row; r < row + h; ++r) Offer(battle, targets, groups, column + w + i, r);
            for (int c = column; c < column + w; ++c) Offer(battle, targets, groups, c, row - 1 - i);
            for (int r = row; r < row + h; ++r) Offer(battle, targets, groups, column - 1 - i, r);
        }
    }
    // Self means the single cell at the position, also for a larger enemy, and it is offered last.
    if (includeSelf) Offer(battle, targets, groups, column, row);
    FilterTargets(filter, targets, false);
    return targets;
}

TargetList GetSquareTargets(const CoreGameController* battle, BoardPosition targetPos, int range, const TargetGroups& groups,
                            const TargetFilter* filter, bool includeSelf, const EnemyScript* enemy) {
    TargetList targets;
    const Footprint size = FootprintOf(enemy);
    const int column = targetPos.Column(), row = targetPos.Row();
    // These loops fill only the four corner blocks, each `range` cells wide and high and touching
    // the footprint diagonally. At column 3, row 4 with a range of 1 and no enemy they are the
    // cells (4, 5), (2, 5), (4, 3) and (2, 3), column first.
    for (int i = 0; i < range; ++i)
        for (int j = 0; j < range; ++j) {
            Offer(battle, targets, groups, column + size.width + i, row + size.height + j);
            Offer(battle, targets, groups, column - 1 - i, row + size.height + j);
            Offer(battle, targets, groups, column + size.width + i, row - 1 - j);
            Offer(battle, targets, groups, column - 1 - i, row - 1 - j);
        }
    FilterTargets(filter, targets, false);
    // The plus fills the gaps between the corners and completes the square: with a range of 1 and
    // no enemy, 4 corners and 4 arms make 8 cells. It arrives already filtered, which is why the
    // corners are filtered before it is appended. Corner targets therefore come first in the list.
    const TargetList plus = GetAdjacentTargets(battle, targetPos, range, groups, filter, includeSelf, enemy);
    targets.insert(targets.end(), plus.begin(), plus.end());
    return targets;
}

TargetList GetSquarePerimeterTargets(const CoreGameController* battle, BoardPosition targetPos, int range, const TargetGroups& groups,
                                     const TargetFilter* filter, const EnemyScript* enemy) {
    TargetList targets;
    const Footprint size = FootprintOf(enemy);
    // The ring lies `range` cells outside the footprint on each side. The far sides add the size
    // less one, because the position already counts as the first cell.
    const int bottom = targetPos.Row() - range, top = targetPos.Row() + range + size.height - 1;
    const int left = targetPos.Column() - range, right = targetPos.Column() + range + size.width - 1;
    // The side columns include the corners, and so do the bottom and top rows of the next loop.
    // For a range of 2 without an enemy this makes 20 offers for 16 different cells.
    for (int r = bottom; r <= top; ++r) {
        Offer(battle, targets, groups, left, r);
        Offer(battle, targets, groups, right, r);
    }
    for (int c = left; c <= right; ++c) {
        Offer(battle, targets, groups, c, bottom);
        Offer(battle, targets, groups, c, top);
    }
    // Needed for the corners offered twice and for large objects that touch the ring in several
    // cells.
    RemoveDuplicateTargets(targets);
    FilterTargets(filter, targets, false);
    return targets;
}

TargetList GetCrossTargets(const CoreGameController* battle, BoardPosition targetPos, int xSize, const TargetGroups& groups, bool includeSelf,
                           const TargetFilter* filter, const EnemyScript* enemy, int maxTargets) {
    TargetList targets;
    const StageScript* board = StageScript::Of(battle);
    if (!board) return targets;
    const auto offer = [&](int c, int r) {
        // The parameter selects between two limits. A negative maxTargets sets no limit on the
        // number but leaves out the top row: with 10 rows, only rows up to 8 are offered. Any
        // other value limits by the number collected so far and does not test the row.
        const bool underLimit = maxTargets >= 0 ? int(targets.size()) <= maxTargets : r < board->Rows - 1;
        if (underLimit) Offer(battle, targets, groups, c, r);
    };
    const Footprint size = FootprintOf(enemy);
    const int column = targetPos.Column(), row = targetPos.Row();
    if (includeSelf) offer(column, row);
    // Each step goes one cell further along all four diagonals, starting at the corners of the
    // footprint. From column 3, row 4 without an enemy, the first step offers (4, 5), (2, 3), (2,
    // 5) and (4, 3). Because the steps alternate between the diagonals, a limit on the number cuts
    // the outer cells first.
    for (int i = 0; i < xSize; ++i) {
        offer(column + size.width + i, row + size.height + i);
        offer(column - 1 - i, row - 1 - i);
        offer(column - 1 - i, row + size.height + i);
        offer(column + size.width + i, row - 1 - i);
    }
    // The filter runs after the limit, so rejected targets have already taken up places and the
    // result can be shorter than the limit allows.
    FilterTargets(filter, targets, false);
    return targets;
}

TargetList GetRandomTarget(const CoreGameController* battle, int count, BoardPosition boardPosition, int range, const TargetGroups& groups,
                           TargetSelectionPattern pattern, const TargetSet* excludedTargets,
                           const EnemyScript* enemy) {
    TargetList candidates;
    // All three shapes are built without a filter and without the centre; `range` is the length of
    // the arms or the depth of the corner blocks.
    switch (pattern) {
        case TargetSelectionPattern::Square:
            candidates = GetSquareTargets(battle, boardPosition, range, groups, nullptr, false, enemy);
            break;
        case TargetSelectionPattern::Cross:
            // The -1 selects the limit by row, so this pattern does not offer the top row, while
            // the other two can.
            candidates = GetCrossTargets(battle, boardPosition, range, groups, false, nullptr, enemy, -1);
            break;
        case TargetSelectionPattern::Adjacent:
            candidates = GetAdjacentTargets(battle, boardPosition, range, groups, nullptr, false, enemy);
            break;
        default:
            // An unknown pattern is only logged. The candidates stay empty and the steps below run
            // on an empty list.
            ZVDebug::Log("GetRandomTarget: given TargetSelectionPattern did not match any enum value.");
            break;
    }
    // Duplicates go before the draw, so a large target reached through several cells has no better
    // chance than a small one and cannot be drawn once for each cell.
    RemoveDuplicateTargets(candidates);
    DropExcluded(candidates, excludedTargets);
    return GetRandomList(count, candidates);
}

// ---- rectangle and cone ----

TargetList GetTargetsInRect(const CoreGameController* battle, BoardPosition targetPos, int xColumns, int yRows, const TargetGroups& groups,
                            bool includeSelf, const TargetFilter* filter) {
    TargetList targets;
    if (!IsGridGroup(groups)) return targets;
    // The rectangle is centred on the column but rises from the row of the position. Around column
    // 4, a width of 3 covers columns 3 to 5 and a width of 4 covers 2 to 5, so even widths lean
    // left.
    const int firstColumn = targetPos.Column() - xColumns / 2;
    for (int c = firstColumn; c < firstColumn + xColumns; ++c)
        for (int r = targetPos.Row(); r < targetPos.Row() + yRows; ++r) Offer(battle, targets, groups, c, r);
    // Self is the enemy standing on the cell at the position. The cell itself stays in the list
    // when stage cells were asked for.
    if (!includeSelf) {
        const StageScript* board = StageScript::Of(battle);
        const StageCell* centre = board ? board->GetCell(targetPos) : nullptr;
        if (EnemyScript* self = centre ? centre->Enemy() : nullptr)
            if (auto found = std::find(targets.begin(), targets.end(), self); found != targets.end())
                targets.erase(found);
    }
    FilterTargets(filter, targets, false);
    return targets;
}

TargetList GetTargetsInCone(const CoreGameController* battle, int row, const TargetGroups& groups, const TargetFilter* filter) {
    TargetList targets;
    const StageScript* board = StageScript::Of(battle);
    if (!board || !IsGridGroup(groups)) return targets;
    const int centre = board->Columns / 2;
    // One call gives one row of the cone, and the row number alone sets its width, growing by two
    // cells every second row. With 7 columns the centre is 3: rows 0 and 1 give only column 3,
    // rows 2 and 3 give columns 2 to 4, and row 4 gives 1 to 5. In high rows the sides run off the
    // board and are cut off.
    for (int c = centre - row / 2; c <= centre + row / 2; ++c) Offer(battle, targets, groups, c, row);
    FilterTargets(filter, targets, false);
    return targets;
}

}  // namespace Targeting
