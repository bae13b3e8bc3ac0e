// The board shape queries on a real battle's 7 x 10 board: the visiting order of every area,
// line and path, the edges of the board and the refusals.

#include <algorithm>
#include <utility>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "tests/src/battle/board/targeting/TargetingFixture.h"

namespace targetingtest {
namespace {

using Targeting::TargetList;
using Cells = std::vector<std::pair<int, int>>;

// Puts enemies on a real board and compares each query's answer with hand-written (column, row)
// pairs, where (0, 0) is the bottom-left cell. A target list goes through Positions first, so
// cells and enemies can stand in one expected list, and its order counts unless Sorted is applied
// to it. Enemies placed in a test stay for its later expectations, so moving or adding one can
// change answers further down. Queries that refuse their input are checked twice, by the empty
// answer and by the text they leave in the log.
class BoardShapes : public TargetingFixture {
protected:
    // Pairs compare by column and then by row, so the cells of one column come out bottom to top,
    // the order ColumnCells builds. It serves the path tests, which leave the order of the cells
    // open.
    static Cells Sorted(Cells cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    /// The cells of `column` from row `from` to row `to`.
    static Cells ColumnCells(int column, int from, int to) {
        Cells cells;
        // Both ends belong to the result: ColumnCells(2, 0, 1) gives (2, 0) and (2, 1). A `from`
        // above `to` gives an empty list.
        for (int row = from; row <= to; ++row) cells.emplace_back(column, row);
        return cells;
    }
};

TEST_F(BoardShapes, TheBoxVisitsRowsUpwardAndColumnsLeftToRight) {
    EnemyScript* enemy = Enemy(3, 4);
    // Range 1 around (3, 4) spans columns 2 to 4 and rows 3 to 5. Row 3 comes first, from left to
    // right, and (3, 4) itself is missing between (2, 4) and (4, 4).
    const Cells neighbours = {{2, 3}, {3, 3}, {4, 3}, {2, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}};
    EXPECT_EQ(Positions(Targeting::GetSurroundingTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, nullptr, enemy)),
              neighbours);
    EXPECT_EQ(Positions(Targeting::GetSurroundingTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, nullptr, nullptr)),
              neighbours)
        << "without an object the centre is the cell itself";
    // With includeSelf the centre joins its eight neighbours, which makes nine.
    EXPECT_EQ(Targeting::GetSurroundingTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, nullptr, enemy, {.includeSelf = true})
                  .size(),
              9u);
    // Columns and rows -1 to 1 are cut down to 0 and 1. That leaves four cells, and the centre
    // drops out of those.
    EXPECT_EQ(Positions(Targeting::GetSurroundingTargets(controller, BoardPosition(StageScript::Of(controller), 0, 0), 1, TargetGroup::StageCell, nullptr, nullptr)),
              (Cells{{1, 0}, {0, 1}, {1, 1}}))
        << "the corner keeps only what is on the board";
    // Column range 2 with row range 0 keeps to row 4 and takes columns 1 to 5 without the centre's
    // column 3.
    EXPECT_EQ(Positions(Targeting::GetSurroundingTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 2, 0, TargetGroup::StageCell, nullptr, nullptr)),
              (Cells{{1, 4}, {2, 4}, {4, 4}, {5, 4}}))
        << "separate column and row ranges";
}

