// The design check a battle makes before it plays a stage: every problem of a design that
// cannot be played is named once, with the stage and the key, and a design that the reader
// plays as written passes, edge values included.

#include <string>
#include <vector>

#include "src/battle/board/StageDesignCheck.h"
#include "src/battle/controller/GameConditionChecker.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/board/stages/StageTestSupport.h"

namespace {

using stagetests::StageTest;
using Messages = std::vector<std::string>;

// The fixture's enemies are Grunt (1 x 1) and Warlord (2 x 2, a boss); the board is the
// battle's, 10 rows of 7 columns.
class StageDesignCheckTest : public StageTest {
protected:
    /// The check's messages for the stage object `stage`, stored as "S".
    Messages ProblemsOf(const std::string& stage) {
        // Wraps the text under the id "S", which is why every expected message begins with stage
        // "S".
        auto design = AddStage("{\"S\": " + stage + "}");
        // Without the explicit failure, a design that didn't load would return an empty list, and
        // a test that expects no problems would pass for the wrong reason.
        if (!design) {
            ADD_FAILURE() << "the design was not loaded: " << stage;
            return {};
        }
        // The size is given as rows first, then columns, the reverse of the "column,row" order in
        // cell keys.
        return StageDesignCheck({10, 7}, *EnemyModel::instance()).Problems(*design);
    }
};

// The empty wave is needed: a stage without waves is refused on loading and would never reach the
// check.
std::string WithConditions(const std::string& conditions) {
    return R"({"GameConditions": )" + conditions + R"(, "Waves": {"Wave0": {}}})";
}
// States no spawn mode, so the stage is read in Default mode: the wave's "Data" counts, its
// "Chunks" and "RowsToSpawn" don't.
std::string WithWave(const std::string& wave) { return R"({"Waves": {"Wave0": )" + wave + "}}"; }
// Random mode is what makes the reader use "Chunks" and "RowsToSpawn", so cases about those keys
// have to go through this helper.
std::string WithRandomWave(const std::string& wave) {
    return R"({"SpawnMode": "Random", "Waves": {"Wave0": )" + wave + "}}";
}

// One stage text with the full list of messages it must give. The lists are compared for equality,
// so a missing, repeated or additional message fails just as a wrong one does.
struct ProblemCase {
    const char* name;
    std::string stage;
    // In the order of the check: win conditions before lose conditions, a wave's own counts before
    // its cells, and otherwise as the document lists them.
    Messages expected;
};

TEST_F(StageDesignCheckTest, NamesEveryProblemOnceWithTheStageAndTheKey) {
    // Several cases put a valid entry beside the bad one to fix the limit. The chunk with start 2
    // and height 2 covers rows 2 and 3, so of rows 1 to 4 only 1 and 4 are named. Warlord at
    // column 5 fills columns 5 and 6 and passes; at column 6 it would need column 7. The row
    // 99999999999 is made of digits but doesn't fit an int, so it counts as a malformed key and
    // not as a cell off the board.
    const ProblemCase cases[] = {
        {"an unknown condition type",
         WithConditions(R"({"WinCondition": {"Treasure": {"Count": 1}}})"),
         {R"(stage "S", win condition "Treasure": no condition type has this name)"}},
        {"condition types without a rule, by name and by number",
         WithConditions(R"({"WinCondition": {"TakeDamage": {"Count": 1}, "42": {}},
                            "LoseCondition": {"None": {}, "CollectCollectibles": {}}})"),
         {R"(stage "S", win condition "TakeDamage": the battle has no rule for this condition type)",
          R"(stage "S", win condition "42": the battle has no rule for this condition type)",
          R"(stage "S", lose condition "None": the battle has no rule for this condition type)",
          R"(stage "S", lose condition "CollectCollectibles": the battle has no rule for this condition type)"}},
        {"an unknown enemy named by a condition, in a list or as one text",
         WithConditions(R"({"WinCondition": {"DefeatEnemies": {"Count": 1, "IDs": ["Grunt", "Ghost"]}},
                            "LoseCondition": {"DefeatEnemies": {"IDs": "Phantom"}}})"),
         {R"(stage "S", win condition "DefeatEnemies": names the unknown enemy "Ghost")",
          R"(stage "S", lose condition "DefeatEnemies": names the unknown enemy "Phantom")"}},
        {"an unknown enemy in a wave's cell",
         WithWave(R"({"Data": {"0,0": {"Enemy": {"ID": "Grunt"}}, "1,0": {"Enemy": {"ID": "Ghost"}}}})"),
         {R"(stage "S", wave "Wave0", cell "1,0": unknown enemy "Ghost")"}},
        {"an unknown enemy in a chunk's cell",
         WithRandomWave(R"({"Chunks": {"A": {"ChunkHeight": 1, "CellData": {"3,0": {"Enemy": {"ID": "Ghost"}}}}}})"),
         {R"(stage "S", wave "Wave0", chunk "A", cell "3,0": unknown enemy "Ghost")"}},
        {"an initial row count beyond the board", WithWave(R"({"InitialRowCount": 100000})"),
         {R"(stage "S", wave "Wave0": "InitialRowCount" is 100000, more than the board's 10 rows)"}},
        {"one row more than the board", WithRandomWave(R"({"InitialRowCount": 11})"),
         {R"(stage "S", wave "Wave0": "InitialRowCount" is 11, more than the board's 10 rows)"}},
        {"a negative initial row count", WithWave(R"({"InitialRowCount": -1})"),
         {R"(stage "S", wave "Wave0": "InitialRowCount" is -1, a negative count)"}},
        {"an initial row count that is no number", WithWave(R"({"InitialRowCount": "many"})"),
         {R"(stage "S", wave "Wave0": "InitialRowCount" is many, not a whole number)"}},
        {"negative rows to spawn", WithRandomWave(R"({"RowsToSpawn": -3})"),
         {R"(stage "S", wave "Wave0": "RowsToSpawn" is -3, a negative count)"}},
        {"a negative chunk height, whose cells then keep to the board alone",
         WithRandomWave(R"({"Chunks": {"A": {"ChunkHeight": -1, "CellData": {"0,5": {}}}}})"),
         {R"(stage "S", wave "Wave0", chunk "A": "ChunkHeight" is -1, a negative count)"}},
        {"malformed and off-board cell keys",
         WithWave(R"({"Data": {"abc": {}, "1,x": {}, ",2": {}, "99,-7": {}, "-1,0": {}, "7,0": {}, "3,-1": {},
                               "3,99999999999": {}}})"),
         {R"(stage "S", wave "Wave0", cell "abc": the key is not "column,row" in whole numbers)",
          R"(stage "S", wave "Wave0", cell "1,x": the key is not "column,row" in whole numbers)",
          R"(stage "S", wave "Wave0", cell ",2": the key is not "column,row" in whole numbers)",
          R"(stage "S", wave "Wave0", cell "99,-7": off the board, whose columns are 0 to 6 and rows from 0 up)",
          R"(stage "S", wave "Wave0", cell "-1,0": off the board, whose columns are 0 to 6 and rows from 0 up)",
          R"(stage "S", wave "Wave0", cell "7,0": off the board, whose columns are 0 to 6 and rows from 0 up)",
          R"(stage "S", wave "Wave0", cell "3,-1": off the board, whose columns are 0 to 6 and rows from 0 up)",
          R"(stage "S", wave "Wave0", cell "3,99999999999": the key is not "column,row" in whole numbers)"}},
        {"chunk cells outside the chunk's rows",
         WithRandomWave(R"({"Chunks": {"A": {"StartingRowIndex": 2, "ChunkHeight": 2,
                                             "CellData": {"0,1": {}, "0,2": {}, "0,3": {}, "0,4": {}}}}})"),
         {R"(stage "S", wave "Wave0", chunk "A", cell "0,1": row 1 is outside the chunk's 2 rows from row 2)",
          R"(stage "S", wave "Wave0", chunk "A", cell "0,4": row 4 is outside the chunk's 2 rows from row 2)"}},
        {"a wide enemy reaching past the last column",
         WithWave(R"({"Data": {"5,0": {"Enemy": {"ID": "Warlord"}}, "6,4": {"Enemy": {"ID": "Warlord"}}}})"),
         {R"(stage "S", wave "Wave0", cell "6,4": the enemy "Warlord", 2 columns wide, reaches past )"
          R"(the board's last column 6)"}},
        {"an off-board cell with an unknown enemy is two problems",
         WithWave(R"({"Data": {"8,0": {"Enemy": {"ID": "Ghost"}}}})"),
         {R"(stage "S", wave "Wave0", cell "8,0": off the board, whose columns are 0 to 6 and rows from 0 up)",
          R"(stage "S", wave "Wave0", cell "8,0": unknown enemy "Ghost")"}},
    };
    for (const ProblemCase& c : cases) {
        // All cases run in one test, so the trace is what names the failing one. EXPECT lets the
        // remaining cases run after a failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProblemsOf(c.stage), c.expected);
    }
}

