// The stage editor's document: the grid's editing operations and the stage document it
// writes, byte for byte where the layout is the point, read back by the battle's loader
// where the content is.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "src/devtools/editor/Stage.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

using namespace StageEditor;

// Edits a stage in memory, without a running game, and checks the text that GenerateJSON writes.
// Objects are placed on a wave's grid, rows and groups are changed, and the result is compared as
// exact text or parsed and walked with Member. The fixture starts with one wave of 7 columns and
// 10 rows; the chunk fixture builds on it and switches the stage to Random. Coordinates are column
// first, then row, with row 0 at the bottom.
PlacedObjectPtr Enemy(const std::string& id, int size = 1, engine::Dictionary data = {}) {
    return std::make_shared<PlacedObject>(id, PlacableObjectType::Block, size, size, std::move(data));
}
PlacedObjectPtr Of(PlacableObjectType type, const std::string& id, engine::Dictionary data = {}) {
    return std::make_shared<PlacedObject>(id, type, 1, 1, std::move(data));
}

class StageDocumentTest : public testing::Test {
protected:
    // A new stage already has its first wave, which needs its size before objects can be placed by
    // the tests.
    StageDocumentTest() : stage(random) { wave().UpdateWaveSize(7, 10); }
    // Looked up at each call, so after the first wave is deleted this names the one that moved to
    // the front.
    Wave& wave() { return *stage.Waves().front(); }
    /// The parsed stage object of the written document.
    engine::Dictionary Parsed() {
        auto parsed = engine::Value::FromJson(stage.GenerateJSON());
        EXPECT_TRUE(bool(parsed)) << stage.GenerateJSON();
        // The function returns a value, so it cannot use ASSERT. An empty dictionary lets the
        // caller's lookups fail as ordinary expectations.
        if (!parsed) return {};
        const engine::Dictionary& document = parsed.Value().AsDictionary();
        EXPECT_EQ(document.Size(), 1u);
        // The single entry is taken by position, so this works whatever the stage is called.
        return document.begin()->second.AsDictionary();
    }
    // A missing key and a value of another kind both give an empty dictionary, so calls can be
    // nested without null checks. Where absent and empty must be told apart, the tests ask
    // Contains first.
    static engine::Dictionary Member(const engine::Dictionary& dictionary, std::string_view key) {
        const engine::Value* value = dictionary.Find(key);
        return value && value->IsDictionary() ? value->AsDictionary() : engine::Dictionary();
    }

    // Declared before the stage, which is constructed from it; members are built in the order of
    // declaration. The fixed seed keeps runs repeatable.
    engine::Random random{5};
    Stage stage;
};

TEST_F(StageDocumentTest, ASmallStageIsWrittenInTheLayoutOfTheStageDocuments) {
    stage.SetConditions({GameConditionInfo(GameConditionType::DefeatWaves, engine::Dictionary{{"Count", 1}})},
                        {GameConditionInfo(GameConditionType::HeroesDie, engine::Dictionary{{"Count", 0}})});
    ASSERT_TRUE(wave().OccupyCell(Enemy("Swordsman"), BoardVector(1, 0)));
    ASSERT_TRUE(wave().OccupyCell(Of(PlacableObjectType::Ground, "WaterTerrain", {{"Duration", 4}}), BoardVector(3, 1)));
    // The enemy joins the ground already in this cell, as objects of different types may share
    // one. Both are written under the one key "3,1".
    ASSERT_TRUE(wave().OccupyCell(Enemy("Archer"), BoardVector(3, 1)));
    wave().SetInitialRowCount(4);

    // Parameters of conditions and objects are written as quoted text, such as "1" and "4", while
    // the wave's own InitialRowCount is a bare number.
    EXPECT_EQ(stage.GenerateJSON(),
              "{\n"
              "\t\"Stage\":{\n"
              "\t\t\"SpawnMode\":\"Default\",\n"
              "\t\t\"NoRepeats\":\"False\",\n"
              "\t\t\"GameConditions\":{\n"
              "\t\t\t\"WinCondition\":{\n"
              "\t\t\t\t\"DefeatWaves\":{\n"
              "\t\t\t\t\t\"Count\":\"1\"\n"
              "\t\t\t\t}\n"
              "\t\t\t},\n"
              "\t\t\t\"LoseCondition\":{\n"
              "\t\t\t\t\"HeroesDie\":{\n"
              "\t\t\t\t\t\"Count\":\"0\"\n"
              "\t\t\t\t}\n"
              "\t\t\t}\n"
              "\t\t},\n"
              "\t\t\"Waves\":{\n"
              "\t\t\t\"Wave0\": {\n"
              "\t\t\t\t\"InitialRowCount\":4,\n"
              "\t\t\t\t\"Data\":{\n"
              "\t\t\t\t\t\"1,0\":{\n"
              "\t\t\t\t\t\t\"Enemy\":{\n"
              "\t\t\t\t\t\t\t\"ID\":\"Swordsman\"\n"
              "\t\t\t\t\t\t}\n"
              "\t\t\t\t\t},\n"
              "\t\t\t\t\t\"3,1\":{\n"
              "\t\t\t\t\t\t\"GroundTerrain\":{\n"
              "\t\t\t\t\t\t\t\"ID\":\"WaterTerrain\",\n"
              "\t\t\t\t\t\t\t\"Data\":{\n"
              "\t\t\t\t\t\t\t\t\"Duration\":\"4\"\n"
              "\t\t\t\t\t\t\t}\n"
              "\t\t\t\t\t\t},\n"
              "\t\t\t\t\t\t\"Enemy\":{\n"
              "\t\t\t\t\t\t\t\"ID\":\"Archer\"\n"
              "\t\t\t\t\t\t}\n"
              "\t\t\t\t\t}\n"
              "\t\t\t\t},\n"
              "\t\t\t\t\"Chunks\":{}\n"
              "\t\t\t}\n"
              "\t\t}\n"
              "\t}\n"
              "}");
}

