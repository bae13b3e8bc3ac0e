// The real transport against a loopback server started by the test: what goes on the wire,
// what comes back, and how the queue rides out a server that never answers.

#include <gtest/gtest.h>

#include "src/app/SaveModel.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerController.h"
#include "src/foundation/SensitiveData.h"
#include "src/net/ServerRequest.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using nettest::NetRun;
using nettest::Replies;
using testsupport::LoopbackHttpServer;

constexpr int kReplyFrames = 3000;  // with a real wait between frames: a few seconds at most

std::optional<std::string> HeaderOf(const LoopbackHttpServer::Seen& seen, std::string_view name) {
    for (const auto& [key, value] : seen.headers)
        if (strcasecmp(key.c_str(), std::string(name).c_str()) == 0) return value;
    return std::nullopt;
}

std::vector<std::string> GameHeaders(const LoopbackHttpServer::Seen& seen) {
    static const std::vector<std::string> game = {"device_type", "version",  "player_id",           "session_token",
                                                  "sync_hash",   "language", "infodoc_build_number"};
    std::vector<std::string> names;
    for (const auto& [key, value] : seen.headers)
        if (std::find(game.begin(), game.end(), key) != game.end()) names.push_back(key);
    return names;
}

class ServerTransport : public testing::Test {
protected:
    ServerTransport() { EXPECT_EQ(ServerSettings::Use(server.Root()), ""); }

    ServerResponse Await(Replies& replies) {
        EXPECT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, kReplyFrames, true)) << "no reply";
        return replies.got.empty() ? ServerResponse() : replies.got.back();
    }

    LoopbackHttpServer server;
    testsupport::TempFolder folder;
    NetRun run{folder};
};

TEST_F(ServerTransport, AGetSendsNoBodyAndAPostWithoutDataSendsNullAsJson) {
    Replies get, post;
    engine::Dictionary ignored{{"never", "sent"}};
    ServerAPI::CallEndpoint(get.Callback(), "/guild/list", HttpVerb::GET, &ignored, {}, BackendService::Api,
                            ServerAPI::Delivery::Direct);
    Await(get);
    ServerAPI::CallEndpoint(post.Callback(), "/inbox", HttpVerb::POST, nullptr, {}, BackendService::Api,
                            ServerAPI::Delivery::Direct);
    Await(post);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_FALSE(HeaderOf(seen[0], "content-type"));
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "null");
    EXPECT_EQ(HeaderOf(seen[1], "content-type"), "application/json; charset=UTF-8");
}

