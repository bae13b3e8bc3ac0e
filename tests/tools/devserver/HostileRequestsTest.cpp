// The developer server believes no client: each row a request that breaks one of its rules,
// sent by a raw HTTP client, and the refusal it must give; a kept rule leaves the server
// answering the next request.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::GuildService;
using devserver::TournamentService;

// A default Login holds empty strings. Send({}, ...) uses that for the one request made before an
// account exists, creating it, and then both login headers go out empty.
struct Login {
    std::string id, token, code;
};

// What Send got back. The status stays -1 when no reply came at all, and the body stays empty when
// the reply was not a JSON object; in both cases Error() gives 0 and Consumed() gives an empty
// list, so a test that expects a refusal fails instead of crashing.
struct Answer {
    int status = -1;
    engine::Dictionary body;
    /// The "_error" identifier, or 0.
    int64_t Error() const {
        const engine::Value* error = body.Find("_error");
        return error ? error->AsDictionary().Find("identifier")->AsInt() : 0;
    }
    /// The items the reply's transaction consumes, as "item_type:amount".
    std::vector<std::string> Consumed() const {
        // A consumed entry of item_type "hard_currency" and amount 5 becomes "hard_currency:5".
        // The order is the reply's own, and the price test compares whole lists, so order counts
        // there.
        std::vector<std::string> items;
        const engine::Value* transaction = body.Find("transaction");
        if (!transaction) return items;
        for (const engine::Value& item : transaction->AsDictionary().Find("consumed")->AsList())
            items.push_back(item.AsDictionary().Find("item_type")->AsString() + ":" +
                            std::to_string(item.AsDictionary().Find("amount")->AsInt()));
        return items;
    }
};

// Each test gets its own folder, server and client, because gtest builds a new fixture object per
// test. Accounts, tickets and spent limits therefore do not carry over from one test to the next.
class HostileRequests : public testing::Test {
protected:
    HostileRequests() {
        std::string problem;
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow. After a failed start the test body still runs.
        EXPECT_TRUE(server.Start(problem)) << problem;
        http = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        // A server that hangs ends the wait after five seconds, and the test sees status -1 rather
        // than blocking for good.
        http->set_read_timeout(5, 0);
    }
    Answer Send(const Login& who, const std::string& method, const std::string& path, const std::string& body = "{}",
                httplib::Headers headers = {}) {
        // Headers given by the caller replace the login's entirely, so a caller who passes his own
        // must name both the id and the token. An empty set means the login's headers, so Send
        // cannot make a request without any.
        if (headers.empty()) headers = {{"player_id", who.id}, {"session_token", who.token}};
        // Every method other than "GET" is sent as a POST, and a GET drops the body argument.
        auto reply = method == "GET" ? http->Get(path.c_str(), headers)
                                     : http->Post(path.c_str(), headers, body, "application/json");
        Answer answer;
        if (!reply) return answer;
        answer.status = reply->status;
        auto parsed = engine::Value::FromJson(reply->body);
        if (parsed && parsed.Value().IsDictionary()) answer.body = parsed.Value().AsDictionary();
        return answer;
    }
    // Makes an account through the server and so uses up one of the creations the fixture allows
    // per hour. It returns a value, which rules out ASSERT, so a refused creation is reported by
    // the EXPECT and the Login comes back with empty strings; the lambda turns a missing or
    // non-text key into an empty string for that reason.
    Login NewPlayer() {
        Answer made = Send({}, "POST", "/account/create");
        EXPECT_EQ(made.status, 200);
        auto text = [&](const char* key) {
            const engine::Value* value = made.body.Find(key);
            return value && value->IsString() ? value->AsString() : std::string();
        };
        return {text("player_id"), text("session_token"), text("code")};
    }
    // The date that names the running round. A submitted score must carry it, so tests fetch it
    // from the server instead of working it out from a clock.
    std::string RoundOf(const Login& who) {
        Answer info = Send(who, "POST", "/tournament", "{}");
        return info.body.Find("tournament")->AsDictionary().Find("tournament_date")->AsString();
    }
    // The score is pasted in as raw JSON, without quotes, so a row decides its type as well as its
    // value: 480 arrives as a number, while "\"900\"" arrives as text.
    std::string Score(const std::string& round, const std::string& score) {
        return R"({"tournament_date":")" + round + R"(","score":)" + score + R"(,"result":"win","metrics":{}})";
    }

    // The order of these three members matters: the server's options come from the folder, so the
    // folder is built first. Destruction runs the other way, client, then server, then folder, so
    // the folder outlasts the server that uses it.
    testsupport::ServerFolder data;
    // The limit of six creations is what LoginsAccountsAndHeaders counts up to; a test that needs
    // more players than that must raise it. The seed is repeated there for a second server.
    devserver::DevServer server{data.Funded({.accounts = {.createsPerHour = 6}, .seed = 11})};
    std::unique_ptr<httplib::Client> http;
};

