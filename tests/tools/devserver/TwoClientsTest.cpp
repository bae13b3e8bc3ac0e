// Players on the developer server: runs of the game, each with its own data folder, one after
// the other against one server started in this process: guilds between two, and one player's
// battle pass.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/features/battle_pass/BattlePassActions.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/BattlePassModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/net/ServerAPI.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerSettings.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/devserver/GameClient.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

// The donation test requests, stocks, donates and counts this one rune, so each run in it compares
// the same stock.
constexpr const char* kRune = "RuneVitalityCommon";

/// One player's run of the game against the server, with the guild's calls.
class Client : public testsupport::GameClient {
public:
    using GameClient::GameClient;

    // Looks the model up on each call instead of holding it, because the instance belongs to the
    // process and not to this object. The tests close one player's scope before they open the
    // other's, so the answer is about the player whose run is open.
    GuildModel& Guilds() { return *GuildModel::instance(); }
};

// A player is his data folder: opening a Client on folderA a second time brings back the same
// login, while folderB is somebody else. GoogleTest builds the fixture anew for each test, so a
// guild made in one test isn't found by the search or leaderboard of another.
class TwoClients : public testing::Test {
protected:
    // A constructor can't use the ASSERT macros, which return from the function they stand in. The
    // outcome is therefore kept in started, and each test asserts it before it opens a client.
    TwoClients() {
        std::string problem;
        started = server.Start(problem);
        EXPECT_TRUE(started) << problem;
    }

    /// The server's clock: now, moved on by a test.
    const std::chrono::system_clock::time_point start = std::chrono::system_clock::now();
    // Hours added to the server's time. It is atomic because the clock callback handed to the
    // server reads it while the test body changes it.
    std::atomic<int64_t> serverHours{0};
    testsupport::ServerFolder data;
    // The clock callback captures this and reads start and serverHours, and the settings come from
    // data, so all three have to be declared above the server. Members are built in that order and
    // destroyed in reverse, which ends the server before anything its clock reads is gone.
    devserver::DevServer server{data.Funded({.clock = [this] { return start + std::chrono::hours(serverHours.load()); }})};
    bool started = false;
    testsupport::TempFolder folderA, folderB;
};

TEST_F(TwoClients, AGuildMadeByOneIsFoundAndJoinedByTheOtherWithItsPasscode) {
    ASSERT_TRUE(started);
    std::string guildCode;
    {
        Client a(folderA, server.Root());
        // The passcode is text: a trip through a number would turn "0042" into "42", and both the
        // leader's check and the later join would fail.
        guildCode = a.CreateGuild(std::string("0042"));
        ASSERT_FALSE(guildCode.empty());
        EXPECT_EQ(a.Guilds().MyGuild()->Passcode, "0042") << "the leader is told the passcode";
    }
    Client b(folderB, server.Root());
    EXPECT_FALSE(b.Guilds().HasGuild());
    std::vector<std::shared_ptr<Guild>> found;
    bool answered = false;
    // The callback writes to locals of this test, so the wait that follows must come before found
    // is read. The separate flag tells an empty result from an answer that has not come yet.
    GuildController::GuildSearch("ANY", [&](const ZVErrorCode&, std::vector<std::shared_ptr<Guild>> guilds) {
        found = std::move(guilds);
        answered = true;
    });
    ASSERT_TRUE(b.StepUntil([&] { return answered; }));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Code, guildCode);
    EXPECT_EQ(found[0]->Name, "Oakheart");
    EXPECT_TRUE(found[0]->IsPrivate);
    EXPECT_EQ(found[0]->Passcode, "") << "a stranger is never told the passcode";

    // The wrong passcode is tried first, while b has no guild. The refusal must leave him without
    // one, or the successful join after it would prove nothing.
    EXPECT_EQ(b.Join(guildCode, "0007"), devserver::GuildService::kBadPasscode);
    EXPECT_FALSE(b.Guilds().HasGuild());
    EXPECT_EQ(b.Join(guildCode, "0042"), 200);
    ASSERT_TRUE(b.Guilds().HasGuild());
    EXPECT_EQ(b.Guilds().MyGuild()->CurrentMemberCount, 2);
    ASSERT_TRUE(b.Guilds().Me());
    EXPECT_EQ(b.Guilds().Me()->Role, GuildRole::Member);
    EXPECT_EQ(b.Guilds().MyGuild()->Passcode, "") << "a member's role may not see it";
}

