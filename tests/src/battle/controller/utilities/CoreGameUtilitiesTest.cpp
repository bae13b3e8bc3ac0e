// The battle utilities on a real battle: spawning under the battle root, the cell choices for
// placed objects, the projectile's flight and status effects on targets.

#include <set>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/time/Time.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "tests/src/battle/board/targeting/TargetingFixture.h"

namespace targetingtest {
namespace {

constexpr const char* kProjectile = "Tests/Projectile";
constexpr const char* kMarker = "Tests/Marker";

class CoreGameUtilitiesTest : public TargetingFixture {
protected:
    // The base fixture is set up first, then the two templates are registered by name so that the
    // utilities can find them. The projectile's sprite renderer sits on a child, so the moving
    // root carries no renderer itself. The marker is a bare object.
    void SetUp() override {
        TargetingFixture::SetUp();
        engine::Templates::Register(kProjectile, [](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create("Projectile", parent);
            engine::GameObject::Create("Look", &root->transform())->AddComponent<engine::SpriteRenderer>();
            return root;
        });
        engine::Templates::Register(kMarker, [](engine::Transform* parent) {
            return engine::GameObject::Create("Marker", parent);
        });
    }

    /// Fills rows `from` .. `to` with blocking objects.
    void FillRows(int from, int to) {
        // Both ends are included: FillRows(2, 5) covers four rows.
        for (int row = from; row <= to; ++row)
            for (int column = 0; column < board->Columns; ++column) Object(column, row);
    }
    /// The rows of `draws` choices made by `choose`.
    template <class Choose>
    std::set<int> RowsOf(int draws, Choose choose) {
        // Null choices are skipped, so an empty result means that no draw found a cell. The tests
        // compare whole sets, which relies on enough draws to meet each allowed row: with four
        // equally likely rows, 200 draws would miss a given one with a chance of about 1 in 10^25.
        std::set<int> rows;
        for (int i = 0; i < draws; ++i)
            if (StageCell* cell = choose()) rows.insert(cell->BoardPosition().Row());
        return rows;
    }
    // The condition never holds, so only the time limit can end the run.
    void Advance(double seconds) { RunUntil([] { return false; }, seconds); }
};

// Rows are filled in stages, and each stage takes away the answer of the one before. The order of
// the FillRows calls therefore matters: first the band is free, then rows above and below it, then
// only rows below, then nothing but the top row.
TEST_F(CoreGameUtilitiesTest, PowerUpsPreferTheBandOfTheirDuration) {
    EXPECT_EQ(RowsOf(200, [this] { return CoreGameUtilities::GetPowerUpSpawnCell(controller, 3); }), (std::set<int>{2, 3, 4, 5}))
        << "band 2 to 6, row 6 itself left out";
    // At duration 0 the band starts at the bottom row and still spans four rows.
    EXPECT_EQ(RowsOf(200, [this] { return CoreGameUtilities::GetPowerUpSpawnCell(controller, 0); }), (std::set<int>{0, 1, 2, 3}));

    // Rows 0, 1 and 6 upwards stay free. That 6 is the only answer shows that the search looks
    // above the band before it looks below.
    FillRows(2, 5);
    EXPECT_EQ(RowsOf(50, [this] { return CoreGameUtilities::GetPowerUpSpawnCell(controller, 3); }), std::set<int>{6})
        << "the lowest free row above the band";
    // Row 9 is still empty here, yet the answer is row 1: the top row does not count as a free row
    // above.
    FillRows(6, 8);
    EXPECT_EQ(RowsOf(50, [this] { return CoreGameUtilities::GetPowerUpSpawnCell(controller, 3); }), std::set<int>{1})
        << "the highest free row below it";
    FillRows(0, 1);
    EXPECT_EQ(CoreGameUtilities::GetPowerUpSpawnCell(controller, 3), nullptr) << "the top row is never chosen";
    // With no cell to offer, the list is empty instead of holding nulls.
    EXPECT_TRUE(CoreGameUtilities::GetPowerUpSpawnCells(controller, 3, 5).empty());
    // The fallback cell is returned as handed in, although it lies in the top row, which the
    // search itself leaves out.
    EXPECT_EQ(CoreGameUtilities::GetEmptyCell(controller, 0, 1, 1, Cell(6, 9)), Cell(6, 9));
}

// Three cells below the top row are free and five are asked for, so the result must stop at three
// without repeating a cell.
TEST_F(CoreGameUtilitiesTest, SeveralPowerUpsTakeDistinctCellsUpToWhatIsFree) {
    FillRows(0, 7);
    for (int column = 3; column < board->Columns; ++column) Object(column, 8);
    const std::vector<StageCell*> cells = CoreGameUtilities::GetPowerUpSpawnCells(controller, 3, 5);
    // Compared as a set, because the order of the chosen cells is not part of the check.
    EXPECT_EQ(std::set<StageCell*>(cells.begin(), cells.end()),
              (std::set<StageCell*>{Cell(0, 8), Cell(1, 8), Cell(2, 8)}));
    // The set above would hide a cell that was returned twice; the size of the vector shows it.
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_TRUE(CoreGameUtilities::GetPowerUpSpawnCells(controller, 3, 0).empty());
}

// The third argument is the footprint's height and the fourth its width. The board starts empty,
// so the first loop can use each result without a null check.
TEST_F(CoreGameUtilitiesTest, FootprintsStayOnTheBoardAndFallBackWhenNothingFits) {
    std::set<int> columns;
    for (int i = 0; i < 200; ++i)
        columns.insert(CoreGameUtilities::GetEmptyCell(controller, 0, 1, 2, nullptr)->BoardPosition().Column());
    EXPECT_EQ(columns.count(board->Columns - 1), 0u) << "a footprint of 2 never starts in the last column";
    // Together with the check above, this proves that each other column was drawn at least once.
    EXPECT_EQ(columns.size(), size_t(board->Columns - 1));

    StageCell* cell = CoreGameUtilities::GetEmptyCell(controller, 0, 3, 1, nullptr);
    ASSERT_NE(cell, nullptr);
    // On ten rows the limit is 6: a footprint of height 3 starting there covers rows 6, 7 and 8,
    // and row 9 stays free.
    EXPECT_LE(cell->BoardPosition().Row(), board->Rows - 4) << "a tall footprint leaves the top row free";

    // Objects in columns 0, 2, 4 and 6 leave no two neighbouring free cells in this row, so a
    // width of 2 cannot fit.
    for (int column = 0; column < board->Columns; column += 2) Object(column, 4);
    EXPECT_EQ(RowsOf(100, [this] { return CoreGameUtilities::GetEmptyCell(controller, 4, 1, 2, nullptr); }).count(4), 0u)
        << "row 4 has single free cells only";
    FillRows(0, board->Rows - 2);
    EXPECT_EQ(CoreGameUtilities::GetEmptyCell(controller, 0, 1, 2, Cell(0, 9)), Cell(0, 9));
}

TEST_F(CoreGameUtilitiesTest, ColumnSetsNarrowTheFirstChoiceOnly) {
    // These are the excluded columns. On a board of seven columns only column 6 is left.
    const std::set<int> notFirstSix{0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CoreGameUtilities::GetEmptyCell(controller, 0, 1, 1, nullptr, notFirstSix)->BoardPosition().Column(), 6);
    // Here the exclusion set is empty and the set after it names the only columns allowed.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CoreGameUtilities::GetEmptyCell(controller, 0, 1, 1, nullptr, {}, {3})->BoardPosition().Column(), 3);

    // An empty include set behaves as the overload without it, draw for draw.
    engine::Engine::Current().gameplayRandom().Seed(11);
    StageCell* withEmptyInclude = CoreGameUtilities::GetEmptyCell(controller, 2, 1, 1, nullptr, {1}, {});
    // Seeding again restarts the random sequence, so both calls see the same draws. Without it the
    // two cells could differ by chance alone.
    engine::Engine::Current().gameplayRandom().Seed(11);
    EXPECT_EQ(CoreGameUtilities::GetEmptyCell(controller, 2, 1, 1, nullptr, {1}), withEmptyInclude);

    FillRows(0, board->Rows - 2);
    // The fallback is in column 1 although only column 3 is included: the column sets are not
    // applied to it.
    EXPECT_EQ(CoreGameUtilities::GetEmptyCell(controller, 0, 1, 1, Cell(1, 9), {}, {3}), Cell(1, 9))
        << "every step failed: the fallback";
}

TEST_F(CoreGameUtilitiesTest, TheCellListKeepsScanOrder) {
    FillRows(0, 6);
    // Column 2 is in both sets, and the exclusion wins. Rows 7 and 8 remain, since the top row is
    // left out here too. The vector comparison fixes the order: row by row from below, columns
    // rising within a row.
    const std::vector<StageCell*> cells = CoreGameUtilities::GetEmptyCellList(controller, 0, 1, 1, {2}, {1, 2, 4});
    EXPECT_EQ(cells, (std::vector<StageCell*>{Cell(1, 7), Cell(4, 7), Cell(1, 8), Cell(4, 8)}));
    // An empty include set means no cells here, unlike in GetEmptyCell, where it counts as no
    // restriction.
    EXPECT_TRUE(CoreGameUtilities::GetEmptyCellList(controller, 0, 1, 1, {}, {}).empty());
}

TEST_F(CoreGameUtilitiesTest, OpenColumnsWinFromTheHighestRowDown) {
    // An enemy at the bottom of column 2 closes that column for the cells above it, so column 1 is
    // the only open candidate.
    Enemy(2, 0);
    const std::set<int> both{1, 2};
    StageCell* open = CoreGameUtilities::GetEmptyCellInOpenColumn(controller, 0, 1, 1, nullptr, {}, both);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->BoardPosition().Column(), 1);
    // Row 8 of rows 0 to 9: the highest row that the search may use.
    EXPECT_EQ(open->BoardPosition().Row(), board->Rows - 2);
    EXPECT_TRUE(log.Contains("++ Column open below"));

