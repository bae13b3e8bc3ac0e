// Wave and row generation: where each mode lays a wave's initial rows, what every advance
// adds at the top, the chunk draws of Random mode, boss waves, scenery and the requests the
// battle turns into board objects.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "src/app/GameParameterTags.h"
#include "src/battle/controller/CoreGameController.h"
#include "tests/src/battle/board/stages/BoardSimulation.h"
#include "tests/src/battle/board/stages/StageTestSupport.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using stagetests::BoardSimulation;
using stagetests::StageTest;
using Tags = GameParameterTags;

// Drives a StageGenerator and checks the cells it asks for. A test writes a small stage as JSON,
// builds the generator, lays the wave with GenerateNextWave, adds rows with GenerateNextRow and
// reads the collected requests. Board rows run from 0 to the top row 9, where an advance puts its
// cells. A starting block ends one row lower, so with n starting rows design row d lands on board
// row 9 - n + d: with n = 4, row 0 goes to 5 and row 3 to 8.
constexpr int kRows = 10;
constexpr int kColumns = 7;

// Stands in for the battle: the generator's requests pile up in one list, so a test can tell what
// a single call produced only if it empties the list with Take before that call.
class StageGeneratorTest : public StageTest {
protected:
    /// A generator on a 10 x 7 board for the stage "S" of `json`, whose cells are collected.
    StageGenerator Generator(std::string_view json, engine::Dictionary parameters = {},
                             CoreGameController* controller = nullptr) {
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so
        // cannot be used in a function that returns a generator.
        EXPECT_TRUE(AddStage(json));
        return StageGenerator(controller, kRows, kColumns, "S", parameters, Collector());
    }
    StageGenerator::CellSpawner Collector() {
        // The lambda keeps a pointer to the fixture, so a generator built with it must not be used
        // after the fixture is gone.
        return [this](const CellSpawnRequest& request) { requests_.push_back(request); };
    }
    /// The cells handed over since the last call.
    std::vector<CellSpawnRequest> Take() { return std::exchange(requests_, {}); }

    // Grows in the order the generator asks for cells, which tests rely on when they compare by
    // index. Reading its size without Take counts everything since the last Take.
    std::vector<CellSpawnRequest> requests_;
};

/// A Default wave with a Grunt in column (row mod 7) of each design row 0 .. rows - 1, or in
/// every column of every row when `fullRows`.
std::string DefaultStage(int rows, int initialRowCount, bool fullRows = false) {
    // Cell keys are "column,row". The modulo makes columns repeat after seven rows, so design row
    // 8 sits in column 1 and a row can be recognised by its column only within a run of seven.
    std::string data;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (fullRows || column == row % kColumns)
                data += (data.empty() ? "" : ",") + std::string("\"") + std::to_string(column) + "," +
                        std::to_string(row) + "\": {\"Enemy\": {\"ID\": \"Grunt\"}}";
    // The five closing braces end Data, Wave0, Waves, S and the document, in that order.
    return R"({"S": {"Waves": {"Wave0": {"InitialRowCount": )" + std::to_string(initialRowCount) + R"(, "Data": {)" +
           data + "}}}}}";
}

/// Board row of each request, keyed by the design row of its cell.
std::map<int, int> BoardRowByDesignRow(const std::vector<CellSpawnRequest>& requests) {
    // A later request for the same design row overwrites an earlier one, so the map suits designs
    // with one cell per row and cannot reveal a row placed twice.
    std::map<int, int> rows;
    for (const CellSpawnRequest& request : requests) rows[request.Cell->BoardVector().Row] = request.Position.Row;
    return rows;
}

// ---- Default mode -----------------------------------------------------------------------------

