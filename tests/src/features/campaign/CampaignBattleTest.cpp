// The campaign through the whole game, headless from its start-up, with the small campaign of
// fixture/Documents in place of the built-in one: a won battle's stars and unlocks recorded
// by the battle's end and kept through the save and a restart, a battle paid by its start and
// rewarded by its end's reply, the starts the host refuses, and the paid reset of a stage's
// daily counter answered by the offline backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/features/campaign/CampaignActions.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/campaign/OfflineCampaignLedger.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/EnergyBoostPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/ScreenTransition.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/EndOfBattleTaps.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Keys = std::vector<std::string>;

/// The built-in resources with the fixture's campaign document in place of the built-in one:
/// every entry is a link to the built-in one but that document.
void LinkResourcesWithTheFixtureCampaign(const fs::path& builtIn, const fs::path& root) {
    const fs::path campaign = fs::path(TEST_FIXTURE_DIR) / "fixture/Documents/MainCampaignClient.json";
    // The links keep the built-in files untouched and save copying them.
    for (const fs::directory_entry& entry : fs::directory_iterator(builtIn)) {
        // Documents cannot be linked whole: the fixture's campaign would then be written into the
        // built-in folder itself. It becomes a real folder whose entries are linked one by one.
        if (entry.path().filename() != "Documents") {
            fs::create_symlink(entry.path(), root / entry.path().filename());
            continue;
        }
        fs::create_directory(root / "Documents");
        // Compares the name without its extension, so the built-in campaign is left out whatever
        // format it is stored in and cannot stand beside the fixture's.
        for (const fs::directory_entry& document : fs::directory_iterator(entry.path()))
            if (document.path().stem() != "MainCampaignClient")
                fs::create_symlink(document.path(), root / "Documents" / document.path().filename());
        fs::copy_file(campaign, root / "Documents" / campaign.filename());
    }
}

// Fixture that gives each test its own resources and data folder and a game that can be stopped
// and started again on the same data. Battles begin through BattleStarters and are ended by
// EndGame with a chosen result instead of being fought. What a battle changed is then read from
// the models, and after another Start from what was saved.
class CampaignInTheGame : public testing::Test {
protected:
    CampaignInTheGame() {
        // Both folders are set before a game exists, because a run reads them from its start-up
        // on.
        LinkResourcesWithTheFixtureCampaign(builtInRoot, resources.Path());
        engine::Resources::SetRoot(resources.Path());
        engine::DataFolder::SetPath(data.Path());
    }
    ~CampaignInTheGame() override {
        // The game goes first, while its folders are still in place; the temporary folders are
        // deleted after this body, with the members.
        run.reset();
        engine::Resources::SetRoot(builtInRoot);
        engine::DataFolder::SetPath({});
    }

    /// Starts the game (again) on the same data folder and runs until the menu.
    void Start() {
        // The old game is gone before the new one is built, so two never share the data folder.
        // Pointers and references into the old run's models are invalid from here on and must be
        // fetched again.
        run.reset();
        run.emplace();
        // Waits for the campaign model as well as for the menu, since the tests use it at once.
        RunUntil([] { return GameController::gameState() == GameState::Menu && MainCampaignModel::instance(); }, 600);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
    }
    /// Steps frames until `done` holds, at most `frames`; whether it held.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        // The condition is checked before each step and once more at the end, so one that already
        // holds costs no frame and one met by the last step still counts. It may be called again
        // after it held, so a condition that also clicks must bear repeating.
        for (int frame = 0; frame < frames && !done(); ++frame) run->engine.Step();
        return done();
    }
    // Counts 60 frames to the second: RunSeconds(2) steps 120.
    void RunSeconds(double seconds) { run->engine.RunFrames(int(seconds * 60)); }

    MainCampaignModel& Campaign() { return *MainCampaignModel::instance(); }
    PlayerModel& Player() { return *PlayerModel::instance(); }
    /// Starts the stage's battle and runs until it is ready for a shot, its story skipped.
    bool PlayUntilTheAimerIsReady(const CampaignStageKey& stage) {
        // This only asks for the battle. If the start is refused no aimer appears, and the wait
        // ends with false after 1200 frames, 20 seconds of play.
        BattleStarters::StartMainStages(*GameController::instance(), stage, fullbattle::FirstHeroes());
        return RunUntil(
            [] {
                // The button is null while no story dialog is open, and a story may take several
                // clicks, so this is tried at every check.
                if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();
                return DeveloperBattle::AimerIsReady();
            },
            1200);
    }
    template <class Panel>
    static Panel* InFront() {
        // The last panel in the list is the front one. The result is null when nothing is open and
        // also when the front panel is of another type, so InFront<PanelScript>() tells whether
        // any panel is open.
        const std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<Panel*>(open.back());
    }
    static engine::List Started() { return OfflineCampaignLedger::OfRun().StartedSection(); }
    // The keys come in the campaign's own order, and the tests compare them in that order.
    Keys Unlocked() {
        Keys keys;
        for (const CampaignStageInfo* stage : Campaign().GetAllCampaignStages())
            if (stage->StageUnlocked()) keys.push_back(stage->StageKey.ToString());
        return keys;
    }

    testsupport::LogCapture quiet;
    // Read while the members are initialised, before the constructor's body replaces the root, so
    // that the destructor can put it back for later tests.
    const fs::path builtInRoot = engine::Resources::Root();
    testsupport::TempFolder resources;
    testsupport::TempFolder data;
    // Empty until Start, so no game comes up before the constructor has set the folders.
    std::optional<testsupport::GameRun> run;
};

