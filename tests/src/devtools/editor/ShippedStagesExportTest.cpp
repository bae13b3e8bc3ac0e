// Every shipped stage design, loaded into the editor's document and written back, reads as
// the same design the battle loads: waves, cells with every kind and parameter, row counts,
// chunks, spawn mode, repeat flag and conditions. And what the export refuses.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/devtools/editor/StageExport.h"
#include "src/devtools/editor/StageFromDesign.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace StageEditor;

// Sends stage designs through the editor and back: a design is exported as a document, parsed,
// read again by the design model and compared with the one it came from. Further tests load small
// designs under the id "Edited" to provoke the export's refusals, and one writes to files to check
// what may be replaced. The Reading helpers turn parameters and cells into text first, so a number
// that comes back as a string, or cells in another order, count as equal. The fixture holds the
// engine these steps run on.
class ShippedStagesExportTest : public testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the instances are reset while
    // the engine and the log capture still exist.
    ~ShippedStagesExportTest() override { InstanceManager::Reset(); }
    static StageDesignModel& Designs() { return *StageDesignModel::instance(); }

    // Declared before the engine, so it is constructed first and destroyed last and is in place
    // while the engine starts and shuts down.
    testsupport::LogCapture log_;
    engine::Engine engine_{engine::EngineConfig{}};
};

/// A parameter as the battle reads it: scalars by their text form ("4", "True"), the rest as JSON.
std::string Reading(const engine::Value& value) {
    // Lists and dictionaries keep their JSON form, so the types inside them still count: [4] and
    // ["4"] differ here, although 4 and "4" as plain scalars read alike.
    if (value.IsList() || value.IsDictionary()) return engine::ToJson(value);
    std::string text;
    ZVTool::TryConvert(value, text);
    // A bool becomes "True" or "False" whichever case the conversion gives, so that it matches a
    // parameter written back as the text "True". A string is left in its own case.
    if (value.IsBool()) return text == "True" || text == "true" ? "True" : "False";
    return text;
}
std::string Reading(const engine::Dictionary& data) {
    std::string text = "{";
    // The pairs follow the dictionary's iteration order and are not sorted, so two dictionaries
    // must also iterate alike to match. A Count of 1 reads as "{Count=1;}" and an empty dictionary
    // as "{}".
    for (const auto& [key, value] : data) text += key + "=" + Reading(value) + ";";
    return text + "}";
}

/// One cell as the battle reads it, for comparing cell lists in any order.
using CellReading = std::tuple<int, int, std::string, std::string, std::string, std::string, std::string, std::string,
                               std::string, std::string>;
std::vector<CellReading> Readings(const std::vector<CellInfo>& cells) {
    std::vector<CellReading> read;
    for (const CellInfo& cell : cells)
        read.emplace_back(cell.BoardVector().Column, cell.BoardVector().Row, cell.EnemyID(), Reading(cell.EnemyData()),
                          cell.GroundTerrainID(), Reading(cell.GroundTerrainData()), cell.PowerUpID(),
                          Reading(cell.PowerUpData()), cell.WallTerrainID(), Reading(cell.WallTerrainData()));
    // Tuples compare from the left, so cells are ordered by column, then row, then content.
    // Duplicates are kept, which lets a cell written twice show up as a difference.
    std::sort(read.begin(), read.end());
    return read;
}

void ExpectSameConditions(const GameConditionInfos& written, const GameConditionInfos& shipped, const std::string& where) {
    // A failed ASSERT returns from this helper alone and the caller goes on with its other checks.
    // Equal sizes also keep the indexing below in range.
    ASSERT_EQ(written.size(), shipped.size()) << where;
    for (size_t i = 0; i < shipped.size(); ++i) {
        EXPECT_EQ(written[i].Type(), shipped[i].Type()) << where << " " << i;
        EXPECT_EQ(Reading(written[i].GameConditionData()), Reading(shipped[i].GameConditionData())) << where << " " << i;
    }
}

