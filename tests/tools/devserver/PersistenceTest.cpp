// The developer server's data outlives the server: a stop and a new server on the same folder,
// a kill of the server's program right after a committed request, and the program's refusals
// of a start it cannot make (a newer database, a bad document, a bad argument).
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Value.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tests/tools/devserver/ServerWire.h"
#include "tests/tools/devserver/ServerProgram.h"
#include "tools/devserver/DevServer.h"

namespace {

using testsupport::Login;
using testsupport::Parse;
using Wire = testsupport::ServerWire;

// Returns a reference into the given dictionary, so calls can be nested to walk down a reply, but
// the result lasts only as long as that reply is neither refilled nor destroyed. The key must be
// present and hold an object: a missing one is a null pointer, which is why callers check the
// status first.
const engine::Dictionary& Object(const engine::Dictionary& data, std::string_view key) {
    return data.Find(key)->AsDictionary();
}

TEST(DevServerRestart, PlayersGuildChatRequestsRoundsAndPassesSurviveAStop) {
    testsupport::ServerFolder data;
    // Both servers are built from this one set of options, which is what makes the second open the
    // first one's folder.
    const devserver::Options options = data.Funded();
    // Declared outside the block because the logins, the guild's code and the round must outlive
    // the first server; they are what the second is questioned with.
    Login a, b;
    std::string guild, round;
    {
        devserver::DevServer server(options);
        std::string problem;
        ASSERT_TRUE(server.Start(problem)) << problem;
        Wire wire(server.Port());
        a = wire.NewPlayer();
        b = wire.NewPlayer();
        engine::Dictionary reply;
        ASSERT_EQ(wire.Send(a, "POST", "/guild/create", R"({"name":"Birches"})", &reply), 200);
        guild = Object(reply, "guild").Find("code")->AsString();
        ASSERT_EQ(wire.Send(b, "POST", "/guild/join/" + guild), 200);
        ASSERT_EQ(wire.Send(a, "POST", "/chat/post", R"({"message":"see you after the restart"})"), 200);
        ASSERT_EQ(wire.Send(b, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityCommon","amount":10})"), 200);
        ASSERT_EQ(wire.Send(a, "POST", "/tournament", "{}", &reply), 200);
        round = Object(reply, "tournament").Find("tournament_date")->AsString();
        // Each player starts before he submits, since a score needs an open ticket. The scores
        // differ, 300 and 200, so a board that mixed up its players would be noticed.
        for (const auto& [who, score] : {std::pair{a, 300}, std::pair{b, 200}}) {
            ASSERT_EQ(wire.Send(who, "POST", "/tournament/start", R"({"team":[]})"), 200);
            ASSERT_EQ(wire.Send(who, "POST", "/tournament/submit_score",
                                R"({"tournament_date":")" + round + R"(","score":)" + std::to_string(score) + "}"),
                      200);
        }
        // Put in through the server object and not by a request. The 250 points are read back
        // after the restart as a current tier of 2.
        ASSERT_TRUE(server.AddQuestPoints(a.code, 250));
        ASSERT_EQ(wire.Send(a, "POST", "/seasonal_rewards/claim", R"({"tier":0,"is_free_reward":true})"), 200);
        // An orderly stop, in contrast to the kill in
        // AKillRightAfterACommittedRequestLosesNothing. It comes before the second server is built
        // on the same folder.
        server.Stop();
    }
    devserver::DevServer again(options);
    std::string problem;
    ASSERT_TRUE(again.Start(problem)) << problem;
    Wire wire(again.Port());
    engine::Dictionary reply;
    // The login is the one the first server handed out, and no account is made on the second, so
    // this works only if the player and his token's hash were read from disk.
    ASSERT_EQ(wire.Send(a, "GET", "/guild/my_info", "", &reply), 200) << "the login still authenticates";
    EXPECT_EQ(Object(reply, "guild").Find("code")->AsString(), guild);
    EXPECT_EQ(Object(reply, "guild").Find("members")->AsList().size(), 2u);
    ASSERT_EQ(wire.Send(b, "GET", "/chat/get/0", "", &reply), 200);
    // The line is searched for among all messages and not at a fixed place, and entries whose
    // message is missing or is not text are passed over.
    bool line = false;
    for (const engine::Value& message : reply.Find("messages")->AsList())
        if (const engine::Value* text = message.AsDictionary().Find("message"))
            line = line || (text->IsString() && text->AsString() == "see you after the restart");
    EXPECT_TRUE(line) << "the chat line";
    ASSERT_EQ(wire.Send(a, "GET", "/rune_trading", "", &reply), 200);
    EXPECT_EQ(reply.Find("requests")->AsList().size(), 1u) << "the rune request";
    ASSERT_EQ(wire.Send(a, "POST", "/tournament", R"({"get_leaderboard":true})", &reply), 200);
    const engine::Dictionary& board = Object(Object(reply, "tournament"), "leaderboard");
    // Fatal, because the next lines read through the pointer.
    ASSERT_NE(board.Find(a.id), nullptr);
    EXPECT_EQ(board.Find(a.id)->AsDictionary().Find("score")->AsInt(), 300);
    EXPECT_EQ(board.Find(b.id)->AsDictionary().Find("score")->AsInt(), 200);
    // This player's ticket took the 300 before the stop. Had only the score been kept and not the
    // ticket's closing, the 900 would be accepted here and replace it.
    EXPECT_EQ(wire.Send(a, "POST", "/tournament/submit_score", R"({"tournament_date":")" + round + R"(","score":900})", &reply),
              409)
        << "the closed ticket stays closed";
    // The same claim gave 200 before the stop. The status alone could come from some other bad
    // request, so the identifier is checked too.
    ASSERT_EQ(wire.Send(a, "POST", "/seasonal_rewards/claim", R"({"tier":0,"is_free_reward":true})", &reply), 400);
    EXPECT_EQ(Object(reply, "_error").Find("identifier")->AsInt(), devserver::BattlePassService::kClaimed)
        << "the claim was kept";
    ASSERT_EQ(wire.Send(a, "GET", "/seasonal_rewards", "", &reply), 200);
    EXPECT_EQ(Object(Object(Object(reply, "sync_data"), "seasonal_rewards"), "tiers_status").Find("current_tier")->AsInt(), 2)
        << "the quest points' tiers";

    // Only the token's hash is on disk.
    std::ifstream file(again.DatabasePath(), std::ios::binary);
    // Reads the whole file byte by byte, with no regard to its format. The extra parentheses
    // around the first iterator keep the line from being parsed as the declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Finding the id shows that the players' data really is in these bytes; without that, the
    // absence of the token on the next line would prove nothing.
    EXPECT_NE(bytes.find(a.id), std::string::npos);
    EXPECT_EQ(bytes.find(a.token), std::string::npos);
}

using testsupport::FreePort;
using testsupport::Program;

TEST(DevServerProgram, AKillRightAfterACommittedRequestLosesNothing) {
    testsupport::ServerFolder data;
    const std::string folder = (data.Path() / "server").string();
    // Picked once and used for both runs, so the second program must be able to take the port
    // again after the first was killed.
    const int port = FreePort();
    // Guilds founded for nothing, so that a new player founds one.
    const std::filesystem::path documents = data.CopyOfDocuments();
    {
        std::ifstream in(documents / "ServerConstantsClient.json");
        engine::Dictionary constants = Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        constants.Set("GuildCreateCost", engine::Dictionary{{"CurrencyType", std::string("SoftCurrency")}, {"CurrencyAmount", 0}});
        // The edited constants go into this test's copy of the documents, and the temporary stream
        // closes the file before the program is started on it.
        std::ofstream(documents / "ServerConstantsClient.json") << engine::ToJson(engine::Value(constants));
    }
    // Both runs get exactly these arguments, so the second finds the first one's data folder and
    // the same documents.
    const std::vector<std::string> args{"--port", std::to_string(port), "--data", folder, "--documents", documents.string()};
    Login a;
    std::string guild;
    {
        Program server(args);
        // The program is a separate process and needs time to come up, so no request is sent
        // before it answers on the port.
        ASSERT_TRUE(Program::Answers(port));
        Wire wire(port);
        a = wire.NewPlayer();
        engine::Dictionary reply;
        ASSERT_EQ(wire.Send(a, "POST", "/guild/create", R"({"name":"Rowans"})", &reply), 200);
        guild = Object(reply, "guild").Find("code")->AsString();
        ASSERT_EQ(wire.Send(a, "POST", "/seasonal_rewards/claim", R"({"tier":0,"is_free_reward":true})", &reply), 200);
        // Comes straight after the claim's reply, with no stop in between. Whatever the second
        // program knows must have been stored by the time the server answered 200, so work put off
        // until shutdown would be lost here.
        server.Kill();
    }
    Program again(args);
    ASSERT_TRUE(Program::Answers(port));
    Wire wire(port);
    engine::Dictionary reply;
    ASSERT_EQ(wire.Send(a, "GET", "/guild/my_info", "", &reply), 200);
    EXPECT_EQ(Object(reply, "guild").Find("code")->AsString(), guild);
    ASSERT_EQ(wire.Send(a, "POST", "/account/sync", "{}", &reply), 200);
    // Founding the guild cost 0, so it takes nothing away from this sum. The claim was the last
    // request before the kill and is therefore the one most at risk.
    EXPECT_EQ(Object(Object(reply, "sync_data"), "player").Find("soft_currency")->AsInt(), 250)
        << "the claim's gold is in the player's state";
}

// A file of the first schema, which kept no player's state, is brought to the second: its
// players log in as before and start from the starting state.
TEST(DevServerRestart, AFileOfTheFirstSchemaIsMigratedAndItsPlayersStartFromTheStartingState) {
    testsupport::ServerFolder data;
    const devserver::Options options = data.With();
    // SQLite creates a missing database file but not the folder it lies in, and no server has run
    // yet that could have made it.
    std::filesystem::create_directories(options.data);
    // The client's side of the login. Only its hash goes into the row below, made by the server's
    // own function so that the two match.
    const std::string token = "00112233445566778899aabbccddeeff";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((options.data / devserver::Database::kFileName).c_str(), &db), SQLITE_OK);
        // Builds the old file by hand: its players have no column for a state, and user_version=1
        // marks the schema. Without that mark the file would say 0, SQLite's default, and would
        // not stand for a file of the first schema.
        const std::string made =
            "CREATE TABLE players (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL, code TEXT NOT NULL UNIQUE, "
            "name TEXT NOT NULL, score INTEGER NOT NULL, level INTEGER NOT NULL);"
            "CREATE TABLE records (kind TEXT NOT NULL, key TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY (kind, key));"
            "INSERT INTO players VALUES ('0123456789abcdef', '" + devserver::Accounts::HashToken(token) +
            "', 'OLDCODE1', 'Player OLDC', 0, 1);"
            "PRAGMA user_version=1;";
        ASSERT_EQ(sqlite3_exec(db, made.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the server opens the same file, so that this connection cannot hold a lock
        // on it.
        sqlite3_close(db);
    }
    devserver::DevServer server(options);
    std::string problem;
    ASSERT_TRUE(server.Start(problem)) << problem;
    Wire wire(server.Port());
    // The id, token and code must be those of the inserted row: the first two log in, and the code
    // is what StateOf looks the player up by.
    const Login old{"0123456789abcdef", token, "OLDCODE1"};
    engine::Dictionary reply;
    ASSERT_EQ(wire.Send(old, "POST", "/account/sync", "{}", &reply), 200) << "the old login";
    const std::optional<engine::Dictionary> state = server.StateOf(old.code);
    ASSERT_TRUE(state);
    // Compares what the client is sent with what the server holds. Two empty objects would also be
    // equal, so the next check asks for at least one hero.
    EXPECT_EQ(Object(Object(reply, "sync_data"), "hero"), Object(*state, "hero"));
    EXPECT_FALSE(Object(*state, "hero").Find("owned_heroes")->AsList().empty()) << "the starting heroes";
    server.Stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(server.DatabasePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(version, 0), devserver::Database::kSchemaVersion);
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(version);
    sqlite3_close(db);
}

TEST(DevServerProgram, AStartItCannotMakeEndsWithStatusTwoAndOneLine) {
    testsupport::ServerFolder data;
    const std::filesystem::path newer = data.Path() / "newer";
    {
        devserver::DevServer made(data.With());
        std::string problem;
        ASSERT_TRUE(made.Start(problem)) << problem;
        made.Stop();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(made.DatabasePath().c_str(), &db), SQLITE_OK);
        // Turns a good database, made by a real server a moment ago, into one that claims a later
        // schema. Only the version differs, so the refusal can have no other cause.
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // A documents folder whose battle pass does not parse, beside good copies of the others.
    const std::filesystem::path documents = data.CopyOfDocuments();
    std::ofstream(documents / "SeasonalRewards.json", std::ios::trunc) << "{\"0\": [";
    // One whose donor limits are no numbers.
    const std::filesystem::path runes = data.CopyOfDocuments("runes");
    std::ofstream(runes / "RuneDonateAmounts.json", std::ios::trunc) << R"({"1": {"MaxAmount": "five"}})";
    // One whose skills, which only the rules read, do not parse.
    const std::filesystem::path skills = data.CopyOfDocuments("skills");
    std::ofstream(skills / "Skills.json", std::ios::trunc) << "{\"Leader_Human\": ";

    // One port serves all the rows, because each program has ended before the next one starts.
    const std::string port = std::to_string(FreePort());
    // The first folder is the one with the database marked 99. The others get a folder without a
    // database, so that their refusal comes from the document or argument under test.
    const std::string server = (data.Path() / "server").string(), fresh = (data.Path() / "fresh").string();
    struct Row {
        const char* what;
        std::vector<std::string> args;
        std::string said;
    };
    // The port 70000 is above 65535, the highest there is, and "+-5" carries two signs, which a
    // lenient number parser might let through. Each text expected names the file or the argument
    // at fault.
    const std::vector<Row> rows{
        {"a database of a newer schema", {"--port", port, "--data", server, "--documents", DEVSERVER_DOCUMENTS}, "schema version 99"},
        {"a battle pass that does not parse", {"--port", port, "--data", fresh, "--documents", documents.string()}, "SeasonalRewards.json"},
        {"a donor limit that is no number", {"--port", port, "--data", fresh, "--documents", runes.string()}, "RuneDonateAmounts.json"},
        {"a rules' document that does not parse", {"--port", port, "--data", fresh, "--documents", skills.string()}, "Skills.json"},
        {"a bad port", {"--port", "70000", "--data", fresh}, "bad port"},
        {"a bad address", {"--port", port, "--listen", "a b"}, "bad address"},
        {"an unknown option", {"--port", port, "--verbose"}, "unknown"},
        {"a bad clock offset", {"--port", port, "--clock-offset", "+-5"}, "bad clock offset"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Program program(row.args);
        EXPECT_EQ(program.Wait(), 2);
        const std::string output = program.Output();
        EXPECT_NE(output.find(row.said), std::string::npos) << output;
        // Exactly one line break: neither silence nor a second message beside the first will pass.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
    // Asking for help is no failure, so it ends with 0 and not 2, and the text must name each of
    // the five options listed here.
    Program help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    const std::string text = help.Output();
    for (const char* option : {"--port", "--data", "--documents", "--listen", "--clock-offset"}) EXPECT_NE(text.find(option), std::string::npos) << option;
}

}  // namespace