// The counterpart of the table above: values that look doubtful or sit right on a limit must give
// no message, or the battle would refuse a stage it can play.
TEST_F(StageDesignCheckTest, ADesignPlayedAsWrittenPassesAtTheEdgesOfTheBoard) {
    // Every built condition type; a full board of initial rows; cells in the corner columns;
    // a wide enemy flush with the last column; a three-part key (read as its first two);
    // rows to spawn and chunks that Default mode does not read; in Random mode no initial
    // rows, a chunk starting above row 0 and a chunk by reference, which is left out.
    const std::string defaultStage = R"({
        "GameConditions": {
            "WinCondition": {"DefeatEnemies": {"Count": 2, "IDs": ["Grunt", "Warlord"]}, "DefeatWaves": {"Count": 1},
                             "TurnElapsed": {"Turns": 9}, "Tournament": {}},
            "LoseCondition": {"HeroesDie": {"Count": 0}}},
        "Waves": {
            "Wave0": {"InitialRowCount": 10, "RowsToSpawn": -3, "Chunks": {"A": {"ChunkHeight": -1}},
                      "Data": {"0,0": {"Enemy": {"ID": "Grunt"}}, "6,11": {"Enemy": {"ID": "Grunt"}},
                               "5,3": {"Enemy": {"ID": "Warlord"}}, "1,2,3": {"Enemy": {"ID": "Grunt"}}, "2,40": {}}},
            "Wave1": {"InitialRowCount": "4"}}})";
    // Some of these values are problems elsewhere: a "RowsToSpawn" of -3 and a "ChunkHeight" of -1
    // are reported in Random mode, but here nothing reads them. Rows 11 and 40 lie above the
    // 10-row board and are allowed, since only columns have an upper limit. The text "4" passes as
    // a whole number, while "many" in the table above doesn't.
    EXPECT_EQ(ProblemsOf(defaultStage), Messages());

    const std::string randomStage = R"({"SpawnMode": "Random", "Waves": {"Wave0": {
        "InitialRowCount": 0, "RowsToSpawn": 200,
        "Chunks": {"A": {"ChunkTypes": ["Body"], "StartingRowIndex": 2, "ChunkHeight": 2,
                         "CellData": {"0,2": {"Enemy": {"ID": "Grunt"}}, "6,3": {"Enemy": {"ID": "Grunt"}}}},
                   "Shared": "LibraryChunk"}}}})";
    // The chunk's cells stand on row 2 and row 3, the first and last it may use with start 2 and
    // height 2. An initial count of 0 passes because only negative counts and counts above the
    // board's rows are problems, and 200 rows to spawn shows that this number isn't tied to the
    // board.
    EXPECT_EQ(ProblemsOf(randomStage), Messages());
}

