// The stage editor's files, written as the saves are: a save replaces its file whole and
// owner-only, never through a link out of the editor's folder, and a failure names its
// reason; a FIFO is refused at once rather than waited on; the save state and the auto-save.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "src/devtools/editor/StageEditorPanel.h"
#include "src/foundation/ZVText.h"
#include "tests/src/devtools/editor/OpenStageEditor.h"

namespace {

using namespace StageEditor;
namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
}

class EditorFiles : public testsupport::StageEditorTest {
protected:
    void SetUp() override {
        StageEditorTest::SetUp();
        panel->SelectObject(PlacableObjectType::Block, "Swordsman");
        panel->TapCell(BoardVector(2, 1));
    }
    fs::path Folder() const { return folder.Path() / StageEditorPanel::kFolderName; }
};

TEST_F(EditorFiles, ASaveReplacesItsFileWholeOwnerOnlyAndNeverWritesThroughALink) {
    testsupport::TempFolder elsewhere;
    const fs::path outside = elsewhere / "outside.json";
    std::ofstream(outside) << "kept";
    // The first save makes the editor's folder, owner-only as the data folder.
    ASSERT_TRUE(panel->SaveToFile("first")) << panel->Status();
    EXPECT_EQ(Mode(Folder()), 0700u);
    fs::create_symlink(outside, Folder() / "link.json");
    std::ofstream(Folder() / "older.json") << std::string(20000, 'x');  // longer than the document
    fs::permissions(Folder() / "older.json", fs::perms(0644));
    for (const char* name : {"fresh", "link", "older"}) {
        ASSERT_TRUE(panel->SaveToFile(name)) << name << ": " << panel->Status();
        const fs::path file = Folder() / (std::string(name) + ".json");
        EXPECT_EQ(Contents(file), panel->Document()) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << name;
        EXPECT_EQ(Mode(file), 0600u) << name;
    }
    EXPECT_EQ(Contents(outside), "kept");
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(EditorFiles, AWriteThatFailsKeepsWhatWasThereAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
        std::function<bool()> kept;  // what was there is still there
    };
    const Case cases[] = {
        // A folder where the file would go: the rename over it fails.
        {"taken", [&] { fs::create_directories(Folder() / "taken.json" / "inside"); }, "Is a directory",
         [&] { return fs::is_directory(Folder() / "taken.json" / "inside"); }},
        // The editor's folder itself a link: nothing is written through it.
        {"linked", [&] {
             fs::remove_all(Folder());
             fs::create_directory_symlink(folder.Path(), Folder());
         }, "StageEditor is not a folder", [&] { return !fs::exists(folder.Path() / "linked.json"); }},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_FALSE(panel->SaveToFile(c.name)) << c.name;
        EXPECT_EQ(panel->Status().rfind("Not saved: ", 0), 0u) << panel->Status();
        EXPECT_NE(panel->Status().find(c.reason), std::string::npos) << c.name << ": " << panel->Status();
        EXPECT_EQ(panel->SaveState(), "Not Saved") << c.name;
        EXPECT_TRUE(c.kept()) << c.name;
    }
}

TEST_F(EditorFiles, AFifoInTheFolderIsRefusedAtOnce) {
    fs::create_directories(Folder());
    ASSERT_EQ(::mkfifo((Folder() / "pipe.json").c_str(), 0600), 0);
    const std::string before = panel->Document();
    EXPECT_FALSE(panel->LoadFromFile("pipe"));
    EXPECT_NE(panel->Status().find("not a regular file"), std::string::npos) << panel->Status();
    EXPECT_EQ(panel->Document(), before);
}

TEST_F(EditorFiles, TheSaveStateFollowsTheChangesAndTheAutoSaveWritesAChangedStageOnce) {
    EXPECT_EQ(panel->SaveState(), "Not Saved");
    ASSERT_NE(panel->saveStateLabel.Get(), nullptr);
    const engine::Color unsaved = panel->saveStateLabel->GetColour();
    EXPECT_GT(unsaved.r, 0.9f);
    EXPECT_LT(unsaved.b, 0.4f) << "yellow";
    const fs::path draft = Folder() / StageEditorPanel::kAutoSaveName;
    ASSERT_TRUE(panel->AutoSave());
    EXPECT_EQ(Contents(draft), panel->Document());
    EXPECT_EQ(Mode(draft), 0600u);
    EXPECT_FALSE(panel->AutoSave()) << "nothing changed since";
    EXPECT_EQ(panel->SaveState(), "Not Saved") << "an auto-save is not the named file";

    ASSERT_TRUE(panel->SaveToFile("kept"));
    EXPECT_EQ(panel->SaveState(), "Saved");
    panel->TapCell(BoardVector(4, 2));
    EXPECT_EQ(panel->SaveState(), "Not Saved");
    ASSERT_TRUE(panel->LoadFromFile("kept"));
    EXPECT_EQ(panel->SaveState(), "No Changes");
    EXPECT_FALSE(panel->AutoSave());
    // The draft opens as any file does.
    ASSERT_TRUE(panel->LoadFromFile("IGE-AutoSave")) << panel->Status();
}

}  // namespace