TEST_F(BoardShapes, AWideEnemyInTheBoxCountsOncePerCellUnlessAskedByObject) {
    // The centre covers columns 2 to 3 and rows 4 to 5, so range 1 reaches columns 1 to 4 and rows
    // 3 to 6. Measured from the cell (2, 4) alone, the box would end at column 3 and row 5 and
    // miss both of the other enemies.
    EnemyScript* centre = Enemy(2, 4, {}, 2, 2);
    EnemyScript* wide = Enemy(1, 6, {}, 2, 1);
    EnemyScript* small = Enemy(4, 3);
    Enemy(0, 0);  // outside the box
    // This form adds an entry for each cell it visits. Row 3 gives `small`, then row 6 gives
    // `wide` twice, for its cells (1, 6) and (2, 6).
    EXPECT_EQ(Targeting::GetSurroundingTargets(controller, centre->BoardPosition(), 1, TargetGroup::Enemies, nullptr, centre),
              (TargetList{small, wide, wide}));
    // Handing over the enemy instead of a position lists each enemy found once, still in visiting
    // order.
    EXPECT_EQ(Targeting::GetSurroundingTargets(controller, centre, 1, TargetGroup::Enemies, nullptr),
              (TargetList{small, wide}));
    // A null object is refused with an empty list and a log line, so a caller needs no check of
    // its own before the call.
    EXPECT_TRUE(Targeting::GetSurroundingTargets(controller, nullptr, 1, TargetGroup::Enemies, nullptr).empty());
    EXPECT_TRUE(log.Contains("Passed in null for grid object"));
}

// The plus goes outward one step at a time, in the order up, right, down, left. The cross does the
// same along its diagonals: up-right, down-left, up-left, down-right. Cells that fall off the
// board are skipped without ending the other arms, so from (0, 4) the left arm gives nothing while
// the remaining three reach range 2.
TEST_F(BoardShapes, PlusSquareRingAndCrossOrders) {
    // The queries run while the table is being built, on a board where the test has placed no
    // enemy. The loop below only compares the stored results, and `name` tells which shape failed,
    // since EXPECT_EQ lets the loop go on.
    struct Case {
        const char* name;
        TargetList result;
        Cells expected;
    } cases[] = {
        {"plus at the left edge",
         Targeting::GetAdjacentTargets(controller, BoardPosition(StageScript::Of(controller), 0, 4), 2, TargetGroup::StageCell, nullptr, false, nullptr),
         {{0, 5}, {1, 4}, {0, 3}, {0, 6}, {2, 4}, {0, 2}}},
        {"plus with the centre last",
         Targeting::GetAdjacentTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, nullptr, true, nullptr),
         {{3, 5}, {4, 4}, {3, 3}, {2, 4}, {3, 4}}},
        {"plus of no range", Targeting::GetAdjacentTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 0, TargetGroup::StageCell, nullptr,
                                                           false, nullptr),
         {}},
        {"square: corners, then the plus",
         Targeting::GetSquareTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, nullptr, false, nullptr),
         {{4, 5}, {2, 5}, {4, 3}, {2, 3}, {3, 5}, {4, 4}, {3, 3}, {2, 4}}},
        {"ring: rows, then columns, each once",
         Targeting::GetSquarePerimeterTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, nullptr,
                                              nullptr),
         {{2, 3}, {4, 3}, {2, 4}, {4, 4}, {2, 5}, {4, 5}, {3, 3}, {3, 5}}},
        {"ring of range 0",
         Targeting::GetSquarePerimeterTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 0, TargetGroup::StageCell, nullptr,
                                              nullptr),
         {{3, 4}}},
        {"cross stops below the top row",
         Targeting::GetCrossTargets(controller, BoardPosition(StageScript::Of(controller), 3, 7), 3, TargetGroup::StageCell, false, nullptr, nullptr, -1),
         {{4, 8}, {2, 6}, {2, 8}, {4, 6}, {1, 5}, {5, 5}, {0, 4}, {6, 4}}},
        {"cross under a limit of 2 takes 3",
         Targeting::GetCrossTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 3, TargetGroup::StageCell, true, nullptr, nullptr, 2),
         {{3, 4}, {4, 5}, {2, 3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Positions(c.result), c.expected) << c.name;
}