    // Now both included columns are blocked, which forces the choice that ignores openness.
    Enemy(1, 0);
    StageCell* closed = CoreGameUtilities::GetEmptyCellInOpenColumn(controller, 0, 1, 1, nullptr, {}, both);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->BoardPosition().Row(), board->Rows - 2) << "no open column: a cell of the highest row";
    EXPECT_TRUE(log.Contains("-- Column not open below"));
    EXPECT_TRUE(log.Contains("==== No cells with open columns, using"));

    StageCell* none = CoreGameUtilities::GetEmptyCellInOpenColumn(controller, 0, 1, 1, nullptr, {}, {});
    EXPECT_NE(none, nullptr) << "no candidate: the overload with the excluded columns";
    EXPECT_TRUE(log.Contains("xxxxxxxxx No cells found xxxxxxxx"));
}

TEST_F(CoreGameUtilitiesTest, AProjectileFliesLevelToItsEndAndLandsOnce) {
    struct Case {
        float launchTime;
    } cases[] = {{0.5f}, {3.0f}};  // the second outlasts the effect's usual two seconds
    for (const Case& c : cases) {
        // The end action captures this counter by reference, so the flight has to finish within
        // this pass of the loop.
        int landed = 0;
        const engine::Vec3 start{-2, -3, 0}, end{2, 1, -1};
        // The count before the launch is also the index of the new child, which is added last.
        const int before = controller->State().CoreGameGO->transform().ChildCount();
        CoreGameUtilities::LaunchProjectile(controller, kProjectile, start, end, c.launchTime, [&] { ++landed; });
        ASSERT_EQ(controller->State().CoreGameGO->transform().ChildCount(), before + 1) << "under the battle root";
        engine::GameObject* projectile = &controller->State().CoreGameGO->transform().GetChild(before)->gameObject();
        // The handle turns false once the object is destroyed, which the raw pointer cannot show.
        // After landing only the handle may be used.
        const engine::Handle<engine::GameObject> flying(projectile);

        // The extra 0.02 s carries the flight just past its midpoint: 0.27 s of 0.5 s in the first
        // case, 1.52 s of 3 s in the second.
        Advance(c.launchTime / 2 + 0.02);
        ASSERT_TRUE(flying);
        EXPECT_NEAR(projectile->transform().Position().y, end.y, 1e-3) << "the end height at half time";
        EXPECT_GT(projectile->transform().Position().x, start.x);
        EXPECT_LT(projectile->transform().Position().x, end.x);
        EXPECT_EQ(landed, 0);

        // The total is now 0.12 s more than the launch time, enough for the landing to have been
        // handled.
        Advance(c.launchTime / 2 + 0.1);
        EXPECT_EQ(landed, 1) << c.launchTime << " s";
        EXPECT_FALSE(flying) << "the projectile goes when it lands";
        // Time runs on after the landing to catch an end action that fires twice.
        Advance(3);
        EXPECT_EQ(landed, 1);
    }

    int landed = 0;
    CoreGameUtilities::LaunchProjectile(controller, "Tests/NoSuchProjectile", {}, {1, 1, 0}, 0.5f, [&] { ++landed; });
    EXPECT_EQ(landed, 1) << "without a template the end action runs at once";
}

