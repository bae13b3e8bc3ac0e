// The stage editor's row tools and row groups as a developer uses them: a group grows only as
// one run of rows, rows inserted and removed carry the groups with them, Convert makes a group
// of every row, each group's label shows its number, types and weight; and the preview a
// finger resting on a cell shows before the tap, which alone changes the stage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/UISystem.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "tests/src/devtools/editor/OpenStageEditor.h"

namespace {

using namespace StageEditor;
using Tool = StageEditorPanel::Tool;

class EditorRowsAndGroups : public testsupport::StageEditorTest {
protected:
    void SetUp() override {
        StageEditorTest::SetUp();
        if (panel->EditingStage().SpawnMode() != CoreGameSpawnMode::Random) panel->NextSpawnMode();
        panel->NextGroup();
    }
    /// The rows of `group` on the active wave, from the bottom.
    std::vector<int> Rows(int group) const {
        std::vector<int> rows;
        for (int row = 0; row < panel->ActiveWave().GridHeight(); ++row)
            if (panel->GroupOfRow(row) == group) rows.push_back(row);
        return rows;
    }
    void UngroupAll() {
        panel->SelectTool(Tool::Ungroup);
        for (int row = 0; row < panel->ActiveWave().GridHeight(); ++row)
            if (panel->GroupOfRow(row)) panel->TapCell(BoardVector(0, row));
    }
    void Group(std::initializer_list<int> rows) {
        panel->SelectTool(Tool::Group);
        for (int row : rows) panel->TapCell(BoardVector(0, row));
    }
    /// The chunk's start row and height as written, or (-1, -1) when it is not.
    std::pair<int, int> Chunk(int group) {
        const engine::Dictionary chunks = FirstWave("Chunks");
        const engine::Value* chunk = chunks.Find("Chunk" + std::to_string(group));
        if (!chunk) return {-1, -1};
        return {ZVTool::GetValueOrDefault("StartingRowIndex", chunk->AsDictionary(), -1),
                ZVTool::GetValueOrDefault("ChunkHeight", chunk->AsDictionary(), -1)};
    }
};

TEST_F(EditorRowsAndGroups, TheFirstGroupIsOneAndGrowsOnlyNextToItsRowsRefusingARowItHolds) {
    ASSERT_EQ(panel->CurrentGroup(), 1);
    panel->SelectTool(Tool::Group);
    struct Tap {
        int row;
        std::vector<int> rowsAfter;
        const char* status;  // a refusal's words, or empty
    };
    const Tap taps[] = {
        {3, {3}, ""},
        {3, {3}, "Row 3 is in group 1 already"},  // a second tap keeps the row
        {6, {3}, "Row 6 is not next to group 1"},  // it would stretch the chunk over rows 4 and 5
        {4, {3, 4}, ""},
        {2, {2, 3, 4}, ""},
    };
    for (const Tap& tap : taps) {
        EXPECT_EQ(panel->CanAddRowToGroup(tap.row), std::string(tap.status).empty()) << tap.row;
        panel->TapCell(BoardVector(0, tap.row));
        EXPECT_EQ(Rows(1), tap.rowsAfter) << tap.row;
        if (*tap.status) {
            EXPECT_EQ(panel->Status(), tap.status) << tap.row;
        }
    }
    EXPECT_EQ(Chunk(1), std::make_pair(2, 3));
    EXPECT_EQ(Chunk(0), std::make_pair(-1, -1)) << "the first group is written as Chunk1";
    // Ungroup takes a row out; a row in no group is said so.
    panel->SelectTool(Tool::Ungroup);
    panel->TapCell(BoardVector(0, 2));
    EXPECT_EQ(Rows(1), (std::vector<int>{3, 4}));
    panel->TapCell(BoardVector(0, 7));
    EXPECT_EQ(panel->Status(), "Row 7 is in no group");
}

TEST_F(EditorRowsAndGroups, InsertedAndRemovedRowsCarryTheirGroups) {
    const int height = ServerVarsModel::StageHeight;
    struct Case {
        Tool tool;
        int row;
        std::vector<int> rowsAfter;
        int heightAfter;
    };
    const Case cases[] = {
        {Tool::AddRow, 4, {3, 4, 5, 6}, height + 1},  // inside the group: it joins
        {Tool::AddRow, 3, {4, 5, 6}, height + 1},     // at its lower edge: it does not
        {Tool::AddRow, 6, {3, 4, 5}, height + 1},     // at its upper edge: neither
        {Tool::RemoveRow, 4, {3, 4}, height},         // a wave keeps the board's rows
        {Tool::RemoveRow, 1, {2, 3, 4}, height},
    };
    for (const Case& c : cases) {
        UngroupAll();
        while (panel->ActiveWave().GridHeight() > height) panel->RemoveRow(panel->ActiveWave().GridHeight() - 1);
        Group({3, 4, 5});
        panel->SelectObject(PlacableObjectType::Block, "Swordsman");
        panel->TapCell(BoardVector(2, 8));
        panel->SelectTool(c.tool);
        panel->TapCell(BoardVector(0, c.row));
        EXPECT_EQ(Rows(1), c.rowsAfter) << int(c.tool) << " at " << c.row;
        EXPECT_EQ(panel->ActiveWave().GridHeight(), c.heightAfter) << int(c.tool) << " at " << c.row;
        // The enemy above moved with its row.
        const int enemyRow = c.tool == Tool::AddRow ? 9 : 7;
        EXPECT_FALSE(panel->ActiveWave().CellAt(BoardVector(2, enemyRow))->IsEmpty()) << int(c.tool) << " at " << c.row;
        panel->SelectTool(Tool::Erase);
        panel->TapCell(BoardVector(2, enemyRow));
    }
}

TEST_F(EditorRowsAndGroups, ConvertMakesEveryRowAGroupFromOneAndTheLabelsNameThem) {
    panel->ConvertStage();
    const int height = panel->ActiveWave().GridHeight();
    for (int row = 0; row < height; ++row) {
        EXPECT_EQ(panel->GroupOfRow(row), row + 1);
        EXPECT_EQ(Chunk(row + 1), std::make_pair(row, 1)) << row;
    }
    // Over each group's top row: its number, its types and its weight.
    UngroupAll();
    Group({0, 1});
    ASSERT_TRUE(panel->SetGroupWeight(3));
    struct Case {
        std::vector<IGEChunkType> toggled;
        const char* label;
    };
    const Case cases[] = {
        {{}, "Group 1 Intro x3"},
        {{IGEChunkType::Outro}, "Group 1 Intro,Outro x3"},
        {{IGEChunkType::Intro, IGEChunkType::Outro}, "Group 1 Body x3"},  // none left: a body
    };
    for (const Case& c : cases) {
        for (IGEChunkType type : c.toggled) panel->ToggleChunkType(type);
        EXPECT_EQ(panel->GroupLabel(1), c.label);
        ZVText* top = panel->groupLabels[1].Get();
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->gameObject().ActiveSelf());
        EXPECT_FALSE(panel->groupLabels[0]->gameObject().ActiveSelf()) << "only the top row is labelled";
        EXPECT_EQ(top->cachedText ? *top->cachedText : std::string(), c.label);
    }
    // The Default mode has no groups to label.
    panel->NextSpawnMode();
    EXPECT_FALSE(panel->groupLabels[1]->gameObject().ActiveSelf());
}

