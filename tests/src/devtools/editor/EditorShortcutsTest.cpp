// The stage editor's keys, pressed as a developer would: the tool keys, the group keys of the
// Random mode, save and open, and the screenshot into the editor's own folder.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/InputField.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/model/EnemyModel.h"
#include "tests/src/devtools/editor/OpenStageEditor.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace StageEditor;
using engine::Key;
using Tool = StageEditorPanel::Tool;

// Drives an open stage editor with injected key presses and checks the tool, group, stage or files
// that result. SetUp points the data folder and the working folder at two separate temporary
// folders before it opens the editor, so a test can tell where a file was written. The tests send
// keys through Press, which runs whole engine frames, and read the outcome back from panel, which
// belongs to the game held in run.
class EditorShortcuts : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(data.Path());
        std::filesystem::current_path(work.Path());
        panel = testsupport::OpenStageEditor(run);
        ASSERT_NE(panel, nullptr);
    }
    // The game goes first, while its data folder is still set. The working folder is restored
    // before the fixture's temporary folders are destroyed, so the process is not left standing in
    // a removed directory.
    void TearDown() override {
        run.reset();
        std::filesystem::current_path(previous);
        engine::DataFolder::SetPath({});
    }
    /// Presses `key` (with shift held when asked) for one frame and lets it go.
    void Press(Key key, bool shift = false) {
        engine::Input& input = run->engine.input();
        // Shift goes down before the step, so the key and its modifier are seen in the same frame.
        if (shift) input.InjectKey(Key::LeftShift, true);
        input.InjectKey(key, true);
        run->engine.Step();
        input.InjectKey(key, false);
        if (shift) input.InjectKey(Key::LeftShift, false);
        // A frame with the keys up makes the next press of the same key a new one, as the two W
        // presses in a row need.
        run->engine.Step();
    }
    std::vector<std::filesystem::path> Files(const std::filesystem::path& folder) const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        // Given an error_code, a folder that cannot be opened yields an empty list instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) files.push_back(entry.path());
        return files;
    }

    // Taken while the fixture is constructed, before SetUp changes the working folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    testsupport::TempFolder data, work;
    std::optional<testsupport::GameRun> run;
    StageEditorPanel* panel = nullptr;
};

TEST_F(EditorShortcuts, ShiftedDigitsPickTheToolsAndPlainOnesDoNot) {
    struct Case {
        Key key;
        bool shift;
        Tool expected;
    };
    // The rows run in order on one editor, each starting from the tool the row before it left:
    // plain Digit2 must leave Clone standing, and W must leave the Erase that Delete picked.
    const Case cases[] = {{Key::Digit2, true, Tool::Erase}, {Key::Digit3, true, Tool::Move}, {Key::Digit4, true, Tool::Clone},
                          {Key::Digit2, false, Tool::Clone},  // no shift: unchanged
                          {Key::Digit1, true, Tool::Place}, {Key::Delete, false, Tool::Erase},
                          {Key::W, false, Tool::Erase}};  // W groups only in the Random mode
    for (const Case& c : cases) {
        Press(c.key, c.shift);
        EXPECT_EQ(int(panel->CurrentTool()), int(c.expected)) << int(c.key) << (c.shift ? " with shift" : "");
    }
}

TEST_F(EditorShortcuts, WAndEEditTheGroupsOfTheRandomMode) {
    panel->NextSpawnMode();
    ASSERT_EQ(panel->EditingStage().SpawnMode(), CoreGameSpawnMode::Random);
    Press(Key::W);
    EXPECT_EQ(int(panel->CurrentTool()), int(Tool::Group));
    Press(Key::W);
    EXPECT_EQ(int(panel->CurrentTool()), int(Tool::Place));
    // E on a wave without a grouped row makes group 1 an intro; with one, a new group.
    const int first = panel->CurrentGroup();
    EXPECT_EQ(first, 1);
    Press(Key::E);
    EXPECT_EQ(int(panel->CurrentTool()), int(Tool::Group));
    EXPECT_EQ(panel->CurrentGroup(), first);
    // Puts row 0 in group 1, which is what lets the next E move on to group 2.
    panel->TapCell(BoardVector(0, 0));
    Press(Key::E);
    EXPECT_EQ(panel->CurrentGroup(), first + 1);
}

TEST_F(EditorShortcuts, F1SavesF2OpensAndShiftPShootsIntoTheEditorsFolder) {
    panel->SelectObject(PlacableObjectType::Block, "Swordsman");
    panel->TapCell(BoardVector(2, 1));
    panel->fileNameField->SetText("keys");
    Press(Key::F1);
    const std::filesystem::path folder = data.Path() / StageEditorPanel::kFolderName;
    EXPECT_TRUE(std::filesystem::exists(folder / "keys.json")) << panel->Status();
    // Placed after the save, so it disappears only if F2 really reads the file back; the enemy at
    // 2,1 was saved and must return.
    panel->TapCell(BoardVector(4, 1));
    Press(Key::F2);
    EXPECT_EQ(panel->Status(), "Loaded keys.json");
    EXPECT_TRUE(panel->ActiveWave().CellAt(BoardVector(4, 1))->IsEmpty());
    EXPECT_FALSE(panel->ActiveWave().CellAt(BoardVector(2, 1))->IsEmpty());

    Press(Key::P, true);
    std::vector<std::string> shots;
    for (const auto& file : Files(folder))
        if (file.filename().string().rfind("Screenshot_", 0) == 0) shots.push_back(file.filename().string());
    ASSERT_EQ(shots.size(), 1u) << panel->Status();
    // "Screenshot_" and the local time as yyyyMMddTHHmmss.
    const std::string shape = "Screenshot_########T######.jpg";
    // Equal lengths are required first, so the loop can index both strings with the same i.
    bool alike = shots[0].size() == shape.size();
    for (size_t i = 0; alike && i < shape.size(); ++i)
        alike = shape[i] == '#' ? std::isdigit(static_cast<unsigned char>(shots[0][i])) != 0 : shots[0][i] == shape[i];
    EXPECT_TRUE(alike) << shots[0];
    // A JPEG, written as the saves are: owner-only.
    std::ifstream shot(folder / shots[0], std::ios::binary);
    // Zeroed, so a file shorter than three bytes fails the checks below.
    unsigned char start[3] = {};
    shot.read(reinterpret_cast<char*>(start), 3);
    EXPECT_EQ(start[0], 0xFF);
    EXPECT_EQ(start[1], 0xD8);
    EXPECT_EQ(start[2], 0xFF);
    // The mask keeps the nine read, write and execute bits, which must come to 0600.
    EXPECT_EQ(std::filesystem::status(folder / shots[0]).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(Files(work.Path()).empty());  // nothing in the working folder
}

}  // namespace