TEST_F(CampaignInTheGame, AWonBattlesStarsUnlocksAndRewardsAreRecordedAndKeptThroughARestart) {
    Start();
    // The fixture's campaign opens with a single stage, so a later entry in this list was unlocked
    // by the win.
    ASSERT_EQ(Unlocked(), Keys{"[0-0-0]"});
    const int runesBefore = RuneModel::instance()->GetRuneCount("RuneMightCommon");
    BattleStarters::StartMainStages(*GameController::instance(), {0, 0, 0}, fullbattle::FirstHeroes());
    // The stage's story dialog is skipped on the way, as a player in a hurry would.
    ASSERT_TRUE(RunUntil(
        [] {
            if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();
            return DeveloperBattle::AimerIsReady();
        },
        1200))
        << "the battle is ready for a shot";

    // Ends the battle as won without a shot; the rest takes the path of a played battle.
    CoreGameController::instance()->EndGame(ResultEnum::Pass);
    // The menu state alone is not enough: the screen may still be moving into it, so the wait
    // includes the end of the transition.
    ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(
        run->engine, [] { return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving(); },
        1800))
        << "back in the menu through the end-of-battle panels";
    // A copy, not a reference: it is compared after the restart, when the model it came from is
    // gone.
    const CampaignStageData won = *Campaign().GetStageData(0, 0, 0);
    EXPECT_TRUE(won.StageCompleted);
    EXPECT_GE(won.StarsReceived, 1);
    EXPECT_EQ(Unlocked(), (Keys{"[0-0-0]", "[0-0-1]"})) << "the next stage is open";
    EXPECT_EQ(Campaign().SelectedAreaIndex, 0);
    EXPECT_EQ(RuneModel::instance()->GetRuneCount("RuneMightCommon"), runesBefore + 1) << "the first win's rune";
    EXPECT_FALSE(quiet.Contains("null manifest")) << "every reward found its inventory";
    RunSeconds(2);  // the save the return to the menu asks for

    Start();
    EXPECT_EQ(Unlocked(), (Keys{"[0-0-0]", "[0-0-1]"})) << "after a restart";
    EXPECT_EQ(Campaign().GetStageData(0, 0, 0)->StarsReceived, won.StarsReceived);
    EXPECT_TRUE(Campaign().GetStageData(0, 0, 0)->StageCompleted);
    // Unlocking is not completing: the next stage is open but has no win of its own.
    EXPECT_FALSE(Campaign().GetStageData(0, 0, 1)->StageCompleted);
}

TEST_F(CampaignInTheGame, AWinIsOnDiskWhileTheEndOfTheBattleStillWaitsForTaps) {
    // A player killed while the victory shows keeps it: nothing is tapped after the battle's
    // end (its dialog, its result panel), and the run ends without a quit's save.
    Start();
    BattleStarters::StartMainStages(*GameController::instance(), {0, 0, 0}, fullbattle::FirstHeroes());
    ASSERT_TRUE(RunUntil(
        [] {
            if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();
            return DeveloperBattle::AimerIsReady();
        },
        1200));
    CoreGameController::instance()->EndGame(ResultEnum::Pass);
    // Time for the save to be written, with no tap that would lead back to the menu.
    RunSeconds(1);
    ASSERT_EQ(GameController::gameState(), GameState::CoreGame) << "the ended battle waits for the player";
    EXPECT_TRUE(Campaign().GetStageData(0, 0, 0)->StageCompleted) << "the end of the battle records the win";
    // Checked before the restart, so the progress is shown to be on disk before the run is taken
    // down.
    EXPECT_TRUE(SaveModel::ProgressIsOnDisk());

    Start();
    EXPECT_TRUE(Campaign().GetStageData(0, 0, 0)->StageCompleted);
    EXPECT_EQ(Unlocked(), (Keys{"[0-0-0]", "[0-0-1]"}));
}