TEST_F(EditorRowsAndGroups, AFingerRestingOnACellPreviewsTheToolAndOnlyTheTapActs) {
    panel->SelectObject(PlacableObjectType::Block, "Swordsman");
    panel->TapCell(BoardVector(3, 3));
    Group({5});
    panel->NextGroup();  // group 2, on row 7: only rows 6 and 8 may join it
    Group({7});
    const auto green = [](engine::Color c) { return c.g > 0.9f && c.r < 0.5f; };
    const auto red = [](engine::Color c) { return c.r > 0.9f && c.g < 0.3f; };
    const auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    struct Case {
        Tool tool;
        BoardVector cell;
        bool (*looks)(engine::Color);
    };
    const Case cases[] = {
        {Tool::Place, BoardVector(1, 1), +green},
        {Tool::Place, BoardVector(3, 3), +red},  // taken
        {Tool::Erase, BoardVector(3, 3), +white},
        {Tool::AddRow, BoardVector(0, 2), +green},
        {Tool::RemoveRow, BoardVector(0, 2), +white},
        {Tool::Group, BoardVector(0, 8), +green},
        {Tool::Group, BoardVector(0, 2), +red},  // not next to group 2
        {Tool::Ungroup, BoardVector(0, 2), +red},
    };
    const std::string before = panel->Document();
    for (const Case& c : cases) {
        panel->SelectTool(c.tool);
        if (c.tool == Tool::Place) panel->SelectObject(PlacableObjectType::Block, "Swordsman");
        panel->HoverCell(c.cell);
        EXPECT_TRUE(panel->HoverShown()) << int(c.tool);
        EXPECT_TRUE(c.looks(panel->HoverColor())) << int(c.tool) << " at " << c.cell.Column << "," << c.cell.Row;
        panel->EndHover();
        EXPECT_FALSE(panel->HoverShown());
    }
    EXPECT_EQ(panel->Document(), before) << "a hover changed the stage";
}

TEST_F(EditorRowsAndGroups, ARealTouchHoversAndAShiftDragPaintsEachCellPassedOnce) {
    engine::Input& input = run->engine.input();
    const auto screen = [&](int column, int row) {
        engine::GameObject& cell = panel->cellButtons[size_t(row * StageEditorPanel::kColumns + column)]->gameObject();
        return engine::UISystem::TouchCameraOf(cell)->WorldToScreenPoint(cell.transform().Position()).xy();
    };
    panel->SelectObject(PlacableObjectType::Block, "Swordsman");
    input.InjectTouch(0, engine::TouchPhase::Began, screen(1, 1));
    run->engine.Step();
    EXPECT_TRUE(panel->HoverShown());
    EXPECT_TRUE(panel->ActiveWave().CellAt(BoardVector(1, 1))->IsEmpty()) << "a touch that has not ended acts";
    input.InjectTouch(0, engine::TouchPhase::Ended, screen(1, 1));
    run->engine.Step();
    EXPECT_FALSE(panel->HoverShown());
    EXPECT_FALSE(panel->ActiveWave().CellAt(BoardVector(1, 1))->IsEmpty()) << "the tap places";

    input.InjectKey(engine::Key::LeftShift, true);
    input.InjectTouch(0, engine::TouchPhase::Began, screen(2, 4));
    run->engine.Step();
    for (int column = 3; column <= 5; ++column) {
        input.InjectTouch(0, engine::TouchPhase::Moved, screen(column, 4));
        run->engine.Step();
    }
    input.InjectTouch(0, engine::TouchPhase::Ended, screen(5, 4));
    run->engine.Step();
    input.InjectKey(engine::Key::LeftShift, false);
    for (int column = 2; column <= 5; ++column)
        EXPECT_FALSE(panel->ActiveWave().CellAt(BoardVector(column, 4))->IsEmpty()) << column;
    EXPECT_EQ(panel->Status().find("does not fit"), std::string::npos) << panel->Status();
}

}  // namespace
