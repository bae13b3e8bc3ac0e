// The start shows its menu before what that frame does not show: the save files' hash check
// and the first save wait for the frame after it. A tap in that frame meets a ready game, a
// quit before it still saves, and a file whose hash fails still falls back to its backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/model/PlayerModel.h"
#include "tests/support/GameRun.h"
#include "tests/src/app/SaveFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameRun;

// Tests look for this as a substring of a logged message, so the wording has to match the game's
// own line exactly, while text around it does not matter.
constexpr const char* kFirstFrameLine = "[GameController] InitializeGame => First menu frame complete";

bool InMenu() { return GameController::gameState() == GameState::Menu; }

// Where an object sits in the world: each name from the root with its place among its
// siblings, the same in every run of the same start.
std::string PathOf(const engine::Transform& transform) {
    std::string path;
    // Walks from the object up to its root and puts each ancestor in front, so a grandchild reads
    // like "/Root#0/Page#2/Button#1". The sibling index keeps two children of the same name apart.
    for (const engine::Transform* t = &transform; t; t = t->Parent())
        path = "/" + t->gameObject().Name() + "#" + std::to_string(t->SiblingIndex()) + path;
    return path;
}

// The buttons a player could tap: active, interactable, their centre on the screen.
std::vector<engine::Clickable*> ButtonsOnScreen(engine::World& world) {
    std::vector<engine::Clickable*> shown;
    // Every clickable of the world is looked at, and those without a RectTransform are left out
    // because their centre cannot be placed.
    for (engine::Clickable* button : world.FindObjectsOfType<engine::Clickable>()) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (!button->interactable || !button->gameObject().ActiveInHierarchy() || !rect) continue;
        const engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint({rect->WorldRect().Center(), 0});
        // The range is half open: with a width of 100, x = 0 and x = 99.5 are on the screen and x
        // = 100 is not.
        if (at.x >= 0 && at.y >= 0 && at.x < float(engine::Screen::Width()) && at.y < float(engine::Screen::Height()))
            shown.push_back(button);
    }
    return shown;
}

// Each test runs against its own temporary data folder, so a save file in it can only come from
// that test's runs. Several GameRuns in one test share the folder, which is how a later run loads
// what an earlier one saved.
class FirstMenuFrame : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    // Runs before the folder member is destroyed, so the data path no longer points there when the
    // folder goes.
    void TearDown() override { engine::DataFolder::SetPath({}); }

    std::filesystem::path GameFile() const {
        return folder.Path() / (SaveModel::GetSaveFileName(SaveCategory::ISavableGame) + std::string(SaveModel::SAVEFILE_EXT));
    }
    std::filesystem::path GameBackup() const {
        return folder.Path() / (SaveModel::GetSaveFileName(SaveCategory::ISavableGame) + std::string(SaveModel::BACKUP_EXT));
    }

    // Defined further down, next to the two tests that use it. It returns the gold the backup
    // holds, not the gold of the forged main file.
    int ForgeTheMainFile();

    testsupport::TempFolder folder;
};

TEST_F(FirstMenuFrame, TheStartsLineMarksTheEndOfTheMenusFirstFrame) {
    testsupport::LogCapture capture;
    GameRun run;
    // The first step must not log the line yet and the second must, so a start that shows its menu
    // one frame earlier or later fails here.
    run.engine.Step();
    EXPECT_FALSE(capture.Contains(kFirstFrameLine));
    run.engine.Step();
    ASSERT_TRUE(InMenu());
    EXPECT_TRUE(GameController::isGameLoaded());
    // Counting the messages, instead of asking whether one is there, also catches a line logged
    // twice.
    EXPECT_EQ(std::count_if(capture.messages.begin(), capture.messages.end(),
                            [](const engine::LogMessage& m) { return m.text.find(kFirstFrameLine) != std::string::npos; }),
              1);
    // Saving is already switched on while the file is still absent: the save is due but has not
    // run. The third step below writes it.
    EXPECT_TRUE(SaveModel::CanSave());
    EXPECT_FALSE(engine::Files::Exists(GameFile())) << "the start's first save waits for the next frame";
    run.engine.Step();
    EXPECT_TRUE(engine::Files::Exists(GameFile()));
    EXPECT_TRUE(SaveModel::ProgressIsOnDisk()) << "the start's first save followed it";
    EXPECT_TRUE(capture.OfLevel(engine::LogLevel::Error).empty());
}

