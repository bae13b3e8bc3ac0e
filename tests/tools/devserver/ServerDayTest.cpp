// A game's day of three players on the developer server's own program: the calendar, a
// campaign stage, a team upgrade, a store deal, a gauntlet node, a guild with its chat and a
// rune given, a tournament from the Event tab and a pass tier. The server is killed with
// SIGKILL twice, once while the tournament runs (it comes back with its clock at the evening,
// past the tournament's end, where each player claims his reward) and once at the end of the
// day; every player's next run finds what he had, on the server and in his own save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/gauntlet/GauntletStageReport.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/devtools/UiProbe.h"
#include "src/features/battle_pass/BattlePassActions.h"
#include "src/features/events/EventMenu.h"
#include "src/ui/EventMenuListItem.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/heroes/TeamUpgradePanel.h"
#include "src/features/store/DailyDealListItem.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentResultsPanel.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BattlePassModel.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/model/TeamModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/net/ServerAPI.h"
#include "src/foundation/ZVText.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/devserver/GameClient.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tests/tools/devserver/ServerProgram.h"
#include "tools/devserver/DevServer.h"

namespace {

using testsupport::Program;

// One id for the seeded runes, the asker's request, the giver's donation and the counts compared
// after each restart, so changing it here keeps them all about the same rune.
constexpr const char* kRune = "RuneVitalityCommon";
// The team key under which PlayTheTournament stores its line-up.
constexpr const char* kTournamentTeam = "tournament";
/// The evening: past the tournament's eight hours and the server's quarter of an hour of grace.
constexpr int kEveningMinutes = 8 * 60 + 16;

/// The guild fee of the server's documents, in gold.
int GuildFee() {
    // Read from the same documents folder that Args hands to the server, so the expected charge
    // follows the document instead of a number copied here.
    std::ifstream file(std::string(DEVSERVER_DOCUMENTS) + "/ServerConstantsClient.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto constants = engine::Value::FromJson(text);
    if (!constants || !constants.Value().IsDictionary()) return -1;
    // `fee` and `amount` point into `constants`, which therefore has to live until the return. A
    // missing key, a wrong type or unreadable JSON ends in -1, which the test's check for a fee
    // above 0 turns down.
    const engine::Value* fee = constants.Value().AsDictionary().Find("GuildCreateCost");
    const engine::Value* amount = fee && fee->IsDictionary() ? fee->AsDictionary().Find("CurrencyAmount") : nullptr;
    return amount && amount->IsInt() ? int(amount->AsInt()) : -1;
}

/// One player's run, with the calls of his day.
class Player : public testsupport::GameClient {
public:
    using GameClient::GameClient;

    // The models are looked up at each call and not held, so the same accessors serve one player's
    // run after another.
    static PlayerModel& Purse() { return *PlayerModel::instance(); }
    static GuildModel& Guilds() { return *GuildModel::instance(); }
    static TournamentModel& Tournaments() { return *TournamentModel::instance(); }
    static BattlePassModel& Pass() { return BattlePassModel::OfRun(); }

    /// The level where the calendar, the store, the gauntlet and the server's tournaments are
    /// open, which the server's state begins at (its sync brings it); the server is asked for the
    /// pass and the tournament.
    void ReachTheDaysLevel() {
        // The largest of the four thresholds, so that one wait covers every feature the day
        // touches. Nothing here raises the level: it has to come from the level 8 that Args writes
        // for new players.
        const int level = std::max({ServerVarsModel::DailyLoginRewardsUnlockLevel, ServerVarsModel::ShopUnlockPlayerLevel,
                                    ServerVarsModel::GauntletUnlockLevel, ServerVarsModel::TournamentUnlockLevel});
        ASSERT_TRUE(StepUntil([level] { return Purse().Level() >= level; })) << "the server's level";
        // Both conditions are needed before the day goes on, since later steps read the
        // tournament's data and the pass's tiers. A failed ASSERT leaves only this method, not the
        // test that called it.
        ASSERT_TRUE(StepUntil([] { return Tournaments().CurrentTournamentData() && Pass().IsBattlePassAccessible(); }))
            << "the level-ups ask for the tournament and the pass";
    }
    void CloseThePanels() {
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true)) panel->DestroyPanel();
        // A condition that is never true makes StepUntil use up its whole limit, so this is a
        // plain wait of 20. Its false result is expected and dropped; the other `return false`
        // waits work the same way.
        StepUntil([] { return false; }, 20);
    }
    /// A tap on `button`, and whether it took it.
    bool Tap(const engine::Handle<engine::Clickable>& button) {
        // A null handle gives false without a click. The short wait follows in either case, so
        // that what the tap sets off can begin before the caller looks for it.
        const bool took = button && button->Click();
        StepUntil([] { return false; }, 5);
        return took;
    }
    /// The Event tab shown; its menu.
    EventMenu* EventTab() {
        // A method that returns a value can't use ASSERT, so a refused switch is only recorded
        // here and the menu may still be null. Callers test the pointer before using it.
        EXPECT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Event));
        StepUntil([] { return false; }, 30);  // the page's slide
        return EventMenu::OfTabMenu();
    }

    // ---- the campaign and the heroes ----

    /// The first campaign stage, shot by the autoplay, to its end and back in the menu.
    void WinTheFirstStage() {
        // The shooter is made before the battle is asked for, and each battle of the day gets one
        // this way. Without it nothing in this class would fire a shot.
        engine::GameObject::Create("AutoplayShooter")->AddComponent<AutoplayShooter>();
        BattleStarters::StartMainStages(*GameController::instance(), {0, 0, 0}, DeveloperBattle::FirstHeroes("Default"));
        ASSERT_TRUE(StepUntil([] { return GameController::gameState() == GameState::CoreGame; }, 600));
        ASSERT_TRUE(LeaveTheBattle()) << "the stage's end and its panels lead back to the menu";
        // The same 0, 0, 0 as the start above; the leader's last run checks this stage again after
        // both kills.
        ASSERT_TRUE(MainCampaignModel::instance()->GetStageData(0, 0, 0)->StageCompleted) << "the autoplay wins it";
    }
    /// The owned heroes, three at most.
    static std::vector<HeroData*> Heroes() {
        // The test takes the front hero as the one whose level it compares between runs, so the
        // order of this list matters as well as its length.
        std::vector<HeroData*> heroes = HeroModel::instance()->GetAllUnlockedHeroes();
        if (heroes.size() > 3) heroes.resize(3);
        return heroes;
    }

    /// The store's list asked for and its tiles made; the tiles of its gold deals.
    std::vector<DailyDealListItem*> GoldDeals() {
        // Empty means no answer yet, which a plain bool couldn't tell from an answer of false. The
        // callback writes to this local, so the method waits for it before going on.
        std::optional<bool> listed;
        StoreModel::instance()->GetStoreList([&](bool ok) { listed = ok; });
        EXPECT_TRUE(StepUntil([&] { return listed.has_value(); }));
        EXPECT_TRUE(listed.value_or(false));
        StepUntil([] { return false; }, 10);  // the store's tiles
        // Tiles without a product are left out, so callers may use Product() without a check. Sold
        // deals stay in: the morning skips them itself, and the last run has to find one.
        std::vector<DailyDealListItem*> deals;
        for (DailyDealListItem* tile : engine::World::Current().FindObjectsOfType<DailyDealListItem>())
            if (tile->Product() && tile->Product()->currency == Currency::SoftCurrency) deals.push_back(tile);
        return deals;
    }

    // ---- the guild ----

    int Say(const std::string& line) {
        // The result is the reply's error value, where 200 means the line was accepted; -1 stands
        // for no answer within the wait.
        std::optional<int> error;
        GuildChatMessageController::instance()->Messages().GuildSendMessage(line, [&](const ZVErrorCode& e) { error = e.errorVal; });
        EXPECT_TRUE(StepUntil([&] { return error.has_value(); }));
        return error.value_or(-1);
    }
    /// The guild's chat lines, as the chat holds them.
    static std::vector<std::string> ChatLines() {
        // Lines come in the order of the chat's sorted ids. Ids without a held message and
        // messages of other types, such as a rune request, are passed over.
        std::vector<std::string> lines;
        GuildChatMessageController* chat = GuildChatMessageController::instance();
        for (const std::string& id : chat->SortedMessageIDs())
            if (auto message = chat->GetGuildMessage(id); message && message->MessageType == GuildMessageType::NormalMessage)
                lines.push_back(message->MessageValue);
        return lines;
    }
    // Compares whole lines, so a line that merely contains the text doesn't count.
    static bool HasLine(const std::string& line) {
        const std::vector<std::string> lines = ChatLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // ---- the tournament ----

    /// The tournament's entry of the Event tab tapped; its leaderboard panel.
    TournamentLeaderboardPanel* OpenTheTournament() {
        EventMenu* events = EventTab();
        EXPECT_TRUE(events && events->TournamentSubMenuLauncher);
        // EXPECT records the failure but goes on, so this return is what keeps the next line from
        // following a null pointer.
        if (!events || !events->TournamentSubMenuLauncher) return nullptr;
        EXPECT_TRUE(Tap(engine::Handle<engine::Clickable>(events->TournamentSubMenuLauncher->GetClickButton())));
        EXPECT_TRUE(StepUntil([] { return Front<TournamentLeaderboardPanel>() != nullptr; })) << "the entry opens the board";
        StepUntil([] { return false; }, 40);  // its opening animation
        return Front<TournamentLeaderboardPanel>();
    }
    /// A battle of the tournament from its board's battle button and the team selection, shot
    /// by the autoplay, back to the menu; the player's score after it.
    int PlayTheTournament() {
        // Each way out before the battle returns -1, so the callers' check for a score above 0
        // fails too and not only the EXPECT in here.
        TournamentLeaderboardPanel* board = OpenTheTournament();
        EXPECT_NE(board, nullptr);
        if (!board) return -1;
        // A team holds shared hero pointers while Heroes() gives plain ones, so each hero is
        // fetched again by its id.
        std::vector<Team::HeroPtr> heroes;
        for (HeroData* hero : Heroes()) heroes.push_back(HeroModel::instance()->GetSharedHeroData(hero->id()));
        // SetHeroes runs whether the team was found or just made, so the line-up is these heroes
        // in both cases. It is set before the battle button is tapped, ahead of the team
        // selection.
        TeamModel::instance()->GetOrCreateTeam(kTournamentTeam, &heroes)->SetHeroes(heroes);
        EXPECT_TRUE(Tap(board->battleButton));
        TeamSelectPanel* team = nullptr;
        // The condition also stores the panel it finds, so `team` holds the one that ended the
        // wait, or null if the time ran out.
        EXPECT_TRUE(StepUntil([&] { return (team = Front<TeamSelectPanel>()) != nullptr; })) << "the team selection";
        if (!team) return -1;
        StepUntil([] { return false; }, 40);
        engine::GameObject::Create("AutoplayShooter")->AddComponent<AutoplayShooter>();
        EXPECT_TRUE(Tap(engine::Handle<engine::Clickable>(team->GetSelectButton())));
        const auto inBattle = [] { return GameController::gameState() == GameState::CoreGame; };
        // A warning before the battle (an under-levelled team, an upgrade to make) is accepted.
        StepUntil([&] { return inBattle() || Front<AlertPanelScript>(); }, 600);
        // Once the battle runs, no alert is looked for, so a panel of the battle can't be taken
        // for a warning. If neither came in time, `warning` is null and the wait for the battle
        // below reports it.
        if (AlertPanelScript* warning = inBattle() ? nullptr : Front<AlertPanelScript>()) {
            // An alert with a "YesButton" is a question that can be accepted. One without it is a
            // refusal: its title goes into the failure message, and Tap then does nothing with the
            // null button.
            engine::Clickable* yes = UiProbe::ButtonNamed(warning->gameObject(), "YesButton");
            EXPECT_NE(yes, nullptr) << "an alert refused the start: " << (warning->title ? warning->title->cachedText.value_or("") : "");
            Tap(engine::Handle<engine::Clickable>(yes));
        }
        EXPECT_TRUE(StepUntil(inBattle, 600));
        EXPECT_TRUE(LeaveTheBattle()) << "the battle ends, its score is sent and its panels lead back to the menu";
        // Read only after LeaveTheBattle, because the score is sent at the battle's end.
        return Tournaments().GetCurrentPlayerScore(PlayerId());
    }
    /// The finished tournament's reward claimed from its board's claim button; whether the
    /// results panel came.
    bool ClaimTheTournament() {
        // Works only against a server started with the evening's clock offset, as the wait below
        // needs the tournament to be finalized.
        TournamentLeaderboardPanel* board = OpenTheTournament();
        EXPECT_NE(board, nullptr);
        if (!board) return false;
        // The data is tested for null before its state is read. The claim button is tapped only
        // after this wait, so the tap doesn't meet a board still showing an unfinished tournament.
        EXPECT_TRUE(StepUntil([] {
            return Tournaments().CurrentTournamentData() &&
                   Tournaments().CurrentTournamentData()->State() == TournamentState::Finalized;
        })) << "the evening's board says the tournament is over";
        EXPECT_TRUE(Tap(board->claimButton));
        return StepUntil([] { return Front<TournamentResultsPanel>() != nullptr; });
    }
    /// The server's answer to a claim sent past the model: its error value, or 200.
    int ClaimTheTournamentOnTheWire() {
        // Skips the panel and its button, so the last run can ask for a second claim and see the
        // server's own answer to it.
        std::optional<int> error;
        TournamentRequests::Get().claimRewards([&](const ServerResponse& reply) { error = reply.ErrorCode().errorVal; });
        EXPECT_TRUE(StepUntil([&] { return error.has_value(); }));
        return error.value_or(-1);
    }
    /// The server's answer to a claim of the pass's first free tier: its error value, or 200.
    int ClaimThePassOnTheWire() {
        std::optional<int> code;
        // Tier 0 of the free track, the same one the leader claims in the morning through
        // BattlePassActions. Success is turned into 200 by hand here, while a failure keeps its
        // error code.
        ServerAPI::SeasonalRewards::ClaimRewards(0, true, [&](const ServerResponse& reply) {
            code = reply.IsSuccess() ? 200 : int(reply.ErrorCode());
        });
        EXPECT_TRUE(StepUntil([&] { return code.has_value(); }));
        return code.value_or(-1);
    }
};