TEST_F(StageDocumentTest, ANewStageWritesItsEmptyWaveAndConditionsOnTheirKeyLines) {
    // The initial row count was not set here and is written as 10, the height of the grid.
    EXPECT_EQ(stage.GenerateJSON(),
              "{\n\t\"Stage\":{\n\t\t\"SpawnMode\":\"Default\",\n\t\t\"NoRepeats\":\"False\",\n"
              "\t\t\"GameConditions\":{\n\t\t\t\"WinCondition\":{\n\t\t\t},\n\t\t\t\"LoseCondition\":{\n\t\t\t}\n\t\t},\n"
              "\t\t\"Waves\":{\n\t\t\t\"Wave0\": {\n\t\t\t\t\"InitialRowCount\":10,\n\t\t\t\t\"Data\":{},\n"
              "\t\t\t\t\"Chunks\":{}\n\t\t\t}\n\t\t}\n\t}\n}");
}

TEST_F(StageDocumentTest, ATournamentConditionWithoutParametersIsAnEmptyObject) {
    stage.SetConditions({GameConditionInfo(GameConditionType::Tournament, engine::Dictionary())}, {});
    EXPECT_EQ(GenerateConditionBlock("WinCondition", stage.WinConditions()),
              "\t\t\t\"WinCondition\":{\n\t\t\t\t\"Tournament\":{\n\t\t\t\t}\n\t\t\t}");
    const engine::Dictionary win = Member(Member(Parsed(), "GameConditions"), "WinCondition");
    // Needed before the next check, because Member would also return an empty dictionary if the
    // condition were missing.
    ASSERT_TRUE(win.Contains("Tournament"));
    EXPECT_TRUE(Member(win, "Tournament").Empty());
}

TEST_F(StageDocumentTest, TextsAreEscapedAndListsStayLists) {
    // The stage name becomes the document's top key, so its quote and backslash have to be escaped
    // there as in a value.
    stage.SetStageName("Quote\"Back\\slash");
    stage.SetConditions(
        {GameConditionInfo(GameConditionType::DefeatEnemies,
                           engine::Dictionary{{"Count", 1}, {"IDs", engine::List{engine::Value("Ogre\"Boss")}}})},
        {});
    ASSERT_TRUE(wave().OccupyCell(Of(PlacableObjectType::Powerup, "Power\nUp"), BoardVector(0, 0)));
    auto parsed = engine::Value::FromJson(stage.GenerateJSON());
    ASSERT_TRUE(bool(parsed)) << stage.GenerateJSON();
    const engine::Dictionary& document = parsed.Value().AsDictionary();
    ASSERT_TRUE(document.Contains("Quote\"Back\\slash"));
    const engine::Dictionary body = Member(document, "Quote\"Back\\slash");
    const engine::Dictionary defeat = Member(Member(Member(body, "GameConditions"), "WinCondition"), "DefeatEnemies");
    // Unlike a number, a list parameter is not turned into quoted text: it stays a JSON list with
    // its quote escaped.
    EXPECT_EQ(engine::ToJson(*defeat.Find("IDs")), "[\"Ogre\\\"Boss\"]");
    const engine::Dictionary cell = Member(Member(Member(Member(body, "Waves"), "Wave0"), "Data"), "0,0");
    // ToJson escapes the line break again, so the parsed text holds a real one.
    EXPECT_EQ(engine::ToJson(*Member(cell, "PowerUp").Find("ID")), "\"Power\\nUp\"");
}