TEST_F(StageGeneratorTest, DefaultInitialRowsEndBelowTheTopRowAndEachAdvanceBringsTheNextDesignRow) {
    // Seven design rows with four at the start leave three for the advances. The four start at
    // board row 9 - 4 = 5.
    StageGenerator generator = Generator(DefaultStage(7, 4));
    EXPECT_EQ(generator.GenerateNextWave(), 4);
    EXPECT_EQ(BoardRowByDesignRow(Take()), (std::map<int, int>{{0, 5}, {1, 6}, {2, 7}, {3, 8}}));
    EXPECT_EQ(generator.RowsTotalCount(), 7);
    EXPECT_EQ(generator.RowsStartingRemainingCount(), 3);
    EXPECT_EQ(generator.RowsEnemiesRemainingCount(), 3);

    // AllRowsSpawned is checked before each advance, so it must turn true exactly with the last
    // design row and not one advance early.
    for (int designRow = 4; designRow < 7; ++designRow) {
        EXPECT_FALSE(generator.AllRowsSpawned());
        generator.GenerateNextRow();
        std::vector<CellSpawnRequest> requests = Take();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Position, BoardVector(designRow % kColumns, kRows - 1));
        EXPECT_EQ(requests[0].Cell->BoardVector().Row, designRow);
        EXPECT_FLOAT_EQ(requests[0].MaxWaitTime, StageGenerator::MAX_WAIT_TIME);
    }
    EXPECT_TRUE(generator.AllRowsSpawned());
    // An advance past the last row places nothing but is still counted, which takes the remaining
    // count from 0 to -1. Code that reads the count must therefore not test for zero alone.
    generator.GenerateNextRow();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(generator.RowsRemainingCount(), -1);
}

// Ten starting rows are asked for, but only nine fit below the top row. Design rows 0 to 8 take
// the board rows of the same number, and row 9 waits for the first advance.
TEST_F(StageGeneratorTest, AFullDefaultBlockKeepsTheTopRowFreeForTheFirstAdvance) {
    StageGenerator generator = Generator(DefaultStage(12, 10));
    EXPECT_EQ(generator.GenerateNextWave(), 9);
    std::vector<CellSpawnRequest> initial = Take();
    std::map<int, int> rows = BoardRowByDesignRow(initial);
    ASSERT_EQ(rows.size(), 9u);
    for (const auto& [designRow, boardRow] : rows) EXPECT_EQ(boardRow, designRow);
    for (const CellSpawnRequest& request : initial)
        EXPECT_FLOAT_EQ(request.MaxWaitTime, StageGenerator::MAX_WAIT_TIME_INIT);
    EXPECT_EQ(generator.RowsStartingCount(), 10) << "the design's count still names the starting rows";

    generator.GenerateNextRow();
    EXPECT_EQ(BoardRowByDesignRow(Take()), (std::map<int, int>{{9, 9}}));
    // Ten rows have been spawned by now, nine at the start and one by the advance, and the
    // starting count is still 10, so the difference is 0.
    EXPECT_EQ(generator.RowsSpawnedMinusStartingCount(), 0);
}

// A naive layout puts design row I - 1 on the top row, where the first advance then puts
// design row I: every designed row must instead reach the board exactly once, on a free
// cell, whatever the initial count.
TEST_F(StageGeneratorTest, EveryDesignedRowReachesAFreeCellOnceAndInOrder) {
    // The counts cover a single row, a usual block, exactly the nine rows that fit, and two blocks
    // that get cut to nine. The slowest case, one starting row, needs 15 advances for its 16 rows,
    // so 20 leave some to spare in which no row may appear again.
    for (const int initialRowCount : {1, 4, 9, 10, 14}) {
        InstanceManager::Reset();
        StageGenerator generator = Generator(DefaultStage(16, initialRowCount, true));
        BoardSimulation board(kRows);
        std::vector<int> designRows;
        // The wave's rows, then per enemy turn: the new top row, and everything moves down.
        for (int advance = 0; advance <= 20; ++advance) {
            if (advance == 0) {
                generator.GenerateNextWave();
            } else {
                generator.GenerateNextRow();
            }
            std::vector<CellSpawnRequest> requests = Take();
            // With full rows each design row brings seven requests. Counting only column 0 records
            // the row once per placement, so a row that came twice would show up twice in the
            // list.
            for (const CellSpawnRequest& request : requests)
                if (request.Position.Column == 0) designRows.push_back(request.Cell->BoardVector().Row);
            board.Place(requests);
            // The board does not move after the starting block. Its highest row is 8, so the first
            // advance finds row 9 free, and the move that follows clears row 9 again for the next
            // one.
            if (advance > 0) board.MoveDown();
        }
        std::vector<int> expected(16);
        for (int row = 0; row < 16; ++row) expected[size_t(row)] = row;
        EXPECT_EQ(designRows, expected) << "InitialRowCount " << initialRowCount;
        EXPECT_TRUE(board.Clashes().empty()) << "InitialRowCount " << initialRowCount << ": "
                                             << testing::PrintToString(board.Clashes());
    }
}