/// What a player's day left him, read at the end of his last run before the last kill.
struct Kept {
    // Keep fills this struct by position, so the order of the members is part of its use: id,
    // gold, diamonds, runes, points. Two ints swapped here would still compile.
    std::string id;
    int gold = 0, diamonds = 0, runes = 0, tournamentPoints = 0;
};

// The data folder, the port and the three save folders belong to the fixture and outlive every
// server and every run in the test. That is what lets a new server or a new Player find what an
// earlier one left.
class ServerDay : public testing::Test {
protected:
    /// The server keeps each player's state: its players begin the day where its calls open
    /// (the tournament's level), with a purse for the guild, the deals and the upgrades, potions
    /// and the runes the giver gives.
    std::vector<std::string> Args(int clockOffsetMinutes) const {
        // Written anew at each call with the same content, beside the server's data folder and not
        // inside it. The stream is a temporary that closes at the end of the statement, so the
        // file is complete before the program starts.
        const std::filesystem::path start = data.Path() / "new-player.json";
        std::ofstream(start) << R"({"player": {"level": 8, "soft_currency": 60000, "hard_currency": 500},)"
                             << R"("rune": [{"rune_id": ")" << kRune << R"(", "amount": 5, "id": "gift-runes"}],)"
                             << R"("item": [{"item_type": "potion", "item_id": "ExperiencePotionTiny", "id": "gift-potions",)"
                             << R"( "amount": 2}]})";
        // Between the three starts only the clock offset differs: 0 in the morning, then 8 * 60 +
        // 16 = 496 minutes twice.
        return {"--port", std::to_string(port), "--data", (data.Path() / "server").string(), "--documents",
                DEVSERVER_DOCUMENTS, "--clock-offset", std::to_string(clockOffsetMinutes), "--new-player",
                start.string()};
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Reads the models of the current run, so it has to be called while `player` is still alive.
    // The wait comes first, or a reply still under way would be missing from the numbers.
    static Kept Keep(Player& player) {
        player.StepUntil([] { return false; }, 30);  // the last replies land
        return {player.PlayerId(), Player::Purse().Gold(), Player::Purse().Diamond(), RuneModel::instance()->GetRuneCount(kRune),
                Player::Tournaments().Points};
    }

    testsupport::ServerFolder data;
    // Chosen once, so all three servers use it in turn and Root() stays the same. Kill() waits for
    // the old process to end before the next one starts.
    const int port = testsupport::FreePort();
    // One save folder for each player, indexed by the test's enum. Opening a new Player on the
    // same folder continues that player's login.
    testsupport::TempFolder folders[3];
};

// The order of the players carries the test. The leader makes the guild the others join, the
// asker's request has to exist before the giver can answer it, and the tournament stays Waiting
// after the first and second score and turns Ongoing at the third.
TEST_F(ServerDay, ThreePlayersGoOnWithWhatTheyHadAfterTheServerIsKilled) {
    enum { Leader, Asker, Giver };
    const int fee = GuildFee();
    ASSERT_GT(fee, 0) << "the documents' guild fee";
    // These are filled in the morning and compared in later runs, so they are declared outside the
    // morning's block.
    std::string guild, deal;
    int level = 0, runesAsked = 0;
    DateTimeOffset dayEnd;  // a run past the day's reset finds a new day to collect
    bool dealPeriodTurns = false;  // the server's evening clock is past the bought deal's period
    {
        // If an ASSERT leaves the test early, the destructor of `server` still kills the child
        // process.
        Program server(Args(0));
        ASSERT_TRUE(Program::Answers(port));
        {
            SCOPED_TRACE("the leader's morning");
            // Each run has a block of its own, so one Player is gone before the next begins; the
            // models are reached through shared instances and show one player at a time.
            Player leader(folders[Leader], Root());
            leader.ReachTheDaysLevel();
            DailyLoginRewardsModel& calendar = *DailyLoginRewardsModel::instance();
            ASSERT_TRUE(calendar.DailyLoginRewardsUnlocked());
            std::optional<std::vector<Item>> granted;
            // Subscribed before the claim is sent, so the answer can't arrive unheard.
            engine::Subscription heard = calendar.OnLoginRewardClaimed.Subscribe([&](const std::vector<Item>& items) { granted = items; });
            dayEnd = ZVTime::GetNextDayReset();
            // True here doesn't yet mean that the reward has come; the event heard above brings
            // the items.
            ASSERT_TRUE(calendar.ClaimLoginReward());
            ASSERT_TRUE(leader.StepUntil([&] { return granted.has_value(); })) << "the calendar's claim is answered";
            EXPECT_FALSE(granted->empty());
            EXPECT_TRUE(calendar.ClaimedTodaysReward());
            leader.CloseThePanels();

            leader.WinTheFirstStage();
            leader.CloseThePanels();

            ASSERT_GE(Player::Purse().Gold(), fee) << "the server's purse";
            // Read after the stage, whose rewards may change the purse, and right before the guild
            // is made, so the difference below is the fee and nothing else.
            const int gold = Player::Purse().Gold();
            guild = leader.CreateGuild();
            ASSERT_FALSE(guild.empty());
            EXPECT_EQ(Player::Purse().Gold(), gold - fee) << "the server's fee is charged";
            EXPECT_EQ(leader.Say("the mill opens at dusk"), 200);

            const int before = Player::Purse().Gold();
            // Tier 0 has to be listed first, since otherwise the wait below for it to vanish would
            // pass at once without a claim.
            ASSERT_TRUE(Player::Pass().UnclaimedFreeRewards().contains(0)) << "the status shows the first tier to claim";
            BattlePassActions::ClaimReward(0, true);
            ASSERT_TRUE(leader.StepUntil([] { return !Player::Pass().UnclaimedFreeRewards().contains(0); }));
            EXPECT_TRUE(leader.StepUntil([&] { return Player::Purse().Gold() > before; })) << "the first tier's reward";
            leader.CloseThePanels();

            EXPECT_GT(leader.PlayTheTournament(), 0);
            EXPECT_EQ(Player::Tournaments().CurrentTournamentData()->State(), TournamentState::Waiting);
        }
        {
            SCOPED_TRACE("the asker's morning");
            Player asker(folders[Asker], Root());
            asker.ReachTheDaysLevel();
            ASSERT_EQ(asker.Join(guild), 200);
            EXPECT_EQ(asker.Say("who has vitality runes?"), 200);

            const std::vector<HeroData*> heroes = Player::Heroes();
            ASSERT_FALSE(heroes.empty());
            ASSERT_FALSE(PotionModel::instance()->GetAllPotionData(false).empty()) << "the server's potions";
            const int gold = Player::Purse().Gold();
            // Taken before the upgrade as the mark to beat; after the reply the variable is given
            // the new level, which the asker's last run has to find again.
            level = heroes.front()->level();
            TeamUpgradePanel* upgrade = HeroPanels::CreateTeamUpgradePanel(heroes);
            ASSERT_NE(upgrade, nullptr);
            asker.StepUntil([] { return false; }, 20);
            ASSERT_TRUE(asker.Tap(upgrade->upgradeTeamButton));
            ASSERT_TRUE(asker.StepUntil([&] { return heroes.front()->level() > level; })) << "the team's upgrade is answered";
            level = heroes.front()->level();
            EXPECT_LT(Player::Purse().Gold(), gold) << "and charged";
            asker.CloseThePanels();

            const RuneBaseInfo* rune = RuneModel::instance()->GetRuneBaseInfo(kRune);
            ASSERT_TRUE(rune);
            // Counted before the request, as the base for the evening: with the 5 seeded runes and
            // 2 given, the asker should then hold 7.
            runesAsked = RuneModel::instance()->GetRuneCount(kRune);
            std::optional<int> error;
            GuildRuneDonationModel::instance()->CreateRuneRequest(*rune, [&](const ZVErrorCode& e) { error = e.errorVal; });
            ASSERT_TRUE(asker.StepUntil([&] { return error.has_value(); }));
            // Comparing the optional itself is enough: an empty one never equals 200.
            ASSERT_EQ(error, 200);

            EXPECT_GT(asker.PlayTheTournament(), 0);
            EXPECT_EQ(Player::Tournaments().CurrentTournamentData()->State(), TournamentState::Waiting);
        }
        {
            SCOPED_TRACE("the giver's morning");
            Player giver(folders[Giver], Root());
            giver.ReachTheDaysLevel();
            ASSERT_EQ(giver.Join(guild), 200);

            DailyDealListItem* tile = nullptr;
            // Keeps the first unsold deal and ignores the ones after it.
            for (DailyDealListItem* candidate : giver.GoldDeals())
                if (!candidate->Product()->IsSold) tile = tile ? tile : candidate;
            ASSERT_NE(tile, nullptr) << "the store lists gold deals";
            // Copied as a string because the tile belongs to this run, while the id is looked for
            // again after both kills.
            deal = tile->Product()->ProductId;
            const DateTimeOffset now = ZVTime::CurrentTime();
            // Whether the shop's reset falls within the 496 minutes the clock will jump. With a
            // reset 300 minutes away this is true and the deal may be gone from the last run's
            // list; with 600 minutes it is false and the deal has to show as sold.
            dealPeriodTurns = now + std::chrono::minutes(kEveningMinutes) >= StoreModel::GetNextShopResetTime(now);
            const int gold = Player::Purse().Gold(), cost = tile->Product()->Cost();
            tile->ChooseBuyAction()();
            // Waits for the exact price, so a charge of any other amount fails as well. Gold and
            // cost were both read before the purchase.
            ASSERT_TRUE(giver.StepUntil([&] { return Player::Purse().Gold() == gold - cost; })) << "the deal is charged";
            giver.CloseThePanels();

            EventMenu* events = giver.EventTab();
            ASSERT_TRUE(events && events->GauntletSubMenuLauncher);
            ASSERT_TRUE(giver.Tap(engine::Handle<engine::Clickable>(events->GauntletSubMenuLauncher->GetClickButton())));
            GauntletModel& gauntlet = *GauntletModel::instance();
            ASSERT_TRUE(giver.StepUntil([&] { return gauntlet.IsGauntletStarted(); })) << "the Event tab's entry starts a run";
            const std::vector<Team::HeroPtr> field{HeroModel::instance()->GetSharedHeroData(Player::Heroes().front()->id())};
            TeamModel::instance()->GetOrCreateTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY, &field)->SetHeroes(field);
            std::optional<bool> reported;
            // The win is reported directly, without a battle, so this step tests the server's
            // record of the node and not the shooting. The report needs the run that the Event
            // tab's entry started above.
            GauntletStageReport::Send(gauntlet, "stage_1", field, "Pass", engine::Dictionary{{"SoftCurrency", 0}}, {},
                                      [&](const ServerResponse& reply) { reported = reply.IsSuccess(); });
            ASSERT_TRUE(giver.StepUntil([&] { return reported.has_value(); }));
            ASSERT_TRUE(*reported);
            // Read after the reply has come, since the next node opens only with a reported win.
            const std::vector<std::string>& open = gauntlet.UnlockedNodes();
            EXPECT_NE(std::find(open.begin(), open.end(), "stage_2"), open.end()) << "the won node opens the next";
            giver.CloseThePanels();

            GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
            ASSERT_GE(RuneModel::instance()->GetRuneCount(kRune), 2) << "the server's runes";
            GuildRuneRequestPtr request;
            // Looks through all the chat's ids at each step, because the request arrives there
            // among ordinary lines. An id that isn't a rune request gives null and is skipped.
            ASSERT_TRUE(giver.StepUntil([&] {
                for (const std::string& id : GuildChatMessageController::instance()->SortedMessageIDs())
                    if (auto held = donations->GetRequest(id)) request = held;
                return request != nullptr;
            })) << "the guild mate's request reaches the chat";
            std::optional<int> error;
            // The 2 given here is the same 2 the evening and the last run add to `runesAsked`; the
            // three have to change together.
            donations->DonateRunes(2, request, [&](int, GuildRuneRequestPtr, const ZVErrorCode& e) { error = e.errorVal; });
            ASSERT_TRUE(giver.StepUntil([&] { return error.has_value(); }));
            EXPECT_EQ(error, 200);

            EXPECT_GT(giver.PlayTheTournament(), 0);
            EXPECT_EQ(Player::Tournaments().CurrentTournamentData()->State(), TournamentState::Ongoing)
                << "the third score starts the round";
        }
        // SIGKILL can't be caught, so the program gets no chance to save on its way out. The
        // evening can only find what was already written while the morning ran.
        server.Kill();
    }