// The first call leaves its connection idle in the client's pool; of the two sent together next,
// one reuses it and the other opens a second connection, which must be answered all the same.
TEST_F(ServerTransport, TwoCallsInFlightTogetherAreBothAnsweredBesideAnIdleConnection) {
    Replies first, second, third;
    ServerAPI::CallEndpoint(first.Callback(), "/guild/list", HttpVerb::GET, nullptr, {}, BackendService::Api,
                            ServerAPI::Delivery::Direct);
    Await(first);
    ServerAPI::CallEndpoint(second.Callback(), "/guild/list", HttpVerb::GET, nullptr, {}, BackendService::Api,
                            ServerAPI::Delivery::Direct);
    ServerAPI::CallEndpoint(third.Callback(), "/inbox", HttpVerb::GET, nullptr, {}, BackendService::Api,
                            ServerAPI::Delivery::Direct);
    EXPECT_TRUE(run.StepUntil([&] { return !second.got.empty() && !third.got.empty(); }, kReplyFrames, true));
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(ServerTransport, EveryAttemptCarriesTheSevenHeadersOfTheAccountInTheirOrder) {
    Replies replies;
    AccountModel::UpdateSyncHash("hash-1");
    ServerAPI::Guild::GetMyGuild(replies.Callback());
    Await(replies);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(GameHeaders(seen[0]), (std::vector<std::string>{"device_type", "version", "player_id", "session_token",
                                                              "sync_hash", "language", "infodoc_build_number"}));
    EXPECT_EQ(HeaderOf(seen[0], "device_type"), "android");
    EXPECT_EQ(HeaderOf(seen[0], "sync_hash"), "hash-1");
    EXPECT_EQ(HeaderOf(seen[0], "language"), "English");
}

TEST_F(ServerTransport, RepliesAreReadAsTheServerMeantThemOrRefusedWithAReason) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool success;
        int errorValue;
    };
    const Case cases[] = {
        {"banned", 200, R"({"_error":{"identifier":8812}})", false, 8812},
        {"plain success", 200, R"({"amount":3})", true, 200},
        {"empty success", 200, "", true, 200},
        {"not JSON", 200, "<html>oops</html>", false, ServerResponse::MALFORMED_REPLY},
        {"a list", 200, "[1,2]", false, ServerResponse::MALFORMED_REPLY},
        {"an error of the wrong type", 200, R"({"_error":"bad"})", false, ServerResponse::MALFORMED_REPLY},
        {"server fault", 500, R"({"detail":1})", false, 500},
    };
    for (const Case& c : cases) {
        server.Reply(c.status, c.body);
        Replies replies;
        testsupport::LogCapture log;
        ServerAPI::General::Time(replies.Callback());
        ServerResponse reply = Await(replies);
        EXPECT_EQ(reply.IsSuccess(), c.success) << c.name;
        EXPECT_EQ(reply.ErrorCode().errorVal, c.errorValue) << c.name;
        EXPECT_EQ(reply.StatusCode, c.status) << c.name;
        EXPECT_EQ(reply.Message, c.status == 200 ? "OK" : "Failed") << c.name << ": the status line's reason";
        EXPECT_EQ(!reply.MalformedReason().empty(), c.errorValue == ServerResponse::MALFORMED_REPLY) << c.name;
        if (c.errorValue == ServerResponse::MALFORMED_REPLY) {
            EXPECT_FALSE(log.OfLevel(engine::LogLevel::Warning).empty()) << c.name << ": the reason is logged";
        }
    }
}

TEST_F(ServerTransport, ACallThatCannotConnectIs599CouldntConnectToServer) {
    const testsupport::RefusingLoopbackPort refusing;
    ASSERT_EQ(ServerSettings::Use(refusing.Root()), "");
    Replies replies;
    ServerAPI::General::Time(replies.Callback());
    ServerResponse reply = Await(replies);
    EXPECT_EQ(reply.StatusCode, 599);
    EXPECT_EQ(reply.Message, "Couldn't connect to server");
    EXPECT_EQ(reply.ErrorCode().errorVal, 599);
    EXPECT_FALSE(reply.HasError());
    ASSERT_NE(reply.Data(), nullptr);
    EXPECT_TRUE(reply.Data()->Empty());
}

// A server that reads every request and never answers: each attempt is cancelled at the
// client's time-out as a 599, sent again 3 s later while within 30 s of the first attempt,
// and then the game restarts behind the "NO_INTERNET" panel; the caller hears of it once.
TEST_F(ServerTransport, AQueuedCallToAServerThatNeverAnswersTimesOutIsResentAndRestartsTheGame) {
    server.Hang();
    ServerVarsModel::ServerRequestsTimeout = 10;
    Replies replies;
    testsupport::LogCapture log;
    const double start = run.Now();
    engine::Dictionary body{{"HC_to_spend", 0}};
    ServerAPI::CallEndpoint(replies.Callback(), "/heroes/rank_up/Hero01", HttpVerb::POST, &body, {},
                            BackendService::Api, ServerAPI::Delivery::Queued);
    std::vector<double> attempts;  // when the server saw each attempt, in virtual seconds
    ASSERT_TRUE(run.StepUntil(
        [&] {
            while (server.Requests().size() > attempts.size()) attempts.push_back(run.Now() - start);
            return ServerAPI::GetQueueCount() == 0;
        },
        60 * 60, true));
    const auto timeouts = std::count_if(log.messages.begin(), log.messages.end(), [](const engine::LogMessage& m) {
        return m.text.find("error_msg: Request timed out") != std::string::npos;
    });
    ASSERT_EQ(replies.got.size(), 1u) << "the caller hears of the call the restart dropped";
    EXPECT_EQ(replies.got[0].StatusCode, 599);
    EXPECT_FALSE(SaveModel::CanSave()) << "the restart panel stops saving";
    EXPECT_TRUE(log.Contains("restarting behind NO_INTERNET"));
    EXPECT_EQ(timeouts, 3);
    ASSERT_EQ(attempts.size(), 3u);
    // Sent at once; the time-out after 10 s, the resend 3 s later; the third time-out (36 s)
    // is past the 30 s of retrying.
    // (The server notes an attempt when it arrives over the socket: a few frames late at most.)
    EXPECT_NEAR(attempts[0], 0, 0.5);
    EXPECT_NEAR(attempts[1], 13, 0.5);
    EXPECT_NEAR(attempts[2], 26, 0.5);
    EXPECT_NEAR(run.Now() - start, 36, 0.05);
}