// With no starting rows the design is not skipped ahead: the first advance brings design row 0, on
// the top row.
TEST_F(StageGeneratorTest, ANonPositiveInitialCountPlacesNothingAtTheStart) {
    StageGenerator generator = Generator(DefaultStage(3, 0));
    EXPECT_EQ(generator.GenerateNextWave(), 0);
    EXPECT_TRUE(Take().empty());
    generator.GenerateNextRow();
    EXPECT_EQ(BoardRowByDesignRow(Take()), (std::map<int, int>{{0, 9}}));
}

// ---- requests -----------------------------------------------------------------------------------

TEST_F(StageGeneratorTest, RequestsCarryTheKindTheForcingAndEveryOccupant) {
    // Every cell is in design row 0 and one row starts the wave, so all requests land on board row
    // 8. Column 8 lies beyond the seven columns of the board, yet its request is expected with
    // that column unchanged.
    StageGenerator generator = Generator(R"({"S": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
        "0,0": {"Enemy": {"ID": "Grunt", "Data": {"Size": 1}}},
        "1,0": {"Enemy": {"ID": "Warlord"}},
        "3,0": {"Enemy": {"ID": "Sponge"}},
        "4,0": {"Enemy": {"ID": "Ghost"}, "PowerUp": {"ID": "PowerUpExtraBall"}},
        "5,0": {},
        "8,0": {"GroundTerrain": {"ID": "AcidTerrain"}}}}}}})");
    generator.GenerateNextWave();
    std::vector<CellSpawnRequest> requests = Take();
    ASSERT_EQ(requests.size(), 5u) << "an empty cell asks for nothing";
    // Listed in the order the requests must arrive, since the loop pairs the two by index. An
    // empty kind stands for a request without an enemy, which is so for the unknown ID and for the
    // terrain cell.
    struct Expected {
        int column;
        const char* kind;
        bool force;
    } expected[] = {{0, "Grunt", false}, {1, "Warlord", true}, {3, "Sponge", true}, {4, "", false}, {8, "", false}};
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].Position, BoardVector(expected[i].column, 8)) << i;
        EXPECT_EQ(requests[i].Enemy ? requests[i].Enemy->ID() : "", expected[i].kind) << i;
        EXPECT_EQ(requests[i].ForceCreate, expected[i].force) << i;
    }
    EXPECT_EQ(requests[0].Cell->EnemyData(), (engine::Dictionary{{"Size", 1}}));
    EXPECT_EQ(requests[3].Cell->PowerUpID(), "PowerUpExtraBall") << "an unknown enemy keeps the cell's other occupants";
    EXPECT_EQ(requests[4].Cell->GroundTerrainID(), "AcidTerrain");
    EXPECT_TRUE(Take().empty()) << "taking empties the list";
}

// ---- Random mode --------------------------------------------------------------------------------

