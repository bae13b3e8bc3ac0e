/*
 * Drives a tutorial registry through runs, saves and server-style syncs, and checks the exact
 * sequence of calls and events it produces. The fixture registers four recorders, starts a run on
 * its own spine and subscribes to the started and completed events. Recorders and subscriptions
 * append to one shared list, so the order between a tutorial's methods and the registry's events
 * can be compared as a whole. Tests clear that list once their setup is done, leaving just the
 * entries they are about. The enum's names and numbers and the stored switch for disabling
 * tutorials are checked without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSpine.h"
#include "src/model/tutorial/TutorialModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A tutorial that records what the registry calls on it.
struct Recorder : Tutorial {
    Recorder(TutorialID id, std::vector<std::string>& calls, bool inBattle = false, bool enabled = true)
        : id_(id), calls_(calls), inBattle_(inBattle), enabled_(enabled) {}
    TutorialID ID() const override { return id_; }
    bool HasCoreGameComponent() const override { return inBattle_; }
    bool IsEnabled() const override { return enabled_; }
    void Init() override {
        // The base runs before the entry is pushed, so whatever it triggers is listed ahead of
        // "Init". The expected "CleanUp Battle2", "Init Battle2" depends on this order.
        Tutorial::Init();
        calls_.push_back("Init " + ZVTool::GetEnumString(id_));
    }
    // This and the two overrides below do nothing but log. They never touch Status, so each status
    // change the tests see is made outside them.
    void Activate() override { calls_.push_back("Activate " + ZVTool::GetEnumString(id_)); }
    void Complete() override { calls_.push_back("Complete " + ZVTool::GetEnumString(id_)); }
    void CleanUp() override { calls_.push_back("CleanUp " + ZVTool::GetEnumString(id_)); }

    TutorialID id_;
    // A reference to the caller's list, which must outlive the tutorial: the registry still calls
    // CleanUp on old tutorials when a new run starts.
    std::vector<std::string>& calls_;
    bool inBattle_, enabled_;
};

// A spine of its own: only its SaveLoadedDelegate is used here.
struct TestSpine : GameSpine {};

class Registry : public testing::Test {
protected:
    void SetUp() override {
        Add(TutorialID::HeroSwap);
        Add(TutorialID::InitialBattle, true);
        // The one disabled tutorial. Its Init leads to completion instead of leaving it waiting,
        // which the Init test relies on.
        Add(TutorialID::Battle2, false, false);
        Add(TutorialID::CoreGame1);
        registry.StartRun(&spine);
        started = registry.TutorialStartedDelegate.Subscribe(
            [&](Tutorial& t) { calls.push_back("Started " + ZVTool::GetEnumString(t.ID())); });
        // Status is read while the event fires, so an entry such as "Completed HeroSwap Completed"
        // shows that the status was already set when listeners were told.
        completed = registry.TutorialCompleteDelegate.Subscribe([&](Tutorial& t) {
            calls.push_back("Completed " + ZVTool::GetEnumString(t.ID()) + " " + ZVTool::GetEnumString(t.Status));
        });
    }
    void Add(TutorialID id, bool inBattle = false, bool enabled = true) {
        // The id and flags are captured by value because the factory runs after Add has returned;
        // references to its parameters would dangle.
        registry.RegisterTutorial(id, [this, id, inBattle, enabled] {
            return std::make_unique<Recorder>(id, calls, inBattle, enabled);
        });
    }
    // Only for registered ids: GetTutorial returns null for others, as the Gauntlet check shows,
    // and the result is dereferenced here.
    TutorialStatus StatusOf(TutorialID id) { return registry.GetTutorial(id)->Status; }

    // Members are destroyed in reverse order, so the subscriptions go first, then the registry
    // with its recorders, then the spine and last the list they write to. Keep this order when
    // adding members.
    std::vector<std::string> calls;
    TestSpine spine;
    TutorialModel registry;
    engine::Subscription started, completed;
};

TEST(TutorialID, HasTheTwentyThreeKeysUnderTheirSavedNamesAndValues) {
    // Names are the keys under which statuses are saved, and Load skips names it doesn't know, so
    // renaming a member would lose its stored progress. The comparison also covers the order of
    // the members.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "AssignableSkill"},    {2, "AssignableTrait"},   {3, "ChainLightning"},
        {4, "CoreGame1"},          {5, "CoreGame2"},         {6, "CoreGame3"},
        {7, "CoreGame4"},          {8, "Dungeon"},           {9, "FindingRunes"},
        {10, "Heal"},              {11, "HeroSwap"},         {12, "HeroTraining"},
        {13, "Hero4Unlock"},       {14, "Hero5Unlock"},      {15, "HeroUnlockTeamSelect"},
        {16, "HeroicModeUnlock"},  {17, "InitialBattle"},    {18, "Battle2"},
        {19, "RuneEquip"},         {20, "TournamentPreGame"}, {21, "TournamentPostGame"},
        {22, "GuildUnlock"},       {23, "Gauntlet"}};
    std::vector<std::pair<int, std::string>> keys;
    // None has the value 0 and is no real tutorial, so it is left out here and checked by name
    // below.
    for (const auto& member : EnumTableOf<TutorialID>().Members())
        if (member.value != 0) keys.emplace_back(int(member.value), member.name);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(ZVTool::GetEnumString(TutorialID::None), "None");
    EXPECT_EQ(ZVTool::GetEnumString(TutorialStatus::Incomplete), "Incomplete");
    EXPECT_EQ(int(TutorialStatus::Active), 1);
    EXPECT_EQ(int(TutorialStatus::Completed), 2);
}

TEST_F(Registry, ActivationAndCompletionRunInTheirOrderAndHoldTheActiveSet) {
    registry.ActivateTutorial(TutorialID::HeroSwap);
    EXPECT_EQ(StatusOf(TutorialID::HeroSwap), TutorialStatus::Active);
    EXPECT_TRUE(registry.ATutorialIsActive());
    EXPECT_FALSE(registry.IsCoreGameTutorialActive());
    // Two tutorials can be active at once. HeroSwap alone has no core game component, so the core
    // game query turns true only with this one.
    registry.ActivateTutorial(TutorialID::InitialBattle);
    EXPECT_TRUE(registry.IsCoreGameTutorialActive());

    registry.CompleteTutorial(TutorialID::InitialBattle);
    EXPECT_FALSE(registry.IsCoreGameTutorialActive());
    EXPECT_TRUE(registry.ATutorialIsActive());
    registry.CompleteTutorial(TutorialID::HeroSwap);
    EXPECT_FALSE(registry.ATutorialIsActive());
    // Activation calls the tutorial first and raises the event after. Completion goes the other
    // way: the event comes first, then Complete, then CleanUp.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Activate HeroSwap", "Started HeroSwap", "Activate InitialBattle", "Started InitialBattle",
                         "Completed InitialBattle Completed", "Complete InitialBattle", "CleanUp InitialBattle",
                         "Completed HeroSwap Completed", "Complete HeroSwap", "CleanUp HeroSwap"}));
}

TEST_F(Registry, RefusedCallsAreLoggedAndChangeNothing) {
    testsupport::LogCapture capture;
    registry.CompleteTutorial(TutorialID::HeroSwap);
    EXPECT_TRUE(capture.Contains("Tutorial<HeroSwap> is not active"));
    EXPECT_EQ(StatusOf(TutorialID::HeroSwap), TutorialStatus::Incomplete);

    // The second argument forces completion of a tutorial that was never activated; without it the
    // call is refused, as with HeroSwap above.
    registry.CompleteTutorial(TutorialID::CoreGame1, true);
    calls.clear();
    registry.ActivateTutorial(TutorialID::CoreGame1);
    EXPECT_TRUE(capture.Contains("Tutorial<CoreGame1> is already complete."));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(registry.ATutorialIsActive());

    // InitialBattle is activated again after a replayed opening: silently.
    registry.CompleteTutorial(TutorialID::InitialBattle, true);
    // Drops the errors logged by the refusals above, so the next check covers this activation
    // alone.
    capture.messages.clear();
    registry.ActivateTutorial(TutorialID::InitialBattle);
    EXPECT_TRUE(capture.OfLevel(engine::LogLevel::Error).empty());

    EXPECT_EQ(registry.GetTutorial(TutorialID::Gauntlet), nullptr);
    EXPECT_TRUE(capture.Contains("Tutorial<Gauntlet> not found"));
    EXPECT_FALSE(registry.IsTutorialComplete(TutorialID::Gauntlet));
    EXPECT_TRUE(capture.Contains("Tutorial not found: Gauntlet"));
}

TEST_F(Registry, SkippingAnIncompleteTutorialCleansUpWithoutAnEventAndAnActiveOneCompletes) {
    registry.SkipTutorial(TutorialID::HeroSwap);
    EXPECT_EQ(StatusOf(TutorialID::HeroSwap), TutorialStatus::Completed);
    // Skipping sets the status to Completed, yet neither Complete nor the completed event is
    // reached. Only CleanUp runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"CleanUp HeroSwap"}));

    calls.clear();
    registry.ActivateTutorial(TutorialID::CoreGame1);
    registry.SkipTutorial(TutorialID::CoreGame1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Activate CoreGame1", "Started CoreGame1", "Completed CoreGame1 Completed",
                                               "Complete CoreGame1", "CleanUp CoreGame1"}));
    EXPECT_FALSE(registry.ATutorialIsActive());
}

TEST_F(Registry, InitRunsOnceAfterTheSaveLoadsForEveryTutorialNotCompletedAndADisabledOneCompletes) {
    SaveDict<ISavableGame> saved;
    // 2 is the stored number for Completed, so CoreGame1 is the one tutorial that gets no Init
    // below.
    saved.Set("CoreGame1", int64_t(2));
    registry.Load(saved);
    // Load only restores statuses. The Init calls come from this event, so it must follow Load, or
    // CoreGame1 would still count as incomplete.
    spine.SaveLoadedDelegate.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Init HeroSwap", "Init InitialBattle", "CleanUp Battle2", "Init Battle2"}));
    EXPECT_EQ(StatusOf(TutorialID::Battle2), TutorialStatus::Completed);

    // A second start binds again: the spine's event reaches the new start's tutorials once.
    registry.StartRun(&spine);
    registry.Load(saved);
    // Cleared after the new start, which logs a CleanUp for the tutorials of the previous run. A
    // leftover binding to the spine would show up below as doubled entries.
    calls.clear();
    spine.SaveLoadedDelegate.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Init HeroSwap", "Init InitialBattle", "CleanUp Battle2", "Init Battle2"}));
}

TEST_F(Registry, AStartEndsWhatTheLastStartsTutorialsSetUpAndBeginsWithNoneActive) {
    spine.SaveLoadedDelegate.Invoke();
    registry.ActivateTutorial(TutorialID::HeroSwap);
    calls.clear();
    registry.StartRun(&spine);
    EXPECT_FALSE(registry.ATutorialIsActive());
    // Tutorials are cleaned up in registration order, including Battle2, which had already
    // completed because it is disabled. The active HeroSwap ends without a completed event.
    EXPECT_EQ(calls, (std::vector<std::string>{"CleanUp HeroSwap", "CleanUp InitialBattle", "CleanUp Battle2",
                                               "CleanUp CoreGame1"}));
    EXPECT_EQ(StatusOf(TutorialID::HeroSwap), TutorialStatus::Incomplete);
}

TEST_F(Registry, SavesEveryStatusByNameAndLoadsThemBackSkippingUnknownEntries) {
    registry.ActivateTutorial(TutorialID::HeroSwap);
    registry.CompleteTutorial(TutorialID::CoreGame1, true);
    SaveDict<ISavableGame> saved;
    registry.Save(saved);
    // Statuses are stored as numbers in registration order, not by enum value. CoreGame1 is also
    // listed under "Skipped" because it was completed without having been active.
    EXPECT_EQ(engine::ToJson(engine::Value(engine::Dictionary(saved))),
              R"({"HeroSwap":1,"InitialBattle":0,"Battle2":0,"CoreGame1":2,"Skipped":["CoreGame1"]})");

    testsupport::LogCapture capture;
    // Three kinds of entry to pass over: a name outside the enum, a real id with no registered
    // tutorial, and a string where a number is expected. The last replaces the saved 0, and
    // InitialBattle stays Incomplete.
    saved.Set("NoSuchTutorial", int64_t(2));
    saved.Set("Gauntlet", int64_t(2));
    saved.Set("InitialBattle", std::string("Completed"));
    TutorialModel fresh;
    fresh.RegisterTutorial(TutorialID::HeroSwap, [&] { return std::make_unique<Recorder>(TutorialID::HeroSwap, calls); });
    fresh.RegisterTutorial(TutorialID::CoreGame1, [&] { return std::make_unique<Recorder>(TutorialID::CoreGame1, calls); });
    fresh.RegisterTutorial(TutorialID::InitialBattle,
                           [&] { return std::make_unique<Recorder>(TutorialID::InitialBattle, calls); });
    // A run can start without a spine; Load needs none.
    fresh.StartRun(nullptr);
    fresh.Load(saved);
    // A status stored Active loads as it was, but nothing is active in a new run.
    EXPECT_EQ(fresh.GetTutorial(TutorialID::HeroSwap)->Status, TutorialStatus::Active);
    EXPECT_EQ(fresh.GetTutorial(TutorialID::CoreGame1)->Status, TutorialStatus::Completed);
    EXPECT_EQ(fresh.GetTutorial(TutorialID::InitialBattle)->Status, TutorialStatus::Incomplete);
    EXPECT_FALSE(fresh.ATutorialIsActive());
    EXPECT_TRUE(capture.Contains("NoSuchTutorial"));
}

TEST_F(Registry, ATutorialCompletedWithoutRunningIsMarkedSkippedThroughTheSaveAndAnOlderSaveCountsItAsRun) {
    // Run and completed; skipped while incomplete; completed by force before it ran.
    registry.ActivateTutorial(TutorialID::HeroSwap);
    registry.CompleteTutorial(TutorialID::HeroSwap);
    registry.SkipTutorial(TutorialID::InitialBattle);
    registry.CompleteTutorial(TutorialID::CoreGame1, true);
    // A completion forced again on a tutorial that had run leaves it run.
    registry.CompleteTutorial(TutorialID::HeroSwap, true);
    // One letter per tutorial in the listed order. "-S-S" reads: HeroSwap ran, InitialBattle was
    // skipped, Battle2 is untouched, CoreGame1 was forced.
    const auto marks = [](const TutorialModel& model) {
        std::string marked;
        for (TutorialID id : {TutorialID::HeroSwap, TutorialID::InitialBattle, TutorialID::Battle2, TutorialID::CoreGame1})
            marked += model.WasSkipped(id) ? "S" : "-";
        return marked;
    };
    EXPECT_EQ(marks(registry), "-S-S");
    SaveDict<ISavableGame> saved;
    registry.Save(saved);

    struct Case {
        const char* what;
        bool withTheMarks;
        const char* marks;
    };
    for (const Case& c : {Case{"this save", true, "-S-S"}, Case{"a save from before the marks", false, "----"}}) {
        SCOPED_TRACE(c.what);
        // A copy, so that removing the marks leaves the original save whole for the replay at the
        // end.
        SaveDict<ISavableGame> file = saved;
        if (!c.withTheMarks) {
            // Stops the test if the key was not there, since the older-save case would then prove
            // nothing.
            ASSERT_TRUE(file.Remove(TutorialModel::SKIPPED_KEY));
        }
        testsupport::LogCapture capture;
        // Each case starts a new run, so marks from the previous one can't carry over into the
        // result.
        registry.StartRun(nullptr);
        registry.Load(file);
        EXPECT_EQ(marks(registry), c.marks);
        EXPECT_TRUE(registry.IsTutorialComplete(TutorialID::CoreGame1));
        EXPECT_FALSE(capture.Contains("Skipped")) << "the marks' key is no tutorial's name";
    }
    // Played again (the opening replayed): it ran this time.
    registry.StartRun(nullptr);
    registry.Load(saved);
    // Activating a completed tutorial such as CoreGame1 is refused, so the status has to be reset
    // before it can run again.
    registry.ResetTutorial(TutorialID::CoreGame1);
    registry.ActivateTutorial(TutorialID::CoreGame1);
    registry.CompleteTutorial(TutorialID::CoreGame1);
    EXPECT_FALSE(registry.WasSkipped(TutorialID::CoreGame1));
}

TEST_F(Registry, SyncCompletesTheListedTutorialsAndNothingElse) {
    registry.ActivateTutorial(TutorialID::InitialBattle);
    calls.clear();
    // Only the first entry has an effect. 11 is HeroSwap's enum value, but numbers are not taken
    // as ids, so HeroSwap stays Incomplete.
    registry.Sync(engine::Dictionary{{"tutorial", engine::List{std::string("InitialBattle"), std::string("Nonsense"),
                                                               int64_t(11), std::string("None")}}});
    EXPECT_EQ(StatusOf(TutorialID::InitialBattle), TutorialStatus::Completed);
    EXPECT_EQ(StatusOf(TutorialID::HeroSwap), TutorialStatus::Incomplete);
    // Sync changes the status alone: InitialBattle stays in the active set, and no event, Complete
    // or CleanUp follows.
    EXPECT_TRUE(registry.ATutorialIsActive());
    EXPECT_TRUE(calls.empty());
    // A bare name in place of a list is ignored.
    registry.Sync(engine::Dictionary{{"tutorial", std::string("HeroSwap")}});
    EXPECT_EQ(StatusOf(TutorialID::HeroSwap), TutorialStatus::Incomplete);
}

}  // namespace

namespace {

TEST(TutorialSwitch, TheDeveloperSwitchIsADevicePreferenceAndTurningItOnIsRefusedInEffect) {
    testsupport::TempFolder folder;
    // Set before the engine is created, so the preferences are kept in the temporary folder. The
    // inner block ends the engine's life before the path is cleared again.
    engine::DataFolder::SetPath(folder.Path());
    {
        engine::Engine engine;
        EXPECT_FALSE(TutorialModel::AreTutorialsDisabled());
        testsupport::LogCapture capture;
        TutorialModel::ToggleDisableTutorials();
        // The toggle flips the stored value from 0 to 1 and the query reports it, even though the
        // log carries the message that disabling is unavailable.
        EXPECT_TRUE(TutorialModel::AreTutorialsDisabled());
        EXPECT_EQ(engine::Preferences::Default().GetInt("disable_tutorials"), 1);
        EXPECT_TRUE(capture.Contains("Disabling tutorials is only available in Test Build."));
        TutorialModel::ToggleDisableTutorials();
        EXPECT_FALSE(TutorialModel::AreTutorialsDisabled());
        EXPECT_EQ(engine::Preferences::Default().GetInt("disable_tutorials"), 0);
    }
    engine::DataFolder::SetPath({});
}

}  // namespace
