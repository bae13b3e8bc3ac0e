// Spawn-weight tables, the geometry of pushes and landings, and ability overrides.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "tests/src/battle/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using Table = EnemyUtils::WeightTable;

// Calls the static EnemyUtils functions against a real board, spawn tables and parameter
// dictionaries. EnemyTest supplies the board, the placing helpers, the enemy designs and the
// captured log; Column adds a quick way to build a stack. Tests with several board layouts make a
// new board for each case and clean it up at the end, so that no case sees the objects of another.
class UtilitiesTest : public EnemyTest {
protected:
    /// A 1 x 1 blocking object at each row of column 3.
    std::vector<TestGridObject*> Column(const std::vector<int>& rows) {
        // The result keeps the order of `rows`, so a caller can rely on front() being the object
        // of the first row listed.
        std::vector<TestGridObject*> placed;
        for (int row : rows) placed.push_back(Place(GridLayer::Block, 3, row));
        return placed;
    }
};

// ---- spawn tables -----------------------------------------------------------------------------

TEST_F(UtilitiesTest, AWeightedChoiceFollowsTheWeightsOnTheGameplayGenerator) {
    // The numbers are running totals, not separate weights: "A" owns the draws up to 1 and "None"
    // those from 1 to 4, a share of 1/4 for "A". Read as separate weights they would give 1/5,
    // which the tolerance below rejects.
    const Table table = {{"A", 1}, {"None", 4}};
    constexpr int draws = 4000;
    int picksOfA = 0;
    for (int i = 0; i < draws; ++i) {
        const std::string pick = EnemyUtils::WeightedRandomChoice(table, "Default");
        ASSERT_TRUE(pick == "A" || pick == "None") << pick;
        picksOfA += pick == "A";
    }
    // With 4000 draws at 0.25 the standard deviation is about 0.007, so a margin of 0.03 is more
    // than four deviations wide and still tells 0.25 from 0.20.
    EXPECT_NEAR(double(picksOfA) / draws, 0.25, 0.03);
    EXPECT_EQ(EnemyUtils::WeightedRandomChoice({}, "Default"), "Default");
    // Only the last number bounds the draw: a table whose numbers are all 0 yields the default.
    EXPECT_EQ(EnemyUtils::WeightedRandomChoice({{"A", 0}}, "Default"), "Default");
}

TEST_F(UtilitiesTest, TheSameSeedDrawsTheSameSpawns) {
    const Table table = {{"A", 1}, {"B", 2}, {"C", 3}};
    auto drawTen = [&] {
        std::vector<std::string> picks;
        for (int i = 0; i < 10; ++i) picks.push_back(EnemyUtils::WeightedRandomChoice(table, "None"));
        return picks;
    };
    // A reference is needed here, because the test writes the saved state back into the engine's
    // own generator.
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    // The copy must be taken before the first draw; restoring a later state would start the second
    // series somewhere else in the sequence.
    const engine::Random saved = random;
    const auto first = drawTen();
    random = saved;
    // Equal series also show that the choice draws from this generator alone, since no other one
    // is rewound.
    EXPECT_EQ(drawTen(), first);
}

