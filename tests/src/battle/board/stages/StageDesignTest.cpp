// Stage design documents: the lenient reading of a stage, its waves, chunks and cells, the
// distinct enemies and last enemy row, and the model that loads "Stages" and the additional
// folder.

#include <string>
#include <vector>

#include "tests/src/battle/board/stages/StageTestSupport.h"

namespace {

using stagetests::StageTest;

class StageDesignTest : public StageTest {};

// Pastes stageKeys directly in front of "Waves", so a text that isn't empty must end with a comma.
// OneWave("", "{}") gives {"S": {"Waves": {"Wave0": {}}}}.
std::string OneWave(std::string_view stageKeys, std::string_view wave) {
    return "{\"S\": {" + std::string(stageKeys) + "\"Waves\": {\"Wave0\": " + std::string(wave) + "}}}";
}

// ---- the stage object -------------------------------------------------------------------------

TEST_F(StageDesignTest, AStageWithOnlyWavesGetsTheDefaultModeAndConditions) {
    // An empty object still counts as a wave. Without any "Waves" entry the stage would be refused
    // and there would be no defaults to read.
    auto design = AddStage(OneWave("", "{}"));
    ASSERT_TRUE(design);
    EXPECT_EQ(design->SpawnMode(), CoreGameSpawnMode::Default);
    EXPECT_FALSE(design->NoRepeats());
    ASSERT_EQ(design->WinConditions().size(), 1u);
    EXPECT_EQ(design->WinConditions()[0].Type(), GameConditionType::DefeatWaves);
    EXPECT_EQ(design->WinConditions()[0].GameConditionData(), (engine::Dictionary{{"Count", 1}}));
    ASSERT_EQ(design->LoseConditions().size(), 1u);
    EXPECT_EQ(design->LoseConditions()[0].Type(), GameConditionType::HeroesDie);
    EXPECT_EQ(design->LoseConditions()[0].GameConditionData(), (engine::Dictionary{{"Count", 0}}));
}

TEST_F(StageDesignTest, ModeAndRepeatFlagReadLeniently) {
    // The mode is accepted as a name, a number or a number in text, and the flag as a boolean, a
    // number or text. A mode that can't be read falls back to Default, and the stage still loads.
    struct Case {
        const char* keys;
        CoreGameSpawnMode mode;
        bool noRepeats;
    } cases[] = {
        {R"("SpawnMode": "Random", "NoRepeats": "True",)", CoreGameSpawnMode::Random, true},
        {R"("SpawnMode": 1, "NoRepeats": true,)", CoreGameSpawnMode::Random, true},
        {R"("SpawnMode": "1", "NoRepeats": "False",)", CoreGameSpawnMode::Random, false},
        {R"("SpawnMode": "Default", "NoRepeats": 0,)", CoreGameSpawnMode::Default, false},
        {R"("SpawnMode": "Sideways",)", CoreGameSpawnMode::Default, false},
    };
    for (const Case& c : cases) {
        auto design = AddStage(OneWave(c.keys, "{}"));
        ASSERT_TRUE(design) << c.keys;
        EXPECT_EQ(design->SpawnMode(), c.mode) << c.keys;
        EXPECT_EQ(design->NoRepeats(), c.noRepeats) << c.keys;
    }
}

TEST_F(StageDesignTest, ConditionsKeepDocumentOrderAndAnUnknownNameIsLoggedAsNone) {
    auto design = AddStage(OneWave(R"("GameConditions": {
        "WinCondition": {"DefeatEnemies": {"Count": 2, "IDs": ["Grunt"]}, "Treasure": {"Count": 1},
                         "TurnElapsed": "soon"},
        "LoseCondition": {"TurnElapsed": {"Turns": 9}}},)",
                                   "{}"));
    ASSERT_TRUE(design);
    // Three entries although only one is well formed: an unreadable condition keeps its place in
    // the list, so the order and number of conditions match the document.
    ASSERT_EQ(design->WinConditions().size(), 3u);
    EXPECT_EQ(design->WinConditions()[0].Type(), GameConditionType::DefeatEnemies);
    EXPECT_EQ(design->WinConditions()[0].GameConditionData().Size(), 2u);
    // The unknown name becomes the type None and is not dropped. The design check can then refuse
    // the stage, where a dropped condition would quietly change its rules.
    EXPECT_EQ(design->WinConditions()[1].Type(), GameConditionType::None);
    EXPECT_TRUE(log_.Contains("Failed to convert <Treasure> to GameConditionType"));
    EXPECT_EQ(design->WinConditions()[2].Type(), GameConditionType::TurnElapsed);
    // The text "soon" is no object, so the condition keeps its type and has no parameters.
    EXPECT_TRUE(design->WinConditions()[2].GameConditionData().Empty());
    ASSERT_EQ(design->LoseConditions().size(), 1u);
    EXPECT_EQ(design->LoseConditions()[0].Type(), GameConditionType::TurnElapsed);
}