TEST_F(FirstMenuFrame, AQuitBeforeSavingIsOnSavesWhatTheStartHeld) {
    // In the game-loaded handlers, as --quit-at-menu quits, and later in the menu's first frame.
    for (const bool inTheLoadedHandlers : {true, false}) {
        SCOPED_TRACE(inTheLoadedHandlers ? "in the loaded handlers" : "in the menu's first frame");
        int gold = 0;
        {
            GameRun first;
            // An ASSERT in a lambda leaves only the lambda, so the test body would run on after a
            // failure here. The HasFailure check at the end of the block stops it.
            const auto quit = [&] {
                PlayerModel* player = PlayerModel::instance();
                ASSERT_NE(player, nullptr);
                ASSERT_TRUE(player->AddGold(321));
                // Read after the gold was added, so it holds the starting gold plus 321, the total
                // the second run has to show.
                gold = player->Gold();
                first.engine.Quit(0);
            };
            // Declared outside the branch so that it lives to the end of the block. Inside the
            // branch it would end there with the branch's own scope.
            engine::Subscription loaded;
            if (inTheLoadedHandlers) {
                // Subscribed before any frame runs, since the handlers are called within the two
                // frames that follow.
                loaded = GameController::instance()->GameLoadedDelegate.Subscribe(quit);
                first.engine.RunFrames(2);
            } else {
                first.engine.RunFrames(2);
                ASSERT_FALSE(engine::Files::Exists(GameFile())) << "the start's first save waits for the next frame";
                quit();
            }
            ASSERT_TRUE(InMenu());
            ASSERT_FALSE(HasFailure());
        }
        // Looked at after the first run is destroyed, so it covers a save written by the quit
        // itself as well as one written while the run is taken down.
        ASSERT_TRUE(engine::Files::Exists(GameFile()));
        {
            GameRun second;
            ASSERT_TRUE(second.StepUntil(InMenu, 5));
            ASSERT_NE(PlayerModel::instance(), nullptr);
            EXPECT_EQ(PlayerModel::instance()->Gold(), gold);
        }
        // The next pass needs an empty folder. With this pass's save still there, its check that
        // no file exists yet would fail, and its gold would start from the saved amount.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
    }
}

TEST_F(FirstMenuFrame, EveryButtonOfTheMenuTappedInTheFrameAfterItShowsMeetsAReadyGame) {
    // Paths are kept instead of pointers, because the buttons die with the run that built them and
    // each tap below gets a run of its own.
    std::vector<std::string> buttons;
    {
        GameRun look;
        look.engine.RunFrames(2);
        ASSERT_TRUE(InMenu());
        for (engine::Clickable* button : ButtonsOnScreen(look.engine.world())) buttons.push_back(PathOf(button->transform()));
    }
    // Without this a menu that showed no buttons would pass, as the loop below would have nothing
    // to tap.
    ASSERT_GE(buttons.size(), 5u) << "the menu shows its tabs, its top bar and the main page's buttons";
    for (const std::string& path : buttons) {
        SCOPED_TRACE(path);
        {
            // Begins before the run is built, so errors logged during the start count against the
            // button as well.
            testsupport::LogCapture capture;
            GameRun run;
            run.engine.RunFrames(2);
            ASSERT_TRUE(InMenu());
            engine::Clickable* button = nullptr;
            for (engine::Clickable* each : ButtonsOnScreen(run.engine.world()))
                if (PathOf(each->transform()) == path) button = each;
            // The path taken from the first run must lead to a button here. This rests on names
            // and sibling indices being the same from start to start.
            ASSERT_NE(button, nullptr) << "every start builds the same menu";
            // As a tap routed at the start of the next frame, before anything else in it.
            EXPECT_TRUE(button->Click());
            // The first of these frames is the one holding the postponed hash check and first
            // save. The others give what the tap began time to go wrong.
            run.engine.RunFrames(30);
            // Each logged error becomes a failure with its own text, and the trace above adds the
            // path of the button that caused it.
            for (const auto& message : capture.OfLevel(engine::LogLevel::Error)) ADD_FAILURE() << message.text;
            EXPECT_TRUE(capture.OfLevel(engine::LogLevel::Exception).empty());
            EXPECT_TRUE(SaveModel::CanSave());
            EXPECT_EQ(SaveModel::LastSaveFailure(), "");
            // Any outcome but Failed is accepted. Whether the state really reached the disk is
            // left to the next check.
            EXPECT_NE(SaveModel::Save(), SaveModel::SaveOutcome::Failed);
            EXPECT_TRUE(SaveModel::ProgressIsOnDisk()) << "what the tap changed reaches the disk";
        }
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
    }
}

