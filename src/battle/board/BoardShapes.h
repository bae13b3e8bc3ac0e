#pragma once
// The board shape queries of Targeting: what lies in a box around a cell or an object, a
// plus, a square, a ring, a diagonal cross, a rectangle, a cone, rows and columns, the paths
// up columns to the first enemy or pushable object, and the cell nearest a world point.
// Skills, enemy abilities, effects and power-ups build their areas from them.
//
// Each shape visits its candidate cells in a fixed order, turns each cell into what stands on
// it (Targeting::TryAddTarget, or TryAddTargetHelper for rows and columns) and ends by
// filtering the result; the visiting order is the result's order, and callers rely on it
// (the first target of a column is its lowest). Positions off the board are skipped without
// a word. A footprint is W x H cells up and right from an object's bottom-left cell; W and H
// are 1 without an object. Every query is one walk over at most the board's cells and
// allocates its result.
//
// Implementation: BoardShapes.cpp (areas), BoardLines.cpp (rows, columns, paths, nearest cell).

#include <set>

#include "engine/core/Math.h"
#include "src/battle/board/Targeting.h"
#include "src/foundation/ZVEnum.h"

class EnemyScript;
class GridObject;
class StageCell;

ZV_ENUM(TargetSelectionPattern, int, Adjacent = 1, Cross = 2, Square = 3)