// ---- waves, chunks and cells ------------------------------------------------------------------

TEST_F(StageDesignTest, RowsToSpawnAndInitialRowCountFollowTheMode) {
    // In Default mode the rows are the highest row plus one: rows 0 and 11 give 12. The result
    // never falls below 1 in these cases, neither without cells nor with row -3 alone. In Random
    // mode a cell on row 30 changes nothing, and the 15 stays. The initial count defaults to 10 in
    // Default mode and to 6 in Random mode, and it isn't cut down to the rows to spawn: the wave
    // without cells has 1 row and an initial count of 10.
    struct Case {
        const char* mode;
        const char* wave;
        int rowsToSpawn;
        int initialRowCount;
    } cases[] = {
        // Default mode counts the designed rows, whatever the wave says, empty cells included.
        {"Default", R"({"RowsToSpawn": 3, "Data": {"0,0": {}, "5,11": {}}})", 12, 10},
        {"Default", R"({"InitialRowCount": 4, "Data": {"2,6": {"Enemy": {"ID": "Grunt"}}}})", 7, 4},
        {"Default", R"({"Data": {}})", 1, 10},
        {"Default", R"({"InitialRowCount": "5", "Data": {"1,-3": {}}})", 1, 5},
        // Random mode reads the budget, 15 by default, never below 0.
        {"Random", R"({"Data": {"0,30": {}}})", 15, 6},
        {"Random", R"({"RowsToSpawn": -3})", 0, 6},
        {"Random", R"({"RowsToSpawn": "40", "InitialRowCount": 8})", 40, 8},
        {"Random", R"("not a wave")", 15, 6},
    };
    for (const Case& c : cases) {
        auto design = AddStage(OneWave("\"SpawnMode\": \"" + std::string(c.mode) + "\",", c.wave));
        ASSERT_TRUE(design) << c.wave;
        // Holds for the text "not a wave" too: an entry of the wrong type becomes a wave with
        // default values and isn't dropped.
        ASSERT_EQ(design->Waves().size(), 1u);
        EXPECT_EQ(design->Waves()[0].RowsToSpawn(), c.rowsToSpawn) << c.mode << " " << c.wave;
        EXPECT_EQ(design->Waves()[0].InitialRowCount(), c.initialRowCount) << c.mode << " " << c.wave;
    }
}

TEST_F(StageDesignTest, CellKeysAreColumnThenRowAndCellsKeepTheirOccupants) {
    auto design = AddStage(OneWave("", R"({"Data": {
        "3": {"Enemy": {"ID": "Grunt"}},
        "2,4,9": {"Enemy": {"ID": "Grunt", "Data": {"Size": 2}}, "PowerUp": {"ID": ""}},
        "0,1": {"GroundTerrain": {"ID": "Acid", "Data": {"Turns": 3}}, "WallTerrain": {"ID": "WallLeft"},
                "PowerUp": {"Data": {"Lost": true}}}}})"));
    ASSERT_TRUE(design);
    // A reference into the design, valid while the local design pointer keeps it alive.
    const std::vector<CellInfo>& cells = design->Waves()[0].Cells();
    // Two of three entries remain: the key "3" has no row and is left out, together with its
    // enemy.
    ASSERT_EQ(cells.size(), 2u);
    // Column 2, row 4; the third number of "2,4,9" is ignored.
    EXPECT_EQ(cells[0].BoardVector(), BoardVector(2, 4));
    EXPECT_EQ(cells[0].EnemyID(), "Grunt");
    EXPECT_EQ(cells[0].EnemyData(), (engine::Dictionary{{"Size", 2}}));
    EXPECT_EQ(cells[0].PowerUpID(), "");
    EXPECT_EQ(cells[1].BoardVector(), BoardVector(0, 1));
    EXPECT_EQ(cells[1].EnemyID(), "");
    EXPECT_EQ(cells[1].GroundTerrainID(), "Acid");
    EXPECT_EQ(cells[1].GroundTerrainData(), (engine::Dictionary{{"Turns", 3}}));
    EXPECT_EQ(cells[1].WallTerrainID(), "WallLeft");
    // An occupant without "Data" gets an empty dictionary, so readers need no separate case for a
    // missing one.
    EXPECT_TRUE(cells[1].WallTerrainData().Empty());
    EXPECT_EQ(cells[1].PowerUpID(), "") << "an entry without an id is no occupant";
}