    // The evening: the server back on its folder, its clock past the tournament's end.
    Kept kept[3];
    {
        Program server(Args(kEveningMinutes));
        ASSERT_TRUE(Program::Answers(port));
        for (int who : {Leader, Asker, Giver}) {
            SCOPED_TRACE(who);
            Player player(folders[who], Root());
            // This wait has to come before Keep, or the kept rune count could miss the gift and
            // the last run's comparison would then fail.
            if (who == Asker) {
                EXPECT_TRUE(player.StepUntil([&] { return RuneModel::instance()->GetRuneCount(kRune) == runesAsked + 2; }))
                    << "the given runes arrive with the asker's poll";
            }
            // Read before the claim, so the diamonds that come with the band show as a rise.
            const int diamonds = Player::Purse().Diamond();
            ASSERT_TRUE(player.ClaimTheTournament()) << "the claim's results show";
            EXPECT_TRUE(player.StepUntil([&] { return Player::Purse().Diamond() > diamonds; })) << "the band's diamonds";
            EXPECT_GT(Player::Tournaments().Points, 0) << "the band's points";
            player.CloseThePanels();
            // Taken after the claim's rewards have arrived, so the last run compares against the
            // full result of the day.
            kept[who] = Keep(player);
        }
        server.Kill();
    }