TEST_F(BoardShapes, AnEnemysPlusLeavesFromEverySideOfItsFootprint) {
    // The footprint is (3, 4) and (4, 4). The plus leaves upward and downward from both columns
    // but sideways from the outer ends only, which gives six cells instead of four. None of them
    // lies under the enemy itself.
    EnemyScript* wide = Enemy(3, 4, {}, 2, 1);
    EXPECT_EQ(Positions(Targeting::GetAdjacentTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, nullptr, false,
                                                      wide)),
              (Cells{{3, 5}, {4, 5}, {5, 4}, {3, 3}, {4, 3}, {2, 4}}));
    // The diagonals start at the footprint's outer cells: (5, 5) and (5, 3) touch (4, 4), while
    // (2, 3) and (2, 5) touch (3, 4).
    EXPECT_EQ(Positions(Targeting::GetCrossTargets(controller, BoardPosition(StageScript::Of(controller), 3, 4), 1, TargetGroup::StageCell, false, nullptr,
                                                   wide, -1)),
              (Cells{{5, 5}, {2, 3}, {2, 5}, {5, 3}}));
}

TEST_F(BoardShapes, RandomPatternsDrawFromTheirShapeLessTheExcluded) {
    EnemyScript* centre = Enemy(3, 4);
    EnemyScript* up = Enemy(3, 5);
    EnemyScript* right = Enemy(4, 4);
    Enemy(4, 5);  // a corner: not in the plus
    const Targeting::TargetSet excluded{up};
    // Five targets are asked for, but the plus around (3, 4) holds just `up` and `right`, and `up`
    // is excluded. The draw therefore stops at one: it neither repeats `right` to fill the count
    // nor falls back on the centre or the corner enemy.
    const TargetList drawn = Targeting::GetRandomTarget(controller, 5, centre->BoardPosition(), 1, TargetGroup::Enemies,
                                                        TargetSelectionPattern::Adjacent, &excluded, centre);
    EXPECT_EQ(drawn, TargetList{right});
    // The cast makes a pattern value that the query does not know. It must answer with an empty
    // list and a log line and not choose some default shape.
    EXPECT_TRUE(Targeting::GetRandomTarget(controller, 5, centre->BoardPosition(), 1, TargetGroup::Enemies,
                                           static_cast<TargetSelectionPattern>(9), nullptr, centre)
                    .empty());
    EXPECT_TRUE(log.Contains("GetRandomTarget: given TargetSelectionPattern did not match any enum value."));
}

TEST_F(BoardShapes, RectangleAndConeAreForCellsAndEnemiesOnly) {
    EnemyScript* self = Enemy(3, 2);
    // The width of 3 is centred on column 3, giving columns 2 to 4, while the height of 2 grows
    // upward from row 2. With the flag false neither the enemy nor the cell (3, 2) under it is
    // listed.
    EXPECT_EQ(Positions(Targeting::GetTargetsInRect(controller, BoardPosition(StageScript::Of(controller), 3, 2), 3, 2,
                                                    {TargetGroup::Enemies, TargetGroup::StageCell}, false, nullptr)),
              (Cells{{2, 2}, {2, 3}, {3, 3}, {4, 2}, {4, 3}}))
        << "columns outer, rows upward, the enemy at the centre taken out";
    // With the flag true even a 1 x 1 rectangle finds the enemy standing at its centre.
    EXPECT_EQ(Targeting::GetTargetsInRect(controller, BoardPosition(StageScript::Of(controller), 3, 2), 1, 1, TargetGroup::Enemies, true, nullptr),
              TargetList{self});
    // The cone is given no position. For 4 it answers five cells of row 4, spread evenly around
    // the middle column 3, and for 1 it answers a single cell.
    EXPECT_EQ(Positions(Targeting::GetTargetsInCone(controller, 4, TargetGroup::StageCell, nullptr)),
              (Cells{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}));
    EXPECT_EQ(Targeting::GetTargetsInCone(controller, 1, TargetGroup::StageCell, nullptr).size(), 1u);

    EXPECT_TRUE(Targeting::GetTargetsInRect(controller, BoardPosition(StageScript::Of(controller), 3, 2), 3, 2, TargetGroup::Heroes, false, nullptr).empty());
    EXPECT_TRUE(Targeting::GetTargetsInCone(controller, 4, TargetGroup::PowerUps, nullptr).empty());
    EXPECT_TRUE(log.Contains("Do not use this for anything besides heroes and stage cells"));
}

