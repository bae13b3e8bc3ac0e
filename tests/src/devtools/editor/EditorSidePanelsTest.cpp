// The stage editor's side panels as a developer uses them: the block settings that give the
// painted objects their data, the chunk types and weights of the row groups, and the win and
// lose conditions; each held by the document the editor writes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/devtools/editor/ConditionDraft.h"
#include "src/devtools/editor/ConditionsPanel.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/EnemyModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/TeamPresetPanel.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/foundation/ZVText.h"
#include "tests/src/devtools/editor/OpenStageEditor.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace StageEditor;

// Checks the data behind the side panels first and the open editor after it. BlockSettings and
// ConditionDraft are tested alone, as lists of key and value rows that turn into a dictionary on
// export. The EditorSidePanels tests then act through panel as a developer would, and read the
// result from the stage being edited or from the written document, by way of FirstWave and
// Document. Many tests are a sequence on one editor, so a step or table row often depends on the
// state left by the one before.
TEST(BlockSettings, ExportsKeyedRowsAndMarksOnlyRealChanges) {
    BlockSettings settings;
    settings.AddDefaults(PlacableObjectType::Block, BlockSettings::DefaultBlockParams());
    ASSERT_EQ(settings.Rows(PlacableObjectType::Block).size(), 2u);
    EXPECT_EQ(settings.Rows(PlacableObjectType::Block)[0].key, "Level");
    EXPECT_EQ(settings.Rows(PlacableObjectType::Block)[0].value, "0");
    // Writing the same text is no change.
    settings.SetRow(PlacableObjectType::Block, 0, "Level", "0");
    EXPECT_FALSE(settings.WasModified(PlacableObjectType::Block));
    settings.SetRow(PlacableObjectType::Block, 0, "Level", "3");
    // Only two rows exist, so writing index 3 grows the list to four. "Level" now stands in rows 0
    // and 3, and the export below must take the later value, "4" rather than "3".
    settings.SetRow(PlacableObjectType::Block, 3, "Level", "4");  // rows 2 and 3 added, 2 empty
    EXPECT_TRUE(settings.WasModified(PlacableObjectType::Block));
    EXPECT_FALSE(settings.WasModified(PlacableObjectType::Powerup));
    const engine::Dictionary data = settings.Export(PlacableObjectType::Block);
    // Four rows give two entries: the repeated "Level" counts once, "Size" once, and row 2 has no
    // key.
    EXPECT_EQ(data.Size(), 2u);  // the keyless row is no entry
    EXPECT_EQ(data.Find("Level")->AsString(), "4");
    EXPECT_EQ(data.Find("Size")->AsString(), "0");
    settings.Reset();
    EXPECT_TRUE(settings.Rows(PlacableObjectType::Block).empty());
    // Reset drops the rows but keeps the modified mark, so a change made before it still counts as
    // one.
    EXPECT_TRUE(settings.WasModified(PlacableObjectType::Block));
}

TEST(ConditionDraft, TheTypeButtonStepsFromTheShownType) {
    struct Case {
        GameConditionType from, after;
    };
    // The last steps of the cycle and its wrap: HeroesDie leads to Tournament, Tournament back to
    // None, and None on to DefeatEnemies. Each row uses a new draft, so the step must start from
    // the type the draft was built with.
    const Case cases[] = {{GameConditionType::HeroesDie, GameConditionType::Tournament},
                          {GameConditionType::Tournament, GameConditionType::None},
                          {GameConditionType::None, GameConditionType::DefeatEnemies}};
    for (const Case& c : cases) {
        ConditionDraft draft(GameConditionInfo(c.from, {}));
        draft.SwapCondition();
        EXPECT_EQ(draft.Type(), c.after) << ZVTool::GetEnumString(c.from);
    }
}

TEST(ConditionDraft, ExportKeepsParametersAndDropsUntouchedRows) {
    ConditionDraft draft(GameConditionInfo(GameConditionType::DefeatWaves, engine::Dictionary{{"Count", 2}}));
    ASSERT_EQ(draft.Rows().size(), 1u);
    // An untouched row as the panel would hold it, with neither key nor value; it must not become
    // an entry.
    draft.Rows().push_back({"", ""});
    // Repeats the key the draft was built with. The later row wins, so the count goes from 2 to
    // "5" and the export still has one entry.
    draft.Rows().push_back({"Count", "5"});
    const GameConditionInfo exported = draft.Export();
    EXPECT_EQ(exported.Type(), GameConditionType::DefeatWaves);
    const engine::Dictionary data = exported.GameConditionData();
    EXPECT_EQ(data.Size(), 1u);
    // The count went in as a number but comes out as text, because the rows hold strings.
    EXPECT_EQ(data.Find("Count")->AsString(), "5");
}