// A played game whose main file then holds a text that still parses but no longer matches its
// hash; the backup holds the first save's state. The gold of that state.
int FirstMenuFrame::ForgeTheMainFile() {
    // The checks in here are EXPECT and not ASSERT because an ASSERT needs a function returning
    // void. Callers therefore test HasFailure before they rely on the files.
    int startGold = 0;
    {
        GameRun first;
        // Waits for the first save as well as the menu. If the gold were added before that save,
        // the backup would hold the extra 500 too and the two files could not be told apart by
        // their gold.
        EXPECT_TRUE(first.StepUntil([] { return InMenu() && SaveModel::ProgressIsOnDisk(); }, 5));
        startGold = PlayerModel::instance()->Gold();  // what the first save, and the backup with it, holds
        EXPECT_TRUE(PlayerModel::instance()->AddGold(500));
        EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
    }
    EXPECT_TRUE(engine::Files::Exists(GameBackup()));
    auto file = SaveModel::ReadSaveFile(GameFile().string(), SaveCategory::ISavableGame);
    EXPECT_TRUE(file && file.Value());
    // Both the read itself and the value it gives can be missing, and the forging below
    // dereferences both.
    if (!file || !file.Value()) return startGold;
    // A space after the text leaves it readable but changes what was hashed, while the old hash is
    // stored unchanged.
    EXPECT_TRUE(engine::Files::WriteAtomic(GameFile(), savetest::Forge(file.Value()->saveString + " ", file.Value()->saveHash)));
    return startGold;
}

TEST_F(FirstMenuFrame, AFileWhoseHashFailsAfterTheMenuShowedFallsBackToItsBackupThroughARestart) {
    const int startGold = ForgeTheMainFile();
    ASSERT_FALSE(HasFailure());
    testsupport::LogCapture capture;
    GameRun run;
    run.engine.RunFrames(2);
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(PlayerModel::instance()->Gold(), startGold + 500) << "the menu shows the file as it reads";
    // After two frames the forged file is loaded and shown, but its hash has not been compared
    // yet. The step below is where that happens.
    EXPECT_FALSE(capture.Contains(std::string(SaveFile::HashCheckFailed)));
    run.engine.Step();
    EXPECT_TRUE(capture.Contains(std::string(SaveFile::HashCheckFailed)));
    EXPECT_FALSE(SaveModel::CanSave()) << "nothing is saved over the files from a state that did not load";
    // Both conditions are needed: the state that failed its check was in the menu too, but with
    // saving off. Together they hold only once the restarted game is ready.
    ASSERT_TRUE(run.StepUntil([] { return InMenu() && SaveModel::CanSave(); }, 20)) << "the game started again";
    EXPECT_EQ(PlayerModel::instance()->Gold(), startGold) << "the backup's progress";
    bool keptAside = false;
    // Only the start of the name is compared, so whatever follows ".unreadable-" may differ from
    // run to run.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        keptAside = keptAside || entry.path().filename().string().starts_with(GameFile().filename().string() + ".unreadable-");
    EXPECT_TRUE(keptAside) << "the restart's load checked the file as it read it and kept it aside";
}

TEST_F(FirstMenuFrame, AQuitBeforeTheCheckChecksFirstAndWritesNothingOverTheFiles) {
    ForgeTheMainFile();
    ASSERT_FALSE(HasFailure());
    // The bytes are taken before the run so that the files can be compared whole afterwards, not
    // just by the gold they hold.
    const auto main = engine::Files::ReadBytes(GameFile());
    const auto backup = engine::Files::ReadBytes(GameBackup());
    ASSERT_TRUE(main && backup);
    {
        testsupport::LogCapture capture;
        GameRun run;
        run.engine.RunFrames(2);
        ASSERT_TRUE(InMenu());
        // Gives the run something new to save. A quit that saved without checking first would then
        // change the main file's bytes.
        ASSERT_TRUE(PlayerModel::instance()->AddGold(1));
        run.engine.Quit(0);  // as --quit-at-menu quits, in the menu's first frame
        EXPECT_TRUE(capture.Contains(std::string(SaveFile::HashCheckFailed)));
        EXPECT_FALSE(SaveModel::CanSave());
    }
    // Compared after the run is gone, so a write made while it shuts down would show as well.
    EXPECT_EQ(engine::Files::ReadBytes(GameFile()).Value(), main.Value());
    EXPECT_EQ(engine::Files::ReadBytes(GameBackup()).Value(), backup.Value());
}

}  // namespace