namespace Targeting {

// ---- areas around a cell or an object (BoardShapes.cpp) ----

/// What a box around a cell or an object takes in besides its targets: the centre, and
/// targets that cannot be targeted.
struct SurroundingOptions {
    bool includeSelf = false;
    bool overrideUntargetable = false;
};

/// The box of rows row - rowRange .. row + rowRange + H - 1 and the matching columns around
/// `boardPos` (and `gridObject`'s footprint), rows upward, columns left to right. Unless
/// `includeSelf` (SurroundingOptions) the centre is left out: the cells `gridObject` occupies, or the cell at
/// `boardPos`. An enemy with several cells in the box is listed once per cell.
TargetList GetSurroundingTargets(const CoreGameController* battle, BoardPosition boardPos, int columnRange, int rowRange, const TargetGroups& groups,
                                 const TargetFilter* filter, const GridObject* gridObject, SurroundingOptions options = {});
TargetList GetSurroundingTargets(const CoreGameController* battle, BoardPosition boardPos, int range, const TargetGroups& groups,
                                 const TargetFilter* filter, const GridObject* gridObject, SurroundingOptions options = {});
/// The box around `gridObject`, each target once; "Passed in null for grid object" (error)
/// and nothing without one.
TargetList GetSurroundingTargets(const CoreGameController* battle, const GridObject* gridObject, int columnRange, int rowRange, TargetGroup group,
                                 const TargetFilter* filter, SurroundingOptions options = {});
TargetList GetSurroundingTargets(const CoreGameController* battle, const GridObject* gridObject, int range, TargetGroup group,
                                 const TargetFilter* filter, SurroundingOptions options = {});
/// Up to `count` targets drawn from the box around `boardPosition` (and `enemy`), centre left
/// out, less `excludedTargets` (none: no exclusion); an enemy with several cells in the box
/// is that much likelier to be drawn.
TargetList GetRandomSurrounding(const CoreGameController* battle, int count, BoardPosition boardPosition, int columnRange, int rowRange,
                                const TargetGroups& groups, const TargetSet* excludedTargets,
                                const TargetFilter* filter, const EnemyScript* enemy);
TargetList GetRandomSurrounding(const CoreGameController* battle, int count, BoardPosition boardPosition, int range, const TargetGroups& groups,
                                const TargetSet* excludedTargets, const TargetFilter* filter,
                                const EnemyScript* enemy);
/// The plus: ring by ring outward, up, right, down, left (each arm as wide as the footprint);
/// with `includeSelf` the cell at `targetPos` last. A `range` below 1 offers only the centre.
TargetList GetAdjacentTargets(const CoreGameController* battle, BoardPosition targetPos, int range, const TargetGroups& groups,
                              const TargetFilter* filter, bool includeSelf, const EnemyScript* enemy);
/// The filled square of (2 range + W) x (2 range + H): the four corner blocks first (up
/// right, up left, down right, down left, cell by cell), then the plus; no duplicates are
/// removed between the two.
TargetList GetSquareTargets(const CoreGameController* battle, BoardPosition targetPos, int range, const TargetGroups& groups,
                            const TargetFilter* filter, bool includeSelf, const EnemyScript* enemy);
/// The ring at distance `range`: each row bottom to top (left end, right end), then each
/// column left to right (bottom, top); each target once.
TargetList GetSquarePerimeterTargets(const CoreGameController* battle, BoardPosition targetPos, int range, const TargetGroups& groups,
                                     const TargetFilter* filter, const EnemyScript* enemy);
/// The diagonal cross: with `includeSelf` the centre first, then step by step outward from
/// the footprint's corners, up right, down left, up left, down right. With `maxTargets` >= 0
/// an offer is made only while the result holds at most `maxTargets` (so up to maxTargets + 1
/// come); with a negative one only below the top row.
TargetList GetCrossTargets(const CoreGameController* battle, BoardPosition targetPos, int xSize, const TargetGroups& groups, bool includeSelf,
                           const TargetFilter* filter, const EnemyScript* enemy, int maxTargets = -1);
/// Up to `count` targets drawn from the pattern's shape (unfiltered, centre left out, each
/// once) less `excludedTargets`; an unknown pattern logs and gives nothing.
TargetList GetRandomTarget(const CoreGameController* battle, int count, BoardPosition boardPosition, int range, const TargetGroups& groups,
                           TargetSelectionPattern pattern, const TargetSet* excludedTargets,
                           const EnemyScript* enemy);
/// `xColumns` columns centred on `targetPos` (from column - xColumns / 2), each from its row
/// up for `yRows` rows; unless `includeSelf` the enemy at `targetPos` is taken out once.
/// Only for StageCell or Enemies (else logged, nothing).
TargetList GetTargetsInRect(const CoreGameController* battle, BoardPosition targetPos, int xColumns, int yRows, const TargetGroups& groups,
                            bool includeSelf, const TargetFilter* filter);
/// The cells of `row` from Columns / 2 - row / 2 to Columns / 2 + row / 2, left to right: a
/// span that widens by two every two rows. Only for StageCell or Enemies (else logged).
TargetList GetTargetsInCone(const CoreGameController* battle, int row, const TargetGroups& groups, const TargetFilter* filter);

// ---- rows and columns (BoardLines.cpp); heroes and the team record are refused (logged) ----

/// Row `row` from `minColumn` to `maxColumn` (negative: the edge), left to right.
TargetList GetTargetsInRow(const CoreGameController* battle, int row, const TargetGroups& groups, const TargetFilter* filter, int minColumn,
                           int maxColumn, bool overrideUntargetable = false);
/// The rows `minRow` to `maxRow` (negative: the edge) upward, each from `minColumn` to
/// `maxColumn` left to right.
TargetList GetTargetsInRows(const CoreGameController* battle, const TargetGroups& groups, const TargetFilter* filter, int minRow, int maxRow,
                            int minColumn, int maxColumn, bool overrideUntargetable = false);
/// Column `column` bottom up from `minRow` (at most Rows - 2) to `maxRow` (negative: the
/// edge): the first entry is the column's lowest target.
TargetList GetTargetsInColumn(const CoreGameController* battle, int column, const TargetGroups& groups, const TargetFilter* filter, int minRow,
                              int maxRow, bool overrideUntargetable = false);
/// Whole rows upward from `startingRowIndex` through `startingRowIndex + numRows`, a wide
/// enemy once per covered cell; with `stopAfterFirstAvailableRow` the walk ends after the
/// first row that leaves the result non-empty.
TargetList GetNRowsOfTargets(const CoreGameController* battle, int startingRowIndex, int numRows, const TargetGroups& groups,
                             const TargetFilter* filter, bool stopAfterFirstAvailableRow);
/// The cells of the top row. Sets `filter`'s OnlyEmptyCells (the caller's filter changes).
TargetList GetFirstRowSpotsWithAvailableSpaces(const CoreGameController* battle, TargetFilter* filter);

// ---- lowest targets and paths (BoardLines.cpp) ----

/// The lowest target of each of `columns` columns from targetPos.column - columns / 2,
/// left to right, each once.
TargetList GetBottomTargetInColumns(const CoreGameController* battle, BoardPosition targetPos, int columns, const TargetGroups& groups,
                                    const TargetFilter* filter);
/// The enemies of the pool by row, then highest maximum HP, then column; the first `amount`.
TargetList GetBottomMostEnemiesByHealth(const CoreGameController* battle, int amount, const TargetGroups& groups,
                                        const TargetFilter* filter, bool overrideUntargetable);
/// No enemy stands in the cells of the column below the cell (row 0 is always open).
bool IsColumnOpenBelowCell(const StageCell* cell);
bool IsColumnOpenBelowEnemy(const EnemyScript* enemy);
/// For each column of [startColumn, endColumn): the whole column when it holds no enemy,
/// else its lowest enemy with the cells beneath it, and, up to row `distance`, the enemies
/// straight above it until `extraDistance` cells without a new enemy were passed.
TargetSet GetCellsInColumnUpToFirstEnemy(const CoreGameController* battle, int startColumn, int endColumn, int distance, int extraDistance);
/// The push paths of [startColumn, endColumn): the lowest enemy or power-up of each column
/// with the cells beneath it and what it would push up to row `distance` (0: Rows); an object
/// that cannot move up is left out with its cell, and unless `includeBlocked` a push that
/// moves nothing leaves out the object's cell.
struct PushPathOptions {
    bool overrideUntargetable = false;
    bool includeBlocked = false;
};
TargetSet GetCellsInColumnUpToFirstPushable(const CoreGameController* battle, int startColumn, int endColumn, int distance, int extraDistance,
                                            PushPathOptions options = {});

// ---- cells near a world point (BoardLines.cpp) ----

/// The cell nearest (x, y) of `position` (the lowest column, then row, on ties) into
/// `boardPosition`; false, with (0, 0), for a point off the board.
bool GetClosestBoardPosition(const CoreGameController* battle, engine::Vec3 position, BoardPosition& boardPosition);
/// The same among the cells with something on Block; true with (0, 0) when none has.
bool GetClosestEnemyBoardPosition(const CoreGameController* battle, engine::Vec3 position, BoardPosition& boardPosition);
/// The centre of an area of the ranges kept on the board, the top row left free.
BoardPosition GetClampedBoardPosition(const CoreGameController* battle, int column, int row, int columnRange, int rowRange);

}  // namespace Targeting
