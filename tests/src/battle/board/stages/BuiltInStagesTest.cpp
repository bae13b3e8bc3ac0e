// The built-in "Stages" document of data/Documents: it loads whole, and every stage in it can
// be played: it passes the battle's design check, its waves lay something out, it names only
// kinds that the enemy, power-up and terrain documents define, its footprints fit the board
// and each other, its conditions can be built, and generated on the board every row lands on
// a free cell.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageDesignCheck.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/EnemyModel.h"
#include "src/model/PowerUpModel.h"
#include "src/model/TerrainModel.h"
#include "tests/src/battle/board/stages/BoardSimulation.h"
#include "tests/src/battle/board/stages/StageTestSupport.h"

namespace {

using stagetests::BoardSimulation;
using stagetests::StageTest;

// Fixture for tests that run over every design of the built-in document. The base fixture supplies
// Designs() and log_; AllDesigns() adds one list that each test loops over, so a stage added to
// the document is covered without touching the tests.
class BuiltInStagesTest : public StageTest {
protected:
    BuiltInStagesTest() : StageTest("") {}

    /// Every design, loaded once per test, with what the loading logged.
    std::vector<StageDesignModel::DesignPtr> AllDesigns() {
        // Asks for the ids first, then looks each one up. Nothing filters the result, and the
        // tests dereference each entry straight away, so they rely on every listed id having a
        // design.
        std::vector<StageDesignModel::DesignPtr> designs;
        for (const std::string& id : Designs().GetAllStages()) designs.push_back(Designs().GetStageDesignInfo(id));
        return designs;
    }
};

/// The cells of one block of design rows that share the board: a wave's fixed cells, or one chunk.
std::vector<std::pair<std::string, const std::vector<CellInfo>*>> CellBlocks(const StageDesignInfo& design) {
    // Returns pointers into the design's own cell vectors, not copies, so the design must outlive
    // the result. The range loops over AllDesigns() see to that, because the temporary vector
    // lives until the loop ends.
    std::vector<std::pair<std::string, const std::vector<CellInfo>*>> blocks;
    for (const WaveInfo& wave : design.Waves()) {
        // The label names design and wave, and for a chunk also the chunk, so a failure message
        // leads straight to the entry in the document. Fixed cells and chunks stay separate blocks
        // because each numbers its cells on its own and may use the same coordinates.
        blocks.push_back({design.ID() + " " + wave.WaveID(), &wave.Cells()});
        for (const ChunkInfo& chunk : wave.Chunks())
            blocks.push_back({design.ID() + " " + wave.WaveID() + " " + chunk.ID(), &chunk.Cells()});
    }
    return blocks;
}

TEST_F(BuiltInStagesTest, TheDocumentLoadsWithoutAnError) {
    const std::vector<StageDesignModel::DesignPtr> designs = AllDesigns();
    // The log is read only after AllDesigns() has run, since the documents are read on demand. The
    // streamed front() is evaluated only when the expectation fails, and then the list has at
    // least one entry.
    EXPECT_TRUE(log_.OfLevel(engine::LogLevel::Error).empty())
        << log_.OfLevel(engine::LogLevel::Error).front().text;
    // A lower bound, so new stages don't break the test while a document that loads only in part
    // does.
    EXPECT_GE(designs.size(), 20u);
    std::set<CoreGameSpawnMode> modes;
    for (const auto& design : designs) modes.insert(design->SpawnMode());
    // Comparing the whole set demands that both modes occur. The tests below branch on the mode,
    // and without this check one of their branches could go unused unnoticed.
    EXPECT_EQ(modes, (std::set<CoreGameSpawnMode>{CoreGameSpawnMode::Default, CoreGameSpawnMode::Random}));
    EXPECT_TRUE(Designs().GetStageDesignInfo("Area00Stage00")) << "the first campaign stage";
}

TEST_F(BuiltInStagesTest, EveryStagePassesTheBattlesDesignCheck) {
    // ForBattle() may give no check, so the ASSERT has to come before the dereference in the loop.
    // Comparing with an empty list, instead of testing empty(), makes a failure print the messages
    // themselves.
    const std::optional<StageDesignCheck> check = StageDesignCheck::ForBattle();
    ASSERT_TRUE(check);
    for (const auto& design : AllDesigns()) EXPECT_EQ(check->Problems(*design), std::vector<std::string>()) << design->ID();
}

TEST_F(BuiltInStagesTest, EveryCellNamesKnownKindsAndFitsTheBoard) {
    const EnemyModel& enemies = *EnemyModel::instance();
    const PowerUpModel& powerUps = *PowerUpModel::instance();
    const TerrainModel& terrains = *TerrainModel::instance();
    for (const auto& design : AllDesigns()) {
        for (const auto& [where, cells] : CellBlocks(*design)) {
            // Starts empty for each block: the cells of one chunk are compared with each other,
            // not with those of other chunks or the wave's fixed cells.
            std::set<std::pair<int, int>> blocking;  // (column, design row) taken on the blocking layers
            for (const CellInfo& cell : *cells) {
                const std::string at = where + " " + cell.BoardVector().ToString();
                const int column = cell.BoardVector().Column;
                // A power-up or an empty cell counts as one cell. Only an enemy replaces these
                // values, with its kind's size.
                int width = 1;
                int height = 1;
                if (!cell.EnemyID().empty()) {
                    const EnemyBaseInfo* kind = enemies.GetEnemyBaseInfo(cell.EnemyID());
                    // Fatal because the next lines dereference the kind. It ends the whole test,
                    // so cells and stages after the first unknown enemy aren't looked at in that
                    // run.
                    ASSERT_TRUE(kind) << at << ": unknown enemy " << cell.EnemyID();
                    width = kind->Width();
                    height = kind->Height();
                }
                if (!cell.PowerUpID().empty()) {
                    EXPECT_TRUE(powerUps.GetPowerUpInfo(cell.PowerUpID())) << at;
                    // The overlap check further down can't catch this case: a cell enters its
                    // footprint once, however many occupants it names. Terrain is left out of the
                    // rule, so it may share a cell with either.
                    EXPECT_TRUE(cell.EnemyID().empty()) << at << ": an enemy and a power-up share the cell";
                }
                if (!cell.GroundTerrainID().empty()) {
                    const TerrainBaseInfo* terrain = terrains.GetTerrainInfo(cell.GroundTerrainID());
                    ASSERT_TRUE(terrain) << at;
                    // One lookup serves ground and wall terrain, so a known id is not enough. The
                    // type shows whether the id stands under the right key.
                    EXPECT_EQ(terrain->GetTerrainType(), TerrainType::Ground) << at;
                }
                if (!cell.WallTerrainID().empty()) {
                    const TerrainBaseInfo* terrain = terrains.GetTerrainInfo(cell.WallTerrainID());
                    ASSERT_TRUE(terrain) << at;
                    EXPECT_EQ(terrain->GetTerrainType(), TerrainType::Wall) << at;
                }
                // With 7 columns, an enemy 2 wide at column 5 gives 5 + 2 = 7 and fits; at column
                // 6 it gives 8 and fails.
                EXPECT_TRUE(column >= 0 && column + width <= ServerVarsModel::StageWidth) << at;
                // There is no upper limit for rows. A design may be taller than the board, since
                // further rows come in turn by turn.
                EXPECT_GE(cell.BoardVector().Row, 0) << at;
                // Cells with terrain alone, or with nothing, take no place on the blocking layers
                // and so can't overlap anything.
                if (cell.EnemyID().empty() && cell.PowerUpID().empty()) continue;
                // The footprint grows from the cell towards higher columns and higher rows. A 2 x
                // 2 enemy at 3,4 takes 3,4 and 3,5, then 4,4 and 4,5; a power-up at 4,5 would then
                // fail, because insert() reports the pair as already present.
                for (int c = column; c < column + width; ++c)
                    for (int r = cell.BoardVector().Row; r < cell.BoardVector().Row + height; ++r)
                        EXPECT_TRUE(blocking.insert({c, r}).second) << at << ": footprints overlap at " << c << "," << r;
            }
        }
    }
}

TEST_F(BuiltInStagesTest, EveryWaveLaysRowsOutAndEveryChunkKeepsToItsRows) {
    for (const auto& design : AllDesigns()) {
        // Fatal, because a design without waves would pass the loop below without a single check.
        ASSERT_FALSE(design->Waves().empty()) << design->ID();
        for (const WaveInfo& wave : design->Waves()) {
            const std::string where = design->ID() + " " + wave.WaveID();
            EXPECT_GE(wave.InitialRowCount(), 1) << where;
            // In Default mode the rows to spawn are the highest designed row plus one, while the
            // initial count is 10 unless the wave states one. A wave whose highest cell is on row
            // 4 has 5 rows, so it must state an initial count of 5 or less to pass here.
            EXPECT_LE(wave.InitialRowCount(), wave.RowsToSpawn()) << where;
            if (design->SpawnMode() == CoreGameSpawnMode::Default) {
                EXPECT_TRUE(std::any_of(wave.Cells().begin(), wave.Cells().end(),
                                        [](const CellInfo& cell) { return !cell.EnemyID().empty(); }))
                    << where;
                // Default mode drops a wave's chunks on reading, so the body check below would
                // fail for every such wave.
                continue;
            }
            EXPECT_TRUE(std::any_of(wave.Chunks().begin(), wave.Chunks().end(),
                                    [](const ChunkInfo& chunk) { return chunk.HasType(IGEChunkType::Body); }))
                << where << ": a drawn wave needs body chunks";
            for (const ChunkInfo& chunk : wave.Chunks()) {
                EXPECT_GE(chunk.Weight(), 1) << where << " " << chunk.ID();
                EXPECT_FALSE(chunk.Cells().empty()) << where << " " << chunk.ID();
                for (const CellInfo& cell : chunk.Cells()) {
                    // Cells keep the row numbers of the design, so the chunk's start is taken off
                    // first. A chunk that starts at row 5 with height 2 may use rows 5 and 6,
                    // which become 0 and 1; row 7 becomes 2 and fails.
                    const int row = cell.BoardVector().Row - chunk.StartingRowIndex();
                    EXPECT_TRUE(row >= 0 && row < chunk.ChunkHeight()) << where << " " << chunk.ID();
                }
            }
        }
    }
}

// Each condition has parameters (the designer states every rule's numbers), the battle's
// checker builds them all, and the enemies they name are in the stage.
TEST_F(BuiltInStagesTest, EveryConditionCanBeBuilt) {
    CoreGameController* controller = CoreGameController::instance();
    ASSERT_TRUE(controller);
    for (const auto& design : AllDesigns()) {
        // The checker is a temporary: it is built from both condition lists and dropped at once.
        // The test covers construction only, not whether a condition can be met.
        EXPECT_NO_THROW(GameConditionChecker(controller, design->WinConditions(), design->LoseConditions()))
            << design->ID();
        // UniqueEnemyInfos() keeps one kind for enemies that share a skin. A condition naming a
        // later one of such a group would not be found in this set, even though the enemy stands
        // in the stage.
        std::set<std::string> kinds;
        for (const EnemyBaseInfo& kind : design->UniqueEnemyInfos()) kinds.insert(kind.ID());
        for (const GameConditionInfos* conditions : {&design->WinConditions(), &design->LoseConditions()}) {
            for (const GameConditionInfo& condition : *conditions) {
                const std::string where = design->ID() + " " + ZVTool::GetEnumString(condition.Type());
                const engine::Dictionary data = condition.GameConditionData();
                EXPECT_FALSE(data.Empty()) << where;
                if (condition.Type() == GameConditionType::DefeatWaves) {
                    // A count above the number of waves could never be reached. A missing count
                    // reads as 0 here and passes.
                    EXPECT_LE(ZVTool::GetValueOrDefault(GameConditionInfo::CountKey, data, 0),
                              int(design->Waves().size()))
                        << where;
                }
                // The key is optional: a condition without it names no particular enemy, and there
                // is nothing to compare.
                const engine::Value* ids = data.Find("IDs");
                if (!ids) continue;
                std::vector<std::string> named;
                // The document may give a single id as plain text or several as a list. Both end
                // up in one vector, so one loop checks them.
                if (ids->IsString())
                    named.push_back(ids->AsString());
                else
                    named = ZVTool::ConvertListObjectToListString(ids->AsList());
                for (const std::string& id : named) EXPECT_TRUE(kinds.count(id)) << where << ": " << id;
            }
        }
    }
}

TEST_F(BuiltInStagesTest, GeneratedOnTheBoardEveryRowLandsOnAFreeCell) {
    const int rows = ServerVarsModel::StageHeight;
    for (const auto& design : AllDesigns()) {
        BoardSimulation board(rows);
        // The callback holds board by reference, so board must be declared before the generator
        // and stay the same object throughout.
        StageGenerator generator(nullptr, rows, ServerVarsModel::StageWidth, design->ID(), {},
                                 [&](const CellSpawnRequest& request) { board.Place(request); });
        for (size_t wave = 0; wave < design->Waves().size(); ++wave) {
            // Assigning a new value clears cells and clashes while the callback's reference stays
            // valid. Each wave therefore starts on an empty board, and its clashes are reported
            // under its own number.
            board = BoardSimulation(rows);
            // The generator moves on to its next wave by itself. The loop index only sets the
            // number of calls and labels the message.
            generator.GenerateNextWave();
            // Each enemy turn puts the new row on the top row, then moves everything down.
            for (int advance = 0; !generator.AllRowsSpawned() && advance < 500; ++advance) {
                generator.GenerateNextRow();
                board.MoveDown();
            }
            // The loop above also stops after 500 turns, so that a wave that never finishes can't
            // hang the test. This check tells the two ways out apart.
            EXPECT_TRUE(generator.AllRowsSpawned()) << design->ID();
            EXPECT_TRUE(board.Clashes().empty())
                << design->ID() << " wave " << wave << ": " << testing::PrintToString(board.Clashes());
        }
    }
}

}  // namespace