using EditorSidePanels = testsupport::StageEditorTest;

TEST_F(EditorSidePanels, ChangedBlockSettingsBecomeThePaintedEnemysData) {
    panel->SelectObject(PlacableObjectType::Block, "Swordsman");
    panel->TapCell(BoardVector(0, 0));  // untouched settings: no data
    // One changed row is enough to give the next enemy data, and then all rows are written: this
    // enemy gets "Level" 2 together with the unchanged "Size" 0. The enemy painted before it stays
    // without data.
    panel->SetBlockSetting(0, "Level", "2");
    panel->TapCell(BoardVector(3, 0));
    panel->SetBlockSetting(1, "Size", "2");
    panel->TapCell(BoardVector(5, 2));
    // Kept in a local because Find hands out pointers, and the references below are used until the
    // end of the checks.
    const engine::Dictionary cells = FirstWave("Data");
    const engine::Dictionary& plain = cells.Find("0,0")->AsDictionary().Find("Enemy")->AsDictionary();
    EXPECT_EQ(plain.Find("Data"), nullptr);
    const engine::Dictionary& levelled = cells.Find("3,0")->AsDictionary().Find("Enemy")->AsDictionary();
    ASSERT_NE(levelled.Find("Data"), nullptr) << panel->Document();
    EXPECT_EQ(levelled.Find("Data")->AsDictionary().Find("Level")->AsString(), "2");
    EXPECT_EQ(levelled.Find("Data")->AsDictionary().Find("Size")->AsString(), "0");
    // "Size" 2 makes the swordsman a 2 by 2: the cells it covers take no other enemy.
    const Wave& wave = panel->ActiveWave();
    // The tapped cell is the lower left corner: from 5,2 the enemy reaches one column to the right
    // and one row up.
    for (const BoardVector covered : {BoardVector(5, 2), BoardVector(6, 2), BoardVector(5, 3), BoardVector(6, 3)})
        EXPECT_FALSE(wave.CellAt(covered)->IsEmpty()) << covered.Column << "," << covered.Row;
    // Back to "Size" 0 before the next tap, so the refusal comes from the covered cell 6,3 and not
    // from a second large enemy needing more room.
    panel->SetBlockSetting(1, "Size", "0");
    panel->TapCell(BoardVector(6, 3));
    EXPECT_EQ(panel->Status(), "Swordsman does not fit at 6,3");
}

TEST_F(EditorSidePanels, GroupsCarryTheirChunkTypesAndWeights) {
    panel->NextSpawnMode();
    ASSERT_EQ(panel->EditingStage().SpawnMode(), CoreGameSpawnMode::Random);
    panel->SelectObject(PlacableObjectType::Block, "Swordsman");
    for (int row = 0; row < 4; ++row) panel->TapCell(BoardVector(1, row));
    panel->NextGroup();  // the first group opens the wave
    const int first = panel->CurrentGroup();
    panel->SelectTool(StageEditorPanel::Tool::Group);
    panel->TapCell(BoardVector(0, 0));
    panel->TapCell(BoardVector(0, 1));
    // A weight of 0 is refused; the smallest weight seen in this test is the 1 that a new group
    // starts with.
    EXPECT_FALSE(panel->SetGroupWeight(0));
    EXPECT_TRUE(panel->SetGroupWeight(3));
    panel->NextGroup();  // takes the intro's types; made a body with an outro
    const int second = panel->CurrentGroup();
    EXPECT_NE(second, first);
    // Toggles act on the current group, now the second. It starts with Intro alone, so switching
    // Intro off and Body and Outro on leaves Body and Outro.
    panel->ToggleChunkType(IGEChunkType::Intro);
    panel->ToggleChunkType(IGEChunkType::Body);
    panel->ToggleChunkType(IGEChunkType::Outro);
    // The Group tool is still selected from the first group, so these taps put rows 2 and 3 in the
    // second one.
    panel->TapCell(BoardVector(0, 2));
    panel->TapCell(BoardVector(0, 3));
    const engine::Dictionary chunks = FirstWave("Chunks");
    struct Expected {
        int group;
        std::vector<std::string> types;
        int weight, height, start;
    };
    // The first group holds rows 0 and 1, so it starts at 0 with height 2; the second holds rows 2
    // and 3, so it starts at 2. The weight 3 stays with the first group and is not passed on to
    // the second.
    const Expected expected[] = {{first, {"Intro"}, 3, 2, 0}, {second, {"Body", "Outro"}, 1, 2, 2}};
    for (const Expected& e : expected) {
        const engine::Value* chunk = chunks.Find("Chunk" + std::to_string(e.group));
        ASSERT_NE(chunk, nullptr) << panel->Document();
        const engine::Dictionary& info = chunk->AsDictionary();
        std::vector<std::string> types;
        for (const engine::Value& type : info.Find("ChunkTypes")->AsList()) types.push_back(type.AsString());
        EXPECT_EQ(types, e.types) << e.group;
        EXPECT_EQ(ZVTool::GetValueOrDefault("Weight", info, 0), e.weight) << e.group;
        EXPECT_EQ(ZVTool::GetValueOrDefault("ChunkHeight", info, 0), e.height) << e.group;
        EXPECT_EQ(ZVTool::GetValueOrDefault("StartingRowIndex", info, -1), e.start) << e.group;
    }
    // A group whose every type was taken away is written as a body.
    panel->ToggleChunkType(IGEChunkType::Body);
    panel->ToggleChunkType(IGEChunkType::Outro);
    const engine::Dictionary after = FirstWave("Chunks");
    const engine::Dictionary& emptied = after.Find("Chunk" + std::to_string(second))->AsDictionary();
    ASSERT_EQ(emptied.Find("ChunkTypes")->AsList().size(), 1u);
    EXPECT_EQ(emptied.Find("ChunkTypes")->AsList().front().AsString(), "Body");
}