TEST_F(TwoClients, AChatLineOfOneReachesTheOthersChatAfterItsNextPoll) {
    ASSERT_TRUE(started);
    std::string guildCode;
    {
        Client a(folderA, server.Root());
        guildCode = a.CreateGuild(std::nullopt);
    }
    {
        Client b(folderB, server.Root());
        ASSERT_EQ(b.Join(guildCode, ""), 200);
        std::optional<int> error;
        // The line carries markup on purpose: the reader must get the same characters back, with
        // the tags neither stripped nor altered.
        GuildChatMessageController::instance()->Messages().GuildSendMessage("<color=red>hello</color> oaks",
                                                        [&](const ZVErrorCode& e) { error = e.errorVal; });
        ASSERT_TRUE(b.StepUntil([&] { return error.has_value(); }));
        EXPECT_EQ(error, 200);
    }
    Client a(folderA, server.Root());
    ASSERT_TRUE(a.Guilds().HasGuild()) << "the start asks for the player's guild";
    GuildChatMessageController* chat = GuildChatMessageController::instance();
    // Returns the first normal message in the chat's sorted order, skipping messages of other
    // types, and null while there is none. It searches again on each call, so it serves both as
    // the condition of the wait and as the accessor for the checks after it.
    auto line = [&]() -> GuildMessagePtr {
        for (const std::string& id : chat->SortedMessageIDs())
            if (auto message = chat->GetGuildMessage(id); message && message->MessageType == GuildMessageType::NormalMessage)
                return message;
        return nullptr;
    };
    ASSERT_TRUE(a.StepUntil([&] { return line() != nullptr; }));
    EXPECT_EQ(line()->MessageValue, "<color=red>hello</color> oaks") << "player text as typed, never markup";
    EXPECT_FALSE(line()->SentByMe());
    // The bound is 4294967296, so an index cut to 32 bits anywhere on its way from the server
    // could not pass.
    EXPECT_GT(line()->MessageIndex, int64_t(1) << 32) << "message numbers beyond 32 bits";
}

