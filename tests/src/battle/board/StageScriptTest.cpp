/*
 * Tests the board as a whole: grid construction, cell scans, nearest-place searches, world
 * geometry, wave scenery and the timed change between waves. Most tests ask the stage a question
 * and compare positions as column and row pairs, where the order of the result is part of the
 * contract. The later ones run engine frames, then read the draw list or the controller's pending
 * waits. The fixture supplies the board, the log and the engine, and a test may build a second
 * board of another size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "src/battle/board/StageScript.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageThemeScript.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/battle/presentation/BackgroundView.h"
#include "tests/src/battle/board/BoardFixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

/// Rows a..b-1, columns c..d-1, rows outside.
Cells Range(int a, int b, int c, int d) {
    // The arguments give rows first, but each pair is column then row. Range(4, 5, 0, 7) yields
    // (0,4), (1,4) and on to (6,4), the order in which GetEmptyCells reports.
    Cells out;
    for (int r = a; r < b; ++r)
        for (int col = c; col < d; ++col) out.emplace_back(col, r);
    return out;
}

class StageScriptTest : public BoardFixture {
protected:
    StageScriptTest() { MakeBoard(10, 7); }
};

TEST_F(StageScriptTest, TheGridIsBuiltRowByRowWithUnitCells) {
    // Columns end at 6 and rows at 9, so 7 and 10 are the first indices outside. Out-of-range
    // lookups return null, which callers have to handle.
    EXPECT_EQ(stage->GetCell(7, 0), nullptr);
    EXPECT_EQ(stage->GetCell(0, 10), nullptr);
    EXPECT_EQ(stage->GetCell(-1, 0), nullptr);
    StageCell* topRight = stage->GetCell(6, 9);
    ASSERT_NE(topRight, nullptr);
    EXPECT_EQ(topRight->BoardPosition(), BoardPosition(stage, 6, 9));
    // A cell is named after its column and its parent after its row, so the cell name alone is not
    // unique on the board.
    EXPECT_EQ(topRight->Name(), "Cell6");
    EXPECT_EQ(topRight->transform().Parent()->gameObject().Name(), "Row9");
    const engine::Vec3 origin = stage->GetCell(0, 0)->transform().Position();
    EXPECT_EQ(topRight->transform().Position() - origin, (engine::Vec3{6, 9, 9})) << "one unit per cell, deeper per row";
    // Halfway between the corner cells, whose offset is (6,9,9). With seven columns that is the
    // middle of column 3; with ten rows it falls between rows 4 and 5.
    EXPECT_EQ(stage->CenterStage(), (origin + engine::Vec3{3, 4.5f, 4.5f}));
    EXPECT_EQ(stage->GetCell(BoardVector(3, 2)), stage->GetCell(3, 2));
}

TEST_F(StageScriptTest, EmptyCellScansUseHalfOpenRowsThatNeverReachTheTopRow) {
    struct Case {
        const char* what;
        // A maximum is exclusive, and -1 means no limit. The top row is left out whatever the
        // maximum says, so 20 is cut to 9 and rows 0 to 8 remain.
        int minRow, maxRow, minColumn, maxColumn;
        Cells expected;
    };
    const Case cases[] = {
        {"everything below the top row", 0, -1, 0, -1, Range(0, 9, 0, 7)},
        {"exactly row 4", 4, 5, 0, -1, Range(4, 5, 0, 7)},
        {"columns 2 and 3, the top row cut off", 0, 20, 2, 4, Range(0, 9, 2, 4)},
        {"an empty range", 5, 5, 0, -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionsOf(stage->GetEmptyCells(GridLayer::Block, c.minRow, c.maxRow, c.minColumn, c.maxColumn)),
                  c.expected)
            << c.what;
    // Nine usable rows of seven columns make 63, not the 70 cells of the whole board.
    EXPECT_EQ(stage->GetEmptyCells(GridLayer::Block, 0, -1, 0, -1).size(), 63u);
}

TEST_F(StageScriptTest, EmptyCellsOverSeveralLayersKeepTheFirstLayersOrder) {
    Place(GridLayer::Block, 1, 0);
    Place(GridLayer::Ground, 3, 0);
    Place(GridLayer::Ground, 1, 1);
    // Of the ten cells in rows 0 to 1 and columns 0 to 4, three are taken on one of the two
    // layers. A cell has to be free on both, so seven remain, still row by row.
    const Cells blockAndGround = PositionsOf(stage->GetEmptyCells({GridLayer::Block, GridLayer::Ground}, 0, 2, 0, 5));
    EXPECT_EQ(blockAndGround, (Cells{{0, 0}, {2, 0}, {4, 0}, {0, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_TRUE(stage->GetEmptyCells(GridLayer::Block, 0, 1, 1, 2).empty());
    EXPECT_TRUE(stage->GetEmptyCells(GridLayer::Ground, 0, 1, 1, 2).size() == 1);
    // No layers means no cells, not every cell. A caller that builds its list dynamically gets an
    // empty result if the list ends up empty.
    EXPECT_TRUE(stage->GetEmptyCells(GridObject::LayerList{}, 0, -1, 0, -1).empty());
}

TEST_F(StageScriptTest, FootprintQueriesNeedEveryCellOnTheBoard) {
    Place(GridLayer::Block, 3, 3);
    const GridObject::LayerList blocking = GridObject::BlockingLayers();
    EXPECT_TRUE(stage->IsBoardEmpty(blocking, 0, 0, 2, 2));
    // From (2,2) a 2 by 2 footprint reaches (3,3), where the Block object stands. The Ground query
    // for the same area passes because it looks at another layer.
    EXPECT_FALSE(stage->IsBoardEmpty(blocking, 2, 2, 2, 2)) << "covers the occupied cell";
    EXPECT_TRUE(stage->IsBoardEmpty({GridLayer::Ground}, 2, 2, 2, 2));
    EXPECT_FALSE(stage->IsBoardEmpty(blocking, 0, 9, 2, 2)) << "the top row of the footprint is off the board";
    EXPECT_FALSE(stage->IsBoardEmpty(blocking, -1, 0, 1, 1));
    // GetCells clips where IsBoardEmpty refuses: the 3 by 3 area from (5,8) shrinks to columns 5
    // to 6 and rows 8 to 9. The cells come column by column, unlike the empty-cell scans.
    EXPECT_EQ(PositionsOf(stage->GetCells(5, 8, 3, 3)), (Cells{{5, 8}, {5, 9}, {6, 8}, {6, 9}}));
    EXPECT_TRUE(stage->GetCells(7, 0, 1, 1).empty());
}

TEST_F(StageScriptTest, TheRingSearchTriesTheTargetThenItsNeighboursInOrder) {
    std::vector<std::string> tried;
    BoardPosition found;
    const bool ok = stage->GetClosestPositionMatchesPredicate(
        3, 4,
        [&](BoardPosition p) {
            // Accepts the fifth candidate, which records the target and one full ring around it:
            // right, left, up, down.
            tried.push_back(std::to_string(p.Column()) + "," + std::to_string(p.Row()));
            return tried.size() == 5;
        },
        found);
    EXPECT_TRUE(ok);
    EXPECT_EQ(tried, (std::vector<std::string>{"3,4", "4,4", "2,4", "3,5", "3,3"}));
    EXPECT_EQ(found, BoardPosition(stage, 3, 3));

    // From a corner, candidates past the edges are skipped, never clamped back onto it.
    tried.clear();
    // The comma expression records the candidate and then returns false, so no position is
    // accepted and the search has to exhaust the board.
    EXPECT_FALSE(stage->GetClosestPositionMatchesPredicate(
        0, 0, [&](BoardPosition p) { return tried.push_back(std::to_string(p.Column()) + "," + std::to_string(p.Row())), false; },
        found));
    EXPECT_EQ(std::vector<std::string>(tried.begin(), tried.begin() + 3), (std::vector<std::string>{"0,0", "1,0", "0,1"}));
    // Ten rows of seven columns: this search includes the top row, which the empty-cell scans
    // leave out.
    EXPECT_EQ(tried.size(), 70u) << "every cell once";
    // The variable still held (3,3) from the first search. A failed search resets it to a default
    // position, so an earlier result cannot be mistaken for a new one.
    EXPECT_EQ(found, BoardPosition());
}

TEST_F(StageScriptTest, ClosestFreePlacesForAnEnemy) {
    auto* enemy = Place<EnemyScript>(GridLayer::Block, 3, 4);
    Place(GridLayer::Block, 3, 3);
    EXPECT_EQ(stage->GetClosestUnoccupiedPosition(3, 4, enemy), BoardPosition(stage, 3, 4)) << "its own cell counts as free";
    // The target holds another object, so the ring order applies and the right-hand neighbour is
    // taken first.
    EXPECT_EQ(stage->GetClosestUnoccupiedPosition(3, 3, enemy), BoardPosition(stage, 4, 3));
    // The path to (3, 0) is blocked at (3, 3): the nearest reachable position wins, a later
    // one in row order winning ties.
    EXPECT_EQ(stage->GetClosestUnoccupiedOnPath(BoardPosition(stage, 3, 0), enemy), BoardPosition(stage, 3, 0));
    EXPECT_EQ(StageScript::GetDistance(BoardPosition(stage, 0, 0), BoardPosition(stage, 3, 4)), 5);
    // Distances are whole numbers: the diagonal is about 1.41 and comes back as 1, the same as a
    // straight step. Comparisons by distance can therefore tie.
    EXPECT_EQ(StageScript::GetDistance(BoardPosition(stage, 0, 0), BoardPosition(stage, 1, 1)), 1);
}

TEST_F(StageScriptTest, WorldGeometryFramesTheGridAndTheHeroRow) {
    // A board starts with its walls widened, so the plain state must be set first or the half-unit
    // offsets below would not hold.
    stage->UpdateCollider(false);  // the walls as built, not widened for line casts
    const engine::Rect bounds = stage->GetStageBounds();
    const engine::Vec3 bottomLeft = stage->GetCell(0, 0)->transform().Position();
    const engine::Vec3 topRight = stage->GetCell(6, 9)->transform().Position();
    // A cell's position is its centre, so the field's edge lies half a unit beyond the outermost
    // cells.
    EXPECT_FLOAT_EQ(bounds.x, bottomLeft.x - 0.5f);
    EXPECT_FLOAT_EQ(bounds.x + bounds.width, topRight.x + 0.5f);
    EXPECT_FLOAT_EQ(bounds.y + bounds.height, topRight.y + 0.5f);
    EXPECT_LT(bounds.y, bottomLeft.y - 0.5f) << "the hero row lies inside the play field";
    EXPECT_TRUE(stage->IsPositionOnBoard(bottomLeft));
    EXPECT_FALSE(stage->IsPositionOnBoard({bounds.x - 0.1f, bottomLeft.y, 0}));
    // The point lies 0.1 outside the left edge, and the margin of 0.2 is enough to take it in.
    EXPECT_TRUE(stage->IsPositionOnBoard({bounds.x - 0.1f, bottomLeft.y, 0}, 0, 0, 0.2f, 0));
    const engine::Vec3 slot = stage->GetHeroSlotTransform(2)->Position();
    EXPECT_TRUE(stage->IsPositionOnHero(slot));
    EXPECT_FALSE(stage->IsPositionOnHero(slot + engine::Vec3{0, 1.2f, 0}));
    // Valid slots run from 0 to the count minus one; an index on either side gives null.
    EXPECT_EQ(stage->GetHeroSlotTransform(stage->HeroPositionsCount()), nullptr);
    EXPECT_EQ(stage->GetHeroSlotTransform(-1), nullptr);
    stage->UpdateCollider(true);
    // A wall that gains one radius about its centre moves its inner face by half of it. Two walls
    // at half a radius each take one whole radius off the width.
    EXPECT_FLOAT_EQ(stage->GetStageBounds().width, bounds.width - ServerVarsModel::BallRadius)
        << "each side wall grows by the radius about its centre";
}

TEST_F(StageScriptTest, SideWallsWidenByTheBallRadiusForLineCasts) {
    // Read before any call to UpdateCollider, so it captures the width the board was built with.
    const float built = stage->leftWall->Size().x;
    stage->UpdateCollider(false);
    const float plain = stage->leftWall->Size().x;
    stage->UpdateCollider(true);
    EXPECT_FLOAT_EQ(stage->leftWall->Size().x - plain, ServerVarsModel::BallRadius);
    EXPECT_FLOAT_EQ(built, stage->leftWall->Size().x) << "the board starts with line casts";
    // The width is set from the plain size and not added to the current one, so repeated calls are
    // harmless. The comparison with the left wall's value also shows that both walls are equally
    // wide.
    stage->UpdateCollider(true);
    EXPECT_FLOAT_EQ(built, stage->rightWall->Size().x) << "widening twice does not add up";
}

TEST_F(StageScriptTest, ABoardWithoutSizeHasNoCells) {
    // Zero rows make the size invalid. It is logged, and the board stays usable as an empty one
    // whose queries return null, nothing or false.
    StageScript& empty = MakeBoard(0, 7);
    EXPECT_TRUE(log.Contains("Invalid dimensions"));
    EXPECT_EQ(empty.GetCell(0, 0), nullptr);
    EXPECT_TRUE(empty.GetEmptyCells(GridLayer::Block, 0, -1, 0, -1).empty());
    BoardPosition found;
    // The predicate accepts anything, so false can only mean that no candidate was offered.
    EXPECT_FALSE(empty.GetClosestPositionMatchesPredicate(0, 0, [](BoardPosition) { return true; }, found));
}

TEST_F(StageScriptTest, EachWaveGetsItsPalettesThemeAndBrightnessFollowsThePalette) {
    stage->CreateNextWaveTheme(SceneryPalette::Grassland);
    EXPECT_TRUE(log.Contains("[StageScript] CreateBackground: Loading scenery pallet: Grassland"));
    // Stops the test here if no theme was made, since the lines below dereference it.
    ASSERT_NE(stage->StageTheme, nullptr);
    EXPECT_EQ(stage->StageTheme->gameObject().Name(), "Grassland");
    EXPECT_FALSE(stage->IsSceneryPaletteBright());
    // The background picture's object, and only it, is marked as the background.
    const std::vector<BackgroundView*> marked = stage->StageTheme->gameObject().GetComponentsInChildren<BackgroundView>();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0]->GetComponent<engine::SpriteRenderer>(), stage->StageTheme->background);
    const engine::Color grass = stage->GetBackgroundPixelColor(0.5f, 0.5f);
    // Kept because StageTheme will point to the new theme after the next call.
    StageThemeScript* first = stage->StageTheme;
    stage->CreateNextWaveTheme(SceneryPalette::Desert);
    EXPECT_TRUE(stage->IsSceneryPaletteBright());
    // Read without a flush in between: the old theme has only been marked for destruction, so its
    // object can still be asked.
    EXPECT_TRUE(first->gameObject().IsDestroyRequested()) << "the old theme goes";
    // The panels that sample the scenery read the theme's own picture.
    const engine::Color sand = stage->GetBackgroundPixelColor(0.5f, 0.5f);
    EXPECT_EQ(sand.a, 1) << "an opaque pixel of the picture";
    // Both colours are sampled at the same coordinates, so a difference has to come from the
    // picture.
    EXPECT_NE(sand, grass) << "the new wave's picture";
    EXPECT_FALSE(log.Contains("Background texture is null"));
}

TEST_F(StageScriptTest, TheBoardShowsItsWavesSceneryBetweenTheWalls) {
    // The board's own sprite is only the area behind it: under the cells, what shows is the
    // wave's scenery, the same as beyond the walls.
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->transform().SetLocalPosition({0, 0, -10});
    ZVTool::ResizeCamera(eye->AddComponent<engine::Camera>());
    stage->CreateNextWaveTheme(SceneryPalette::Desert);
    // LastFrame describes a frame that has been rendered, so one must run after the camera and the
    // theme are in place.
    engine.RunFrames(1);
    const engine::DrawList& frame = engine.renderer().LastFrame();
    const auto cell = std::find_if(frame.records.begin(), frame.records.end(),
                                   [](const engine::DrawRecord& r) { return r.sprite == "Board/cell"; });
    // Ends the test when no cell was drawn, before the end iterator would be dereferenced.
    ASSERT_NE(cell, frame.records.end());
    const engine::Vec2 point = cell->rect.Center();
    std::string underneath;  // the last visible record drawn under the cell at its centre
    // Records come in drawing order, so walking up to the cell and overwriting the name leaves the
    // topmost sprite beneath it. Fully transparent sprites are skipped because they would hide the
    // scenery here without being visible.
    for (auto r = frame.records.begin(); r != cell; ++r)
        if (r->kind == engine::DrawKind::Sprite && r->color.a > 0 && r->rect.Contains(point)) underneath = r->sprite;
    EXPECT_EQ(underneath, "Board/themeDesert");
}

TEST_F(StageScriptTest, TheWaveTransitionHoldsTheBattleUntilTheNewWaveIsInPlace) {
    CoreGameController& controller = *CoreGameController::instance();
    std::vector<bool> waves;
    auto sub = stage->OnWaveGenerated.Subscribe([&](bool boss) { waves.push_back(boss); });
    // Without a transition the event is raised inside the call, with no frame needed.
    stage->GenerateNextWave(false);
    EXPECT_EQ(waves.size(), 1u) << "without a transition the wave comes at once";
    stage->GenerateNextWave(true);
    // The transition takes a wait on the controller as soon as it starts, while the second wave is
    // still to come. That wait is what holds the battle.
    EXPECT_EQ(controller.PendingWaitCount(), 1u);
    EXPECT_EQ(waves.size(), 1u);
    engine.RunFrames(60);  // 1 s: still darkening
    EXPECT_EQ(waves.size(), 1u);
    EXPECT_GT(stage->darkCover->color.a, 0.5f);
    // Frame 100 in total, about 1.67 s in: the wave has been generated and the wait released,
    // though the cover has yet to fade.
    engine.RunFrames(40);
    EXPECT_EQ(waves.size(), 2u);
    EXPECT_EQ(controller.PendingWaitCount(), 0u);
    // By frame 170, about 2.8 s, the cover is fully transparent again. The battle resumes before
    // that, so the fade back is only visual.
    engine.RunFrames(70);
    EXPECT_FLOAT_EQ(stage->darkCover->color.a, 0);
}

}  // namespace