TEST_F(CampaignInTheGame, ABattleIsPaidByItsStartAndRewardedOnceByItsEnd) {
    Start();
    PlayerModel& player = Player();
    // The balances before the battle. The checks below compare differences, so they do not depend
    // on what a new player owns.
    const int energy = player.Energy(), gold = player.Gold(), diamonds = player.Diamond();
    const int medals = player.CampaignMedals();
    ASSERT_GE(energy, 4);
    ASSERT_TRUE(PlayUntilTheAimerIsReady({0, 0, 0}));
    EXPECT_EQ(player.Energy(), energy - 4) << "the stage's energy, taken by the start";
    // The ledger writes the stage's key without the brackets that ToString adds in Unlocked().
    EXPECT_EQ(Started(), engine::List{engine::Value("0-0-0")}) << "the started battle is noted";

    CoreGameController::instance()->EndGame(ResultEnum::Pass);
    ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(
        run->engine, [] { return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving(); },
        1800));
    // 100 for the first win and 20 for the farm; the repeated win below adds just the 20.
    EXPECT_EQ(player.Gold(), gold + 120) << "the first win's gold and the farm's, once";
    EXPECT_EQ(player.Diamond(), diamonds + 10);
    EXPECT_EQ(player.CampaignMedals(), medals + 1) << "the first win of this leader";
    EXPECT_EQ(player.Energy(), energy - 4) << "the end owes nothing more";
    // The reply to the battle's end clears the note of its start, so the same start cannot be
    // rewarded again.
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(Campaign().GetStageData(0, 0, 0)->StageCompleted);

    // Won again: the farm's rewards only, and no second medal for the same leader.
    ASSERT_TRUE(PlayUntilTheAimerIsReady({0, 0, 0}));
    CoreGameController::instance()->EndGame(ResultEnum::Pass);
    ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(
        run->engine, [] { return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving(); },
        1800));
    EXPECT_EQ(player.Gold(), gold + 140);
    EXPECT_EQ(player.CampaignMedals(), medals + 1);
    // Two starts at 4 each. The repeated win is paid for like the first.
    EXPECT_EQ(player.Energy(), energy - 8);
}

TEST_F(CampaignInTheGame, ABattleStartedBeforeARestartIsPaidOnce) {
    // Killed mid-battle: the started battle's record is on disk with the energy it took, so
    // its end after a restart charges nothing again.
    Start();
    const int energy = Player().Energy();
    ASSERT_TRUE(PlayUntilTheAimerIsReady({0, 0, 0}));
    // Gives the save time to reach the disk before the run is dropped in mid-battle.
    RunSeconds(1);

    Start();
    EXPECT_EQ(Started(), engine::List{engine::Value("0-0-0")});
    EXPECT_EQ(Player().Energy(), energy - 4);
    std::optional<ServerResponse> reply;
    // Sent without a battle, as the restarted game is in its menu. The ledger's record of the
    // start, read back from disk, is what lets the host accept it.
    ServerAPI::CoreGame::EndStage(0, 0, "Pass", 0, 3, {}, {}, [&reply](const ServerResponse& r) { reply = r; });
    ASSERT_TRUE(RunUntil([&reply] { return reply.has_value(); }, 120));
    ASSERT_TRUE(reply->IsSuccess()) << reply->ToString();
    const engine::Value* transaction = reply->Data()->Find("transaction");
    ASSERT_TRUE(transaction && transaction->IsDictionary());
    const engine::Value* consumed = transaction->AsDictionary().Find("consumed");
    // The transaction may leave out the entry or hold an empty list; both mean that nothing was
    // charged.
    EXPECT_TRUE(!consumed || (consumed->IsList() && consumed->AsList().empty())) << "no energy owed";
    EXPECT_TRUE(Started().empty());
}