/// A chunk object of `height` rows from design row `start`, one Grunt per row in `column`.
std::string Chunk(const char* types, int height, int start, int column, int weight = 1) {
    // `types` is pasted in as JSON, so it must be a complete array. Cell keys use the design's own
    // row numbers and not rows counted from the chunk's start: height 2, start 8 and column 2 give
    // the cells "2,8" and "2,9".
    std::string cells;
    for (int row = start; row < start + height; ++row)
        cells += (row > start ? "," : "") + std::string("\"") + std::to_string(column) + "," + std::to_string(row) +
                 "\": {\"Enemy\": {\"ID\": \"Grunt\"}}";
    return "{\"ChunkTypes\": " + std::string(types) + ", \"ChunkHeight\": " + std::to_string(height) +
           ", \"StartingRowIndex\": " + std::to_string(start) + ", \"Weight\": " + std::to_string(weight) +
           ", \"CellData\": {" + cells + "}}";
}

std::string RandomStage(const std::string& chunks, int rowsToSpawn = 15, int initialRowCount = 6,
                        bool noRepeats = false) {
    // `chunks` is pasted in as the members of the Chunks object, so several chunks must already be
    // joined with commas. With the default values, 6 of the 15 rows start the wave and 9 are left
    // for advances.
    return R"({"S": {"SpawnMode": "Random", "NoRepeats": )" + std::string(noRepeats ? "true" : "false") +
           R"(, "Waves": {"Wave0": {"RowsToSpawn": )" + std::to_string(rowsToSpawn) + R"(, "InitialRowCount": )" +
           std::to_string(initialRowCount) + R"(, "Chunks": {)" + chunks + "}}}}}";
}

/// The chunk column of each placed row: chunks are told apart by the column they use.
std::vector<int> Columns(const std::vector<CellSpawnRequest>& requests) {
    // Keeps the order of the requests and any duplicates, so the result shows the sequence of
    // drawn chunks as long as each row holds one cell.
    std::vector<int> columns;
    for (const CellSpawnRequest& request : requests) columns.push_back(request.Position.Column);
    return columns;
}

TEST_F(StageGeneratorTest, RandomWaveLaysIntroBodyAndOutroOutWithinItsBudget) {
    // Of 15 rows the intro and the outro take 2 each, which leaves 11 for the body. That is no
    // multiple of the body chunks' height of 3, so one of them cannot be used in full. Both body
    // chunks share column 1, which makes the expected columns independent of the draw.
    StageGenerator generator = Generator(RandomStage("\"I\": " + Chunk(R"(["Intro"])", 2, 0, 0) + ", \"B1\": " +
                                                     Chunk(R"(["Body"])", 3, 2, 1) + ", \"B2\": " +
                                                     Chunk(R"(["Body"])", 3, 5, 1) + ", \"O\": " +
                                                     Chunk(R"(["Outro"])", 2, 8, 2)));
    EXPECT_EQ(generator.GenerateNextWave(), 6);
    std::vector<CellSpawnRequest> initial = Take();
    ASSERT_EQ(initial.size(), 6u);
    // Six starting rows begin at board row 9 - 6 = 3: two intro rows, then the first four body
    // rows.
    for (size_t k = 0; k < initial.size(); ++k)
        EXPECT_EQ(initial[k].Position, BoardVector(k < 2 ? 0 : 1, 3 + int(k))) << "initial row " << k;

    std::vector<int> advanceColumns;
    for (int advance = 0; advance < 12; ++advance) {
        generator.GenerateNextRow();
        std::vector<CellSpawnRequest> requests = Take();
        for (const CellSpawnRequest& request : requests) EXPECT_EQ(request.Position.Row, kRows - 1);
        std::vector<int> columns = Columns(requests);
        advanceColumns.insert(advanceColumns.end(), columns.begin(), columns.end());
        // Nine rows remain after the start, so the ninth advance, index 8, is the one that
        // completes the wave. The three after it must add nothing.
        EXPECT_EQ(generator.AllRowsSpawned(), advance >= 8) << "advance " << advance;
    }
    EXPECT_EQ(advanceColumns, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 2})) << "7 body rows, then the 2 outro rows";
}