TEST_F(StageDesignTest, ChunksReadTheirRolesWeightAndRows) {
    auto design = AddStage(OneWave(R"("SpawnMode": "Random",)", R"({"Chunks": {
        "Both": {"ChunkTypes": ["Body", "Outro"], "Weight": 3, "ChunkHeight": 2, "StartingRowIndex": 5,
                 "CellData": {"1,5": {"Enemy": {"ID": "Grunt"}}, "2,6": {}, "4,5": {}, "x": {}}},
        "Odd": {"ChunkTypes": ["Middle"]},
        "Shared": "LibraryChunk"}})"));
    ASSERT_TRUE(design);
    const std::vector<ChunkInfo>& chunks = design->Waves()[0].Chunks();
    // Fatal, because both entries are read by index below.
    ASSERT_EQ(chunks.size(), 2u) << "a chunk named by reference that no library holds is dropped";
    EXPECT_TRUE(log_.Contains("This chunk does not exist: LibraryChunk"));

    EXPECT_EQ(chunks[0].ID(), "Both");
    EXPECT_EQ(chunks[0].ChunkTypes(), (std::set<IGEChunkType>{IGEChunkType::Body, IGEChunkType::Outro}));
    EXPECT_EQ(chunks[0].Weight(), 3);
    // Three of four entries: the key "x" can't be read as a position and is left out.
    EXPECT_EQ(chunks[0].Cells().size(), 3u);
    // GetRow() counts from the chunk's start, not from the design's row 0. With start 5, GetRow(0)
    // returns the cells of row 5 and GetRow(1) the one of row 6; GetRow(2) would be row 7, which
    // is past the height of 2 and gives an empty list.
    std::vector<const CellInfo*> firstRow = chunks[0].GetRow(0);
    ASSERT_EQ(firstRow.size(), 2u);
    EXPECT_EQ(firstRow[0]->BoardVector(), BoardVector(1, 5));
    // Cells of a row come in document order, even though 2,6 stands between these two in the
    // document. The pointers lead into the chunk's own cells.
    EXPECT_EQ(firstRow[1]->BoardVector(), BoardVector(4, 5));
    EXPECT_EQ(chunks[0].GetRow(1).size(), 1u);
    EXPECT_TRUE(chunks[0].GetRow(2).empty());

    // An unknown role doesn't drop the chunk: it reads as Intro, and the log names the text.
    EXPECT_EQ(chunks[1].ChunkTypes(), (std::set<IGEChunkType>{IGEChunkType::Intro}));
    EXPECT_TRUE(log_.Contains("Failed to convert <Middle> to IGEChunkType"));
    EXPECT_EQ(chunks[1].Weight(), 1);
    // A missing height reads as 0, unlike the weight, whose default is 1.
    EXPECT_EQ(chunks[1].ChunkHeight(), 0);
}

TEST_F(StageDesignTest, DefaultModeIgnoresChunks) {
    auto design = AddStage(OneWave("", R"({"Chunks": {"A": {"ChunkTypes": ["Body"], "ChunkHeight": 4}}})"));
    ASSERT_TRUE(design);
    // The chunk is gone from the design itself, so code that uses a Default stage never gets to
    // see it.
    EXPECT_TRUE(design->Waves()[0].Chunks().empty());
}

// ---- distinct enemies and the last enemy row --------------------------------------------------