TEST_F(CampaignInTheGame, AStartTheHostRefusesStartsNoBattle) {
    Start();
    struct Case {
        const char* name;
        CampaignStageKey stage;
        int energy;
        bool refill;  ///< the energy refill opens, else the error
    };
    // Each case fails for one reason: 3 energy is below the stage's 4, while the locked stage gets
    // 20 so that energy cannot be the cause.
    const Case cases[] = {
        {"short of the stage's energy", {0, 0, 0}, 3, true},
        {"a stage not unlocked", {0, 0, 2}, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spending everything first makes the balance exactly the case's number.
        Player().SpendEnergy(Player().Energy());
        Player().AddEnergy(c.energy);
        BattleStarters::StartMainStages(*GameController::instance(), c.stage, fullbattle::FirstHeroes());
        // Waits for either panel, so the wrong one fails the checks below by name instead of
        // running out the time.
        ASSERT_TRUE(RunUntil(
            [] {
                return (InFront<EnergyBoostPanelScript>() || InFront<AlertPanelScript>()) &&
                       !TransitionAnimation::IsScreenMoving();
            },
            600));
        EXPECT_EQ(GameController::gameState(), GameState::Menu) << "no battle";
        EXPECT_EQ(InFront<EnergyBoostPanelScript>() != nullptr, c.refill);
        EXPECT_EQ(InFront<AlertPanelScript>() != nullptr, !c.refill);
        EXPECT_EQ(Player().Energy(), c.energy) << "nothing charged";
        EXPECT_TRUE(Started().empty());
        // A panel left open would satisfy the next case's wait at once, before its own start was
        // answered.
        InFront<PanelScript>()->DestroyPanel();
        RunUntil([] { return InFront<PanelScript>() == nullptr; }, 120);
    }
}

TEST_F(CampaignInTheGame, TheTeamSelectionRefusesAStartWithoutTheStagesEnergy) {
    Start();
    Player().SpendEnergy(Player().Energy());
    // One short of the stage's 4. The panel still opens with too little energy; the refusal comes
    // with the select button.
    Player().AddEnergy(3);
    TeamSelectPanel* selection = CampaignPanels::CreateMainCampaignStagePanel(*Campaign().GetStageInfo(0, 0, 0));
    ASSERT_NE(selection, nullptr);
    // A condition that is never true simply runs ten frames; the false it returns is expected and
    // ignored.
    RunUntil([] { return false; }, 10);
    selection->SelectButtonHandler();
    RunUntil([] { return false; }, 10);
    EXPECT_NE(InFront<EnergyBoostPanelScript>(), nullptr) << "the refill is offered";
    // The panel must not count the start as taken, and the 3 energy stay untouched.
    EXPECT_FALSE(selection->BattleStartTaken());
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_EQ(Player().Energy(), 3);
}

TEST_F(CampaignInTheGame, APaidResetClearsAStagesDailyCounterForItsDiamondsOnly) {
    Start();
    PlayerModel& player = *PlayerModel::instance();
    // Grants the difference to 40, enough for one reset at 30 but not for two.
    std::vector<Item> diamonds = {Item(ItemType::Diamond, 40 - player.Diamond())};
    InventoryResponseHandler::instance()->ProcessItems(diamonds);
    ASSERT_EQ(player.Diamond(), 40);
    // Opens the stage of the first two cases; the third case's stage stays locked.
    Campaign().UnlockStage(0, 1, 0, false);

    struct Case {
        const char* name;
        CampaignStageKey stage;
        bool success;
        int diamondsAfter;
    };
    // The cases share one balance, so their order matters: the first takes 30 of the 40, the
    // second fails on the 10 left, and the third must leave those 10 alone.
    const Case cases[] = {
        {"30 of 40 diamonds", {0, 1, 0}, true, 10},
        {"10 diamonds are not enough", {0, 1, 0}, false, 10},
        {"a locked stage", {1, 1, 0}, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the first one clears the counter of the stage that the
        // second also uses.
        Campaign().UpdateStageAttempts(c.stage, 5);
        // Empty means no answer yet, false a refusal; the wait below needs to tell them apart.
        std::optional<bool> replied;
        CampaignActions::StageCapHCReset(Campaign(), c.stage, [&replied](const ServerResponse& reply) { replied = reply.IsSuccess(); });
        ASSERT_TRUE(RunUntil([&replied] { return replied.has_value(); }, 120)) << "an answer";
        EXPECT_EQ(*replied, c.success);
        // A refusal must leave the counter at 5 as well as the diamonds where they were.
        EXPECT_EQ(Campaign().GetStageData(c.stage)->StageDailyAttempts, c.success ? 0 : 5);
        EXPECT_EQ(player.Diamond(), c.diamondsAfter);
    }
}

}  // namespace