// The returned count is the size of the starting block and not the number of filled rows: it is 6
// although only board rows 3 and 4 get a cell.
TEST_F(StageGeneratorTest, AnOutroOnlyWavePlacesOutroRowsAmongItsInitialRows) {
    StageGenerator generator = Generator(RandomStage("\"O\": " + Chunk(R"(["Outro"])", 2, 0, 4)));
    EXPECT_EQ(generator.GenerateNextWave(), 6);
    std::vector<CellSpawnRequest> initial = Take();
    ASSERT_EQ(initial.size(), 2u) << "rows past the outro's end are empty";
    EXPECT_EQ(initial[0].Position, BoardVector(4, 3));
    EXPECT_EQ(initial[1].Position, BoardVector(4, 4));
}

// The chunk is one row high and has a cell in its only row, so every starting row yields a
// request. Twelve rows are asked for and nine fit, filling board rows 0 to 8 without a gap.
TEST_F(StageGeneratorTest, ARandomBlockTallerThanTheBoardStillLeavesTheTopRowFree) {
    StageGenerator generator =
        Generator(RandomStage("\"B\": " + Chunk(R"(["Body"])", 1, 0, 3), 30, 12));
    EXPECT_EQ(generator.GenerateNextWave(), 9);
    std::vector<CellSpawnRequest> initial = Take();
    ASSERT_EQ(initial.size(), 9u);
    for (size_t k = 0; k < initial.size(); ++k) EXPECT_EQ(initial[k].Position.Row, int(k));
}

// A stand-in intro (no intro chunk) taller than the initial block must not hold the body
// back: the wave would run out of advances before its last rows.
TEST_F(StageGeneratorTest, AStandInIntroDoesNotDelayTheBody) {
    // Twelve rows with three at the start leave nine advances. Every body row carries one cell, so
    // the number of requests equals the number of body rows that reached the board.
    StageGenerator generator = Generator(RandomStage("\"B\": " + Chunk(R"(["Body"])", 9, 0, 5), 12, 3));
    generator.GenerateNextWave();
    int placed = int(Take().size());
    while (!generator.AllRowsSpawned()) {
        generator.GenerateNextRow();
        placed += int(Take().size());
    }
    EXPECT_EQ(placed, 12);
}

TEST_F(StageGeneratorTest, WeightsMakeDrawsProportional) {
    // One row per wave, all of it at the start, means that each wave shows exactly its first drawn
    // chunk, and the column tells which one it was.
    const std::string json = RandomStage("\"Heavy\": " + Chunk(R"(["Body"])", 1, 0, 0, 3) + ", \"A\": " +
                                         Chunk(R"(["Body"])", 1, 1, 1) + ", \"B\": " + Chunk(R"(["Body"])", 1, 2, 2),
                                         1, 1);
    StageGenerator generator = Generator(json);
    std::map<int, int> firstChunkColumns;
    constexpr int kWaves = 3000;
    for (int wave = 0; wave < kWaves; ++wave) {
        generator.GenerateNextWave();
        std::vector<CellSpawnRequest> requests = Take();
        ASSERT_EQ(requests.size(), 1u);
        ++firstChunkColumns[requests[0].Position.Column];
    }
    // The weights 3, 1 and 1 add up to 5, giving shares of 0.6, 0.2 and 0.2. Over 3000 waves the
    // standard error is below 0.01, so a tolerance of 0.04 leaves room for more than four of them.
    EXPECT_NEAR(firstChunkColumns[0] / double(kWaves), 0.6, 0.04);
    EXPECT_NEAR(firstChunkColumns[1] / double(kWaves), 0.2, 0.04);
    EXPECT_NEAR(firstChunkColumns[2] / double(kWaves), 0.2, 0.04);
}

