/*
 * Starts the whole game through GameRun and checks the way to the menu: the order of the loading
 * events, what is saved and read back, and how the controller, the alerts and the back key behave
 * once there. Each test gets an empty data folder, and tests that need a second start build a
 * second GameRun on the same folder after the first has been destroyed. Frames are stepped by
 * hand: the menu comes in the second and the first save in the third, hence the many runs of three
 * frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "src/app/GameController.h"
#include "src/features/guild/GuildMenu.h"
#include "src/foundation/GameModel.h"
#include "src/foundation/ZVText.h"
#include "src/composition/GameScenes.h"
#include "src/composition/SingletonCatalog.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/Singleton.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerSettings.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "engine/storage/CredentialStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"
#include "src/ui/AlertPanels.h"

namespace {

using testsupport::GameRun;

// The data folder is set before a test builds its GameRun, since the start reads saves and login
// from it. TearDown lets go of the path before the folder member is destroyed.
class StartUp : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }
    // Belongs to the fixture and not to a run, so it outlasts both runs of a test and carries the
    // save from one to the next.
    testsupport::TempFolder folder;
};

TEST_F(StartUp, ReachesTheMenuInTheSecondFrameWithTheLoadingEventsInOrder) {
    // Made before the run, so that lines logged while the engine is being built are captured too.
    testsupport::LogCapture capture;
    GameRun run;
    GameController* spine = GameController::instance();
    ASSERT_NE(spine, nullptr);
    std::vector<std::string> events;
    // The subscriptions are made before the first Step, so no loading event can slip by
    // unrecorded.
    auto s1 = spine->SaveLoadedDelegate.Subscribe([&] { events.push_back("SaveLoaded"); });
    auto s2 = spine->ModelsLoadedDelegate.Subscribe([&] { events.push_back("ModelsLoaded"); });
    auto s3 = spine->GameLoadedDelegate.Subscribe([&] {
        // Records a different text if the flag is not yet set when the event is raised, so the
        // comparison below also proves that listeners may rely on isGameLoaded().
        events.push_back(GameController::isGameLoaded() ? "GameLoaded" : "GameLoaded too early");
    });
    auto s4 = spine->GameStateChangedDelegate.Subscribe(
        [&](GameState state) { events.push_back("State " + ZVTool::GetEnumString(state)); });

    // The first frame only brings in the play scene. The state is still Init, and the loading
    // itself falls in the next frame.
    run.engine.Step();
    EXPECT_EQ(GameController::gameState(), GameState::Init);
    EXPECT_EQ(run.engine.scenes().ActiveScene(), "PlayScene");
    run.engine.Step();
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    // One comparison checks that each event came once, that none was added, and that the state
    // changed only after GameLoaded.
    EXPECT_EQ(events, (std::vector<std::string>{"SaveLoaded", "ModelsLoaded", "GameLoaded", "State Menu"}));

    EXPECT_TRUE(capture.Contains("[GameController] InitializeGame => Infodoc Sync Disabled"));
    EXPECT_TRUE(capture.Contains("[GameController] CreateOrSyncAccount => Skipping account sync; Creating empty account"));
    // With no server, the empty account made in place of a sync is enough to count as logged in.
    EXPECT_TRUE(AccountModel::IsLoggedIn());
    EXPECT_TRUE(capture.OfLevel(engine::LogLevel::Error).empty());

    // Every declared singleton exists, and the spine survived the scene change.
    ASSERT_FALSE(InstanceManager::Declarations().empty());
    for (const auto& declaration : InstanceManager::Declarations())
        EXPECT_TRUE(InstanceManager::IsRegistered(declaration.type)) << declaration.name;
    EXPECT_EQ(GameController::instance(), spine);
    // The first save comes in the frame after the menu's.
    run.engine.Step();
    for (const char* file : {"ISavableGame_DEVELOP1.adat", "ISavableSettings_DEVELOP1.adat"})
        EXPECT_TRUE(engine::Files::Exists(folder.Path() / file)) << file;
}

TEST_F(StartUp, TheEventEnergyPoolsRefillOnTheirDocumentsIntervals) {
    // The menu's panels create the player's model as they wake, and the model sets the event
    // pools' refill intervals among the tunables: the tunables' document must not undo them.
    testsupport::LogCapture capture;
    GameRun run;
    ASSERT_TRUE(run.StepUntil([] { return GameController::gameState() == GameState::Menu; }, 5));
    EXPECT_FALSE(capture.Contains("has no positive refill interval"));
    PlayerModel* player = PlayerModel::instance();
    ASSERT_NE(player, nullptr);
    // One unit is taken from each pool because a full pool has nothing to wait for. Only then does
    // the time until the next unit say anything about the interval.
    player->SpendLegendaryHeroEventEnergy(1);
    player->SpendHolidayEventEnergy(1);
    const struct {
        const char* pool;
        float intervalMinutes;
        TimeSpan untilNextUnit;
    } pools[] = {
        {"legendary", ServerVarsModel::LegendaryHeroEventEnergyIncrementInterval,
         player->TimeUntilNextLegendaryHeroEventEnergyTick()},
        {"holiday", ServerVarsModel::HolidayEventEnergyIncrementInterval, player->TimeUntilNextHolidayEventEnergyTick()},
    };
    for (const auto& p : pools) {
        EXPECT_GT(p.intervalMinutes, 0) << p.pool;
        EXPECT_GT(p.untilNextUnit, TimeSpan::zero()) << p.pool << ": a spent pool refills";
        using FloatMinutes = std::chrono::duration<float, std::ratio<60>>;
        // The wait for one unit can be no longer than one interval. Minutes held as a float allow
        // the comparison without rounding the interval to whole units.
        EXPECT_LE(p.untilNextUnit, FloatMinutes(p.intervalMinutes)) << p.pool;
    }
}

TEST_F(StartUp, AStartWithAGameServerReadsNoTextBeforeTheTextsAreIn) {
    // With a server the guild page's guildless view is set up as the page wakes, before the
    // game's load reads the texts; its lock label is written once they are in.
    testsupport::LoopbackHttpServer server;
    // The answer is an empty JSON object, which carries no data but lets the start go on to the
    // menu.
    server.Reply(200, "{}");
    testsupport::LogCapture capture;
    GameRun run;
    ASSERT_EQ(ServerSettings::Use(server.Root()), "");  // the run's server, as --server sets it before the play scene
    ASSERT_TRUE(run.StepUntil([] { return GameController::gameState() == GameState::Menu; }, 5));
    // This line would be logged if a text were looked up before the texts had been read.
    EXPECT_FALSE(capture.Contains("Localization Model not initialized"));
    const GuildlessMenu* guildless = run.engine.world().FindObjectOfType<GuildlessMenu>(true);
    ASSERT_NE(guildless, nullptr);
    ASSERT_TRUE(guildless->lockedText);
    EXPECT_TRUE(guildless->IsLocked());
    // The finished sentence, with its level filled in, shows that the label was written after the
    // texts arrived and not left as it was when the page woke.
    EXPECT_EQ(guildless->lockedText->text(), "Guilds open at player level 5. Win battles to get there!");
}

TEST_F(StartUp, ASecondRunLoadsWhatTheFirstSaved) {
    {
        GameRun first;
        // Three frames are the least that will do: the first save is written in the frame after
        // the menu appears.
        first.engine.RunFrames(3);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
    }
    GameRun second;
    // The first run ended with the block above, so the two never share the data folder.
    second.engine.RunFrames(3);
    ASSERT_NE(GameModel::instance(), nullptr);
    EXPECT_EQ(GameModel::instance()->savedAppVersion, GameModel::appVersion) << "GameModel's section came back from the file";
}

TEST_F(StartUp, ANewPlayersProgressSurvivesQuittingAndStartingAgain) {
    int gold = 0, level = 0;
    {
        GameRun first;
        first.engine.RunFrames(3);
        PlayerModel* player = PlayerModel::instance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(HeroModel::instance(), nullptr) << "the built-in data set loads";
        ASSERT_TRUE(player->AddGold(1234));
        ASSERT_TRUE(player->AddXP(60));
        // Read back from the model instead of assuming 1234, since a new player may already own
        // gold and gaining experience may change the level.
        gold = player->Gold();
        level = player->Level();
        first.engine.SetPaused(true);  // going to the background saves
    }
    GameRun second;
    second.engine.RunFrames(3);
    PlayerModel* player = PlayerModel::instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Gold(), gold);
    EXPECT_EQ(player->Level(), level);
}

// A save that a game server keeps: playing it without the server is said at the menu, since
// that server's next sync replaces what is played now. A save without a login says nothing.
TEST_F(StartUp, AnOfflineStartOnASaveWithAServersLoginSaysThatTheServerReplacesItsPlay) {
    // Counts the alerts by their title. The cast gives null for panels of other kinds, and the &&
    // then keeps the title from being read.
    auto offlineNotices = [] {
        int shown = 0;
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* alert = dynamic_cast<AlertPanelScript*>(panel); alert && alert->title->text() == "Playing offline")
                ++shown;
        return shown;
    };
    {
        // Declared before the run, so it is destroyed after it and the run never loses its folder
        // while it is alive.
        testsupport::TempFolder another;
        engine::DataFolder::SetPath(another.Path());
        GameRun fresh;
        fresh.engine.RunFrames(3);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        EXPECT_EQ(offlineNotices(), 0) << "no login, nothing to replace";
    }
    engine::DataFolder::SetPath(folder.Path());
    // Stored after the path is back on the fixture's folder and before the run is built, so that
    // the start finds a login that was already there.
    ASSERT_TRUE(engine::CredentialStore::Default().Set("PlayerID", "player-5"));
    ASSERT_TRUE(engine::CredentialStore::Default().Set("SessionToken", "token-5"));
    testsupport::LogCapture capture;
    GameRun offline;
    offline.engine.RunFrames(3);
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    ASSERT_NE(AccountModel::CurrentUser(), nullptr);
    EXPECT_EQ(AccountModel::CurrentUser()->PlayerID, "player-5") << "the login stays for the server";
    EXPECT_EQ(offlineNotices(), 1);
    EXPECT_TRUE(capture.Contains("Playing offline on a save with a game server's login"));
}

// The copy withdraws by asking for its whole object to be destroyed, so the registered instance
// and the game state stay those of the first.
TEST_F(StartUp, ASecondSpineRemovesItselfAndTheFirstKeepsItsState) {
    GameRun run;
    run.engine.RunFrames(3);
    GameController* first = GameController::instance();
    engine::GameObject* copy = engine::GameObject::Create("Second spine");
    copy->AddComponent<GameController>();
    // Checked before the next Step: the request is made while the component is being added, not in
    // a later frame.
    EXPECT_TRUE(copy->IsDestroyRequested());
    run.engine.Step();
    EXPECT_EQ(GameController::instance(), first);
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
}

// The second change is the control: it shows that the subscriber does hear real changes, so the
// zero before it is not due to a dead subscription.
TEST_F(StartUp, ChangingToTheCurrentStateRaisesNothing) {
    GameRun run;
    run.engine.RunFrames(3);
    int raised = 0;
    auto sub = GameController::instance()->GameStateChangedDelegate.Subscribe([&](GameState) { ++raised; });
    GameController::instance()->ChangeGameState(GameState::Menu);
    EXPECT_EQ(raised, 0);
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    EXPECT_EQ(raised, 1);
}

TEST_F(StartUp, TheBackKeyClosesTheTopPanelOnlyWhileNothingBlocksTheScreen) {
    GameRun run;
    run.engine.RunFrames(3);
    // A handle turns false once its panel is destroyed, so it can still be tested after the panel
    // is gone. A raw pointer would dangle.
    const engine::Handle<PanelScript> open(AlertPanels::CreateAlertPanel({.title = "ERROR"}));
    ASSERT_TRUE(open);
    // Holds the key for one frame, then releases it and runs two more, which gives a closing panel
    // time to be destroyed before the handle is tested.
    auto pressBack = [&run] {
        engine::Input::Current().InjectKey(engine::Key::Escape, true);
        run.engine.Step();
        engine::Input::Current().InjectKey(engine::Key::Escape, false);
        run.engine.RunFrames(2);
    };

    // The returned claim identifies this block and has to be handed back to Remove. The same key
    // press is then tried with and without it, so the block is the only difference.
    const int claim = ScreenBlocker::Add(0, false);
    pressBack();
    EXPECT_TRUE(open) << "silenced while the screen is blocked";
    ScreenBlocker::Remove(claim);
    pressBack();
    EXPECT_FALSE(open);
}

}  // namespace
