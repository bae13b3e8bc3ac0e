// The enemy's move in the board advance and the path search around blocked cells.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/enemies/Path.h"
#include "tests/src/battle/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)

// Drives enemies over a small board and checks both halves of a move: the cell, which changes
// inside OnMove, and the walk, which plays over the following frames while wait handles hold the
// battle. Tests call OnMove themselves, then advance time and look at position, flags and held
// waits. The later tests ask HappyPath for routes around blockers and compare them as column and
// row pairs. Table tests build a new board for each case and clean it up at the end, so no blocker
// reaches the next case.
class MovementTest : public EnemyTest {
protected:
    /// Puts a Grunt at each cell, as blockers.
    void Block(const Cells& cells) {
        // A failed ASSERT returns only from this helper: the test is marked as failed but runs on.
        // An empty list places nothing.
        for (const auto& [column, row] : cells) ASSERT_NE(Create("Grunt", column, row), nullptr);
    }
    /// A walk: its first animation, the slide, its last animation, and a frame of slack.
    static float WalkTime(const EnemyScript& enemy) {
        return enemy.GetAnimationTime("WalkStart", 1) + ServerVarsModel::EnemyMoveDuration +
               enemy.GetAnimationTime("WalkEnd", 1) + 0.05f;
    }
    // Column first, then row, the same order as in Cells, so positions and table entries compare
    // directly.
    static std::pair<int, int> At(const GridObject& object) {
        return {object.BoardPosition().Column(), object.BoardPosition().Row()};
    }
    // Turns the nodes into plain pairs, because comparing the list itself would compare pointers
    // and not cells.
    static Cells Route(const Path::List& path) {
        Cells cells;
        for (const Path::Ptr& node : path) cells.emplace_back(node->BoardPosition.Column(), node->BoardPosition.Row());
        return cells;
    }
    /// The move pass of the board advance over every object in board order.
    void MovePass() {
        for (GridObject* object : controller->GetAllGridObjectsInOrder()) object->OnMove();
    }
};