TEST_F(StageGeneratorTest, NoRepeatsUsesEveryBodyChunkBeforeAnyAgain) {
    // Three chunks of one row fill a wave of three rows, so each wave makes three draws. If
    // repeats are allowed, a wave has three different chunks with a chance of only 6 in 27, so 200
    // waves in a row without a repeat are practically impossible.
    for (const bool noRepeats : {true, false}) {
        InstanceManager::Reset();
        StageGenerator generator = Generator(RandomStage("\"A\": " + Chunk(R"(["Body"])", 1, 0, 0) + ", \"B\": " +
                                                             Chunk(R"(["Body"])", 1, 1, 1) + ", \"C\": " +
                                                             Chunk(R"(["Body"])", 1, 2, 2),
                                                         3, 3, noRepeats));
        int wavesWithARepeat = 0;
        for (int wave = 0; wave < 200; ++wave) {
            generator.GenerateNextWave();
            std::vector<int> columns = Columns(Take());
            ASSERT_EQ(columns.size(), 3u);
            // adjacent_find sees only equal neighbours, so the columns are sorted first: 0, 1, 0
            // becomes 0, 0, 1 and counts as a repeat.
            std::sort(columns.begin(), columns.end());
            if (std::adjacent_find(columns.begin(), columns.end()) != columns.end()) ++wavesWithARepeat;
        }
        if (noRepeats) {
            EXPECT_EQ(wavesWithARepeat, 0);
        } else {
            EXPECT_GT(wavesWithARepeat, 0) << "without the flag draws may repeat";
        }
    }
}

TEST_F(StageGeneratorTest, ASeedReplaysTheDrawnRows) {
    const std::string json = RandomStage("\"A\": " + Chunk(R"(["Body"])", 1, 0, 0) + ", \"B\": " +
                                         Chunk(R"(["Body"])", 1, 1, 1) + ", \"C\": " + Chunk(R"(["Body"])", 2, 2, 2));
    auto run = [&] {
        // Seeding comes before the generator is built, so that random draws made at any point from
        // construction on are replayed too.
        engine_.gameplayRandom().Seed(99);
        StageGenerator generator = Generator(json);
        generator.GenerateNextWave();
        // Six starting rows and nine advances cover the whole budget of 15, so the comparison
        // takes in the later draws as well as those of the starting block.
        for (int advance = 0; advance < 9; ++advance) generator.GenerateNextRow();
        return Columns(Take());
    };
    EXPECT_EQ(run(), run());
}

// ---- waves, bosses and scenery ----------------------------------------------------------------

TEST_F(StageGeneratorTest, WavesCycleAndBossWavesFollowTheirFixedCells) {
    StageGenerator generator = Generator(R"({"S": {"Waves": {
        "Wave0": {"InitialRowCount": 1, "Data": {"0,0": {"Enemy": {"ID": "Grunt"}}}},
        "Wave1": {"InitialRowCount": 1, "Data": {"2,0": {"Enemy": {"ID": "Warlord"}}}}}}})");
    // Before any wave has been laid out, the generator already answers as if it stood on Wave0,
    // which makes Wave1 with its Warlord the next one.
    EXPECT_FALSE(generator.IsBossWave());
    EXPECT_TRUE(generator.IsNextWaveBossWave());
    EXPECT_TRUE(generator.IsBossStage());
    std::vector<int> columns;
    std::vector<bool> bossWaves;
    // The third wave goes past the two designed ones and lays out Wave0 again, hence column 0 once
    // more and no boss.
    for (int wave = 0; wave < 3; ++wave) {
        generator.GenerateNextWave();
        bossWaves.push_back(generator.IsBossWave());
        for (int column : Columns(Take())) columns.push_back(column);
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(bossWaves, (std::vector<bool>{false, true, false}));
    // Only the numbers 0 and 1 name a designed wave here. Other numbers, negative ones included,
    // must answer false and not fail.
    EXPECT_FALSE(generator.IsWaveBossWave(2));
    EXPECT_FALSE(generator.IsWaveBossWave(-2));
}