TEST_F(TwoClients, RunesDonatedByOneArriveInTheRequestersStockOnce) {
    ASSERT_TRUE(started);
    std::string guildCode;
    int stockBefore = 0;
    {
        Client a(folderA, server.Root());
        guildCode = a.CreateGuild(std::nullopt);
        // Taken before the request is made. Both later runs of this player measure against it, so
        // the total they expect is this count plus the 2 runes donated.
        stockBefore = RuneModel::instance()->GetRuneCount(kRune);
        const RuneBaseInfo* rune = RuneModel::instance()->GetRuneBaseInfo(kRune);
        ASSERT_TRUE(rune);
        ASSERT_GT(GuildRuneDonationModel::instance()->GetRequestAmount(rune->rarity), 0);
        std::optional<int> error;
        GuildRuneDonationModel::instance()->CreateRuneRequest(*rune, [&](const ZVErrorCode& e) { error = e.errorVal; });
        ASSERT_TRUE(a.StepUntil([&] { return error.has_value(); }));
        ASSERT_EQ(error, 200);
        ASSERT_TRUE(GuildRuneDonationModel::instance()->MyRuneRequest());
    }
    {
        Client b(folderB, server.Root());
        ASSERT_EQ(b.Join(guildCode, ""), 200);
        GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
        // Gives the donor 5 runes of his own, enough to cover the 2 he donates whatever a new
        // player starts with.
        RuneModel::instance()->AddRune(5, kRune);
        GuildRuneRequestPtr request;
        // The chat mixes message types, so every id is put to the donation model and those without
        // a request are passed over. Only one request exists in this guild, so it doesn't matter
        // that a later match would replace an earlier one.
        ASSERT_TRUE(b.StepUntil([&] {
            for (const std::string& id : GuildChatMessageController::instance()->SortedMessageIDs())
                if (auto held = donations->GetRequest(id)) request = held;
            return request != nullptr;
        })) << "the guild mate's request reaches the chat with the rune poll";
        std::optional<int> error;
        donations->DonateRunes(2, request, [&](int, GuildRuneRequestPtr, const ZVErrorCode& e) { error = e.errorVal; });
        ASSERT_TRUE(b.StepUntil([&] { return error.has_value(); }));
        EXPECT_EQ(error, 200);
        EXPECT_EQ(donations->GetRequest(request->UUID)->CurrentCount, 2);
    }
    {
        Client a(folderA, server.Root());
        ASSERT_TRUE(a.StepUntil([&] { return RuneModel::instance()->GetRuneCount(kRune) == stockBefore + 2; }))
            << "the runes arrive with the requester's poll";
        // The condition is never true, so this simply lets the game run on for the whole limit
        // after the runes have arrived, before the run is closed.
        a.StepUntil([] { return false; }, 300);
    }
    Client a(folderA, server.Root());
    a.StepUntil([&] { return GuildRuneDonationModel::instance()->RequestsLoaded(); });
    // Runs on after the requests have loaded, so that a second delivery has time to show. Counting
    // at once could pass before a repeated grant had arrived.
    a.StepUntil([] { return false; }, 100);
    EXPECT_EQ(RuneModel::instance()->GetRuneCount(kRune), stockBefore + 2) << "and once: not again after a restart";
}