TEST_F(EditorSidePanels, TheConditionsPanelHandsItsListsToTheStage) {
    ConditionsPanel* conditions = panel->OpenConditions();
    ASSERT_NE(conditions, nullptr);
    // A new condition has the type None and takes index 0 in the list being shown.
    conditions->AddCondition();
    conditions->SwapCondition(0);  // None -> DefeatEnemies
    conditions->SetRow(0, 0, "Count", "5");
    // Switches to the lose list, so index 0 below means its own first condition and the win
    // condition stays as it was set.
    conditions->ShowWin(false);
    conditions->AddCondition();
    for (int i = 0; i < 7; ++i) conditions->SwapCondition(0);  // None -> Tournament
    // The stage is read only after the panel has been closed and a few frames have run.
    conditions->DestroyPanel();
    for (int i = 0; i < 5; ++i) run->engine.Step();
    const GameConditionInfos win = panel->EditingStage().WinConditions();
    ASSERT_EQ(win.size(), 1u);
    EXPECT_EQ(win[0].Type(), GameConditionType::DefeatEnemies);
    const engine::Dictionary document = Document();
    const engine::Dictionary& blocks = document.Find("GameConditions")->AsDictionary();
    const engine::Dictionary& winBlock = blocks.Find("WinCondition")->AsDictionary();
    EXPECT_EQ(winBlock.Find("DefeatEnemies")->AsDictionary().Find("Count")->AsString(), "5");
    const engine::Dictionary& loseBlock = blocks.Find("LoseCondition")->AsDictionary();
    ASSERT_NE(loseBlock.Find("Tournament"), nullptr) << panel->Document();
    // A condition without parameters is still written, as an empty dictionary under its type's
    // name.
    EXPECT_TRUE(loseBlock.Find("Tournament")->AsDictionary().Empty());
}

// Covers two settings of the editor's own panel. NoRepeats is written as the words "True" and
// "False", and a typed row count is brought into range, with the corrected number shown back in
// the field.
TEST_F(EditorSidePanels, NoRepeatsAndTheTypedInitialRowCountReachTheDocument) {
    EXPECT_EQ(ZVTool::GetValueOrDefault("NoRepeats", Document(), std::string()), "False");
    panel->ToggleNoRepeats();
    EXPECT_EQ(ZVTool::GetValueOrDefault("NoRepeats", Document(), std::string()), "True");
    panel->ToggleNoRepeats();
    EXPECT_EQ(ZVTool::GetValueOrDefault("NoRepeats", Document(), std::string()), "False");

    const int height = ServerVarsModel::StageHeight;
    struct Case {
        bool random;
        const char* typed;
        int kept;  // the wave's count after it, also shown in the field
    };
    // The order matters: "abc" keeps the full height that "99" was cut down to just before. The
    // Default mode allows 1 up to the stage height, the Random mode 1 up to one less.
    const Case cases[] = {
        {false, "5", 5}, {false, "0", 1}, {false, "99", height}, {false, "abc", height},  // not a number: unchanged
        {true, "99", height - 1},  // a random wave draws at least one row
        {true, "-3", 1},
    };
    for (const Case& c : cases) {
        // Steps the mode only when the row needs the other one, which happens once, at the first
        // random row.
        if ((panel->EditingStage().SpawnMode() == CoreGameSpawnMode::Random) != c.random) panel->NextSpawnMode();
        engine::InputField* field = panel->initialRowCountField.Get();
        ASSERT_NE(field, nullptr);
        field->SetText(c.typed);
        // SetText only fills in the text; invoking onEndEdit stands for the developer finishing
        // the edit.
        field->onEndEdit.Invoke(field->Text());
        EXPECT_EQ(panel->ActiveWave().InitialRowCount(), c.kept) << c.typed;
        EXPECT_EQ(field->Text(), std::to_string(c.kept)) << c.typed;
    }
}