TEST_F(StageDocumentTest, ALargeEnemyIsWrittenOnceUnderItsBottomLeftCellAndClearedWhole) {
    // Size 2 from cell 1,0 covers columns 1 and 2 and rows 0 and 1. The Archer at 2,1 therefore
    // collides with it, and a Giant at column 6 would need column 7 on a board that ends at 6. The
    // power-up at 2,1 fits, being of another type.
    PlacedObjectPtr ogre = Enemy("Ogre", 2);
    ASSERT_TRUE(wave().OccupyCell(ogre, BoardVector(1, 0)));
    EXPECT_FALSE(wave().OccupyCell(Enemy("Archer"), BoardVector(2, 1)));  // inside the ogre
    EXPECT_FALSE(wave().OccupyCell(Enemy("Giant", 2), BoardVector(6, 0)));  // off the right edge
    ASSERT_TRUE(wave().OccupyCell(Of(PlacableObjectType::Powerup, "PowerUpExtraBall"), BoardVector(2, 1)));

    const engine::Dictionary data = Member(Member(Member(Parsed(), "Waves"), "Wave0"), "Data");
    // One entry for the ogre's four cells and one for the power-up at 2,1.
    ASSERT_EQ(data.Size(), 2u);
    EXPECT_EQ(data.begin()->first, "1,0");
    EXPECT_TRUE(Member(data, "1,0").Contains("Enemy"));
    EXPECT_TRUE(Member(data, "2,1").Contains("PowerUp"));
    EXPECT_FALSE(Member(data, "2,1").Contains("Enemy"));

    wave().ClearCell(BoardVector(1, 1));  // one cell of the ogre clears it and what shared its cells
    // The test's pointer keeps the object alive in memory, so its state can still be asked after
    // the grid has dropped it.
    EXPECT_FALSE(ogre->IsLive());
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 10; ++row) EXPECT_TRUE(wave().CellAt(BoardVector(column, row))->IsEmpty());
}

TEST_F(StageDocumentTest, RowsInsertedAndRemovedMoveTheObjectsAbove) {
    PlacedObjectPtr low = Enemy("Archer");
    PlacedObjectPtr top = Enemy("Swordsman");
    ASSERT_TRUE(wave().OccupyCell(low, BoardVector(0, 0)));
    ASSERT_TRUE(wave().OccupyCell(top, BoardVector(4, 9)));

    // An index equal to the height appends a row, so the object in row 9 stays where it is.
    wave().InsertRow(10);  // at the top: a new empty row
    EXPECT_EQ(wave().GridHeight(), 11);
    EXPECT_EQ(top->BottomLeftCoord().Row, 9);
    wave().InsertRow(0);  // at the bottom: everything moves up
    EXPECT_EQ(low->BottomLeftCoord().Row, 1);
    EXPECT_EQ(top->BottomLeftCoord().Row, 10);
    // The object's stored position and the grid's cells are kept separately, and a row shift has
    // to update both.
    EXPECT_EQ(wave().CellAt(BoardVector(0, 1))->GetObjectOfTypeInCell(PlacableObjectType::Block), low);

    // The two inserted rows have moved the swordsman from row 9 to row 10: the first left it in
    // place, the second pushed it up.
    wave().RemoveRow(10);  // the swordsman's row goes with it
    EXPECT_FALSE(top->IsLive());
    // The bottom row is empty by now, so no object is lost and the archer drops from row 1 back to
    // row 0. Two rows added and two removed leave the height at 10.
    wave().RemoveRow(0);
    EXPECT_EQ(wave().GridHeight(), 10);
    EXPECT_EQ(low->BottomLeftCoord().Row, 0);
    EXPECT_TRUE(low->IsLive());
}

TEST_F(StageDocumentTest, RowsToSpawnIsWrittenOnlyWhileSetByHand) {
    wave().SetTotalRowsToSpawn(15);
    EXPECT_NE(stage.GenerateJSON().find("\t\t\t\t\"RowsToSpawn\":15,\n"), std::string::npos);
    wave().ResetTotalRowSpawnCount();
    EXPECT_EQ(stage.GenerateJSON().find("RowsToSpawn"), std::string::npos);
    // The reset takes the key out of the document but the count still reads 15, so the number
    // alone does not tell whether it will be written.
    EXPECT_EQ(wave().TotalRowSpawnCount(), 15);
}