TEST_F(TwoClients, AKickIsSeenOnTheNextRefreshAndAMembersKickIsRefused) {
    ASSERT_TRUE(started);
    std::string guildCode, leaderId, leaderSession, leaderCode;
    {
        Client a(folderA, server.Root());
        guildCode = a.CreateGuild(std::nullopt);
        // The leader's run ends with this block, so his id, session and code are copied out now:
        // the code names him as the target of the refused kick, the other two sign the raw call
        // further down.
        leaderId = a.PlayerId();
        leaderSession = a.Session();
        leaderCode = a.Code();
    }
    Client b(folderB, server.Root());
    ASSERT_EQ(b.Join(guildCode, ""), 200);
    std::optional<int> refused;
    GuildController::GuildKickMember(leaderCode, [&](const ZVErrorCode& e, std::optional<GuildMember>) { refused = e.errorVal; });
    ASSERT_TRUE(b.StepUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(refused, devserver::GuildService::kNotPermitted) << "a member may not kick the leader";
    ASSERT_TRUE(b.Guilds().HasGuild());

    // The leader kicks while the member plays: the leader's call, with the leader's login.
    httplib::Client leader("127.0.0.1", server.Port());
    // Sent as plain HTTP because the member's run is the open one and the game's own calls would
    // carry his login. The path names the member to remove, the headers say who asks.
    auto kicked = leader.Post(("/guild/kick/" + b.Code()).c_str(),
                              httplib::Headers{{"player_id", leaderId}, {"session_token", leaderSession}}, "{}",
                              "application/json");
    ASSERT_TRUE(kicked);
    ASSERT_EQ(kicked->status, 200) << kicked->body;

    int kickedEvents = 0;
    // Subscribed before the refresh that brings the news, otherwise the event could pass unheard.
    // The returned subscription is kept in a local so that it lasts until the count is checked.
    auto sub = b.Guilds().GuildKickedDelegate.Subscribe([&] { ++kickedEvents; });
    EXPECT_TRUE(b.Guilds().HasGuild()) << "nothing is pushed";
    GuildController::GetCurrentGuild();
    ASSERT_TRUE(b.StepUntil([&] { return !b.Guilds().HasGuild(); }));
    EXPECT_EQ(kickedEvents, 1);
}

TEST_F(TwoClients, AMemberIdleLongerThanTheGuildsAutoKickIsRemovedAndToldOnHisReturn) {
    ASSERT_TRUE(started);
    std::string guildCode;
    {
        Client a(folderA, server.Root());
        guildCode = a.CreateGuild(std::nullopt);
        std::optional<int> error;
        // The call sends all the settings together, so the name, region and icon are repeated as
        // they were and the auto-kick time of 2.0 is the value this test depends on.
        ASSERT_TRUE(GuildController::GuildUpdateSettings("Oakheart", "We plant trees", std::nullopt, "ANY",
                                                         "defaultGuildIcon_0", 0, 2.0,
                                                         [&](const ZVErrorCode& e, std::shared_ptr<Guild>) { error = e.errorVal; }));
        ASSERT_TRUE(a.StepUntil([&] { return error.has_value(); }));
        ASSERT_EQ(error, 200);
        EXPECT_DOUBLE_EQ(a.Guilds().MyGuild()->AutoKickTime, 2.0);
    }
    Client b(folderB, server.Root());
    ASSERT_EQ(b.Join(guildCode, ""), 200);
    int kickedEvents = 0;
    auto sub = b.Guilds().GuildKickedDelegate.Subscribe([&] { ++kickedEvents; });
    // The member is away for three days; his first call on return finds him removed.
    serverHours += 72;
    GuildController::GetCurrentGuild();
    ASSERT_TRUE(b.StepUntil([&] { return !b.Guilds().HasGuild(); }));
    EXPECT_EQ(kickedEvents, 1);
    b.StepUntil([] { return false; }, 30);

    std::vector<std::shared_ptr<Guild>> found;
    bool answered = false;
    GuildController::GuildSearch("ANY", [&](const ZVErrorCode&, std::vector<std::shared_ptr<Guild>> guilds) {
        found = std::move(guilds);
        answered = true;
    });
    ASSERT_TRUE(b.StepUntil([&] { return answered; }));
    // The leader has made no call since before the clock jumped 72 hours either, so he is as idle
    // as the member. A count of 1 shows that the rule removed the member and spared him.
    ASSERT_EQ(found.size(), 1u) << "the leader is never removed: the guild stays";
    EXPECT_EQ(found[0]->CurrentMemberCount, 1);
}

TEST_F(TwoClients, TheLeaderboardRanksTheGuildsByTheirMembersStars) {
    ASSERT_TRUE(started);
    std::string strong, weak;
    {
        Client a(folderA, server.Root());
        strong = a.CreateGuild(std::nullopt);
        // The score is set on the server directly, without playing for it. Each guild has a single
        // member, so the guild's score must equal that player's: 40 here and 15 for the other.
        ASSERT_TRUE(server.SetPlayerScore(a.Code(), 40));
    }
    Client b(folderB, server.Root());
    weak = b.CreateGuild(std::nullopt);
    ASSERT_TRUE(server.SetPlayerScore(b.Code(), 15));
    std::optional<GuildLeaderboard> board;
    GuildController::GetGuildLeaderboard([&](const ZVErrorCode& e, GuildLeaderboard got) {
        EXPECT_EQ(e.errorVal, 200);
        board = std::move(got);
    });
    ASSERT_TRUE(b.StepUntil([&] { return board.has_value(); }));
    ASSERT_EQ(board->guilds.size(), 2u);
    EXPECT_EQ(board->guilds[0]->Code, strong);
    EXPECT_EQ(board->guilds[0]->Score, 40);
    EXPECT_EQ(board->guilds[1]->Code, weak);
    EXPECT_EQ(board->guilds[1]->Score, 15);
    EXPECT_EQ(board->ownGuild, nullptr) << "the player's guild is in the list";
}

/// The battle pass against the server, whose clock the test moves.
class PassOnTheServer : public testing::Test {
protected:
    // The callback reads serverNow through this whenever the server asks the time, so assigning to
    // the member moves the server's clock without a restart. The member is declared above the
    // server because the callback depends on it.
    PassOnTheServer()
        : server(data.Funded({.clock = [this] { return serverNow; }})) {
        std::string problem;
        started = server.Start(problem);
        EXPECT_TRUE(started) << problem;
    }
    static BattlePassModel& Pass() { return BattlePassModel::OfRun(); }
    /// A request's error value, 200 on success, read from the reply (a refused tap restarts).
    static int Code(Client& client, const std::function<void(ServerAPI::Callback)>& send) {
        // Stays empty until the reply comes. The helper returns a value and so can't use ASSERT;
        // if the wait runs out it records a failure and returns -1, which matches neither success
        // nor a refusal the tests expect.
        std::optional<int> code;
        send([&code](const ServerResponse& reply) { code = reply.IsSuccess() ? 200 : int(reply.ErrorCode()); });
        EXPECT_TRUE(client.StepUntil([&] { return code.has_value(); }));
        return code.value_or(-1);
    }

    std::chrono::system_clock::time_point serverNow = std::chrono::system_clock::now();
    testsupport::ServerFolder data;
    devserver::DevServer server;
    bool started = false;
    testsupport::TempFolder folder;
};

TEST_F(PassOnTheServer, TheServerOwnsTheLadderItsClaimsOnceItsSkipsThePassAndTheSeasonsEnd) {
    ASSERT_TRUE(started);
    Client client(folder, server.Root());
    PlayerModel& player = *PlayerModel::instance();
    EXPECT_FALSE(Pass().IsBattlePassAccessible()) << "below the unlock level nothing asks";
    while (player.Level() < 2) player.AddXP(player.GetCurrentRequiredXP() - player.XP());
    ASSERT_TRUE(client.StepUntil([] { return Pass().IsBattlePassAccessible(); }))
        << "the level-up that opens the pass asks for its status, which brings the track";
    EXPECT_EQ(Pass().CurrentTier(), 0);
    EXPECT_FALSE(Pass().IsBattlePassActive);

    // Quest points the server hears of reach tiers; the next reply brings them.
    ASSERT_TRUE(server.AddQuestPoints(client.Code(), 250));
    const int gold = player.Gold();
    BattlePassActions::ClaimReward(0, true);
    ASSERT_TRUE(client.StepUntil([] { return Pass().CurrentTier() == 2; }));
    EXPECT_TRUE(client.StepUntil([&] { return player.Gold() == gold + 250; })) << "tier 1's free reward, granted once";
    // The server grants a claim once: a game killed now must find the reward in its files.
    EXPECT_TRUE(SaveModel::ProgressIsOnDisk()) << "the claim's grant is on disk in the frame it came";
    // Of the 250 points, 220 were used up by the first two tiers, which leaves 30 toward the
    // third.
    EXPECT_EQ(Pass().QuestPointsTowardNextTier(), 30);
    // Rewards are numbered from 0 up to and including the current tier. With tier 2 reached and
    // reward 0 claimed, 1 and 2 remain.
    EXPECT_EQ(Pass().UnclaimedFreeRewards(), (std::set<int>{1, 2}));
    EXPECT_EQ(Code(client, [](auto done) { ServerAPI::SeasonalRewards::ClaimRewards(0, true, done); }),
              devserver::BattlePassService::kClaimed);
    // Reward 1 is already within reach at tier 2, so the missing pass is the only ground for this
    // refusal.
    EXPECT_EQ(Code(client, [](auto done) { ServerAPI::SeasonalRewards::ClaimRewards(1, false, done); }),
              devserver::BattlePassService::kPassRequired);
    EXPECT_EQ(Code(client, [](auto done) { ServerAPI::SeasonalRewards::SkipTier(0, done); }),
              devserver::BattlePassService::kWrongTier) << "a stale tier";

    // The pass bought: the next reply turns it on; a skip is paid at the next tier's price.
    int activations = 0;
    engine::Subscription listen = Pass().BattlePassActivated.Subscribe([&activations] { ++activations; });
    ASSERT_TRUE(server.ActivateBattlePass(client.Code()));
    player.AddDiamonds(100);
    const int diamonds = player.Diamond();
    // The server already has the pass on, but the game hasn't heard of it. The reply to the skip
    // carries both changes, so tier 3 and the single activation are checked after one wait.
    BattlePassActions::SkipRewardTier(Pass());
    ASSERT_TRUE(client.StepUntil([] { return Pass().CurrentTier() == 3; }));
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(Pass().IsBattlePassActive);
    EXPECT_TRUE(client.StepUntil([&] { return player.Diamond() == diamonds - 20; }));
    // Checked straight after the wait, with no further step in between: running on first would let
    // a later save hide a charge that was not written at once.
    EXPECT_TRUE(SaveModel::ProgressIsOnDisk()) << "the skip's charge is on disk in the frame it came";
    EXPECT_EQ(Pass().UnclaimedRewardCount(), 3 + 4) << "free 1 to 3 and premium 0 to 3";

    // The season ends on the server's clock: what was left is claimed for the player.
    serverNow += std::chrono::hours(24 * 40);
    // Read after the skip and before the status request, so the difference holds only what the
    // season's end grants. Tiers count from 1 in the messages and from 0 in the calls: tiers 2 and
    // 4 are rewards 1 and 3, both reached by tier 3, and they pay 500 + 1000 = 1500 gold.
    const int goldBefore = player.Gold();
    Pass().RequestStatus();
    ASSERT_TRUE(client.StepUntil([] { return Pass().ShowAutoClaimedRewardsOnStartup(); }));
    EXPECT_EQ(Pass().CurrentTier(), 0);
    EXPECT_FALSE(Pass().IsBattlePassActive) << "a new season needs a new pass";
    EXPECT_TRUE(client.StepUntil([&] { return player.Gold() == goldBefore + 500 + 1000; }))
        << "tiers 2 and 4 left unclaimed, granted by the reply";
    // Reward 1 could be claimed last season. The new one starts at tier 0, so the same call is now
    // refused as not reached.
    EXPECT_EQ(Code(client, [](auto done) { ServerAPI::SeasonalRewards::ClaimRewards(1, true, done); }),
              devserver::BattlePassService::kNotReached);
}

TEST_F(PassOnTheServer, AStartPastTheUnlockLevelAsksForThePassOnceItsLoginIsThere) {
    ASSERT_TRUE(started);
    {
        Client first(folder, server.Root());
        PlayerModel& player = *PlayerModel::instance();
        while (player.Level() < 2) player.AddXP(player.GetCurrentRequiredXP() - player.XP());
        ASSERT_TRUE(first.StepUntil([] { return Pass().IsBattlePassAccessible(); }));
        // The server keeps the player's level, as the battles that raise it would have left it.
        std::optional<engine::Dictionary> state = server.StateOf(first.Code());
        // The state is read, changed in one place and put back whole, so the player's other
        // records survive. The record found in it points into this copy, which is why setting the
        // level there changes what is sent back.
        ASSERT_TRUE(state);
        engine::Value* record = state->Find("player");
        ASSERT_TRUE(record && record->IsDictionary());
        record->AsDictionary().Set("level", 2);
        ASSERT_TRUE(server.PutState(first.Code(), *state));
    }
    // The next start keeps the saved login and takes the level from the server: nothing but the
    // start asks.
    Client again(folder, server.Root());
    EXPECT_GE(PlayerModel::instance()->Level(), 2);
    // This run adds no experience and requests no status itself, so the pass can only open through
    // what the start does.
    EXPECT_TRUE(again.StepUntil([] { return Pass().IsBattlePassAccessible(); })) << "the status comes with the start";
    EXPECT_EQ(Pass().CurrentTier(), 0);
}

}  // namespace