TEST_F(StageGeneratorTest, ABossInAChunkMakesABossWaveButNoBossWaveByItsFixedCells) {
    StageGenerator generator = Generator(R"({"S": {"SpawnMode": "Random", "Waves": {"Wave0": {"Chunks": {
        "A": {"ChunkTypes": ["Body"], "ChunkHeight": 2, "CellData": {"1,1": {"Enemy": {"ID": "Warlord"}}}}}}}}})");
    // Asking by wave number looks at the wave's fixed cells, and this wave has none. IsBossWave
    // sees the Warlord only once GenerateNextWave has drawn the chunk that holds it.
    EXPECT_FALSE(generator.IsWaveBossWave(0));
    generator.GenerateNextWave();
    EXPECT_TRUE(generator.IsBossWave());
}

TEST_F(StageGeneratorTest, ThemesNamePalettesAndAnythingElseDrawsOne) {
    // `stage` is used only as a switch and never as a cell key: an empty text puts a Warlord in
    // the wave, anything else a Grunt. The first two rows have the same themes and differ only in
    // this, so they show that a boss wave takes the castle theme.
    struct Case {
        const char* mainTheme;
        const char* castleTheme;
        const char* stage;
        std::optional<SceneryPalette> palette;  // none: drawn
    } cases[] = {
        {"Canyon", "BossCastle1", "0,0", SceneryPalette::Canyon},
        {"Canyon", "BossCastle1", "", SceneryPalette::BossCastle1},
        {"", "", "0,0", std::nullopt},
        {"Nowhere", "", "0,0", std::nullopt},
        {"8", "", "0,0", std::nullopt},
    };
    for (const Case& c : cases) {
        InstanceManager::Reset();
        // The last three cases use a Grunt, so it is their main theme that fails to name a
        // palette. "8" is among them because a number must not be taken for a palette's name.
        const std::string enemy = std::string(c.stage).empty() ? "Warlord" : "Grunt";
        StageGenerator generator = Generator(
            R"({"S": {"Waves": {"Wave0": {"Data": {"0,0": {"Enemy": {"ID": ")" + enemy + R"("}}}}}}})",
            engine::Dictionary{{std::string(Tags::MainThemeTag), c.mainTheme},
                               {std::string(Tags::CastleThemeTag), c.castleTheme}});
        // Cleared after the generator is built, so the message looked for below can only come from
        // laying out the wave.
        log_.messages.clear();
        generator.GenerateNextWave();
        if (c.palette) {
            EXPECT_EQ(generator.CurrentSceneryPalette(), *c.palette) << c.mainTheme;
        } else {
            // The drawn palette is random, so the test requires only that it is not None and that
            // the log names the very palette the generator now reports.
            EXPECT_NE(generator.CurrentSceneryPalette(), SceneryPalette::None) << c.mainTheme;
            EXPECT_TRUE(log_.Contains("[StageGenerator] Setting random scenery palette: " +
                                      ZVTool::GetEnumString(generator.CurrentSceneryPalette())))
                << c.mainTheme;
        }
    }
}

TEST_F(StageGeneratorTest, BaseLevelComesFromTheParameters) {
    // Without the parameter the level falls back to 1, and with it the given number is returned as
    // it is.
    EXPECT_EQ(Generator(DefaultStage(1, 1)).BaseLevel(), 1);
    EXPECT_EQ(Generator(DefaultStage(1, 1), {{std::string(Tags::EnemyBaseLevelTag), 23}}).BaseLevel(), 23);
}

// ---- designs that cannot be played ----------------------------------------------------------

TEST_F(StageGeneratorTest, WithoutADesignNothingIsLaidOutAndNothingBreaks) {
    // Built directly, since the fixture's helper would first add a stage. The missing design is
    // already logged by the constructor, before any wave is asked for.
    StageGenerator generator(nullptr, kRows, kColumns, "Swamp", {}, Collector());
    EXPECT_TRUE(log_.Contains("This level does not exist: Swamp"));
    bool completed = false;
    // The callback is not invoked when there is no design, so a caller that waits for it has to
    // check the returned count of 0 as well.
    EXPECT_EQ(generator.GenerateNextWave([&] { completed = true; }), 0);
    EXPECT_FALSE(completed);
    generator.GenerateNextRow();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(generator.IsBossWave());
    EXPECT_EQ(generator.MaxEnemyRow(), 0);
}