TEST_F(StageDocumentTest, InitialRowCountsAreClampedToTheBoardForTheSpawnMode) {
    struct Case {
        CoreGameSpawnMode mode;
        int asked;
        int kept;
    };
    // On a board of 10 rows, Default keeps a count within 1 to 10 and Random within 1 to 9, one
    // row less. Asking for 12 gives 10 or 9 by mode, and asking for -3 gives 1.
    for (const Case& c : {Case{CoreGameSpawnMode::Default, 0, 1}, Case{CoreGameSpawnMode::Default, 12, 10},
                          Case{CoreGameSpawnMode::Default, 10, 10}, Case{CoreGameSpawnMode::Random, 12, 9},
                          Case{CoreGameSpawnMode::Random, -3, 1}, Case{CoreGameSpawnMode::Random, 6, 6}})
        EXPECT_EQ(Stage::GetInitialRowCountForSpawnMode(c.mode, c.asked, 10), c.kept)
            << int(c.mode) << " " << c.asked;
}

TEST_F(StageDocumentTest, SpawnModeAlternatesAndEachWaveIsWrittenInOrder) {
    // There are two modes to step through, so the second call returns to the first.
    stage.NextSpawnMode();
    EXPECT_EQ(stage.SpawnMode(), CoreGameSpawnMode::Random);
    stage.NextSpawnMode();
    EXPECT_EQ(stage.SpawnMode(), CoreGameSpawnMode::Default);
    stage.AddWave().UpdateWaveSize(7, 10);
    stage.AddWave().UpdateWaveSize(7, 10);
    ASSERT_TRUE(stage.Waves()[2]->OccupyCell(Enemy("Ogre"), BoardVector(0, 0)));
    // The waves behind the deleted one move up, and the keys follow their position: the ogre's
    // wave goes from index 2 to 1 and is written as Wave1.
    stage.DeleteWave(0);
    const engine::Dictionary waves = Member(Parsed(), "Waves");
    ASSERT_EQ(waves.Size(), 2u);
    EXPECT_TRUE(Member(Member(waves, "Wave1"), "Data").Contains("0,0"));
}

// Row groups: each wave's own chunks, written from the grid's content at write time.
class StageChunksTest : public StageDocumentTest {
protected:
    // The base constructor has already sized the wave when this runs.
    StageChunksTest() { stage.SetSpawnMode(CoreGameSpawnMode::Random); }
    // Adds the group's rows one by one, repeating the group's first row, height and number for
    // each. Note that AddRowToGroup takes the weight before the types, while this helper takes it
    // last so that it can default to 1.
    void Group(int first, int height, int number, std::set<IGEChunkType> types, int weight = 1) {
        for (int row = first; row < first + height; ++row) wave().AddRowToGroup(row, first, height, number, weight, types);
    }
    // Empty when the wave has no chunk of that id.
    engine::Dictionary Chunk(std::string_view id) {
        return Member(Member(Member(Member(Parsed(), "Waves"), "Wave0"), "Chunks"), id);
    }
};

TEST_F(StageChunksTest, AChunkIsWrittenInItsLayoutAndItsCellsOnlyUnderIt) {
    ASSERT_TRUE(wave().OccupyCell(Enemy("Archer"), BoardVector(2, 1)));
    ASSERT_TRUE(wave().OccupyCell(Enemy("Ogre"), BoardVector(0, 5)));
    // Rows 0 and 1 are grouped, so the archer in row 1 belongs to the chunk and the ogre in row 5
    // stays outside it.
    Group(0, 2, 1, {IGEChunkType::Intro, IGEChunkType::Outro}, 3);
    const std::string document = stage.GenerateJSON();
    // The chunk's numbers follow a space after the colon, unlike InitialRowCount, and the types
    // stand together on one line. The match is byte for byte, so a change of spacing fails here.
    EXPECT_NE(document.find("\t\t\t\t\"Chunks\":{\n"
                            "\t\t\t\t\t\"Chunk1\":{\n"
                            "\t\t\t\t\t\t\"ChunkTypes\":[\n"
                            "\t\t\t\t\t\t\t\"Intro\",\"Outro\"\n"
                            "\t\t\t\t\t\t],\n"
                            "\t\t\t\t\t\t\"Weight\": 3,\n"
                            "\t\t\t\t\t\t\"ChunkHeight\": 2,\n"
                            "\t\t\t\t\t\t\"StartingRowIndex\": 0,\n"
                            "\t\t\t\t\t\t\"CellData\":{\n"
                            "\t\t\t\t\t\t\t\"2,1\":{\n"
                            "\t\t\t\t\t\t\t\t\"Enemy\":{\n"
                            "\t\t\t\t\t\t\t\t\t\"ID\":\"Archer\"\n"
                            "\t\t\t\t\t\t\t\t}\n"
                            "\t\t\t\t\t\t\t}\n"
                            "\t\t\t\t\t\t\t}\n"
                            "\t\t\t\t\t}\n"
                            "\t\t\t\t}\n"),
              std::string::npos)
        << document;
    // A cell is written in one place: under its chunk if its row is grouped, otherwise in the
    // wave's Data.
    const engine::Dictionary data = Member(Member(Member(Parsed(), "Waves"), "Wave0"), "Data");
    EXPECT_FALSE(data.Contains("2,1"));
    EXPECT_TRUE(data.Contains("0,5"));
}