TEST_F(UtilitiesTest, TableBuildersReadWeightsAndCollectKnownDesigns) {
    // One entry for each way a weight can arrive: an integer, text that is no number, the reserved
    // "None", numeric text for an unknown design, and a fraction.
    engine::Dictionary weights;
    weights.Set("Grunt", engine::Value(2));
    weights.Set("Chief", engine::Value("x"));
    weights.Set("None", engine::Value(3));
    weights.Set("Ghost", engine::Value("1.5"));
    weights.Set("Block", engine::Value(0.5));

    struct Case {
        const char* name;
        // Both builders share this signature, so one loop can put them through the same checks.
        Table (*build)(EnemyUtils::EnemyBaseInfoDict&, const engine::Dictionary&);
        Table expected;
        bool logsParseFailure;
    };
    // Unreadable text counts as 1 in both builders. The running totals are therefore 2, 2+1=3,
    // 3+3=6, 6+1.5=7.5 and 7.5+0.5=8, in the order the weights were set; only the plain builder
    // logs the parse failure.
    const Case cases[] = {
        {"cumulative weights", &EnemyUtils::GenerateUpdatedEnemyWeightsAndBaseInfo,
         {{"Grunt", 2}, {"Chief", 3}, {"None", 6}, {"Ghost", 7.5f}, {"Block", 8}}, false},
        {"plain counts", &EnemyUtils::GenerateEnemyBaseInfoWithCount,
         {{"Grunt", 2}, {"Chief", 1}, {"None", 3}, {"Ghost", 1.5f}, {"Block", 0.5f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases log the message about "Ghost", so without this the second could pass on the
        // first one's output.
        log.messages.clear();
        EnemyUtils::EnemyBaseInfoDict designs;
        EXPECT_EQ(c.build(designs, weights), c.expected);
        std::vector<std::string> ids;
        for (const auto& [id, info] : designs) ids.push_back(id);
        // "None" is never looked up; the unknown "Ghost" stays in the table only.
        EXPECT_EQ(ids, (std::vector<std::string>{"Block", "Chief", "Grunt"}));
        EXPECT_TRUE(log.Contains("Enemy Info is null: Ghost"));
        EXPECT_FALSE(log.Contains("Enemy Info is null: None"));
        EXPECT_EQ(log.Contains("failed to parse"), c.logsParseFailure);
    }
}

TEST_F(UtilitiesTest, ADesignAlreadyCollectedIsKept) {
    EnemyUtils::EnemyBaseInfoDict designs;
    // Another design is stored under the key "Grunt" on purpose: if the call replaced the entry,
    // the ID would change.
    designs.emplace("Grunt", Kind("Chief"));
    EnemyUtils::AddBaseInfoIfNotExists(designs, "Grunt");
    EXPECT_EQ(designs.at("Grunt").ID(), Kind("Chief").ID());
}

// ---- geometry ---------------------------------------------------------------------------------

TEST_F(UtilitiesTest, EndPositionsStopAtObjectsAndBelowTheTopRow) {
    struct Case {
        const char* name;
        int startRow, distance, direction;
        std::vector<int> blockerRows;
        int expectedRow;
        bool collided;
    };
    // Direction 1 is up and -1 is down. From row 2 with a blocker at row 5, rows 3 and 4 are free,
    // so the end is row 4 with a collision. Being held back by the edge of the board moves the end
    // row as well but does not count as a collision.
    const Case cases[] = {
        {"up three over free cells", 2, 3, 1, {}, 5, false},
        {"up from row 7 stops below the top row", 7, 3, 1, {}, 8, false},
        {"up into an object", 2, 3, 1, {3}, 2, true},
        {"up two, then an object", 2, 3, 1, {5}, 4, true},
        {"down from row 0 stays", 0, 1, -1, {}, 0, false},
        {"down into an object", 5, 3, -1, {3}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        Column(c.blockerRows);
        TestGridObject* pushed = Place(GridLayer::Block, 3, c.startRow);
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // the flag unwritten.
        bool collided = !c.collided;
        const BoardPosition end = EnemyUtils::GetEndPosition(*pushed, c.distance, collided, c.direction);
        EXPECT_EQ(end.Row(), c.expectedRow);
        EXPECT_EQ(end.Column(), 3);
        EXPECT_EQ(collided, c.collided);
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(UtilitiesTest, APushUpIsBlockedOnlyByAFullStack) {
    struct Case {
        const char* name;
        std::vector<int> rows;  // the first is the pushed object
        bool blocked;
    };
    // What counts is the top of the unbroken stack: rows 3 to 5 can shift to 4 to 6, while a stack
    // whose top is at row 8 has nowhere to go, and so its lowest object is blocked too.
    const Case cases[] = {
        {"free above", {3}, false},
        {"a stack with room on top", {3, 4, 5}, false},
        {"a stack up to row 8", {3, 4, 5, 6, 7, 8}, true},
        {"at row 8 itself", {8}, true},
        {"at row 7 with room", {7}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        const auto stack = Column(c.rows);
        EXPECT_EQ(EnemyUtils::IsBlockedUpwards(*stack.front()), c.blocked);
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(UtilitiesTest, TheRowAboveAPushedObjectSpansItsColumns) {
    // Two columns wide and one row high, so it covers columns 1 and 2 of row 2.
    TestGridObject* wide = Place(GridLayer::Block, 1, 2, 2, 1);
    TestGridObject* left = Place(GridLayer::Block, 1, 4);
    TestGridObject* right = Place(GridLayer::IntangibleBlock, 2, 4);
    Place(GridLayer::Block, 3, 4);     // beyond its columns
    Place(GridLayer::Ground, 1, 3);   // on a layer that does not block
    // The position is where the object would stand, and the objects reported are those in the row
    // above it: row 4 for a position in row 3. For row 2 the row above holds only the ground
    // object, so the result is empty.
    EXPECT_EQ(EnemyUtils::GetCollidedGridObjectsInRange(*wide, BoardPosition(StageScript::Of(controller), 1, 3)),
              (std::vector<GridObject*>{left, right}));
    EXPECT_TRUE(EnemyUtils::GetCollidedGridObjectsInRange(*wide, BoardPosition(StageScript::Of(controller), 1, 2)).empty());
}

TEST_F(UtilitiesTest, CellsBelowRunDownToRowZero) {
    TestGridObject* wide = Place(GridLayer::Block, 1, 2, 2, 2);
    // The object's own bottom row is included: from row 2 down that is three rows in each of two
    // columns, six cells. Its upper row 3 is not.
    std::vector<std::pair<int, int>> cells = PositionsOf(EnemyUtils::GetCellsBelowGridObject(*wide));
    // Sorted because the test fixes which cells are returned, not their order.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    // The starting cell (4, 3) is part of the result here as well.
    cells = PositionsOf(EnemyUtils::GetTargetsBelowCell(*stage->GetCell(4, 3)));
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{4, 0}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST_F(UtilitiesTest, LandingAndMovementSetsHoldTheBlockingObjectsInTheWay) {
    EnemyScript* boss = Create("Block", 1, 5);  // 2 x 2
    EnemyScript* underfoot = Create("Grunt", 2, 4);
    Place(GridLayer::Ground, 1, 4);
    // At (1, 4) the 2 x 2 enemy would cover rows 4 and 5, overlapping the row 5 it already stands
    // in. That is why the last argument has to decide whether it counts itself.
    const BoardPosition landing(StageScript::Of(controller), 1, 4);
    EXPECT_EQ(EnemyUtils::GetLandingGridObjects(landing, *boss, false), (std::vector<GridObject*>{underfoot}));
    auto withSelf = EnemyUtils::GetLandingGridObjects(landing, *boss, true);
    EXPECT_EQ(withSelf.size(), 2u);
    EXPECT_NE(std::find(withSelf.begin(), withSelf.end(), boss), withSelf.end());
    EXPECT_NE(std::find(withSelf.begin(), withSelf.end(), underfoot), withSelf.end());

    EnemyScript* walker = Create("Grunt", 5, 6);
    EnemyScript* first = Create("Grunt", 5, 4);
    EnemyScript* second = Create("Grunt", 5, 3);
    Create("Grunt", 5, 1);  // beyond the target
    // The way from row 6 to row 2 holds the objects at rows 4 and 3, listed from the lowest row
    // up. The walker is left out, and row 1 lies past the target.
    EXPECT_EQ(EnemyUtils::GetMovementGridObjects(BoardPosition(StageScript::Of(controller), 5, 2), *walker, false),
              (std::vector<GridObject*>{second, first}));
}

// ---- ability overrides ------------------------------------------------------------------------

TEST_F(UtilitiesTest, AbilityOverridesGatherInOneDictionary) {
    auto overrideOf = [](int value) {
        engine::Dictionary entry;
        entry.Set("Cooldown", engine::Value(value));
        return entry;
    };
    auto cooldownIn = [](const engine::Dictionary& parameters, const std::string& ability) {
        const auto overrides = ZVTool::GetValueOrEmpty<engine::Dictionary>("AbilitiesOverride", parameters);
        const auto entry = ZVTool::GetValueOrEmpty<engine::Dictionary>(ability, overrides);
        // -1 is none of the values the test sets, so an entry missing at either level cannot pass
        // for an override.
        return ZVTool::GetValueOrDefault<int>("Cooldown", entry, -1);
    };

    engine::Dictionary parameters;
    parameters.Set("Level", engine::Value(2));
    EnemyUtils::CreateEnemyAbilityOverrideDict(&parameters, "FirstAbility", overrideOf(1));
    EnemyUtils::CreateEnemyAbilityOverrideDict(&parameters, "SecondAbility", overrideOf(2));
    // The second override for the same ability replaces the first, 1 becoming 3, while the other
    // ability's entry stays. The returned dictionary holds both as well.
    const engine::Dictionary result = EnemyUtils::CreateEnemyAbilityOverrideDict(&parameters, "FirstAbility", overrideOf(3));
    EXPECT_EQ(cooldownIn(parameters, "FirstAbility"), 3);
    EXPECT_EQ(cooldownIn(parameters, "SecondAbility"), 2);
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("Level", parameters, 0), 2);
    EXPECT_EQ(cooldownIn(result, "SecondAbility"), 2);

    engine::Dictionary broken;
    // A value of the wrong type under the key gives way to a new dictionary instead of losing the
    // override.
    broken.Set("AbilitiesOverride", engine::Value("not a dictionary"));
    EnemyUtils::CreateEnemyAbilityOverrideDict(&broken, "FirstAbility", overrideOf(4));
    EXPECT_EQ(cooldownIn(broken, "FirstAbility"), 4);

    // With no dictionary to write into, the return value is the only carrier of the override.
    EXPECT_EQ(cooldownIn(EnemyUtils::CreateEnemyAbilityOverrideDict(nullptr, "FirstAbility", overrideOf(5)),
                         "FirstAbility"),
              5);
}

TEST_F(UtilitiesTest, AnOverrideReachesTheEnemyCreatedWithIt) {
    engine::Dictionary entry;
    entry.Set("Cooldown", engine::Value(5));
    const engine::Dictionary parameters =
        EnemyUtils::CreateEnemyAbilityOverrideDict(nullptr, TestCountingAbility::ClassName, entry);
    TestCountingAbility* ability = nullptr;
    CreateBound([&](TestKindEnemyScript& kind) {
        ability = kind.CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::OnTurnStart);
    });
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->Cooldown, 2);  // the design's
    // Must be set before Create, which runs it on the new enemy. Until then `ability` still points
    // at the first enemy's ability with its cooldown of 2, so reading 5 proves that the new one
    // was bound and overridden.
    TestKindEnemyScript::nextBindings = [&](TestKindEnemyScript& kind) {
        ability = kind.CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::OnTurnStart);
    };
    Create("Grunt", 5, 5, 2, &parameters);
    EXPECT_EQ(ability->Cooldown, 5);
}

}  // namespace
}  // namespace enemytest