TEST_F(StageDesignCheckTest, TheBattleCheckUsesTheBoardOfTheStageSize) {
    // Ten initial rows and column 6 are the largest values a board of 10 rows and 7 columns
    // accepts, so a smaller battle board would show up as a message.
    auto design = AddStage(R"({"S": {"Waves": {"Wave0": {"InitialRowCount": 10, "Data": {"6,0": {}}}}}})");
    ASSERT_TRUE(design);
    std::optional<StageDesignCheck> check = StageDesignCheck::ForBattle();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->Problems(*design), Messages());
    // The same design on a board one row and one column smaller gives both messages. This shows
    // that the empty result above comes from the board's size and not from limits that were never
    // applied.
    EXPECT_EQ(StageDesignCheck({9, 6}, *EnemyModel::instance()).Problems(*design),
              (Messages{R"(stage "S", wave "Wave0": "InitialRowCount" is 10, more than the board's 9 rows)",
                        R"(stage "S", wave "Wave0", cell "6,0": off the board, whose columns are 0 to 5 and rows )"
                        R"(from 0 up)"}));
}

// The check's list of built types is the condition checker's: every type it passes is built,
// every other one throws at the battle's set-up.
TEST_F(StageDesignCheckTest, ConditionTypesWithARuleAreTheOnesTheCheckerBuilds) {
    std::vector<GameConditionType> types;
    // Taking the types from the enum's table means that a newly added member is tested without a
    // change here.
    for (const EnumTable::Member& member : EnumTableOf<GameConditionType>().Members())
        types.push_back(static_cast<GameConditionType>(member.value));
    // Added by hand because a document may give a condition type as a number, as the "42" case in
    // the table of problems does.
    types.push_back(static_cast<GameConditionType>(42));
    int built = 0;
    for (GameConditionType type : types) {
        SCOPED_TRACE(int(type));
        if (IsConditionTypeBuilt(type)) {
            ++built;
            // The controller is null and the data empty, so building a condition must not depend
            // on either. A rule that uses its controller on construction would break this test.
            EXPECT_NE(GameConditionChecker::InitGameCondition(nullptr, type, {}), nullptr);
        } else {
            // Only this exception type counts; another one fails the test. For a type that has no
            // rule, the battle's design check is what keeps it from getting this far.
            EXPECT_THROW(GameConditionChecker::InitGameCondition(nullptr, type, {}), GameConditionNotImplemented);
        }
    }
    // The five are DefeatEnemies, DefeatWaves, TurnElapsed, Tournament and HeroesDie, the ones
    // used by the passing Default stage above. Both sides of the comparison could change together
    // unnoticed, so the count is fixed too: a new rule has to be entered here and belongs in that
    // stage as well.
    EXPECT_EQ(built, 5);
}

}  // namespace