TEST_F(StageChunksTest, AnOutroChunkReachesTheTopOfItsHighestObject) {
    struct Case {
        int size;
        int row;
        int height;
    };
    // Rows 3 to 7 grouped; the written height ends at the highest occupied row (or footprint).
    for (const Case& c : {Case{1, 5, 3}, Case{2, 5, 4}, Case{1, 3, 1}}) {
        // A new wave for each case keeps the groups and objects of the earlier ones out of the
        // result.
        Wave& fresh = stage.AddWave();
        fresh.UpdateWaveSize(7, 10);
        ASSERT_TRUE(fresh.OccupyCell(Enemy("Ogre", c.size), BoardVector(0, c.row)));
        for (int row = 3; row < 8; ++row) fresh.AddRowToGroup(row, 3, 5, 2, 1, {IGEChunkType::Outro});
        ASSERT_EQ(fresh.Chunks().size(), 1u);
        EXPECT_EQ(fresh.WrittenChunkHeight(fresh.Chunks().front()), c.height) << c.size << " at " << c.row;
    }
    Group(3, 5, 2, {IGEChunkType::Outro});  // no object: the stored height
    // The default of 0 makes a missing chunk fail the check instead of passing as a height.
    EXPECT_EQ(ZVTool::GetValueOrDefault("ChunkHeight", Chunk("Chunk2"), 0), 5);
    Group(0, 2, 4, {IGEChunkType::Body, IGEChunkType::Outro});  // not Outro alone: its own height
    EXPECT_EQ(ZVTool::GetValueOrDefault("ChunkHeight", Chunk("Chunk4"), 0), 2);
}

TEST_F(StageChunksTest, AnEmptyGroupStillHasItsChunkAndRemovingItsLastRowDropsIt) {
    Group(0, 2, 1, {IGEChunkType::Body});
    ASSERT_EQ(wave().Chunks().size(), 1u);
    // An empty CellData has no line break between its braces, but the tabs before the closing one
    // are still written.
    EXPECT_NE(stage.GenerateJSON().find("\t\t\t\t\t\t\"CellData\":{\t\t\t\t\t\t}\n"), std::string::npos);

    ASSERT_TRUE(wave().OccupyCell(Enemy("Archer"), BoardVector(4, 1)));
    wave().RemoveRowFromGroup(1, 1);
    Group(1, 1, 1, {IGEChunkType::Body});  // re-applied with the grid's content
    // The archer was placed after the rows were first grouped and is now among the chunk's cells.
    ASSERT_EQ(wave().Chunks().front().Cells().size(), 1u);
    wave().RemoveRowFromGroup(1, 1);
    EXPECT_TRUE(wave().Chunks().empty());
    wave().RemoveRowFromGroup(1, 1);  // logged, nothing else
    EXPECT_TRUE(wave().Chunks().empty());
}

TEST_F(StageChunksTest, EachWaveKeepsItsOwnGroups) {
    // Group works on the front wave, so this one is left without groups although its rows have the
    // same numbers.
    Wave& second = stage.AddWave();
    second.UpdateWaveSize(7, 10);
    Group(0, 2, 1, {IGEChunkType::Intro});
    EXPECT_TRUE(second.Chunks().empty());
    const engine::Dictionary waves = Member(Parsed(), "Waves");
    // The written document has to agree with the waves in memory: the chunk stands under Wave0 and
    // Wave1 shows none.
    EXPECT_TRUE(Member(Member(waves, "Wave1"), "Chunks").Empty());
    EXPECT_TRUE(Member(Member(waves, "Wave0"), "Chunks").Contains("Chunk1"));
}

}  // namespace