TEST_F(HostileRequests, ATournamentScoreNeedsItsOwnOpenTicketAndAScoreTheStageCanMake) {
    Login a = NewPlayer(), b = NewPlayer();
    const std::string round = RoundOf(a);
    EXPECT_EQ(Send(a, "POST", "/tournament/submit_score", Score(round, "100")).Error(), TournamentService::kNoTicket)
        << "no battle started";
    ASSERT_EQ(Send(a, "POST", "/tournament/start", R"({"team":[]})").status, 200) << "the free attempt";
    // The first start used the free attempt and its ticket is still open, so this refusal is about
    // attempts. It must also leave the open ticket alone, since the scores below depend on it.
    EXPECT_EQ(Send(a, "POST", "/tournament/start", R"({"team":[]})").Error(), TournamentService::kNoAttempt)
        << "no attempt left";
    // Sent while the other player's ticket is open, so a server that only looked for some open
    // ticket in the round would wrongly take it.
    EXPECT_EQ(Send(b, "POST", "/tournament/submit_score", Score(round, "100")).Error(), TournamentService::kNoTicket)
        << "another player's ticket is not his";
    struct Bad {
        const char* score;
        int status;
    };
    // 2000000000 still fits a signed 32-bit integer, whose largest value is 2147483647, so
    // refusing it takes a real bound on scores and not just a failed conversion. 1e300 is a whole
    // number far beyond 64 bits.
    for (const Bad& bad : {Bad{"-1", 400}, Bad{"12.5", 400}, Bad{"\"900\"", 400}, Bad{"1e300", 400},
                           Bad{"2000000000", 400}}) {
        SCOPED_TRACE(bad.score);
        EXPECT_EQ(Send(a, "POST", "/tournament/submit_score", Score(round, bad.score)).status, bad.status);
    }
    EXPECT_EQ(Send(a, "POST", "/tournament/submit_score", Score(round, "480")).status, 200) << "the ticket stayed open";
    // 481 differs from the score just taken, so the refusal cannot be mistaken for the detection
    // of a repeated request.
    EXPECT_EQ(Send(a, "POST", "/tournament/submit_score", Score(round, "481")).Error(), TournamentService::kNoTicket)
        << "a ticket takes one score";
}

TEST_F(HostileRequests, PricesAreTheServersOwnWhateverTheRequestSays) {
    Login a = NewPlayer();
    struct Row {
        const char* path;
        const char* body;
        std::vector<std::string> consumed;
    };
    // The first row claims a price of 0 and must still pay 5, and the last sends a null amount to
    // spend and must pay the full 5000. All rows run on one player, so his funds have to cover
    // their sum.
    const std::vector<Row> rows{
        {"/tournament/purchase_attempt", R"({"purchase_type":"hard_currency","price":0})", {"hard_currency:5"}},
        {"/tournament/purchase_attempt", R"({"purchase_type":"tournament_attempt_tokens"})", {"tournament_attempt_tokens:5"}},
        {"/guild/create", R"({"name":"Elms","HC_to_spend":null})", {"soft_currency:5000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        Answer answer = Send(a, "POST", row.path, row.body);
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.Consumed(), row.consumed);
    }
    EXPECT_EQ(Send(a, "POST", "/tournament/purchase_attempt", R"({"purchase_type":"gold"})").Error(),
              TournamentService::kNotSold);
}

TEST_F(HostileRequests, LoginsAccountsAndHeaders) {
    Login a = NewPlayer();
    // Tokens are the system's: a second server of the same seed hands out other ones.
    testsupport::ServerFolder otherData;
    // Both servers have seed 11, and each token compared is from the first account its server
    // made. Were tokens drawn from the seed, the two would be equal and the search below would
    // find the first in the second's reply.
    devserver::DevServer other(otherData.With({.seed = 11}));
    std::string problem;
    ASSERT_TRUE(other.Start(problem)) << problem;
    httplib::Client otherHttp("127.0.0.1", other.Port());
    auto made = otherHttp.Post("/account/create", "{}", "application/json");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->body.find(a.token), std::string::npos);

    // The token is kept only as its hash.
    other.Stop();
    EXPECT_EQ(Send(a, "GET", "/guild/my_info", "", {{"Player_ID", a.id}, {"SESSION_token", a.token}}).status, 200)
        << "header names in any case";
    // The right token with one character added: matching only the start of it must not be enough.
    EXPECT_EQ(Send(a, "GET", "/guild/my_info", "", {{"player_id", a.id}, {"session_token", a.token + "0"}}).status, 401);

    // Six accounts an hour from one address (one made above and one by NewPlayer).
    for (int i = 0; i < 5; ++i) NewPlayer();
    // The player at the top and the five of the loop make six, the fixture's limit, so this
    // seventh creation is the first one refused. The account on the other server was not counted
    // here.
    Answer refused = Send({}, "POST", "/account/create");
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.body.Find("_error"), nullptr);
}