// Takes the shipped design as the reference and labels failures with its id, wave and chunk.
// Waves, chunks and conditions are compared by position, so their order matters; cells go through
// Readings, so theirs does not.
void ExpectSameDesign(const StageDesignInfo& written, const StageDesignInfo& shipped) {
    const std::string& id = shipped.ID();
    EXPECT_EQ(written.ID(), id);
    EXPECT_EQ(written.SpawnMode(), shipped.SpawnMode()) << id;
    EXPECT_EQ(written.NoRepeats(), shipped.NoRepeats()) << id;
    ExpectSameConditions(written.WinConditions(), shipped.WinConditions(), id + " win");
    ExpectSameConditions(written.LoseConditions(), shipped.LoseConditions(), id + " lose");
    EXPECT_EQ(written.IsBossStage(), shipped.IsBossStage()) << id;
    EXPECT_EQ(written.MaxEnemyRow(), shipped.MaxEnemyRow()) << id;
    // Stops here on a different wave count, because the loop indexes both lists with the shipped
    // one's size.
    ASSERT_EQ(written.Waves().size(), shipped.Waves().size()) << id;
    for (size_t w = 0; w < shipped.Waves().size(); ++w) {
        const WaveInfo& a = written.Waves()[w];
        const WaveInfo& b = shipped.Waves()[w];
        const std::string where = id + " wave " + std::to_string(w);
        EXPECT_EQ(a.InitialRowCount(), b.InitialRowCount()) << where;
        EXPECT_EQ(a.RowsToSpawn(), b.RowsToSpawn()) << where;
        EXPECT_EQ(Readings(a.Cells()), Readings(b.Cells())) << where;
        // The chunk lists need the same guard as the waves before they are indexed together.
        ASSERT_EQ(a.Chunks().size(), b.Chunks().size()) << where;
        for (size_t c = 0; c < b.Chunks().size(); ++c) {
            const ChunkInfo& x = a.Chunks()[c];
            const ChunkInfo& y = b.Chunks()[c];
            const std::string chunk = where + " " + y.ID();
            EXPECT_EQ(x.ID(), y.ID()) << chunk;
            EXPECT_EQ(x.StartingRowIndex(), y.StartingRowIndex()) << chunk;
            EXPECT_EQ(x.ChunkHeight(), y.ChunkHeight()) << chunk;
            EXPECT_EQ(x.Weight(), y.Weight()) << chunk;
            EXPECT_EQ(x.ChunkTypes(), y.ChunkTypes()) << chunk;
            EXPECT_EQ(Readings(x.Cells()), Readings(y.Cells())) << chunk;
        }
    }
}

TEST_F(ShippedStagesExportTest, EveryShippedDesignIsWrittenBackAsTheSameDesign) {
    const std::vector<std::string> ids = Designs().GetAllStages();
    // Without a lower bound, an empty stage list would skip the loop and leave the comparison
    // untested.
    ASSERT_GE(ids.size(), 140u);
    int terrain = 0, powerUps = 0, chunks = 0, tall = 0;
    for (const std::string& id : ids) {
        const StageDesignModel::DesignPtr shipped = Designs().GetStageDesignInfo(id);
        ASSERT_TRUE(shipped) << id;
        const StageExport exported = ExportStageDocument(id);
        ASSERT_EQ(exported.status, ExitStatus::Done) << id << ": " << exported.message;
        auto parsed = engine::Value::FromJson(exported.document);
        ASSERT_TRUE(bool(parsed)) << id;
        // The comparison uses the designs this call returns instead of looking them up, since the
        // shipped and the written design carry the same id.
        const std::vector<StageDesignModel::DesignPtr> read =
            Designs().AddStagesFromJSON(parsed.Value().AsDictionary(), false);
        ASSERT_EQ(read.size(), 1u) << id;
        ExpectSameDesign(*read.front(), *shipped);
        // Adds one for a document that contains the text, however often it occurs. The pattern
        // starts in the middle of the key, so it finds GroundTerrain and WallTerrain alike.
        terrain += exported.document.find("Terrain\":{") != std::string::npos;
        powerUps += exported.document.find("\"PowerUp\":{") != std::string::npos;
        chunks += exported.document.find("\"Chunk0\":{") != std::string::npos;
        // Counts how often this id is in the list; the check after the loop wants it exactly once.
        tall += id == "Dungeon00Stage02";
    }
    // The data set holds what the comparison is about.
    EXPECT_GT(terrain, 0);
    EXPECT_GT(powerUps, 0);
    EXPECT_GT(chunks, 0);
    EXPECT_EQ(tall, 1);
}