TEST_F(MovementTest, AnEnemyStepsTowardTheHeroesAsFarAsItsCellsAllow) {
    struct Case {
        const char* name;
        std::pair<int, int> start;
        // A float because bonuses can be fractional. 1.9 counts as one extra step, so an enemy in
        // row 5 takes two steps and ends in row 3.
        float extraSteps;
        Cells blockers;
        int expectedRow;
    };
    // A taken first cell stops a single step, but an extra step can carry the enemy over it: from
    // row 5 with row 4 taken it lands in row 3. A taken cell at the end of the reach holds it
    // before that cell: from row 6 with two extra steps row 3 is in reach but taken, so it ends in
    // row 4. The reach is cut at row 0, so row 1 with an extra step gives 0 and not -1.
    const Case cases[] = {
        {"one step when free", {3, 5}, 0, {}, 4},
        {"stays when the cell below is taken", {3, 5}, 0, {{3, 4}}, 5},
        {"a blocker in another column does not matter", {3, 5}, 0, {{2, 4}, {4, 4}}, 4},
        {"an extra step over two free cells", {3, 5}, 1, {}, 3},
        {"an extra step stops before a taken second cell", {3, 5}, 1, {{3, 3}}, 4},
        {"an extra step passes over a taken first cell", {3, 5}, 1, {{3, 4}}, 3},
        {"two extra steps stop at the first taken cell", {3, 6}, 2, {{3, 3}}, 4},
        {"a fractional bonus is truncated", {3, 5}, 1.9f, {}, 3},
        {"row 0 keeps its cell", {3, 0}, 0, {}, 0},
        {"row 1 with an extra step ends at row 0", {3, 1}, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        Block(c.blockers);
        EnemyScript* enemy = Create("Grunt", c.start.first, c.start.second);
        ASSERT_NE(enemy, nullptr);
        // Cases without extra steps run with no bonus attached at all, and not with a bonus of
        // zero.
        if (c.extraSteps != 0) enemy->AddBonus(BonusType::ExtraStep, c.extraSteps);
        enemy->OnMove();
        EXPECT_EQ(At(*enemy), (std::pair{c.start.first, c.expectedRow}));
        // The phase flag is set even when the enemy stays where it is. IsMoving, below, is set
        // only when the cell changes.
        EXPECT_TRUE(enemy->IsMovementPhase);
        const bool moved = c.expectedRow != c.start.second;
        EXPECT_EQ(enemy->IsMoving, moved);
        // The cells change at once, before any walk.
        EXPECT_EQ(stage->GetCell(c.start.first, c.expectedRow)->GetGridObject(GridLayer::Block), enemy);
        // Only a real move empties the starting cell; an enemy that stays still occupies it.
        if (moved) {
            EXPECT_TRUE(stage->GetCell(c.start.first, c.start.second)->IsEmpty(GridLayer::Block));
        }
        Advance(ServerVarsModel::EnemyMoveDuration + 0.1f);
        EXPECT_FALSE(enemy->IsMoving);
        // A wait left over here would keep the battle from going on, so the count must be back at
        // zero for moved and unmoved enemies alike.
        EXPECT_EQ(enemy->HeldWaitCount(), 0u);
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MovementTest, OnlyBlockingLayersStopAMove) {
    struct Case {
        GridLayer layer;
        bool blocks;
    };
    for (const Case c : {Case{GridLayer::Block, true}, Case{GridLayer::IntangibleBlock, true},
                         Case{GridLayer::Wall, false}, Case{GridLayer::Ground, false}}) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.layer));
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        // The object stands directly below the enemy, in the one cell a plain step needs.
        Place(c.layer, 3, 4);
        EnemyScript* enemy = Create("Grunt", 3, 5);
        enemy->OnMove();
        // Staying in row 5 means the layer blocks. Wall and Ground let the enemy enter row 4
        // beside the object already there.
        EXPECT_EQ(enemy->BoardPosition().Row(), c.blocks ? 5 : 4);
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MovementTest, StunnedAsleepOrRootedEnemiesKeepTheirCellButFinishTheMovePhase) {
    struct Case {
        const char* name;
        // The effect type is a template argument, so each case wraps its own call in a function.
        std::function<void(EnemyScript&)> afflict;
    };
    const Case cases[] = {
        {"stun", [](EnemyScript& e) { Afflict<EffectType::Stun>(e); }},
        {"sleep", [](EnemyScript& e) { Afflict<EffectType::Sleep>(e); }},
        {"root", [](EnemyScript& e) { Afflict<EffectType::Root>(e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        EnemyScript* enemy = Create("Grunt", 3, 5);
        c.afflict(*enemy);
        enemy->OnMove();
        EXPECT_EQ(enemy->BoardPosition().Row(), 5);
        EXPECT_FALSE(enemy->IsMoving);
        // The enemy takes part in the phase without moving. OnPostMove then closes the phase and
        // sets HasMoved, so an afflicted enemy still counts as done.
        EXPECT_TRUE(enemy->IsMovementPhase);
        // No walk starts, so nothing may hold the battle.
        EXPECT_EQ(enemy->HeldWaitCount(), 0u);
        enemy->OnPostMove();
        EXPECT_FALSE(enemy->IsMovementPhase);
        EXPECT_TRUE(enemy->HasMoved);
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MovementTest, ABossCrushesWhatIsNotABossAndStopsAtABoss) {
    EnemyScript* boss = Create("Chief", 3, 5);
    EnemyScript* grunt = Create("Grunt", 3, 4);
    boss->OnMove();
    // The grunt is dead as soon as the boss's move returns, and the boss already has the cell.
    EXPECT_TRUE(grunt->IsDead);
    EXPECT_EQ(boss->BoardPosition().Row(), 4);
    EXPECT_EQ(stage->GetCell(3, 4)->GetGridObject(GridLayer::Block), boss);

    TestGridObject* crate = Place(GridLayer::IntangibleBlock, 3, 3);
    // The handle can be asked after the crate is destroyed, which the raw pointer cannot.
    engine::Handle<TestGridObject> crateHandle(crate);
    // Lets the slide from row 5 to row 4 run out before the next move is asked for.
    Advance(ServerVarsModel::EnemyMoveDuration + 0.1f);
    boss->OnMove();
    Flush();
    EXPECT_EQ(crateHandle.Get(), nullptr);
    EXPECT_EQ(boss->BoardPosition().Row(), 3);

    // The second boss stands in row 2, right below the first one in row 3. Neither is crushed, and
    // the mover keeps its cell.
    EnemyScript* otherBoss = Create("Chief", 3, 2);
    Advance(ServerVarsModel::EnemyMoveDuration + 0.1f);
    boss->OnMove();
    EXPECT_EQ(boss->BoardPosition().Row(), 3);
    EXPECT_FALSE(boss->IsMoving);
    EXPECT_FALSE(otherBoss->IsDead);
}

TEST_F(MovementTest, InBoardOrderAColumnAdvancesTogether) {
    EnemyScript* lower = Create("Grunt", 3, 4);
    EnemyScript* upper = Create("Grunt", 3, 5);
    EnemyScript* stuck = Create("Grunt", 0, 0);
    // The order matters: the lower grunt must leave row 4 before the upper one is asked. The other
    // way round the upper one would find its cell taken and stay in row 5.
    MovePass();
    EXPECT_EQ(At(*lower), (std::pair{3, 3}));
    EXPECT_EQ(At(*upper), (std::pair{3, 4}));
    EXPECT_EQ(At(*stuck), (std::pair{0, 0}));
}

TEST_F(MovementTest, TheWalkHoldsTheBattleAndEndsOnTheNewCell) {
    EnemyScript* enemy = Create("Grunt", 3, 5);
    enemy->OnMove();
    EXPECT_FALSE(enemy->AllowHitAnimation);
    // Both handles must be given back by the end of the walk; the zero count below checks that.
    EXPECT_EQ(enemy->HeldWaitCount(), 2u) << "the move's handle and the walk's";
    Advance(WalkTime(*enemy));
    EXPECT_TRUE(enemy->AllowHitAnimation);
    EXPECT_FALSE(enemy->IsMoving);
    EXPECT_EQ(enemy->HeldWaitCount(), 0u);
    // The board position changed at once, so only the transform shows whether the picture arrived
    // too.
    const engine::Vec3 cell = stage->GetCell(3, 4)->transform().Position();
    const engine::Vec3 now = enemy->transform().Position();
    EXPECT_NEAR(now.x, cell.x, 1e-4);
    EXPECT_NEAR(now.y, cell.y, 1e-4);
}

TEST_F(MovementTest, AWalkWhoseFirstAnimationIsCutOffStillEndsOnTheNewCell) {
    // A newly arrived row's own animations end while its walk begins: once the walk is over
    // the picture must not be left on the cell above, where the locator and the balls would
    // find it one row off.
    struct Case {
        const char* name;
        const char* cutBy;  // null: nothing plays over the walk
    };
    const Case cases[] = {{"uninterrupted", nullptr}, {"an idle over its start", "Idle"}, {"a hit over its start", "Damage1"}};
    // The cases share one board, so each takes a column of its own: 0, 2 and 4, all going from row
    // 7 to row 6.
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyScript* enemy = Create("Grunt", column, 7);
        ASSERT_NE(enemy, nullptr);
        enemy->OnMove();
        // One frame lets the walk begin, so that the other animation really plays over it.
        engine.Step();
        if (c.cutBy) {
            // Without this animation on the enemy the case would cut nothing off and prove
            // nothing.
            ASSERT_TRUE(enemy->HasAnimationFlag(c.cutBy));
            enemy->PlayAnimation(c.cutBy, EnemyScript::PlayType::Loop);
        }
        // Past the walk's safety time too, which ends a walk whose animations were cut off.
        Advance(2 * WalkTime(*enemy));
        EXPECT_EQ(At(*enemy), (std::pair{column, 6}));
        const engine::Vec3 cell = stage->GetCell(column, 6)->transform().Position();
        EXPECT_NEAR(enemy->transform().Position().x, cell.x, 1e-4);
        EXPECT_NEAR(enemy->transform().Position().y, cell.y, 1e-4) << "the picture stands on its cell";
        EXPECT_EQ(enemy->HeldWaitCount(), 0u);
        column += 2;
    }
}

TEST_F(MovementTest, ADelayedWalkMovesTheCellAtOnceAndStartsLater) {
    EnemyScript* enemy = Create("Grunt", 3, 5);
    enemy->MoveAnimationDelay = 0.2f;
    // The start is taken before the move, so the measured time covers the whole delay.
    const double start = engine::Time::Current().GameTime();
    enemy->OnMove();
    EXPECT_EQ(enemy->BoardPosition().Row(), 4);
    // Hits may still be shown during the delay; the walk turns this off when it starts, which is
    // what the loop below watches for.
    EXPECT_TRUE(enemy->AllowHitAnimation);
    EXPECT_EQ(enemy->HeldWaitCount(), 1u);  // the battle waits through the delay too
    while (enemy->AllowHitAnimation && engine::Time::Current().GameTime() - start < 1) engine.Step();
    // The loop above ends when the walk starts, or after one second, so a walk that never starts
    // fails the bounds below instead of hanging the test.
    const double walkStart = engine::Time::Current().GameTime() - start;
    // The tiny tolerance allows for rounding, and the 0.05 below for the walk starting on a frame
    // and not exactly at 0.2.
    EXPECT_GE(walkStart, 0.2 - 1e-6);
    EXPECT_LT(walkStart, 0.2 + 0.05);
    EXPECT_TRUE(enemy->IsMoving);
    Advance(WalkTime(*enemy));
    EXPECT_FALSE(enemy->IsMoving);
    EXPECT_TRUE(enemy->AllowHitAnimation);
    EXPECT_EQ(enemy->HeldWaitCount(), 0u);
}

TEST_F(MovementTest, DestroyingAMovingEnemyReleasesTheBattle) {
    EnemyScript* enemy = Create("Grunt", 3, 5);
    enemy->MoveAnimationDelay = 0.2f;
    // Compared as a difference, so waits held for other reasons do not disturb the test.
    const size_t before = controller->PendingWaitCount();
    enemy->OnMove();
    EXPECT_EQ(controller->PendingWaitCount(), before + 1);
    // The enemy goes while its walk is still delayed, so the wait has to be released by the
    // destruction and not by the end of the walk.
    engine::Destroy(&enemy->gameObject());
    Flush();
    EXPECT_EQ(controller->PendingWaitCount(), before);
    Advance(0.5f);  // the cancelled walk must not touch the destroyed enemy
    EXPECT_EQ(controller->PendingWaitCount(), before);
}

// ---- path search ----------------------------------------------------------------------------

/// Weighs columns to the right as closer, so the search leans right.
class RightLeaningPath : public Path {
public:
    using Path::Path;
    // The lower score is preferred. Cells (2, 5) and (4, 5) are equally far from (3, 3) and in the
    // same row, so subtracting the column puts the right one ahead by 2.
    int TotalScore() const override { return RemainingDistance + BoardPosition.Row() - BoardPosition.Column(); }
};

TEST_F(MovementTest, ThePathSearchWalksAroundBlockedCells) {
    struct Case {
        const char* name;
        Cells blockers;
        std::pair<int, int> destination;
        Path::Factory type;
        Cells route;
    };
    // A route leaves out the starting cell and ends with the destination: from (3, 5) straight
    // down to (3, 2) gives three cells. When the destination is the start, the route is that one
    // cell and not empty.
    const Case cases[] = {
        {"equal sides: left first", {{3, 4}}, {3, 3}, Path::TypeOf<Path>(), {{2, 5}, {2, 4}, {2, 3}, {3, 3}}},
        {"left closed: right", {{3, 4}, {2, 5}}, {3, 3}, Path::TypeOf<Path>(), {{4, 5}, {4, 4}, {4, 3}, {3, 3}}},
        {"a path type of its own", {{3, 4}}, {3, 3}, Path::TypeOf<RightLeaningPath>(),
         {{4, 5}, {4, 4}, {4, 3}, {3, 3}}},
        {"straight down when free", {}, {3, 2}, Path::TypeOf<Path>(), {{3, 4}, {3, 3}, {3, 2}}},
        {"the destination is the start", {}, {3, 5}, Path::TypeOf<Path>(), {{3, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        Block(c.blockers);
        EnemyScript* enemy = Create("Grunt", 3, 5);
        // The enemy stands at (3, 5) in each case; only blockers, destination and path type
        // change.
        const Path::List path = enemy->HappyPath(BoardPosition(StageScript::Of(controller), c.destination.first, c.destination.second), c.type);
        EXPECT_EQ(Route(path), c.route);
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MovementTest, AnEnclosedEnemyGetsItsOwnCellAndNeverTheTopRow) {
    struct Case {
        const char* name;
        std::pair<int, int> start;
        Cells blockers;
    };
    // In the corner both neighbours are taken. In the second case the left, right and lower
    // neighbours are taken and the cell above is free, but it belongs to the top row, which the
    // search must not enter.
    const Case cases[] = {
        {"corner", {0, 0}, {{1, 0}, {0, 1}}},
        {"only the top row is open", {3, 8}, {{2, 8}, {4, 8}, {3, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        Block(c.blockers);
        EnemyScript* enemy = Create("Grunt", c.start.first, c.start.second);
        // With no way out the route holds just the enemy's own cell, so a caller still gets a
        // non-empty list.
        EXPECT_EQ(Route(enemy->HappyPath(BoardPosition(StageScript::Of(controller), 5, 0))), (Cells{c.start}));
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MovementTest, AnUnreachableDestinationGivesTheRouteToTheBestExploredCell) {
    // The destination is taken: the search ends next to it, never with an empty route.
    Block({{3, 1}});
    EnemyScript* enemy = Create("Grunt", 3, 5);
    const Path::List path = enemy->HappyPath(BoardPosition(StageScript::Of(controller), 3, 1));
    ASSERT_FALSE(path.empty());
    const Path::Ptr& last = path.back();
    EXPECT_FALSE(last->BoardPosition == BoardPosition(StageScript::Of(controller), 3, 1));
    // A distance of 1 means the route reaches a direct neighbour of the taken cell, the nearest it
    // can come.
    EXPECT_EQ(StageScript::GetDistance(last->BoardPosition, BoardPosition(StageScript::Of(controller), 3, 1)), 1);
    // Each step is one orthogonal move from the one before, starting next to the enemy.
    BoardPosition previous = enemy->BoardPosition();
    for (const Path::Ptr& node : path) {
        const int dc = node->BoardPosition.Column() - previous.Column(), dr = node->BoardPosition.Row() - previous.Row();
        // The first comparison is with the enemy's own cell, so a route that began with that cell
        // would give 0 and fail, as would a diagonal step with 2.
        EXPECT_EQ(std::abs(dc) + std::abs(dr), 1);
        previous = node->BoardPosition;
    }
}

TEST_F(MovementTest, APathTypeThatMakesNoNodeIsRefused) {
    EnemyScript* enemy = Create("Grunt", 3, 5);
    // This factory can be called but returns a null node. The second check passes a factory that
    // holds nothing, and both must be refused with the same exception.
    const Path::Factory none = [](int, int, Path::Ptr, BoardPosition) { return Path::Ptr(); };
    EXPECT_THROW(enemy->HappyPath(BoardPosition(StageScript::Of(controller), 3, 2), none), std::invalid_argument);
    EXPECT_THROW(enemy->HappyPath(BoardPosition(StageScript::Of(controller), 3, 2), Path::Factory()), std::invalid_argument);
}

TEST_F(MovementTest, TheBasePathingWalkOnlyLogs) {
    EnemyScript* enemy = Create("Grunt", 3, 5);
    bool completed = false;
    // The base version logs and does not call the callback, so anything waiting on it would not go
    // on. A kind that walks a path needs its own version.
    enemy->PlayPathingAnimation(BoardPosition(StageScript::Of(controller), 3, 5), BoardPosition(StageScript::Of(controller), 3, 4), 0, 1, 0.1f, [&] { completed = true; });
    Advance(0.2f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Contains("Not Implemented"));
}

}  // namespace
}  // namespace enemytest
