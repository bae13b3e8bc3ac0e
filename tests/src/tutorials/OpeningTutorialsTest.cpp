/*
 * Checks the opening's four tutorials, CoreGame1 to CoreGame4, as one group: how their statuses
 * change in a TutorialModel, what the save file then holds, and whether a start leads into the
 * opening battle or to the menus. The first tests use a registry with no game behind it; those on
 * the TutorialsInTheGame fixture step a whole game frame by frame in a temporary data folder.
 * Tests that restart the game share one pattern: a first run writes a save and ends with its
 * block, the save is read or edited on disk, and a second run loads it. The last tests let the
 * campaign autoplay drive the game and read back the lines it printed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameParameterTags.h"
#include "src/app/SaveModel.h"
#include "src/composition/SpinePanels.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "engine/input/Input.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/devtools/CampaignAutoplay.h"
#include "tests/support/LogCapture.h"
#include "src/tutorials/CoreGameTutorial.h"
#include "src/tutorials/TutorialRegistrations.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Dictionary;
using engine::Value;
using testsupport::GameRun;

constexpr SaveCategory kGame = SaveCategory::ISavableGame;
/// Far more frames than the opening battle takes.
constexpr int kFrameCap = 60000;

// Put together on each call, so that it is worked out after the test has set its data folder.
std::string GamePath() {
    return SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(kGame) + std::string(SaveModel::SAVEFILE_EXT);
}

/// The {section: {key: value}} of the game save file on disk.
Dictionary Sections() {
    // The read can go wrong in two ways: an error, or a success that holds no file. Both fail the
    // test here and give an empty dictionary, so the caller goes on without touching a missing
    // file.
    auto file = SaveModel::ReadSaveFile(GamePath(), kGame);
    EXPECT_TRUE(file && file.Value()) << (file ? "no save file" : file.Error());
    if (!file || !file.Value()) return {};
    // The sections are stored as JSON text inside the save file, so they need a parse of their
    // own. Text that is not a JSON object gives an empty dictionary without a failure here; the
    // caller notices by the section it then misses.
    auto parsed = Value::FromJson(file.Value()->saveString);
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : Dictionary{};
}

/// Writes `sections` as the game save file, as an earlier run would have left it.
void WriteSections(const Dictionary& sections) {
    // Starts from a newly created file, so nothing but the given sections is carried over. A
    // failed write ends this helper alone: the calling test runs on.
    auto file = SaveFile::Create(kGame);
    file->saveString = engine::ToJson(Value(sections));
    ASSERT_TRUE(SaveModel::WriteSaveFile(*file, GamePath()));
}

/// The opening battles' statuses the save file on disk holds, as JSON (the other tutorials'
/// entries left out, unless named).
std::string SavedStatuses(std::vector<const char*> keys = {"CoreGame1", "CoreGame2", "CoreGame3", "CoreGame4"}) {
    Dictionary sections = Sections();
    const Value* statuses = sections.Find("TutorialModel");
    // Tells a save without the section apart from one whose section holds none of the asked keys.
    if (!statuses || !statuses->IsDictionary()) return "none";
    Dictionary opening;
    // Copies in the order asked for and leaves out a key the save lacks, so the result compares
    // directly with a fixed text. The numbers are the statuses: 0 incomplete, 1 active, 2
    // complete.
    for (const char* key : keys)
        if (const Value* status = statuses->AsDictionary().Find(key)) opening.Set(key, *status);
    return engine::ToJson(Value(opening));
}

TEST(OpeningTutorials, CompletingTheFirstCompletesTheOtherThreeInOrder) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    std::optional<engine::Engine> engine(std::in_place);  // the opening's music
    TutorialModel registry;
    RegisterTutorials(registry);
    registry.StartRun(nullptr);
    std::vector<std::string> completed;
    auto listening = registry.TutorialCompleteDelegate.Subscribe([&](Tutorial& t) {
        completed.push_back(ZVTool::GetEnumString(t.ID()));
        // Checked inside the handler, so it has to hold at each of the four announcements and not
        // just after the last one.
        EXPECT_FALSE(registry.IsCoreGameTutorialActive());
    });
    // With no game to play it in, the opening cannot start: it holds nothing back.
    registry.ActivateTutorial(TutorialID::CoreGame1);
    EXPECT_FALSE(registry.ATutorialIsActive());
    EXPECT_EQ(registry.GetTutorial(TutorialID::CoreGame1)->Status, TutorialStatus::Incomplete);

    // The tutorial battle's skip completes the opening by force.
    registry.CompleteTutorial(TutorialID::CoreGame1, true);
    EXPECT_EQ(completed, (std::vector<std::string>{"CoreGame1", "CoreGame2", "CoreGame3", "CoreGame4"}));
    for (TutorialID id : {TutorialID::CoreGame1, TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4})
        EXPECT_TRUE(registry.IsTutorialComplete(id)) << ZVTool::GetEnumString(id);
    EXPECT_FALSE(registry.ATutorialIsActive());
    // The engine sits in an optional so that it can be ended here, while the data folder still
    // points at the temporary folder.
    engine.reset();
    engine::DataFolder::SetPath({});
}

// Every id but None has exactly one tutorial, whose ID is that id, so every status is saved and
// synced under its name and no walk's look-up of another tutorial finds nothing.
TEST(TutorialRegistrations, EveryIdButNoneHasExactlyOneTutorialAndALookUpOfEachLogsNothing) {
    engine::Engine engine;  // the tutorials' Init look for the game's spine
    TutorialModel registry;
    RegisterTutorials(registry);
    registry.StartRun(nullptr);
    // Made after the registration and the run's start, so that what those log cannot disturb the
    // check at the end.
    testsupport::LogCapture log;
    // One counter for each id from 0, which is None, to 23. The checked access with `at` throws
    // for an id past the end instead of writing outside the vector.
    std::vector<int> seen(24, 0);
    for (const auto& tutorial : registry.AllTutorials()) ++seen.at(size_t(tutorial->ID()));
    // Gauntlet is taken as the last id. A tutorial with an id after it would not be visited by
    // this loop, but would break the counting above or the total of 23 below.
    for (int id = 1; id <= int(TutorialID::Gauntlet); ++id) {
        EXPECT_EQ(seen[size_t(id)], 1) << ZVTool::GetEnumString(TutorialID(id));
        const Tutorial* tutorial = registry.GetTutorial(TutorialID(id));
        ASSERT_NE(tutorial, nullptr) << ZVTool::GetEnumString(TutorialID(id));
        EXPECT_EQ(tutorial->ID(), TutorialID(id));
    }
    EXPECT_EQ(seen[0], 0) << "None names no tutorial";
    EXPECT_EQ(registry.AllTutorials().size(), 23u);
    // The guided unlock's skip reaches the team selection's lesson.
    registry.SkipTutorial(TutorialID::HeroUnlockTeamSelect);
    EXPECT_TRUE(registry.IsTutorialComplete(TutorialID::HeroUnlockTeamSelect));
    EXPECT_FALSE(log.Contains("not found"));
}

TEST(OpeningTutorials, EachHoldsTheBattleParametersOfItsStage) {
    engine::Engine engine;  // the other tutorials' Init look for the game's spine
    TutorialModel registry;
    RegisterTutorials(registry);
    registry.StartRun(nullptr);
    registry.InitAllTutorials();
    // Compared by position and as text: the four must be registered in this order, and each
    // dictionary must write its keys in this order too. CoreGame2 plays on the same stage as
    // CoreGame1, and neither of them carries a ShowBossBanner entry.
    const std::vector<std::pair<TutorialID, std::string>> expected = {
        {TutorialID::CoreGame1, R"({"StageID":"Tutorial1"})"},
        {TutorialID::CoreGame2, R"({"StageID":"Tutorial1"})"},
        {TutorialID::CoreGame3, R"({"StageID":"Tutorial3","ShowBossBanner":true})"},
        {TutorialID::CoreGame4, R"({"StageID":"Tutorial4","ShowBossBanner":false})"}};
    std::vector<const CoreGameTutorial*> opening;
    for (const auto& tutorial : registry.AllTutorials())
        if (auto* battle = dynamic_cast<const CoreGameTutorial*>(tutorial.get())) opening.push_back(battle);
    ASSERT_EQ(opening.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const CoreGameTutorial* tutorial = opening[i];
        EXPECT_EQ(tutorial->ID(), expected[i].first);
        EXPECT_EQ(engine::ToJson(Value(tutorial->Parameters())), expected[i].second);
        EXPECT_TRUE(tutorial->UseAnalytics());
        EXPECT_FALSE(tutorial->HasCoreGameComponent());
    }
}

// Gives each test a data folder of its own. The path is set before the test body makes a GameRun,
// and cleared after the body's local runs are gone.
class TutorialsInTheGame : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }
    /// Steps a run with tutorials from its start into the opening's tutorial battle.
    static void StepUntilTheOpeningBattle(GameRun& run) {
        // The cap turns a start that never reaches the battle into a failed assertion instead of
        // an endless loop.
        for (int frame = 0; frame < kFrameCap && GameController::gameState() != GameState::CoreGame; ++frame)
            run.engine.Step();
        ASSERT_EQ(GameController::gameState(), GameState::CoreGame) << "a fresh folder did not open on the opening";
    }
    // The limit of four frames is a check in itself: a start that enters the opening is not in the
    // menus by then and fails here.
    static void StartToTheMenu(GameRun& run) {
        for (int frame = 0; frame < 4 && GameController::gameState() != GameState::Menu; ++frame) run.engine.Step();
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        run.engine.Step();  // the start's first save, in the frame after the menu's first
    }
    // Outlives the runs made in a test body, which is what lets a second run load the first one's
    // save.
    testsupport::TempFolder folder;
};

// Neither a save call nor a frame comes between the completion and the second read, so the
// statuses can only have been written by the completion itself. It also shows that completing
// CoreGame1 without the force flag settles the other three.
TEST_F(TutorialsInTheGame, ACompletionIsOnDiskAtOnceNotOnlyAtTheNextSave) {
    GameRun run;
    StartToTheMenu(run);
    TutorialModel& registry = TutorialModel::OfRun();
    EXPECT_EQ(SavedStatuses(), R"({"CoreGame1":0,"CoreGame2":0,"CoreGame3":0,"CoreGame4":0})");
    registry.ActivateTutorial(TutorialID::CoreGame1);
    registry.CompleteTutorial(TutorialID::CoreGame1);
    EXPECT_EQ(SavedStatuses(), R"({"CoreGame1":2,"CoreGame2":2,"CoreGame3":2,"CoreGame4":2})");
}

TEST_F(TutorialsInTheGame, TheOpeningsCompletionsReachTheDiskTogether) {
    GameRun run;
    StartToTheMenu(run);
    TutorialModel& registry = TutorialModel::OfRun();
    // What a kill at any of the completions would leave on disk.
    std::vector<std::string> onDisk;
    auto listening = registry.TutorialCompleteDelegate.Subscribe([&](Tutorial&) { onDisk.push_back(SavedStatuses()); });
    registry.ActivateTutorial(TutorialID::CoreGame1);
    registry.CompleteTutorial(TutorialID::CoreGame1);
    ASSERT_EQ(onDisk.size(), 4u);
    for (const std::string& statuses : onDisk) {
        // A completed entry is written with `:2`, so counting that text counts completions: four
        // zeros give 0, the finished opening gives 4. A count from 1 to 3 would mean that the file
        // was written between two marks, and a game killed there would load a half-settled
        // opening.
        size_t complete = 0;
        for (size_t at = statuses.find(":2"); at != std::string::npos; at = statuses.find(":2", at + 1)) ++complete;
        EXPECT_TRUE(complete == 0 || complete == 4) << "a save with some of the marks: " << statuses;
    }
    EXPECT_EQ(SavedStatuses(), R"({"CoreGame1":2,"CoreGame2":2,"CoreGame3":2,"CoreGame4":2})");
}

TEST_F(TutorialsInTheGame, ASaveWithTheFirstBattleCompleteWithoutTheRestGoesOnToTheMenus) {
    struct Case {
        const char* name;
        int second, third;  // the statuses of CoreGame2 and CoreGame3 in the save
    };
    for (const Case& c : {Case{"killed after the first mark", 0, 0}, Case{"killed after the second", 2, 0},
                          Case{"killed after the third", 2, 2}}) {
        SCOPED_TRACE(c.name);
        {
            // This run is there to produce a full save to edit. Its block ends before the file is
            // rewritten, so it cannot save over the edit.
            GameRun run;
            StartToTheMenu(run);
            (void)SaveModel::Save();
        }
        Dictionary sections = Sections();
        Value* statuses = sections.Find("TutorialModel");
        // `statuses` points into `sections`, so the changes below end up in what WriteSections
        // stores.
        ASSERT_TRUE(statuses && statuses->IsDictionary());
        // All four statuses are set in each case, because the folder still holds the save of the
        // case before.
        statuses->AsDictionary().Set("CoreGame1", int64_t(2));
        statuses->AsDictionary().Set("CoreGame2", int64_t(c.second));
        statuses->AsDictionary().Set("CoreGame3", int64_t(c.third));
        statuses->AsDictionary().Set("CoreGame4", int64_t(0));
        WriteSections(sections);

        GameRun next(true, GameRun::Tutorials::On);
        StartToTheMenu(next);
        TutorialModel& registry = TutorialModel::OfRun();
        for (TutorialID id : {TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4})
            EXPECT_TRUE(registry.IsTutorialComplete(id)) << ZVTool::GetEnumString(id);
        // Being in the menus once does not show that no battle is about to start, so the game gets
        // more frames in which one could.
        next.engine.RunFrames(120);
        EXPECT_NE(GameController::gameState(), GameState::CoreGame) << "a later opening battle started";
    }
}

TEST_F(TutorialsInTheGame, AQuitInTheOpeningKeepsItsStatusBlocksNothingAndTheNextStartPlaysItAgain) {
    {
        GameRun run(true, GameRun::Tutorials::On);
        StepUntilTheOpeningBattle(run);
        ASSERT_TRUE(TutorialModel::OfRun().ATutorialIsActive());
        SaveModel::Save();  // the quit's save
    }
    // The battle that was under way is stored as active, neither completed nor set back.
    EXPECT_EQ(SavedStatuses(), R"({"CoreGame1":1,"CoreGame2":0,"CoreGame3":0,"CoreGame4":0})");
    {
        // With the developers' switch off the menus come, and nothing holds them back.
        GameRun next;
        StartToTheMenu(next);
        TutorialModel& registry = TutorialModel::OfRun();
        EXPECT_FALSE(registry.ATutorialIsActive());
        const Tutorial* cutOff = registry.GetTutorial(TutorialID::CoreGame1);
        ASSERT_NE(cutOff, nullptr);
        // The status loaded from the save is still active while ATutorialIsActive says no: a
        // stored status alone does not make a tutorial count as running, so it cannot hold the
        // menus back.
        EXPECT_EQ(cutOff->Status, TutorialStatus::Active);
        next.engine.RunFrames(120);
        EXPECT_EQ(GameController::gameState(), GameState::Menu);
    }
    GameRun again(true, GameRun::Tutorials::On);
    StepUntilTheOpeningBattle(again);
    const Tutorial* resumed = TutorialModel::OfRun().GetTutorial(TutorialID::CoreGame1);
    ASSERT_NE(resumed, nullptr);
    // The status could be the loaded one, so it proves little alone. Together with the battle
    // reached above, this shows that the tutorial was initialized and started again.
    EXPECT_TRUE(resumed->WasInit);
    EXPECT_EQ(resumed->Status, TutorialStatus::Active);
}

TEST_F(TutorialsInTheGame, ASaveFromBeforeTheTutorialsWithCampaignProgressSkipsTheOpening) {
    {
        GameRun run;
        StartToTheMenu(run);
        // One star in the first stage is all the progress this save has, and it is enough for the
        // opening to count as settled.
        MainCampaignModel::instance()->UpdateStarsInStage(CampaignStageKey{0, 0, 0}, 1, true);
        SaveModel::Save();
    }
    Dictionary sections = Sections();
    // Remove reports whether the section was there. Without the check, a section stored under
    // another name would leave the save unchanged and the test would check something else.
    ASSERT_TRUE(sections.Remove("TutorialModel"));
    WriteSections(sections);

    GameRun next(true, GameRun::Tutorials::On);
    StartToTheMenu(next);
    TutorialModel& registry = TutorialModel::OfRun();
    for (TutorialID id : {TutorialID::CoreGame1, TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4})
        EXPECT_TRUE(registry.IsTutorialComplete(id)) << ZVTool::GetEnumString(id);
    EXPECT_FALSE(registry.ATutorialIsActive());
    next.engine.RunFrames(120);
    EXPECT_EQ(GameController::gameState(), GameState::Menu) << "the campaign's save entered the opening";
}

TEST_F(TutorialsInTheGame, AFreshFolderOpensOnTheOpeningBattleWhichCompletesAllFourAndTheMenusFollow) {
    GameRun run(true, GameRun::Tutorials::On);
    TutorialModel& registry = TutorialModel::OfRun();
    bool wasInBattle = false;
    // The menus count as the end only once a battle has been seen, so a menu state before the
    // battle does not stop the loop early.
    for (int frame = 0; frame < kFrameCap && !(wasInBattle && GameController::gameState() == GameState::Menu); ++frame) {
        run.engine.Step();
        wasInBattle = wasInBattle || GameController::gameState() == GameState::CoreGame;
    }
    ASSERT_TRUE(wasInBattle) << "the opening battle never began";
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    for (TutorialID id : {TutorialID::CoreGame1, TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4})
        EXPECT_TRUE(registry.IsTutorialComplete(id)) << ZVTool::GetEnumString(id);
    // The first real battle's guidance takes over from the opening, and it alone runs.
    std::vector<std::string> active;
    for (const auto& tutorial : registry.AllTutorials())
        if (tutorial->Status == TutorialStatus::Active) active.push_back(ZVTool::GetEnumString(tutorial->ID()));
    EXPECT_EQ(active, std::vector<std::string>{"InitialBattle"});
    EXPECT_EQ(SavedStatuses(), R"({"CoreGame1":2,"CoreGame2":2,"CoreGame3":2,"CoreGame4":2})");
}

TEST_F(TutorialsInTheGame, AnOpeningBattleLeftBeforeItsLessonHoldsNothingBackAndWaitsForTheNextStart) {
    GameRun run;
    StartToTheMenu(run);
    InstallSpinePanels();
    TutorialModel& registry = TutorialModel::OfRun();
    // Here the registry has a game behind it, so the activation leads into the battle. The run was
    // made with the tutorials off, so the start did not enter it by itself.
    registry.ActivateTutorial(TutorialID::CoreGame1);
    for (int frame = 0; frame < kFrameCap && GameController::gameState() != GameState::CoreGame; ++frame) run.engine.Step();
    ASSERT_EQ(GameController::gameState(), GameState::CoreGame);
    // The player retires: the back key asks, and yes ends the battle.
    PanelScript* question = nullptr;
    for (int frame = 0; frame < kFrameCap && !question; ++frame) {
        // Press and release get a frame each, so the game can see both. The pair is repeated until
        // a panel is open, since the battle may not answer the key in its first frames.
        engine::Input::Current().InjectKey(engine::Key::Escape, true);
        run.engine.Step();
        engine::Input::Current().InjectKey(engine::Key::Escape, false);
        run.engine.Step();
        // The last of the open panels is taken as the question; with none open the loop presses
        // the key again.
        const std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        question = open.empty() ? nullptr : open.back();
    }
    ASSERT_NE(question, nullptr) << "the back key asked nothing in the opening battle";
    ASSERT_TRUE(question->yesButton);
    question->yesButton->Click();
    for (int frame = 0; frame < kFrameCap && GameController::gameState() != GameState::Menu; ++frame) run.engine.Step();
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_FALSE(registry.ATutorialIsActive());
    // Retiring sets the tutorial back to incomplete, whereas a quit in the middle of the battle
    // leaves it active in the save.
    EXPECT_EQ(registry.GetTutorial(TutorialID::CoreGame1)->Status, TutorialStatus::Incomplete);
    EXPECT_FALSE(registry.IsTutorialComplete(TutorialID::CoreGame2));
}

// ---- the campaign autoplay on a new game and on a save from before the tutorials ---------------

/// What one autoplay run left: its exit code, its printed stage keys, its log.
struct AutoplayRun {
    int exitCode = -1;
    std::vector<std::string> stages;
    bool playedTheOpening = false;
};

// Plays with the tutorials on until the autoplay asks the engine to quit, then gathers what it
// left. The log capture is made before the run, so it hears the opening too. The run ends with
// this function, so the caller finds the save file as the finished game left it.
AutoplayRun PlayCampaign(int stages) {
    AutoplayRun result;
    testsupport::LogCapture log;
    GameRun run(true, GameRun::Tutorials::On);
    CampaignAutoplay::Create({.stages = stages});
    testing::internal::CaptureStdout();
    // Several battles follow one another here, hence twenty times the cap of a single one,
    // 1,200,000 frames. Standard output is being captured meanwhile and is taken back right after
    // the loop.
    for (int frame = 0; frame < 20 * kFrameCap && !run.engine.IsQuitRequested(); ++frame) run.engine.Step();
    const std::string out = testing::internal::GetCapturedStdout();
    result.exitCode = run.engine.ExitCode();
    size_t from = 0;
    // Walks the output line by line, `from` being the start of a line and `end` its newline. For
    // "a\nb\n" it reads 0 to 1, then 2 to 3, and stops when no newline is left; text after the
    // last newline is not read.
    for (size_t end = out.find('\n'); end != std::string::npos; from = end + 1, end = out.find('\n', from)) {
        auto line = Value::FromJson(out.substr(from, end - from));
        // Output that is not a JSON object with a stage key is passed over. A key that is not a
        // string is kept as "?", so that the comparison of the stages fails visibly instead of
        // missing an entry.
        if (line && line.Value().IsDictionary())
            if (const Value* key = line.Value().AsDictionary().Find(CampaignAutoplay::LineKeys::StageKey))
                result.stages.push_back(key->IsString() ? key->AsString() : "?");
    }
    result.playedTheOpening = log.Contains("Tutorial battle 1 complete");
    return result;
}

TEST_F(TutorialsInTheGame, TheCampaignAutoplayPlaysANewGamesOpeningThenItsStagesAndTheSaveHoldsTheStatuses) {
    const AutoplayRun played = PlayCampaign(3);
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_TRUE(played.playedTheOpening);
    EXPECT_EQ(played.stages, (std::vector<std::string>{"[0-0-0]", "[0-0-1]", "[0-0-2]"}));
    // InitialBattle is asked for as well: playing the first stages settles the guidance that
    // follows the opening.
    EXPECT_EQ(SavedStatuses({"CoreGame1", "CoreGame2", "CoreGame3", "CoreGame4", "InitialBattle"}),
              R"({"CoreGame1":2,"CoreGame2":2,"CoreGame3":2,"CoreGame4":2,"InitialBattle":2})");
}

TEST_F(TutorialsInTheGame, TheCampaignAutoplayOnASaveFromBeforeTheTutorialsPlaysTheNextStageAtOnce) {
    {
        GameRun run;
        StartToTheMenu(run);
        for (int stage = 0; stage < 3; ++stage)
            MainCampaignModel::instance()->UpdateStarsInStage(CampaignStageKey{0, 0, stage}, 3, true);
        SaveModel::Save();
    }
    Dictionary sections = Sections();
    ASSERT_TRUE(sections.Remove("TutorialModel"));
    WriteSections(sections);

    const AutoplayRun played = PlayCampaign(1);
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_FALSE(played.playedTheOpening) << "a campaign's save never enters the opening";
    // The save has stars in the stages 0-0-0 to 0-0-2, so the single stage asked for is the next
    // one, 0-0-3.
    EXPECT_EQ(played.stages, (std::vector<std::string>{"[0-0-3]"}));
    EXPECT_EQ(SavedStatuses(), R"({"CoreGame1":2,"CoreGame2":2,"CoreGame3":2,"CoreGame4":2})");
}

// The counterpart to the saves with campaign progress: with no stars earned, the start must not
// mark the opening as complete.
TEST_F(TutorialsInTheGame, AFreshSaveWithoutProgressLeavesTheOpeningToPlay) {
    GameRun run;
    StartToTheMenu(run);
    EXPECT_FALSE(TutorialModel::OfRun().IsTutorialComplete(TutorialID::CoreGame1));
}

}  // namespace
