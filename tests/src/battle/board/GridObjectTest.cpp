/*
 * Exercises how board objects occupy cells: footprints, moves, layer changes, edge clamping,
 * waits, and the entry and exit rules of cells and one-way walls. Each test gets a fresh board
 * from the fixture, places objects on it, calls the object under test and reads the result back
 * through the stage's cells. Where the order of events matters, Watch subscribes to every cell,
 * and it is called after the placing so that set-up entries stay out of the log. Destruction only
 * takes full effect after Flush.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "src/battle/board/WallScript.h"
#include "src/foundation/ZVConst.h"
#include "tests/src/battle/board/BoardFixture.h"

namespace {

class GridObjectTest : public BoardFixture {
protected:
    // Rows come first here, so the board has columns 0 to 6 and rows 0 to 9. Place and GetCell
    // take the column first, which is easy to mix up.
    GridObjectTest() { MakeBoard(10, 7); }

    /// Records enter and exit events of every cell as "enter c,r" / "exit c,r".
    void Watch() {
        // Subscribes in every cell, so an event from a cell that should have stayed untouched also
        // lands in the log and breaks the exact comparison.
        for (int c = 0; c < stage->Columns; ++c)
            for (int r = 0; r < stage->Rows; ++r) {
                StageCell* cell = stage->GetCell(c, r);
                subs.push_back(cell->OnGridObjectEnter.Subscribe([this](StageCell* s, GridObject*) { events.push_back("enter " + Name(s)); }));
                subs.push_back(cell->OnGridObjectExit.Subscribe([this](StageCell* s, GridObject*) { events.push_back("exit " + Name(s)); }));
            }
    }
    static std::string Name(StageCell* cell) {
        return std::to_string(cell->BoardPosition().Column()) + "," + std::to_string(cell->BoardPosition().Row());
    }

    std::vector<std::string> events;
    // Declared after events and so destroyed before it: the callbacks write to that vector through
    // this.
    std::vector<engine::Subscription> subs;
};

TEST_F(GridObjectTest, AFootprintIsRecordedInEveryCellAndMovingUpdatesOnlyTheCellsThatChange) {
    // Anchored at its lowest column and row, the 2 by 2 object covers columns 2 to 3 and rows 3 to
    // 4. ParentCell is the anchor cell, not the middle of the footprint.
    TestGridObject* big = Place(GridLayer::Block, 2, 3, 2, 2);
    for (auto [c, r] : std::vector<std::pair<int, int>>{{2, 3}, {3, 3}, {2, 4}, {3, 4}})
        EXPECT_EQ(stage->GetCell(c, r)->GetGridObject(GridLayer::Block), big) << c << "," << r;
    EXPECT_EQ(big->ParentCell(), stage->GetCell(2, 3));

    Watch();
    std::vector<std::string> moves;
    auto sub = big->OnBoardPositionChanged.Subscribe([&](GridObject*, BoardPosition from, BoardPosition to) {
        moves.push_back(from.ToString() + " -> " + to.ToString());
    });
    // One row up, the footprint changes from rows 3 to 4 to rows 4 to 5. Row 4 belongs to both, so
    // its cells stay silent; row 3 is left and row 5 entered, with all exits raised before the
    // first enter.
    big->SetBoardPosition(BoardPosition(stage, 2, 4), true);
    EXPECT_EQ(events, (std::vector<std::string>{"exit 2,3", "exit 3,3", "enter 2,5", "enter 3,5"}));
    EXPECT_EQ(big->ParentCell(), stage->GetCell(2, 4));
    EXPECT_EQ(big->transform().Position(), stage->GetCell(2, 4)->transform().Position());
    EXPECT_EQ(moves, std::vector<std::string>{"[BoardPosition: Row=3, Column=2] -> [BoardPosition: Row=4, Column=2]"});
    // The transform sits on the anchor cell's centre, so the middle of a 2 by 2 object lies half a
    // unit further along both axes.
    EXPECT_EQ(big->ViewCenter(), (stage->GetCell(2, 4)->transform().Position().xy() + engine::Vec2{0.5f, 0.5f}));
}

TEST_F(GridObjectTest, MovesStayOnTheBoardUnlessTheObjectIsStillEntering) {
    struct Case {
        const char* what;
        int column, row, width, height, toColumn, toRow;
        bool expected;
    };
    // The target is the anchor, so the far edge decides. Width 2 at column 6 would need column 7,
    // and height 2 at row 9 would need row 10, while at row 8 it fills rows 8 and 9 exactly. The
    // last mover starts with its upper half on row 10, off the board.
    const Case cases[] = {
        {"a 2-wide object at column 5 cannot move to column 6", 5, 0, 2, 1, 6, 0, false},
        {"a 2-tall object cannot move to the top row", 0, 7, 1, 2, 0, 9, false},
        {"a 2-tall object may stand under the top row", 0, 7, 1, 2, 0, 8, true},
        {"an object reaching above the top may move down anywhere free", 4, 9, 1, 2, 4, 3, true},
    };
    for (const Case& c : cases) {
        TestGridObject* object = Place(GridLayer::Block, c.column, c.row, c.width, c.height);
        EXPECT_EQ(object->CanMoveTo(BoardPosition(stage, c.toColumn, c.toRow)), c.expected) << c.what;
        // The second and third cases start on the same cell, so a mover left behind would occupy
        // the next one's place.
        object->ClearFromBoard();
    }
}

TEST_F(GridObjectTest, BlockingNeighboursStopAMoveAndOtherLayersDoNot) {
    TestGridObject* mover = Place(GridLayer::Block, 3, 5);
    TestGridObject* blocker = Place(GridLayer::IntangibleBlock, 3, 4);
    Place(GridLayer::Ground, 2, 5);
    // The next position is one row down, (3,4), which the blocker holds. An IntangibleBlock
    // occupant stops a Block mover when no layer list is given.
    EXPECT_FALSE(mover->CanMoveTo(mover->GetNextMovePosition()));
    EXPECT_EQ(mover->CollidingObjectsAtPosAndHere(BoardPosition(stage, 3, 4), false), std::vector<GridObject*>{blocker});
    EXPECT_TRUE(mover->CanMoveTo(BoardPosition(stage, 2, 5))) << "ground does not block";
    // A layer list narrows which occupants count as obstacles, so the same move that was refused
    // above passes once only Block is considered.
    const GridObject::LayerList onlyBlock = {GridLayer::Block};
    EXPECT_TRUE(mover->CanMoveTo(BoardPosition(stage, 3, 4), &onlyBlock)) << "an intangible neighbour is not on Block";
    TestGridObject* bottom = Place(GridLayer::Block, 0, 0);
    // On row 0 there is no row below, so the object's own position comes back instead of row -1.
    EXPECT_EQ(bottom->GetNextMovePosition(), BoardPosition(stage, 0, 0));
}

TEST_F(GridObjectTest, ChangingLayerMovesOccupancySilentlyAndRefusesTakenCells) {
    // The enemy covers (1,1) and (2,1), and the ghost already holds the target layer at (2,1). The
    // change therefore succeeds in one cell and fails in the other.
    TestGridObject* enemy = Place(GridLayer::Block, 1, 1, 2, 1);
    auto* box = enemy->gameObject().AddComponent<engine::BoxCollider2D>();
    TestGridObject* ghost = Place(GridLayer::IntangibleBlock, 2, 1);
    Watch();
    enemy->ChangeLayer(GridLayer::IntangibleBlock);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stage->GetCell(1, 1)->GetGridObject(GridLayer::IntangibleBlock), enemy);
    EXPECT_TRUE(stage->GetCell(1, 1)->IsEmpty(GridLayer::Block));
    EXPECT_EQ(stage->GetCell(2, 1)->GetGridObject(GridLayer::IntangibleBlock), ghost) << "the taken cell keeps its own";
    // In the refused cell the enemy keeps its old Block entry, so its footprint is split over two
    // layers although Layer() reports the new one. Code that looks it up by Layer() alone will not
    // find it in this cell.
    EXPECT_EQ(stage->GetCell(2, 1)->GetGridObject(GridLayer::Block), enemy);
    EXPECT_TRUE(log.Contains("Ran into gridObject at newLayer IntangibleBlock when attmepting to ChangeLayer"));
    EXPECT_EQ(enemy->Layer(), GridLayer::IntangibleBlock);
    // The game object's physics layer follows the board layer, in both directions.
    EXPECT_EQ(box->gameObject().Layer(), ZVConst::LAYER_INTANGIBLE_ENEMY);
    enemy->ChangeLayer(GridLayer::Block);
    EXPECT_EQ(box->gameObject().Layer(), ZVConst::LAYER_ENEMY);
}

TEST_F(GridObjectTest, FootprintPositionsClampAndMergeAtTheEdge) {
    // Only (6,9) of this footprint is on the board. The other three positions, (7,9), (6,10) and
    // (7,10), clamp onto it and merge, leaving one entry rather than four.
    TestGridObject* object = Place(GridLayer::Block, 6, 9, 2, 2);
    EXPECT_EQ(object->GetContainedBoardPositions(), std::vector<BoardPosition>{BoardPosition(stage, 6, 9)});
    EXPECT_TRUE(object->ContainsBoardPosition(BoardPosition(stage, 6, 9)));
    TestGridObject* wide = Place(GridLayer::Block, 0, 0, 2, 2);
    // Positions are listed row by row, with columns running inside each row.
    EXPECT_EQ(wide->GetContainedBoardPositions(),
              (std::vector<BoardPosition>{BoardPosition(stage, 0, 0), BoardPosition(stage, 1, 0), BoardPosition(stage, 0, 1), BoardPosition(stage, 1, 1)}));
    EXPECT_FALSE(wide->ContainsBoardPosition(BoardPosition(stage, 2, 0)));
}

TEST_F(GridObjectTest, DestroyingAnObjectLeavesTheBoardAndReleasesItsWaits) {
    CoreGameController& controller = *CoreGameController::instance();
    TestGridObject* object = Place(GridLayer::Block, 4, 4, 1, 2);
    auto first = object->Wait();
    // The returned callback is dropped, yet the wait still counts: the object holds it until it is
    // invoked or the object goes.
    object->Wait();
    auto kept = object->Wait();
    kept();  // invoked by its holder: the object forgets it
    // Three waits were taken and one was invoked, which leaves two with the object and two pending
    // in the controller.
    EXPECT_EQ(object->HeldWaitCount(), 2u);
    EXPECT_EQ(controller.PendingWaitCount(), 2u);
    Watch();
    // Watch ran just before, so the log holds only the two exits of the 1 by 2 footprint, lower
    // cell first.
    object->KillOrDestroy(nullptr, false);
    Flush();
    EXPECT_EQ(controller.PendingWaitCount(), 0u) << "the barrier does not wait for a gone object";
    EXPECT_EQ(events, (std::vector<std::string>{"exit 4,4", "exit 4,5"}));
    EXPECT_TRUE(stage->GetCell(4, 4)->IsEmpty(GridLayer::Block));
    first();  // a late invocation changes nothing
    EXPECT_EQ(controller.PendingWaitCount(), 0u);
}

TEST_F(GridObjectTest, CellsAskTheirOccupantsWhetherAnObjectMayEnterOrLeave) {
    TestGridObject* mover = Place(GridLayer::Block, 0, 3);
    Place(GridLayer::Block, 1, 3);
    Place(GridLayer::Ground, 0, 2);
    EXPECT_FALSE(stage->GetCell(1, 3)->CanEnterFrom(mover, BoardPosition(stage, 0, 3)));
    // A move that starts in the cell being asked is not refused by its occupant, unlike the same
    // question asked from (0,3).
    EXPECT_TRUE(stage->GetCell(1, 3)->CanEnterFrom(mover, BoardPosition(stage, 1, 3))) << "from the cell itself";
    EXPECT_TRUE(stage->GetCell(0, 2)->CanEnterFrom(mover, BoardPosition(stage, 0, 3))) << "ground lets it in";
    // The occupant also has a say in leaving: the Block object at (1,3) refuses the mover an exit
    // to (1,4).
    EXPECT_FALSE(stage->GetCell(1, 3)->CanExitTo(mover, BoardPosition(stage, 1, 4)));
}

// CanMoveTo asks the occupants cell by cell; the lists it no longer builds give the answer to
// check it by, for every move of a small and a large mover, over every layer set.
TEST_F(GridObjectTest, AMoveIsAllowedExactlyWhenNoOccupantHereOrThereCollides) {
    // The obstacles cover blocking and non-blocking layers and a two-cell footprint. None of them
    // overlaps a mover's starting cells, so each mover is placed cleanly.
    Place(GridLayer::Block, 2, 4);
    Place(GridLayer::IntangibleBlock, 4, 2, 1, 2);
    Place(GridLayer::Ground, 3, 3);
    Place(GridLayer::Block, 0, 8, 2, 1);
    struct Mover {
        int column, row, width, height;
    };
    const GridObject::LayerList onlyBlock = {GridLayer::Block}, onlyGround = {GridLayer::Ground};
    const GridObject::LayerList* layerSets[] = {nullptr, &onlyBlock, &onlyGround};
    int allowed = 0, refused = 0;
    // The third mover starts on row 9 with height 2, so it reaches above the board and takes the
    // branch for objects that are still entering.
    for (Mover m : {Mover{3, 4, 1, 1}, Mover{3, 5, 2, 2}, Mover{5, 9, 1, 2}}) {
        TestGridObject* mover = Place(GridLayer::Block, m.column, m.row, m.width, m.height);
        for (const GridObject::LayerList* layers : layerSets)
            for (int c = 0; c <= stage->Columns; ++c)
                for (int r = 0; r <= stage->Rows; ++r) {
                    // Both loops run one step past the last column and row, so targets beyond the
                    // edge are asked about too.
                    const BoardPosition to(stage, c, r);
                    const bool expected = mover->CollidingObjectsAtPosAndHere(to, true, layers).empty();
                    const bool fits = to.Column() + m.width <= stage->Columns && to.Row() + m.height <= stage->Rows;
                    // A move needs no collision and a footprint that fits, but the fit is waived
                    // for a mover already sticking out above the top. The one at row 9 has 9 + 2 =
                    // 11 > 10 and is exempt; the 2 by 2 one at row 5 is not, so column 6 is
                    // refused because 6 + 2 = 8 > 7.
                    EXPECT_EQ(mover->CanMoveTo(to, layers), expected && (fits || m.row + m.height > stage->Rows))
                        << "mover at " << m.column << "," << m.row << " to " << c << "," << r;
                    (mover->CanMoveTo(to, layers) ? allowed : refused) += 1;
                }
        mover->ClearFromBoard();
    }
    // Without both counts above zero, the comparison could agree on one constant answer and prove
    // nothing.
    EXPECT_GT(allowed, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(GridObjectTest, OneWayWallsPassAlongTheirNormals) {
    auto* wallObject = engine::GameObject::Create("OneWay");
    auto* wall = wallObject->AddComponent<OneWayWallScript>();
    wall->Init(nullptr, {{0, 1}}, 1, false);
    Flush();
    // The two hits differ only in direction. The one equal to the vector given to Init yields
    // false, which lets the ball through; the opposite one yields true.
    engine::CastHit2D along{nullptr, {}, {0, 1}, 1, 0.1f};
    engine::CastHit2D against{nullptr, {}, {0, -1}, 1, 0.1f};
    EXPECT_FALSE(wall->OnBallEnter(along, nullptr));
    EXPECT_TRUE(wall->OnBallEnter(against, nullptr));
}

}  // namespace