TEST_F(CoreGameUtilitiesTest, SpawnsBelongToTheBattle) {
    engine::GameObject* marker = CoreGameUtilities::SpawnObjectInCoreGame(controller, kMarker, {1, 2, 3}, 2, 3, 4);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().Parent(), &controller->State().CoreGameGO->transform());
    EXPECT_EQ(marker->transform().Position(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(marker->transform().LocalScale(), (engine::Vec3{2, 3, 4}));
    EXPECT_EQ(CoreGameUtilities::SpawnObjectInCoreGame(controller, "Tests/Nothing", {}), nullptr);
    EXPECT_EQ(CoreGameUtilities::SpawnObjectInCoreGame(nullptr, kMarker, {}), nullptr) << "no battle handed";

    controller->EndSession();
    engine_.Step();  // the battle's tree goes at the end of the frame
    // The checks below mean something only once the root is gone, so the test stops here if it is
    // not.
    ASSERT_FALSE(controller->State().CoreGameGO);
    EXPECT_EQ(CoreGameUtilities::SpawnObjectInCoreGame(controller, kMarker, {}), nullptr) << "no battle, no parent";
    int called = 0;
    // The marker template is registered, so the null result comes from the missing battle root and
    // not from an unknown name.
    EXPECT_EQ(CoreGameUtilities::SpawnParticleSystemInCoreGame(controller, kMarker, {}, 2, [&] { ++called; }), nullptr);
    EXPECT_EQ(called, 1) << "the callback runs at once";
}

TEST_F(CoreGameUtilitiesTest, StatusEffectsGoOnlyToHeroesAndEnemies) {
    // A board cell can carry effects, but this utility turns it down as a target and logs that.
    EXPECT_EQ(CoreGameUtilities::AddStatusEffectToTarget(Cell(0, 0), nullptr, 2, EffectType::Stun), nullptr);
    EXPECT_TRUE(log.Contains("does not support adding status effects."));
    EXPECT_EQ(CoreGameUtilities::AddStatusEffectToTarget(Hero(0), nullptr, 2, EffectType::None), nullptr)
        << "the hero's status door refuses no kind";

    EnemyScript* enemy = Enemy(3, 3);
    // An enemy answers with the centre of its view, while a cell, which has no such view, answers
    // with its own position.
    EXPECT_EQ(CoreGameUtilities::GetTargetCenterPosition(enemy), enemy->EnemyViewCenter());
    EXPECT_EQ(CoreGameUtilities::GetTargetCenterPosition(Cell(1, 1)), Cell(1, 1)->Position());
}

}  // namespace
}  // namespace targetingtest