TEST_F(StageGeneratorTest, TheWaveStartHandleIsInvokedOnceTheWavesCellsAreHandedOver) {
    StageGenerator generator = Generator(DefaultStage(2, 2));
    std::vector<size_t> cellsWhenCompleted;
    // The callback notes how many cells had arrived when it ran. The single entry 2 proves both
    // that it ran once and that the two cells of the wave came first.
    generator.GenerateNextWave([&] { cellsWhenCompleted.push_back(requests_.size()); });
    EXPECT_EQ(cellsWhenCompleted, (std::vector<size_t>{2}));
}

TEST_F(StageGeneratorTest, EveryAdvanceRaisesOnGenerateNextRowOnceItsRowIsHandedOver) {
    CoreGameController* controller = CoreGameController::instance();
    ASSERT_TRUE(controller);
    std::vector<size_t> cellsWhenRaised;
    engine::Subscription subscription =
        controller->Events().OnGenerateNextRow.Subscribe([&] { cellsWhenRaised.push_back(Take().size()); });
    StageGenerator generator = Generator(DefaultStage(3, 1), {}, controller);
    generator.GenerateNextWave();
    EXPECT_TRUE(cellsWhenRaised.empty());
    // Drops the starting cell, which would otherwise be counted with the first advance and make it
    // 2.
    Take();
    for (int advance = 0; advance < 4; ++advance) generator.GenerateNextRow();
    EXPECT_EQ(cellsWhenRaised, (std::vector<size_t>{1, 1, 0, 0})) << "raised also after the wave's last row";
}

// ---- the battle's end by the design's conditions -------------------------------------------------

TEST_F(StageGeneratorTest, TheDesignsConditionsEndTheBattle) {
    // `conditions` is pasted in front of "Waves", so a text that is not empty has to end with a
    // comma. The expected results alternate, so a result left over from the case before cannot
    // pass for the right one.
    struct Case {
        const char* conditions;
        bool waveCompleted;  // else an enemy turn ends
        const char* result;
    } cases[] = {
        {"", true, "Pass"},
        {R"("GameConditions": {"LoseCondition": {"TurnElapsed": {"Turns": 1}}},)", false, "Fail"},
        {R"("GameConditions": {"WinCondition": {"TurnElapsed": {"Turns": 1}}},)", false, "Pass"},
    };
    CoreGameController* controller = CoreGameController::instance();
    ASSERT_TRUE(controller);
    for (const Case& c : cases) {
        BattleStateEditor::Of(*controller).gameEnded = false;  // one controller serves every case
        StageGenerator generator = Generator(
            std::string(R"({"S": {)") + c.conditions + R"("Waves": {"Wave0": {"Data": {"0,0": {}}}}}})", {},
            controller);
        // A design without conditions still gets one of each kind, which is why the first case can
        // be won by completing the wave.
        ASSERT_EQ(generator.GetWinningConditions().size(), 1u) << c.conditions;
        ASSERT_EQ(generator.GetLosingConditions().size(), 1u) << c.conditions;
        if (c.waveCompleted) {
            // The events are fired by hand and no turn is played. For the other two cases a single
            // enemy turn end is enough, since their conditions ask for one elapsed turn.
            CoreGameController::FireEvent(controller->Events().OnWaveCompleted);
        } else {
            CoreGameController::FireEvent(controller->Events().OnTurnEndEnemy);
        }
        EXPECT_TRUE(controller->State().gameEnded) << c.conditions;
        EXPECT_EQ(controller->GetGameParameter<std::string>(Tags::GameResultTag, ""), c.result) << c.conditions;
    }
}

}  // namespace