TEST_F(HostileRequests, MalformedOrOversizedInputIsRefusedAndTheServerGoesOn) {
    Login a = NewPlayer();
    struct Row {
        const char* what;
        std::string method, path, body;
        int status;
    };
    // The body of 70 * 1024 is 71,680 bytes against a limit of 65,536. The auto-kick of 106752
    // days is 9,223,372,800 seconds, which in nanoseconds is just above the largest signed 64-bit
    // number; 106751 days would still fit.
    const std::vector<Row> rows{
        {"not JSON", "POST", "/chat/post", "{\"message\":", 400},
        {"a list body", "POST", "/guild/create", "[1,2]", 400},
        {"a body past 64 KiB", "POST", "/chat/post", std::string(70 * 1024, ' '), 413},
        {"a path of 6,500 characters", "GET", "/guild/info/" + std::string(6500, 'A'), "", 414},
        {"a path of many segments", "GET", "/" + std::string(1000, '/'), "", 404},
        {"a chat number that is no number", "GET", "/chat/get/12x", "", 400},
        {"an auto-kick past the clock's range", "POST", "/guild/create", R"({"name":"Ash","auto_kick_days":106752})", 400},
        {"an auto-kick of a fraction of a day", "POST", "/guild/create", R"({"name":"Ash","auto_kick_days":0.5})", 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Answer answer = Send(a, row.method, row.path, row.body);
        EXPECT_EQ(answer.status, row.status);
        // A 413 is held to its status alone; each of the other refusals must also carry an
        // "_error" object.
        if (row.status != 413) {
            EXPECT_NE(answer.body.Find("_error"), nullptr);
        }
    }
    EXPECT_EQ(Send(a, "POST", "/guild/create", R"({"name":"Ash","auto_kick_days":365})").status, 200)
        << "the longest auto-kick is taken, and the server still answers";
}

// The game asks its level's size of a rune's rarity (the design's first level row at or above
// the player's level); the server takes that size at the level his state holds, and nothing else.
TEST_F(HostileRequests, ARuneRequestIsOfARuneTheDesignKnowsAndOfTheSizeThePlayersLevelGivesItsRarity) {
    // Two players, because the second is used to look at the guild's requests from outside the
    // asker and later to ask at another level.
    Login asker = NewPlayer(), mate = NewPlayer();
    Answer made = Send(asker, "POST", "/guild/create", R"({"name":"Rowans"})");
    ASSERT_EQ(made.status, 200);
    ASSERT_EQ(Send(mate, "POST", "/guild/join/" + made.body.Find("guild")->AsDictionary().Find("code")->AsString()).status, 200);
    struct Row {
        const char* what;
        std::string body;
    };
    // The asker is new, and the size that fits his level is 10 for a common rune. Rare with 4 is
    // refused here for his level only: the same body is accepted at the end of the test from a
    // player of level 15.
    const std::vector<Row> refused{
        {"a size no level gives", R"({"rune_id":"RuneVitalityCommon","amount":4})"},
        {"a higher level's size", R"({"rune_id":"RuneVitalityCommon","amount":24})"},
        {"a rarity the level's row does not give", R"({"rune_id":"RuneVitalityRare","amount":4})"},
        {"one more than the highest level's", R"({"rune_id":"RuneVitalityCommon","amount":25})"},
        {"another rarity's size", R"({"rune_id":"RuneVitalityCommon","amount":6})"},
        {"a thousand", R"({"rune_id":"RuneVitalityCommon","amount":1000})"},
        {"a size as text", R"({"rune_id":"RuneVitalityCommon","amount":"10"})"},
        {"no size", R"({"rune_id":"RuneVitalityCommon"})"},
        {"a rune the design does not know", R"({"rune_id":"RuneOfEverything","amount":10})"},
        {"a rune of a rarity past the highest asked for", R"({"rune_id":"RuneVitalityEpic","amount":3})"},
    };
    for (const Row& row : refused) {
        SCOPED_TRACE(row.what);
        Answer answer = Send(asker, "POST", "/rune_trading", row.body);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.Error(), GuildService::kMalformed);
    }
    EXPECT_TRUE(Send(mate, "GET", "/rune_trading", "").body.Find("requests")->AsList().empty()) << "none was made";
    // The same player asks right after ten refusals, so a refused request must not use up his
    // right to make one.
    EXPECT_EQ(Send(asker, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityCommon","amount":10})").status, 200)
        << "a new player's size, of the first row";
    // The level is set in the server directly, by the player's code and not his id, since a
    // client's word about his own level would prove nothing.
    ASSERT_TRUE(server.PutState(mate.code, engine::Value::FromJson(R"({"player":{"level":15}})").Value().AsDictionary()));
    EXPECT_EQ(Send(mate, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityRare","amount":4})").status, 200)
        << "the highest rarity asked for, at a level whose row asks it";
}