TEST_F(BoardShapes, RowsAndColumnsListAWideEnemyOnceAndKeepTheirBounds) {
    // `wide` covers columns 1 to 2 and rows 2 to 3, so a row query meets it in two columns and a
    // column query in two rows. `high` stands at row 8, just under the top row.
    EnemyScript* wide = Enemy(1, 2, {}, 2, 2);
    EnemyScript* high = Enemy(5, board->Rows - 2);
    // As a bound, -1 means no limit. As the row to read, further down, it lies off the board and
    // gives an empty list.
    EXPECT_EQ(Targeting::GetTargetsInRow(controller, 2, TargetGroup::Enemies, nullptr, -1, -1), TargetList{wide});
    EXPECT_EQ(Targeting::GetTargetsInRows(controller, TargetGroup::Enemies, nullptr, 0, -1, -1, -1), (TargetList{wide, high}));
    EXPECT_EQ(Targeting::GetTargetsInColumn(controller, 1, TargetGroup::Enemies, nullptr, -1, -1), TargetList{wide});
    // The first row asked for is 9, yet the enemy at row 8 is found, because the start is lowered
    // to Rows - 2.
    EXPECT_EQ(Targeting::GetTargetsInColumn(controller, 5, TargetGroup::Enemies, nullptr, board->Rows - 1, -1), TargetList{high})
        << "the first row is at most the second from the top";
    EXPECT_EQ(Positions(Targeting::GetTargetsInColumn(controller, 0, TargetGroup::StageCell, nullptr, -1, 2)),
              ColumnCells(0, 0, 2))
        << "bottom up";
    // Columns 0 to 3 of row 3 are read. The enemy fills columns 1 and 2 there but is reported at
    // (1, 2), its own position, which is why a pair from row 2 appears between two from row 3.
    EXPECT_EQ(Positions(Targeting::GetTargetsInRow(controller, 3, {TargetGroup::Enemies, TargetGroup::StageCell}, nullptr, 0, 3)),
              (Cells{{0, 3}, {1, 2}, {3, 3}}))
        << "the wide enemy (its bottom-left cell) stands for its two cells once";
    // A first column beyond the last one is an empty range, not an error and not a pair to swap.
    EXPECT_TRUE(Targeting::GetTargetsInRow(controller, 3, TargetGroup::StageCell, nullptr, 5, 2).empty());
    EXPECT_TRUE(Targeting::GetTargetsInRow(controller, -1, TargetGroup::StageCell, nullptr, -1, -1).empty());
    // The last valid column is Columns - 1, so Columns itself is already outside.
    EXPECT_TRUE(Targeting::GetTargetsInColumn(controller, board->Columns, TargetGroup::StageCell, nullptr, -1, -1).empty());

    // One unsuitable group refuses the whole query. The board still holds two enemies, and not
    // even those are returned.
    EXPECT_TRUE(
        Targeting::GetTargetsInRows(controller, {TargetGroup::Enemies, TargetGroup::Heroes}, nullptr, 0, -1, -1, -1).empty());
    EXPECT_TRUE(log.Contains("Do not use this for anything not on the grid"));
}