TEST_F(StageDesignTest, MaxEnemyRowSkipsPawnsAndUnknownKindsAndTakesALaterWavesChunkHeights) {
    auto fixed = AddStage(R"({"S": {"Waves": {"Wave0": {"Data": {
        "0,7": {"Enemy": {"ID": "Grunt"}}, "1,9": {"Enemy": {"ID": "Crate"}}, "2,11": {"Enemy": {"ID": "Ghost"}},
        "3,12": {"PowerUp": {"ID": "Ball"}}}}}}})");
    ASSERT_TRUE(fixed);
    // Only the Grunt on row 7 counts, and 7 + 1 = 8, so the result is a number of rows and not a
    // row index. The Crate on row 9, the unknown Ghost on row 11 and the power-up on row 12 all
    // lie higher and must not raise it.
    EXPECT_EQ(fixed->MaxEnemyRow(), 8);

    auto chunked = AddStage(R"({"S": {"SpawnMode": "Random", "Waves": {
        "Wave0": {"Data": {"0,7": {"Enemy": {"ID": "Grunt"}}}},
        "Wave1": {"Chunks": {"A": {"ChunkHeight": 4}, "B": {"ChunkHeight": 6}}}}}})");
    ASSERT_TRUE(chunked);
    // The heights of the two chunks add up, 4 + 6 = 10, which is more than the 8 from Wave0's
    // Grunt. The two waves aren't added together, or the result would be 18.
    EXPECT_EQ(chunked->MaxEnemyRow(), 10);
}

TEST_F(StageDesignTest, UniqueEnemiesAreDistinctBySkinInOrderOfFirstAppearance) {
    auto design = AddStage(R"({"S": {"SpawnMode": "Random", "Waves": {
        "Wave0": {"Data": {"0,0": {"Enemy": {"ID": "Crate"}}, "1,0": {"Enemy": {"ID": "Grunt"}},
                           "2,0": {"Enemy": {"ID": "Ghost"}}},
                  "Chunks": {"A": {"CellData": {"0,0": {"Enemy": {"ID": "GruntRed"}},
                                                "1,0": {"Enemy": {"ID": "Warlord"}}}}}},
        "Wave1": {"Data": {"5,5": {"Enemy": {"ID": "Sponge"}}, "6,5": {"Enemy": {"ID": "Grunt"}}}}}}})");
    ASSERT_TRUE(design);
    std::vector<std::string> ids;
    for (const EnemyBaseInfo& kind : design->UniqueEnemyInfos()) ids.push_back(kind.ID());
    // The order is that of the waves, and within a wave the fixed cells come before the chunks.
    // Ghost is missing because no such kind exists, GruntRed because it shares Grunt's skin, and
    // the second Grunt because it is a repeat.
    EXPECT_EQ(ids, (std::vector<std::string>{"Crate", "Grunt", "Warlord", "Sponge"}));
    // Warlord, the boss, stands only in a chunk, so chunk cells count as well as fixed ones.
    EXPECT_TRUE(design->IsBossStage());
}

TEST_F(StageDesignTest, AStageWithoutABossIsNoBossStage) {
    auto design = AddStage(OneWave("", R"({"Data": {"0,0": {"Enemy": {"ID": "Grunt"}}}})"));
    ASSERT_TRUE(design);
    EXPECT_FALSE(design->IsBossStage());
}

// ---- the model --------------------------------------------------------------------------------

TEST_F(StageDesignTest, TheAdditionalFolderOverridesStagesAndEachIdIsListedOnce) {
    // "Hill" appears in both documents but only once in the list. An override replaces the design
    // without adding a second id.
    EXPECT_EQ(Designs().GetAllStages(), (std::vector<std::string>{"Meadow", "Hill", "Cave"}));
    auto hill = Designs().GetStageDesignInfo("Hill");
    ASSERT_TRUE(hill);
    EXPECT_EQ(hill->SpawnMode(), CoreGameSpawnMode::Default) << "the additional document's design wins";
    EXPECT_EQ(hill->Waves()[0].Cells()[0].EnemyID(), "Sponge");
    ASSERT_TRUE(Designs().GetStageDesignInfo("Meadow"));
    ASSERT_TRUE(Designs().GetStageDesignInfo("Cave"));
}

TEST_F(StageDesignTest, AnEditorDesignReplacesTheStoredOneWhileABattleKeepsTheOldOne) {
    // Stands for a running battle, which holds its own pointer to the design.
    StageDesignModel::DesignPtr playing = Designs().GetStageDesignInfo("Meadow");
    ASSERT_TRUE(playing);
    engine::Result<engine::Value> edited = engine::Value::FromJson(
        R"({"Meadow": {"SpawnMode": "Random", "Waves": {"Wave0": {}}}})");
    ASSERT_TRUE(edited);
    // With true as the second argument the designs are stored under their ids; with false they are
    // only built and returned, as the next test shows.
    Designs().AddStagesFromJSON(edited.Value().AsDictionary(), true);

    EXPECT_EQ(Designs().GetStageDesignInfo("Meadow")->SpawnMode(), CoreGameSpawnMode::Random);
    // The stored entry is exchanged for a new design and not changed in place. Altering the old
    // object would change the rules of a battle in progress.
    EXPECT_EQ(playing->SpawnMode(), CoreGameSpawnMode::Default);
    EXPECT_EQ(Designs().GetAllStages().size(), 3u);
}