TEST_F(EditorSidePanels, WavesMoveBeforeAndAfterTheirNeighbours) {
    panel->SelectObject(PlacableObjectType::Block, "Swordsman");
    // Painted before any wave is added, so the enemy marks the first wave and can be looked for
    // after the moves.
    panel->TapCell(BoardVector(0, 0));
    panel->AddWave();
    panel->AddWave();
    const std::vector<std::string> names = {panel->EditingStage().Waves()[0]->WaveName(),
                                            panel->EditingStage().Waves()[1]->WaveName(),
                                            panel->EditingStage().Waves()[2]->WaveName()};
    ASSERT_EQ(panel->CurrentWaveIndex(), 2u);
    struct Case {
        const char* button;
        std::vector<int> order;  // of the first names
        size_t shown;
    };
    // Each order lists, slot by slot, which of the first names stands there. The wave shown starts
    // in slot 2: the first "left" swaps it with wave 1, giving 0, 2, 1, and the second with wave
    // 0, giving 2, 0, 1. The shown index follows the moved wave, and at either end a click changes
    // nothing.
    const Case cases[] = {
        {"left", {0, 2, 1}, 1}, {"left", {2, 0, 1}, 0}, {"left", {2, 0, 1}, 0},  // the first stays
        {"right", {0, 2, 1}, 1}, {"right", {0, 1, 2}, 2}, {"right", {0, 1, 2}, 2},  // the last stays
    };
    for (const Case& c : cases) {
        engine::Clickable* button = (std::string(c.button) == "left" ? panel->moveWaveLeftButton : panel->moveWaveRightButton).Get();
        ASSERT_NE(button, nullptr);
        button->Click();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(panel->EditingStage().Waves()[i]->WaveName(), names[size_t(c.order[i])]) << c.button << " " << i;
        EXPECT_EQ(panel->CurrentWaveIndex(), c.shown) << c.button;
    }
    // The painted wave moved whole: its enemy is where its wave went.
    panel->SwapWaves(0, 1);
    EXPECT_FALSE(panel->EditingStage().Waves()[1]->CellAt(BoardVector(0, 0))->IsEmpty());
    EXPECT_TRUE(panel->EditingStage().Waves()[0]->CellAt(BoardVector(0, 0))->IsEmpty());
}

TEST_F(EditorSidePanels, ThePresetButtonShowsTheChosenProfileWhichStaysOutOfTheStage) {
    ASSERT_NE(panel->profileLabel.Get(), nullptr);
    EXPECT_EQ(*panel->profileLabel->cachedText, "No Profile Selected");
    // Taken before the preset panel opens, so the last check covers choosing a profile as well as
    // changing its enemy level.
    const std::string before = panel->Document();
    ASSERT_NE(panel->teamPresetButton.Get(), nullptr);
    panel->teamPresetButton->Click();
    run->engine.Step();
    TeamPresetPanel* presets = HeroPanels::CurrentTeamPresetPanel();
    ASSERT_NE(presets, nullptr);
    ASSERT_NE(presets->CurrentTeamPreset(), nullptr);
    // The level is changed on the preset itself while its panel is open; the editor's label is
    // checked after the panel closes and a frame has run.
    presets->CurrentTeamPreset()->SetEnemyLevel(17);
    presets->DestroyPanel();
    run->engine.Step();
    EXPECT_EQ(*panel->profileLabel->cachedText,
              TeamPresetPanel::ShownName(*presets->CurrentTeamPreset()) + ", enemy level 17");
    EXPECT_EQ(panel->Document(), before);
}

}  // namespace