    // The same offset as before, so the clock doesn't fall back to a time before the tournament's
    // end. This server is ended by its destructor.
    Program server(Args(kEveningMinutes));
    ASSERT_TRUE(Program::Answers(port));
    for (int who : {Leader, Asker, Giver}) {
        SCOPED_TRACE(who);
        Player player(folders[who], Root());
        EXPECT_EQ(player.PlayerId(), kept[who].id) << "the login is the same";
        // Also guards the next lines, which follow MyGuild() without a check.
        ASSERT_TRUE(player.StepUntil([] { return Player::Guilds().HasGuild(); })) << "still in the guild";
        EXPECT_EQ(Player::Guilds().MyGuild()->Code, guild);
        EXPECT_EQ(Player::Guilds().MyGuild()->CurrentMemberCount, 3);
        EXPECT_TRUE(player.StepUntil([] { return Player::HasLine("the mill opens at dusk") && Player::HasLine("who has vitality runes?"); }))
            << "the chat's lines";
        // Sent before the purse is read again, so a reward granted a second time would show up in
        // the comparisons below.
        EXPECT_EQ(player.ClaimTheTournamentOnTheWire(), devserver::TournamentService::kAlreadyClaimed) << "claimed once";
        player.StepUntil([] { return false; }, 60);
        const Kept now = Keep(player);
        EXPECT_EQ(now.gold, kept[who].gold) << "nothing granted or charged twice, nothing lost";
        EXPECT_EQ(now.diamonds, kept[who].diamonds);
        EXPECT_EQ(now.runes, kept[who].runes);
        EXPECT_EQ(now.tournamentPoints, kept[who].tournamentPoints) << "the server's standing";
        switch (who) {
        case Leader:
            // Sent after `now` was read, so this claim can't affect the comparison of gold above;
            // here the server's answer is what counts.
            EXPECT_EQ(player.ClaimThePassOnTheWire(), devserver::BattlePassService::kClaimed);
            EXPECT_FALSE(Player::Pass().UnclaimedFreeRewards().contains(0));
            // The second half covers a day that has turned since the morning: the next reset is
            // then a different moment from `dayEnd`, and the new day may rightly be uncollected.
            EXPECT_TRUE(DailyLoginRewardsModel::instance()->ClaimedTodaysReward() || ZVTime::GetNextDayReset().utc != dayEnd.utc)
                << "the calendar's day is collected";
            EXPECT_TRUE(MainCampaignModel::instance()->GetStageData(0, 0, 0)->StageCompleted);
            break;
        case Asker:
            EXPECT_EQ(now.runes, runesAsked + 2) << "the given runes, once";
            EXPECT_EQ(Player::Heroes().front()->level(), level) << "the upgraded hero";
            break;
        case Giver: {
            EXPECT_TRUE(GauntletModel::instance()->IsGauntletStarted());
            const std::vector<std::string>& open = GauntletModel::instance()->UnlockedNodes();
            EXPECT_NE(std::find(open.begin(), open.end(), "stage_2"), open.end()) << "the gauntlet's open node";
            // Looks at every gold tile and stays true once the bought id is found sold. It may
            // stay false only if the shop's period was due to turn before the evening.
            bool sold = false;
            for (DailyDealListItem* tile : player.GoldDeals())
                sold = sold || (tile->Product()->ProductId == deal && tile->Product()->IsSold);
            EXPECT_TRUE(sold || dealPeriodTurns) << "the bought deal stays sold in its period: " << deal;
            break;
        }
        }
    }
}

}  // namespace