TEST_F(StageDesignTest, DesignsBuiltWithoutStoringLeaveTheModelAlone) {
    engine::Result<engine::Value> parsed = engine::Value::FromJson(OneWave("", "{}"));
    ASSERT_TRUE(parsed);
    // The built design comes back to the caller, while the model still lists its three stages.
    EXPECT_EQ(Designs().AddStagesFromJSON(parsed.Value().AsDictionary(), false).size(), 1u);
    EXPECT_EQ(Designs().GetAllStages().size(), 3u);
}

TEST_F(StageDesignTest, LookupsOfMissingIdsAreLoggedAndAnswerNothing) {
    // A missing id is a normal answer and not an exception: callers get an empty pointer and must
    // test it. The empty id has a log text of its own.
    struct Case {
        const char* id;
        const char* logged;
    } cases[] = {{"", "ID Passed in was null"}, {"Swamp", "This level does not exist: Swamp"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(Designs().GetStageDesignInfo(c.id)) << c.id;
        EXPECT_TRUE(log_.Contains(c.logged)) << c.logged;
    }
    EXPECT_FALSE(Designs().GetChunkInfo(""));
    EXPECT_FALSE(Designs().GetChunkInfo("Any"));
    EXPECT_TRUE(log_.Contains("This chunk does not exist: Any"));
}

// The same base fixture run with "Malformed". Here a single stage can be listed, where the fixture
// above finds three.
class MalformedStagesTest : public StageTest {
protected:
    MalformedStagesTest() : StageTest("Malformed") {}
};

TEST_F(MalformedStagesTest, BrokenDocumentsAreLoggedAndTheReadableStagesStillLoad) {
    // Must come first, since this call reads the documents and so produces the messages checked
    // below. A document that can't be read costs only its own stages.
    EXPECT_EQ(Designs().GetAllStages(), (std::vector<std::string>{"Cave"}));
    EXPECT_TRUE(log_.Contains("Failed to read stage document Stages: "));
    EXPECT_TRUE(log_.Contains("Failed to read stage document Documents/AdditionalStages/Alist: "));
}

TEST_F(MalformedStagesTest, AStageWithoutWavesIsLoggedAndRefusedLikeAnUnknownOne) {
    ASSERT_NE(StageDesignModel::instance(), nullptr);
    // Has to stand before GetAllStages(), which is the call that reads the documents and logs the
    // message.
    EXPECT_FALSE(log_.Contains("has no waves")) << "making the model reads nothing";
    Designs().GetAllStages();
    for (const char* id : {"NoWaves", "EmptyWaves"}) {
        EXPECT_TRUE(log_.Contains("Stage design " + std::string(id) + " has no waves")) << id;
        // Refused designs are not stored, so a lookup finds nothing, just as for an id that was
        // never written.
        EXPECT_FALSE(Designs().GetStageDesignInfo(id)) << id;
    }
    EXPECT_FALSE(Designs().GetStageDesignInfo("NotAnObject"));
    EXPECT_FALSE(log_.Contains("Stage design NotAnObject")) << "an entry that is no object is skipped silently";
}

TEST_F(MalformedStagesTest, TextThatIsNoStageObjectAddsNothing) {
    // Four ways to fail: no text at all, a list at the top, an object that breaks off, and a bare
    // number. Valid JSON is not enough, as the top level must be an object.
    for (const char* text : {"", "[]", "{\"S\":", "42"}) {
        EXPECT_TRUE(Designs().LoadStagesFromJSON(text, "Pasted").empty()) << text;
        EXPECT_TRUE(log_.Contains("Failed to read stage document Pasted: ")) << text;
    }
    // The stage loaded from the documents is still listed, so a failed load neither adds to the
    // model nor clears it.
    EXPECT_EQ(Designs().GetAllStages().size(), 1u);
}

}  // namespace
