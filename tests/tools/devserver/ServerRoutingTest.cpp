// A game with a developer server: the server takes the calls that need other players and the
// pass, the player's own state is answered from the save as without a server; the login a
// server gave outlives a run without it; the start reads the player's state once its login and
// sync are in; and a server that cannot be reached is asked for an account less and less often.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/model/guild/GuildController.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/guild/GuildModel.h"
#include "src/net/AccountModel.h"
#include "src/net/OfflineBackend.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerSession.h"
#include "src/net/ServerSettings.h"
#include "src/foundation/ZVText.h"
#include "src/ui/SystemPopup.h"
#include "src/ui/TopBarScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/devserver/GameClient.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

// What a server answers "NotServed" is answered by the offline rules, and only that: a server's
// other refusals, and a plain 404, stand.
TEST(NotServedFallback, OnlyAServersNotServedIsAnsweredByTheOfflineRules) {
    testsupport::TempFolder folder;
    testsupport::LoopbackHttpServer server;
    nettest::NetRun run{folder};
    ASSERT_EQ(ServerSettings::Use(server.Root()), "");
    struct Case {
        const char* name;
        int status;
        const char* body;
        int expectedStatus;
        bool answeredOffline;
    };
    const Case cases[] = {
        {"not served: the offline rules acknowledge a tutorial", 404,
         R"({"_error":{"identifier":404,"name":"NotServed","message":"No such route"}})", 200, true},
        {"a plain 404 stands", 404, R"({"_error":{"identifier":404,"message":"No such route"}})", 404, false},
        {"another refusal named so stands", 400, R"({"_error":{"identifier":400,"name":"NotServed"}})", 400, false},
        {"a success passes", 200, R"({"done":true})", 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reply(c.status, c.body);
        std::optional<ServerResponse> reply;
        engine::Dictionary body{{"tutorial", "Tutorial1"}};
        ServerAPI::CallEndpoint([&reply](const ServerResponse& r) { reply = r; }, "/tutorials/complete", HttpVerb::POST,
                                &body, {}, BackendService::Api, ServerAPI::Delivery::Direct);
        ASSERT_TRUE(run.StepUntil([&] { return reply.has_value(); }, 3000, true));
        EXPECT_EQ(reply->StatusCode, c.expectedStatus);
        // The offline answer names the call's path alone: it can confirm nothing of the server.
        EXPECT_EQ(!reply->Url.starts_with(server.Root()), c.answeredOffline);
    }
    EXPECT_EQ(server.Requests().size(), std::size(cases)) << "every call went to the server first";
    ServerSettings::Use("");
}

class OnTheServer : public testing::Test, protected testsupport::StartedServer {
protected:
    OnTheServer() : StartedServer(true) {}
    testsupport::TempFolder folder;
};

TEST_F(OnTheServer, ThePlayersOwnCallsAreAnsweredFromTheSaveNotRefused) {
    ASSERT_TRUE(started);
    testsupport::GameClient client(folder, server.Root());
    // What the offline rules answer a fresh player, with a server as without one; none is the
    // server's 404.
    struct Case {
        const char* name;
        std::function<void(ServerAPI::Callback)> call;
        int errorValue;
    };
    const Case cases[] = {
        {"store", [](ServerAPI::Callback c) { ServerAPI::Store::StoreList(std::move(c)); }, 200},
        {"calendar", [](ServerAPI::Callback c) { ServerAPI::Store::ClaimDailyLoginReward(std::move(c)); }, 400},
        {"inbox", [](ServerAPI::Callback c) { ServerAPI::OpenInbox(std::move(c)); }, 200},
        {"gauntlet", [](ServerAPI::Callback c) { ServerAPI::Gauntlet::StartGauntlet(std::move(c)); }, 200},
    };
    for (const Case& c : cases) {
        std::optional<ServerResponse> reply;
        c.call([&](const ServerResponse& r) { reply = r; });
        ASSERT_TRUE(client.StepUntil([&] { return reply.has_value(); })) << c.name;
        EXPECT_EQ(reply->ErrorCode().errorVal, c.errorValue) << c.name << ": " << reply->ToString();
        EXPECT_EQ(reply->Message.find("No such route"), std::string::npos) << c.name;
    }
    EXPECT_TRUE(GuildModel::ServerAvailable()) << "guilds are the server's";
}

TEST_F(OnTheServer, TheServersTournamentUnlockLevelIsTheOneTheGameShows) {
    ASSERT_TRUE(started);
    int updates = 0;
    std::optional<engine::Subscription> updated;
    testsupport::GameClient client(folder, server.Root());
    // The start asked for the server's variables; what shows the tournament's unlock level
    // hears of the one now in force.
    EXPECT_EQ(ServerVarsModel::TournamentUnlockLevel, 8) << "the developer server's documents name 8";
    TournamentModel& tournaments = *TournamentModel::instance();
    updated = tournaments.TournamentUpdated.Subscribe([&updates] { ++updates; });
    tournaments.CheckUnlock();
    EXPECT_EQ(updates, 1) << "the tournament entry redraws with the level in force";
    EXPECT_FALSE(tournaments.AreTournamentsUnlocked) << "a new player is below level 8";
}

TEST_F(OnTheServer, ALoginMadeOnTheServerOutlivesARunWithoutItWithItsGuild) {
    ASSERT_TRUE(started);
    std::string playerId, guildCode;
    {
        testsupport::GameClient client(folder, server.Root());
        playerId = client.PlayerId();
        std::optional<int> error;
        GuildController::GuildCreate(std::nullopt, "Fernwatch", "", std::nullopt, "ANY", "defaultGuildIcon_0", 0,
                                     std::numeric_limits<double>::infinity(),
                                     [&](const ZVErrorCode& e, std::shared_ptr<Guild>) { error = e.errorVal; });
        ASSERT_TRUE(client.StepUntil([&] { return error.has_value(); }));
        ASSERT_EQ(error, 200);
        guildCode = GuildModel::instance()->MyGuild()->Code;
    }
    {
        nettest::NetRun offline(folder);
        ASSERT_TRUE(AccountModel::CurrentUser());
        EXPECT_EQ(AccountModel::CurrentUser()->PlayerID, playerId) << "the run without a server keeps the login";
        offline.Quit();
    }
    testsupport::GameClient again(folder, server.Root());
    EXPECT_EQ(again.PlayerId(), playerId) << "the server knows the player again";
    ASSERT_TRUE(again.StepUntil([] { return GuildModel::instance()->HasGuild(); })) << "still in the guild";
    EXPECT_EQ(GuildModel::instance()->MyGuild()->Code, guildCode);
}

// The player the server keeps is past the save's: what the start reads of him (the store's
// listing, the top bar) is the server's once its login and sync are in, on the first start (no
// login yet) and on the next one (the saved login, the sync still on its way).
TEST(StartOnTheServer, TheStoreIsAskedAndTheTopBarShownOnceTheLoginAndTheSyncAreIn) {
    testsupport::ServerFolder data;
    devserver::DevServer server(data.With({.newPlayer = engine::Dictionary{
                                               {"player", engine::Dictionary{{"level", 12}, {"soft_currency", 54321}}}}}));
    std::string problem;
    ASSERT_TRUE(server.Start(problem)) << problem;
    testsupport::TempFolder folder;
    const std::string syncReply = "[ServerResponse <- url: " + server.Root() + "/account/sync";
    for (const char* start : {"first start", "start with the saved login"}) {
        SCOPED_TRACE(start);
        testsupport::LogCapture log;
        testsupport::GameClient client(folder, server.Root());
        const auto first = [&log](const std::string& fragment) {
            for (size_t i = 0; i < log.messages.size(); ++i)
                if (log.messages[i].text.find(fragment) != std::string::npos) return std::optional<size_t>(i);
            return std::optional<size_t>();
        };
        ASSERT_TRUE(client.StepUntil([&] { return first("[ServerAPI] GET /store").has_value(); }));
        ASSERT_TRUE(first(syncReply).has_value());
        EXPECT_LT(*first(syncReply), *first("[ServerAPI] GET /store")) << "the listing is asked after the sync";
        ASSERT_TRUE(client.StepUntil([] { return StoreModel::instance()->FindProductById("WoodChest") != nullptr; }));
        EXPECT_FALSE(log.Contains("[NotServedFallback]")) << "no call of the start was answered from the save";

        TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD();
        ASSERT_TRUE(bar && bar->levelText && bar->CurrencyBar(TopBarCurrencySlot::Gold));
        EXPECT_EQ(bar->levelText->text(), "12") << "the bar shows the server's player";
        EXPECT_EQ(bar->CurrencyBar(TopBarCurrencySlot::Gold)->UnderlyingValue(), 54321);
    }
}

TEST(AccountCreation, ARefusedPortIsAskedLessAndLessOftenUpToTheCapAndLoggedOnce) {
    testsupport::RefusingLoopbackPort refusing;
    testsupport::LogCapture log;
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    ASSERT_EQ(ServerSettings::Use(refusing.Root()), "");
    std::vector<double> attempts;
    auto listen = ServerAPI::OnServerResponse().Subscribe([&](const ServerResponse& reply) {
        if (reply.Url.ends_with("/account/create")) attempts.push_back(run.Now());
    });
    ServerSession::Start(nullptr);
    constexpr double kHorizon = 250;
    run.StepUntil([&] { return run.Now() > kHorizon; }, 200 * 1000, true);
    ASSERT_GE(attempts.size(), 8u);
    for (size_t i = 1; i < attempts.size(); ++i) {
        const double wanted = ServerSession::RetryDelay(int(i));
        EXPECT_GE(attempts[i] - attempts[i - 1], wanted - 0.05) << "attempt " << i;
        EXPECT_LE(attempts[i] - attempts[i - 1], wanted + 1.0) << "attempt " << i;
    }
    EXPECT_DOUBLE_EQ(ServerSession::RetryDelay(1), ServerSession::FIRST_RETRY);
    EXPECT_DOUBLE_EQ(ServerSession::RetryDelay(40), ServerSession::RETRY_CAP);
    int told = 0;
    for (const engine::LogMessage& m : log.messages) told += m.text.find("cannot be reached") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(SystemPopup::Current(), nullptr) << "no restart behind a panel";
    EXPECT_FALSE(AccountModel::CurrentUser() && !AccountModel::CurrentUser()->SessionToken.empty());
}

}  // namespace