TEST_F(ShippedStagesExportTest, AnUnknownIdAndADesignTheEditorCannotHoldAreRefusedWithTheReason) {
    // An id without a design has its own status, apart from the StageNotEditable that the designs
    // below get.
    EXPECT_EQ(ExportStageDocument("NoSuchStage").status, ExitStatus::BattleRefused);

    struct Case {
        const char* name;
        const char* stage;
        const char* reason;
    };
    // The board is 7 columns wide, so column 9 is outside 0 to 6. Of the two chunks, the first
    // covers rows 0 and 1 and the second rows 1 and 2, which makes row 1 the shared one. The last
    // chunk breaks the rule that a chunk's name begins with "Chunk".
    const Case cases[] = {
        {"off the board", R"({"Waves":{"Wave0":{"Data":{"9,0":{"Enemy":{"ID":"Swordsman"}}}}}})", "lies off the board"},
        {"two chunks on one row",
         R"({"SpawnMode":"Random","Waves":{"Wave0":{"Chunks":{
             "Chunk0":{"ChunkTypes":["Body"],"ChunkHeight":2,"StartingRowIndex":0,"CellData":{}},
             "Chunk1":{"ChunkTypes":["Body"],"ChunkHeight":2,"StartingRowIndex":1,"CellData":{}}}}}})",
         "row 1 is shared"},
        {"a chunk the groups cannot name",
         R"({"SpawnMode":"Random","Waves":{"Wave0":{"Chunks":{
             "Opening":{"ChunkTypes":["Body"],"ChunkHeight":2,"StartingRowIndex":0,"CellData":{}}}}}})",
         "is not named Chunk"},
    };
    for (const Case& c : cases) {
        // Each case is loaded under the same id, so the export further down works on the design of
        // the current case.
        const auto added = Designs().LoadStagesFromJSON(std::string(R"({"Edited":)") + c.stage + "}", "test");
        ASSERT_EQ(added.size(), 1u) << c.name;
        engine::Random names;
        Stage stage(names);
        // The loader is called directly to get its message, which is the returned text; the export
        // of the same design must then refuse it too.
        const std::string problem = LoadStageFromDesign(*added.front(), nullptr, 7, 10, stage);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
        // The message has to name the stage in quotes, so that a refusal can be traced to its
        // design.
        EXPECT_NE(problem.find("\"Edited\""), std::string::npos) << problem;
        EXPECT_EQ(ExportStageDocument("Edited").status, ExitStatus::StageNotEditable) << c.name;
    }
}