// A redirect is the server's reply, never a new request: not to another host, not over http.
TEST_F(ServerTransport, ARedirectIsNotFollowedAndReachesTheCallerAsAFailure) {
    LoopbackHttpServer elsewhere;
    AccountModel::UpdateSyncHash("hash-1");
    server.Reply(302, "", {{"Location", elsewhere.Root() + "/collect"}});
    Replies replies;
    ServerAPI::Guild::GetMyGuild(replies.Callback());
    ServerResponse reply = Await(replies);
    EXPECT_FALSE(reply.IsSuccess());
    EXPECT_EQ(reply.StatusCode, 302);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(elsewhere.Requests().empty()) << "nothing, and no session token, went to the redirect's target";
}

// The player's headers go over https, or plain http to the loopback host only. (0.0.0.0 is
// not a loopback name, yet a connection to it reaches this machine's loopback server.)
TEST_F(ServerTransport, ThePlayersHeadersNeverTravelOverPlainHttpToAnotherHost) {
    AccountModel::UpdateSyncHash("hash-1");
    LoopbackHttpServer other;  // one connection per server: the first stays open
    const std::string otherPort = other.Root().substr(other.Root().rfind(':'));
    testsupport::LogCapture log;
    for (const std::string& root : {server.Root(), "http://0.0.0.0" + otherPort}) {
        SCOPED_TRACE(root);
        Replies replies;
        ServerRequest::QuickSend(replies.Callback(), root + "/guild", ServerAPI::GetHeaders(), HttpVerb::GET, nullptr,
                                 {});
        Await(replies);
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_EQ(GameHeaders(server.Requests()[0]).size(), 7u) << "the loopback host gets them all";
    EXPECT_EQ(GameHeaders(other.Requests()[0]), (std::vector<std::string>{"device_type", "version", "language",
                                                                          "infodoc_build_number"}));
    EXPECT_TRUE(log.Contains("Left the player's headers out of a request over plain http to http://0.0.0.0"));

    const struct {
        const char* url;
        bool privateChannel;
    } channels[] = {{"https://api.example.org/x", true},  {"http://127.0.0.1:4000/x", true},
                    {"http://localhost/x", true},          {"http://[::1]:9", true},
                    {"http://api.example.org/x", false},   {"http://127.0.0.1.evil.example/x", false},
                    {"http://localhost@evil.example/", false}, {"ftp://127.0.0.1/", false}};
    for (const auto& c : channels) EXPECT_EQ(ServerSettings::IsPrivateChannel(c.url), c.privateChannel) << c.url;
}

// A reply over the cap ends its transfer: a malformed reply at once (not a lost connection
// to retry), and no log line quotes more than an excerpt of anything.
TEST_F(ServerTransport, AReplyOverTheCapIsRefusedAndNoLogLineGrowsWithIt) {
    server.Reply(200, std::string(ServerRequest::kMaxReplyBytes + 1, ' ') + "{}");
    Replies replies;
    testsupport::LogCapture log;
    ServerAPI::OpenInbox(replies.Callback());
    ServerResponse reply = Await(replies);
    EXPECT_EQ(reply.ErrorCode().errorVal, ServerResponse::MALFORMED_REPLY);
    EXPECT_EQ(reply.Message, ServerResponse::kTooLarge);
    EXPECT_EQ(server.Requests().size(), 1u) << "not retried";

    server.Reply(200, std::string(1 << 20, 'x'));  // under the cap, and not JSON
    Replies second;
    ServerAPI::OpenInbox(second.Callback());
    EXPECT_EQ(Await(second).ErrorCode().errorVal, ServerResponse::MALFORMED_REPLY);
    size_t longest = 0;
    for (const engine::LogMessage& message : log.messages) longest = std::max(longest, message.text.size());
    EXPECT_LT(longest, 4 * SensitiveData::kExcerptBytes) << "a few quoted excerpts at most";
}

// Every line the request layer logs hides the secrets and the identifiers, whether the reply
// parsed or not.
TEST_F(ServerTransport, NoLogLineQuotesASecretOrAnIdentifier) {
    const std::vector<std::string> secrets = {"tok-SECRET", "dev-SECRET", "hash-SECRET", "pid-SECRET",
                                              "sup-SECRET", "mail@example.org"};
    const std::string parsed =
        R"({"session_token":"tok-SECRET","device_code":"dev-SECRET","sync_hash":"hash-SECRET",)"
        R"("player_id":"pid-SECRET","player":{"code":"sup-SECRET","email":"mail@example.org"}})";
    AccountModel::ChangeAccount(Account("pid-SECRET", "tok-SECRET", "sup-SECRET", "hash-SECRET", "mail@example.org"));
    const std::string malformed = R"(<html>{"session_token": "tok-SECRET", "code":"sup-SECRET" oops)";
    for (const std::string& body : {parsed, malformed}) {
        server.Reply(200, body);
        testsupport::LogCapture log;
        Replies replies;
        engine::Dictionary request{{"device_code", "dev-SECRET"}, {"email", "mail@example.org"}};
        ServerAPI::CallEndpoint(replies.Callback(), "/account/login", HttpVerb::POST, &request, {},
                                BackendService::Api, ServerAPI::Delivery::Queued);
        Await(replies);
        ASSERT_FALSE(log.messages.empty());
        for (const engine::LogMessage& message : log.messages)
            for (const std::string& secret : secrets)
                EXPECT_EQ(message.text.find(secret), std::string::npos) << secret << " in: " << message.text;
    }
    const std::string account = AccountModel::CurrentUser()->ToString();
    for (const std::string& secret : secrets) EXPECT_EQ(account.find(secret), std::string::npos) << account;
}

TEST_F(ServerTransport, OnlyTheConfiguredApiServerMayVoidTheLogin) {
    ASSERT_TRUE(SaveModel::CanSave());
    ServerController* controller = ServerController::instance();
    ASSERT_NE(controller, nullptr);
    const engine::Dictionary invalidAuth{{"_error", engine::Dictionary{{"identifier", 8000}}}};
    testsupport::LogCapture log;
    controller->OnServerResponseHandler(ServerResponse("https://elsewhere.example/x", 401, "", invalidAuth));
    controller->OnServerResponseHandler(ServerResponse("/heroes", 401, "", invalidAuth));
    EXPECT_TRUE(SaveModel::CanSave());
    EXPECT_TRUE(log.Contains("Ignored error 8000 from https://elsewhere.example/x"));

    server.Reply(401, R"({"_error":{"identifier":8000}})");
    Replies replies;
    ServerAPI::General::Time(replies.Callback());
    Await(replies);
    EXPECT_FALSE(SaveModel::CanSave()) << "the API server's 8000 wipes the saves and restarts";
    ASSERT_EQ(replies.got.size(), 1u) << "the caller still hears of it";
}

}  // namespace