TEST_F(BoardShapes, WholeRowsUpwardAndTheTopRow) {
    EnemyScript* a = Enemy(1, 1);
    EnemyScript* b = Enemy(4, 1);
    Enemy(2, 2);
    EXPECT_EQ(Positions(Targeting::GetNRowsOfTargets(controller, 0, 0, TargetGroup::StageCell, nullptr, false)),
              (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    // Both row numbers are included. Row 0 holds no enemy and is passed over, row 1 gives `a` and
    // `b`, and the flag ends the search before the enemy of row 2.
    EXPECT_EQ(Targeting::GetNRowsOfTargets(controller, 0, 2, TargetGroup::Enemies, nullptr, true), (TargetList{a, b}))
        << "stops after the first row that holds an enemy";
    EXPECT_EQ(Targeting::GetNRowsOfTargets(controller, 0, 2, TargetGroup::Enemies, nullptr, false).size(), 3u);

    TargetFilter filter;
    // The filter goes in by pointer and comes back with OnlyEmptyCells set, so a caller that uses
    // it again for another query carries that restriction along.
    const TargetList top = Targeting::GetFirstRowSpotsWithAvailableSpaces(controller, &filter);
    EXPECT_TRUE(filter.OnlyEmptyCells) << "the caller's filter is changed";
    ASSERT_EQ(top.size(), size_t(board->Columns));
    for (ITarget* cell : top) EXPECT_EQ(Targeting::GetBoardPositionFromTarget(cell)->Row(), board->Rows - 1);
}

TEST_F(BoardShapes, LowestTargets) {
    EnemyScript* a = Enemy(0, 0);
    EnemyScript* b = Enemy(1, 0);
    EnemyScript* c = Enemy(2, 1);
    a->Data().MaxHP = 50;
    b->Data().MaxHP = 80;
    c->Data().MaxHP = 500;
    // The lower row comes first, and the larger MaxHP decides within a row. `b` (80) goes before
    // `a` (50), both on row 0, while `c` with 500 waits because it is on row 1.
    EXPECT_EQ(Targeting::GetBottomMostEnemiesByHealth(controller,
                                                      2, TargetGroup::Enemies, nullptr, false), (TargetList{b, a}));
    // Asking for nine returns the three there are, and the wider group Any adds nothing but
    // enemies.
    EXPECT_EQ(Targeting::GetBottomMostEnemiesByHealth(controller,
                                                      9, TargetGroup::Any, nullptr, false), (TargetList{b, a, c}));

    EnemyScript* low = Enemy(4, 1);
    Enemy(4, 5);
    // Three columns centred on 3 are searched. Column 2 gives `c`, and column 4 gives `low` at row
    // 1, not the enemy above it at row 5.
    EXPECT_EQ(Targeting::GetBottomTargetInColumns(controller, BoardPosition(StageScript::Of(controller), 3, 0), 3, TargetGroup::Enemies, nullptr),
              (TargetList{c, low}))
        << "columns 2 to 4, the empty one gives nothing";
    EXPECT_TRUE(Targeting::GetBottomTargetInColumns(controller, BoardPosition(StageScript::Of(controller), 3, 0), 0, TargetGroup::Enemies, nullptr).empty());

    // Only what lies below counts: column 3 is empty under row 5, column 4 holds `low` at row 1,
    // and row 0 has nothing beneath it. A null enemy is answered with false.
    EXPECT_TRUE(Targeting::IsColumnOpenBelowCell(Cell(3, 5)));
    EXPECT_FALSE(Targeting::IsColumnOpenBelowCell(Cell(4, 5)));
    EXPECT_TRUE(Targeting::IsColumnOpenBelowCell(Cell(4, 0)));
    EXPECT_FALSE(Targeting::IsColumnOpenBelowEnemy(nullptr));
    EXPECT_TRUE(Targeting::IsColumnOpenBelowEnemy(low));
}

TEST_F(BoardShapes, ShotPathsRunUpToTheLowestEnemyAndPastItOnTheirBudget) {
    EnemyScript* lowest = Enemy(2, 1);
    EnemyScript* next = Enemy(2, 3);
    EnemyScript* far = Enemy(2, 6);

    // The two numbers after the controller are a column range whose end is left out: 2, 3 reads
    // column 2 alone, and the 3, 3 at the end of this test reads no column at all.
    Targeting::TargetSet path = Targeting::GetCellsInColumnUpToFirstEnemy(controller, 2, 3, 0, 1);
    ASSERT_FALSE(path.empty());
    // The enemy that is hit leads the path and the cells follow, including the one it stands on at
    // row 1. Reading front() needs the assertion above, which leaves the test when the path is
    // empty.
    EXPECT_EQ(path.front(), lowest);
    EXPECT_EQ(Sorted(Positions({path.begin() + 1, path.end()})), ColumnCells(2, 0, 1));

    // The larger budget carries the shot past row 1. Row 2 is the one gap before `next` at row 3,
    // then rows 4 and 5 use up the rest before `far` at row 6.
    path = Targeting::GetCellsInColumnUpToFirstEnemy(controller, 2, 3, 8, 2);
    EXPECT_EQ(std::count(path.begin(), path.end(), next), 1) << "one empty cell, then the next enemy";
    EXPECT_EQ(std::count(path.begin(), path.end(), far), 0) << "two empty cells spend the budget";

    EXPECT_EQ(Sorted(Positions(Targeting::GetCellsInColumnUpToFirstEnemy(controller, 0, 1, 0, 1))),
              ColumnCells(0, 0, board->Rows - 1))
        << "a column without enemies is a path of every cell";
    EXPECT_TRUE(Targeting::GetCellsInColumnUpToFirstEnemy(controller, 3, 3, 0, 1).empty());
}

TEST_F(BoardShapes, PushPathsLeaveOutWhatCannotMove) {
    EnemyScript* blocked = Enemy(3, board->Rows - 2);
    // An enemy at row 8 sits directly under the top row and counts as unable to move. The path
    // keeps rows 0 to 7 and leaves out both the enemy and its cell.
    Targeting::TargetSet path = Targeting::GetCellsInColumnUpToFirstPushable(controller, 3, 4, 0, 1);
    EXPECT_EQ(std::count(path.begin(), path.end(), blocked), 0);
    EXPECT_EQ(Sorted(Positions(path)), ColumnCells(3, 0, board->Rows - 3))
        << "the cells below stay, the object and its own cell do not";

    EnemyScript* pushed = Enemy(5, 2);
    EnemyScript* above = Enemy(5, 3);
    path = Targeting::GetCellsInColumnUpToFirstPushable(controller, 5, 6, 0, 1);
    // `above` stands right on top of `pushed`, so moving one moves the other and both belong to
    // the path.
    EXPECT_EQ(std::count(path.begin(), path.end(), pushed), 1);
    EXPECT_EQ(std::count(path.begin(), path.end(), above), 1) << "what the push moves comes with it";
    EXPECT_EQ(std::count(path.begin(), path.end(), Cell(5, 2)), 1) << "the push spent budget, its cell stays";

    // Only the last number differs from the call before, 0 instead of 1. Without any push the cell
    // under the enemy is dropped, unless includeBlocked asks for it.
    path = Targeting::GetCellsInColumnUpToFirstPushable(controller, 5, 6, 0, 0);
    EXPECT_EQ(std::count(path.begin(), path.end(), Cell(5, 2)), 0) << "a push that moves nothing";
    path = Targeting::GetCellsInColumnUpToFirstPushable(controller, 5, 6, 0, 0, {.includeBlocked = true});
    EXPECT_EQ(std::count(path.begin(), path.end(), Cell(5, 2)), 1);
}

TEST_F(BoardShapes, NearestCellsPreferTheLowerColumnThenRowOnTies) {
    const engine::Vec3 a = Cell(2, 3)->Position(), b = Cell(3, 3)->Position(), c = Cell(2, 4)->Position();
    BoardPosition found;
    // The midpoint is equally far from both cells. Column 2 wins over column 3 here, and row 3
    // over row 4 in the next query.
    ASSERT_TRUE(Targeting::GetClosestBoardPosition(controller, (a + b) * 0.5f, found));
    EXPECT_EQ(found, BoardPosition(StageScript::Of(controller), 2, 3));
    ASSERT_TRUE(Targeting::GetClosestBoardPosition(controller, (a + c) * 0.5f, found));
    EXPECT_EQ(found, BoardPosition(StageScript::Of(controller), 2, 3));
    // A point too far away answers false and also overwrites `found`, which held (2, 3), with (0,
    // 0). That is a real cell, so callers have to look at the result before using the position.
    EXPECT_FALSE(Targeting::GetClosestBoardPosition(controller, {-100, 0, 0}, found));
    EXPECT_EQ(found, BoardPosition(StageScript::Of(controller), 0, 0));

    // Without enemies the answer is still true, so true alone does not mean that an enemy was
    // found.
    ASSERT_TRUE(Targeting::GetClosestEnemyBoardPosition(controller, a, found));
    EXPECT_EQ(found, BoardPosition(StageScript::Of(controller), 0, 0)) << "no enemy: (0, 0)";
    Enemy(5, 7);
    ASSERT_TRUE(Targeting::GetClosestEnemyBoardPosition(controller, a, found));
    EXPECT_EQ(found, BoardPosition(StageScript::Of(controller), 5, 7));
}

TEST_F(BoardShapes, AreaCentresStayOnTheBoardBelowTheTopRow) {
    // The column is held between columnRange and 6 - columnRange, the row between rowRange and 8 -
    // rowRange, so the whole area stays off the top row 9. Row 20 with range 1 becomes 8 - 1 = 7,
    // and column -4 with range 2 becomes 2.
    struct Case {
        int column, row, columnRange, rowRange, expectedColumn, expectedRow;
    } cases[] = {{0, 20, 1, 1, 1, 7}, {6, 0, 1, 1, 5, 1}, {3, 4, 1, 1, 3, 4}, {3, 4, 0, 0, 3, 4}, {-4, 9, 2, 0, 2, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(Targeting::GetClampedBoardPosition(controller, c.column, c.row, c.columnRange, c.rowRange),
                  BoardPosition(StageScript::Of(controller), c.expectedColumn, c.expectedRow))
            << c.column << "," << c.row;
}

TEST_F(BoardShapes, QueriesReadOnlyTheBattleTheyAreHanded) {
    // The enemies stand on the board before the null calls. A query that looked up the running
    // battle by itself would find them and fail the expectations below.
    Enemy(3, 2);
    Enemy(3, 5);
    BoardPosition found;
    StageCell* fallback = Cell(0, 0);
    // A battle runs and holds a board, yet a query handed none reads nothing of it.
    EXPECT_TRUE(Targeting::GetTargetsInRow(nullptr, 2, TargetGroup::Enemies, nullptr, -1, -1).empty());
    // The position carries a board of its own, but without a controller the query must not read
    // even that one.
    EXPECT_TRUE(Targeting::GetSurroundingTargets(nullptr, BoardPosition(board, 3, 3), 1, TargetGroup::Enemies, nullptr, nullptr)
                    .empty());
    EXPECT_TRUE(Targeting::GetCellsInColumnUpToFirstEnemy(nullptr, 0, 7, 10, 1).empty());
    EXPECT_FALSE(Targeting::GetClosestBoardPosition(nullptr, Cell(2, 3)->Position(), found));
    // The output is reset to a default position on this refusal, so nothing from an earlier query
    // can remain in it.
    EXPECT_EQ(found, BoardPosition());
    EXPECT_EQ(Targeting::GetClampedBoardPosition(nullptr, 3, 4, 1, 1), BoardPosition());
    EXPECT_EQ(CoreGameUtilities::GetPowerUpSpawnCell(nullptr, 3), nullptr);
    EXPECT_TRUE(CoreGameUtilities::GetPowerUpSpawnCells(nullptr, 3, 4).empty());
    EXPECT_EQ(CoreGameUtilities::GetEmptyCell(nullptr, 0, 1, 1, fallback), fallback) << "the caller's fallback";
    // Handed the battle, the same calls see its board.
    EXPECT_EQ(Targeting::GetTargetsInRow(controller, 2, TargetGroup::Enemies, nullptr, -1, -1).size(), 1u);
    // Range 2 around (3, 3) covers rows 1 to 5 and so takes in both enemies, at rows 2 and 5.
    // Range 1 would end at row 4.
    EXPECT_EQ(Targeting::GetSurroundingTargets(controller, BoardPosition(board, 3, 3), 2, TargetGroup::Enemies, nullptr, nullptr)
                  .size(),
              2u);
    EXPECT_TRUE(Targeting::GetClosestBoardPosition(controller, Cell(2, 3)->Position(), found));
    EXPECT_EQ(found, BoardPosition(board, 2, 3));
    EXPECT_NE(CoreGameUtilities::GetPowerUpSpawnCell(controller, 3), nullptr);
}

}  // namespace
}  // namespace targetingtest