TEST_F(ShippedStagesExportTest, ADesignTheBattleCannotPlayIsNotWritten) {
    struct Case {
        const char* name;
        const char* stage;
        const char* reason;
    };
    // The designs load, but the export turns them down. In the last one the Swordsman stands in
    // row 0 while the chunk covers rows 2 and 3, so in Random mode the stage counts as having no
    // enemy although its Data holds one.
    const Case cases[] = {
        {"no enemy", R"({"Waves":{"Wave0":{"Data":{"1,0":{"PowerUp":{"ID":"PowerUpExtraBall"}}}}}})", "has no enemy"},
        {"an unknown kind", R"({"Waves":{"Wave0":{"Data":{"1,0":{"Enemy":{"ID":"NoSuchKind"}}}}}})", "NoSuchKind"},
        {"random, its enemy in no chunk",
         R"({"SpawnMode":"Random","Waves":{"Wave0":{"Data":{"1,0":{"Enemy":{"ID":"Swordsman"}}},"Chunks":{
             "Chunk0":{"ChunkTypes":["Body"],"ChunkHeight":2,"StartingRowIndex":2,"CellData":{}}}}}})",
         "has no enemy"},
    };
    for (const Case& c : cases) {
        // Loading succeeds for these designs, which shows that the refusal below comes from the
        // export and not from the loader.
        ASSERT_EQ(Designs().LoadStagesFromJSON(std::string(R"({"Edited":)") + c.stage + "}", "test").size(), 1u);
        const StageExport exported = ExportStageDocument("Edited");
        EXPECT_EQ(exported.status, ExitStatus::StageNotEditable) << c.name;
        EXPECT_NE(exported.message.find(c.reason), std::string::npos) << c.name << ": " << exported.message;
        // A refused export hands back no partial text that a caller could write by mistake.
        EXPECT_TRUE(exported.document.empty()) << c.name;
    }
}

std::string Contents(const std::filesystem::path& file) {
    // Binary mode leaves line ends untouched, so the comparison with the document is byte for
    // byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ShippedStagesExportTest, TheFileIsReplacedWholeOwnerOnlyAndOnlyARegularFileIs) {
    testsupport::TempFolder folder;
    const std::filesystem::path outside = folder / "outside.json";
    std::ofstream(outside) << "kept";
    // `make` prepares the target path before the export, and `status` is what the export must then
    // return.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;  // what lies at the target first
        ExitStatus status;
    };
    // The link points to a regular file outside the target's name, so an export that followed it
    // would overwrite "kept". The older file is longer than its first words need and has mode
    // 0644, to show that neither its content nor its mode is carried over.
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, ExitStatus::Done},
        {"an older file", [](const std::filesystem::path& at) {
             std::ofstream(at) << "an older and longer document than the one written over it, "
                                  "which must not survive at its end";
             ::chmod(at.c_str(), 0644);
         }, ExitStatus::Done},
        // A FIFO's open for writing waits for a reader: it is refused, not opened.
        {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         ExitStatus::DataFolderUnusable},
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
         ExitStatus::DataFolderUnusable},
        {"a link", [&](const std::filesystem::path& at) { std::filesystem::create_symlink(outside, at); },
         ExitStatus::DataFolderUnusable},
        {"in a missing folder", [](const std::filesystem::path&) {}, ExitStatus::DataFolderUnusable},
    };
    const std::string document = ExportStageDocument("Area00Stage01").document;
    // An empty reference would let an empty written file pass the content check below.
    ASSERT_FALSE(document.empty());
    for (const Case& c : cases) {
        // One case needs a path whose parent folders do not exist; the others lie directly in the
        // temporary folder.
        const std::string name = std::string(c.name) == "in a missing folder" ? "no/such/x.json" : std::string(c.name) + ".json";
        const std::filesystem::path target = folder / name;
        c.make(target);
        EXPECT_EQ(ExportStageToFile("Area00Stage01", target), c.status) << c.name;
        struct stat info {};
        if (c.status == ExitStatus::Done) {
            EXPECT_EQ(Contents(target), document) << c.name;
            // lstat looks at the target itself, where stat would follow a link and report on the
            // file behind it.
            ASSERT_EQ(::lstat(target.c_str(), &info), 0) << c.name;
            // Owner read and write alone, also for the target that was 0644 before.
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
        } else if (::lstat(target.c_str(), &info) == 0) {
            // The FIFO, the folder and the link must still be what they were; a regular file here
            // would mean the export had put its own in their place. For the missing folder lstat
            // fails and there is nothing to check.
            EXPECT_FALSE(S_ISREG(info.st_mode)) << c.name << ": the refused target was replaced";
        }
    }
    // The file behind the link has kept its content.
    EXPECT_EQ(Contents(outside), "kept");
    // No temporary is left beside the targets.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