TEST_F(HostileRequests, PasscodeGuessesAreLimitedPerPlayerAndGuild) {
    Login leader = NewPlayer(), guesser = NewPlayer();
    Answer made = Send(leader, "POST", "/guild/create", R"({"name":"Yews","passcode":"4821"})");
    ASSERT_EQ(made.status, 200);
    const std::string code = made.body.Find("guild")->AsDictionary().Find("code")->AsString();
    // The guesses run from 1000 to 1004 and so never hit 4821. Each must be answered as a wrong
    // passcode, which shows that the fifth try is still judged and the limit begins with the
    // sixth.
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(Send(guesser, "POST", "/guild/join/" + code, R"({"passcode":")" + std::to_string(1000 + guess) + "\"}").Error(),
                  GuildService::kBadPasscode);
    Answer refused = Send(guesser, "POST", "/guild/join/" + code, R"({"passcode":"4821"})");
    EXPECT_EQ(refused.status, 429) << "even the right passcode, once the tries are spent";
}

TEST_F(HostileRequests, IdleHalfSentConnectionsDoNotStarveARealRequest) {
    Login a = NewPlayer();
    std::vector<int> idle;
    for (int i = 0; i < 64; ++i) {
        const int sock = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(sock, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(server.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The blank line that ends the headers is left out, so the request is never complete and
        // the server has to go on waiting for the rest.
        const std::string half = "GET /guild/my_info HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ASSERT_EQ(send(sock, half.data(), half.size(), 0), ssize_t(half.size()));
        idle.push_back(sock);
    }
    const auto sent = std::chrono::steady_clock::now();
    // The 64 sockets are still open here and are closed only after the time is taken; closing them
    // earlier would free the server and prove nothing. The bound of two seconds lies below the
    // client's read timeout of five.
    EXPECT_EQ(Send(a, "GET", "/guild/my_info", "").status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2));
    for (int sock : idle) close(sock);
}

// Stands outside the fixture, whose constructor expects a server that starts.
TEST(DevServerStart, AServerThatCannotComeUpSaysSo) {
    struct Row {
        const char* what;
        devserver::Options options;
        const char* problem;
    };
    testsupport::ServerFolder data;
    const auto onDocuments = [&](const std::filesystem::path& documents) {
        devserver::Options options = data.With();
        options.documents = documents;
        return options;
    };
    // A copy of the documents, in the folder `name`, with `document` replaced by `text`.
    const auto changed = [&](const std::string& name, const std::string& document, const std::string& text) {
        const std::filesystem::path documents = data.CopyOfDocuments(name);
        // The stream is a temporary, destroyed at the end of the statement, so the text is written
        // out and the file closed before a server reads it.
        std::ofstream(documents / (document + ".json"), std::ios::trunc) << text;
        return documents;
    };
    // The listen address is from a block reserved for documentation, so no local interface should
    // have it. The second row builds its options from nothing, which leaves the data folder unset.
    // Each document row spoils one file in its own copy, so the problem must name that file or, in
    // the last row, the variable.
    const std::vector<Row> rows{
        {"an address of another machine", data.With({.listen = "192.0.2.1"}), "no free port on 192.0.2.1"},
        {"no data folder", {.documents = DEVSERVER_DOCUMENTS}, "data folder"},
        {"a documents folder without the documents", onDocuments(data.Path()), "cannot be read"},
        {"a rune without a rarity", onDocuments(changed("no-rarity", "RunesClient", R"({"RuneX": {"SkinID": "X"}})")),
         "RunesClient.json"},
        {"a request size that is no number", onDocuments(changed("sizes", "RuneRequestAmount", R"({"10": {"1": "ten"}})")),
         "RuneRequestAmount.json"},
        {"a request level that is no number", onDocuments(changed("levels", "RuneRequestAmount", R"({"ten": {"1": 10}})")),
         "RuneRequestAmount.json"},
        {"a donor limit below 0", onDocuments(changed("limits", "RuneDonateAmounts", R"({"1": {"MaxAmount": -1}})")),
         "RuneDonateAmounts.json"},
        {"hours in the guild below 0", onDocuments(changed("hours", "DevServerVariables", R"({"RuneDonateMinHoursInGuild": -1})")),
         "RuneDonateMinHoursInGuild"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        devserver::DevServer server(row.options);
        std::string problem;
        EXPECT_FALSE(server.Start(problem));
        EXPECT_NE(problem.find(row.problem), std::string::npos) << "said: " << problem;
    }
}

}  // namespace
