// The developer server's rules, called as the game calls them: each row a request of one
// player and the answer the server must give, whatever the game sends.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::GuildService;

// What account creation hands back. The id and token travel as headers and say who is calling; the
// code is how other calls name the player, as in a kick's path, a donation's body or
// SetPlayerScore. A default Login has empty strings and serves as a caller who never logged in.
struct Login {
    std::string id, token, code;
};

// Every test gets its own server, data folder and accounts, so codes and scores never carry over.
// The members' order matters: the server's options are made from `data`, and its clock reads
// `start` and `offset`, so all three are declared before the server and destroyed after it.
class GuildServer : public testing::Test {
protected:
    // The client can be made only after Start, which is when Port() has a port to give. The check
    // is an EXPECT because gtest's ASSERT returns from the function, which a constructor does not
    // allow.
    GuildServer() {
        std::string problem;
        EXPECT_TRUE(server.Start(problem)) << problem;
        http = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    }
    // Without a reply the body falls back to "{}" and the Login comes out empty, so a failed
    // creation shows up as failed expectations and not as a null reply being read.
    Login NewPlayer() {
        auto reply = http->Post("/account/create", "{}", "application/json");
        EXPECT_TRUE(reply && reply->status == 200);
        engine::Dictionary data = Parse(reply ? reply->body : "{}");
        return {Text(data, "player_id"), Text(data, "session_token"), Text(data, "code")};
    }
    /// The reply's error value, or 200.
    int Call(const Login& who, const std::string& method, const std::string& path, const std::string& body = "{}",
             engine::Dictionary* data = nullptr) {
        // Any method other than "GET" is sent as a POST, and a GET drops `body`. That is why the
        // tests pass "" for the body when they want only `data` filled.
        httplib::Headers headers{{"player_id", who.id}, {"session_token", who.token}};
        auto reply = method == "GET" ? http->Get(path.c_str(), headers)
                                     : http->Post(path.c_str(), headers, body, "application/json");
        // -1 stands for no HTTP reply at all. It matches none of the expected answers, and `data`
        // then keeps what the previous call left in it.
        if (!reply) return -1;
        engine::Dictionary parsed = Parse(reply->body);
        // Filled before the error is looked for, so a refused call replaces the caller's
        // dictionary too. Read what you need from one reply before passing the same dictionary to
        // the next call.
        if (data) *data = parsed;
        // An "_error" in the body takes precedence over the HTTP status: its identifier is what
        // the tests compare with the GuildService constants.
        if (const engine::Value* error = parsed.Find("_error"))
            return int(error->AsDictionary().Find("identifier")->AsInt());
        return reply->status;
    }
    // `extra` is spliced in straight after the passcode, so it must begin with a comma, as in
    // `,"auto_kick_days":1`. Guilds made here share the name "Oaks"; tests tell them apart by the
    // returned code, which is empty if the reply held no guild.
    std::string MakeGuild(const Login& leader, const std::string& extra = "") {
        engine::Dictionary data;
        EXPECT_EQ(Call(leader, "POST", "/guild/create", R"({"name":"Oaks","passcode":null)" + extra + "}", &data), 200);
        const engine::Value* guild = data.Find("guild");
        return guild ? Text(guild->AsDictionary(), "code") : std::string();
    }
    // Text that is not JSON, or is JSON but not an object, becomes an empty dictionary, so Text()
    // on it gives an empty string.
    static engine::Dictionary Parse(const std::string& text) {
        auto value = engine::Value::FromJson(text);
        return value && value.Value().IsDictionary() ? value.Value().AsDictionary() : engine::Dictionary{};
    }
    // A missing key and a value of another type both read as empty, so an expected non-empty text
    // fails its comparison in either case.
    static std::string Text(const engine::Dictionary& data, std::string_view key) {
        const engine::Value* value = data.Find(key);
        return value && value->IsString() ? value->AsString() : std::string();
    }

    /// The server's clock: now, moved on by the tests.
    void Advance(std::chrono::minutes by) { offset += by.count(); }
    // Taken once per test, so the server's time stands still between calls to Advance. That makes
    // limits exact to the minute: 119 minutes stays 119 however slowly the test runs.
    const std::chrono::system_clock::time_point start = std::chrono::system_clock::now();
    // Counts minutes. It is atomic because the test thread blocks in the HTTP client while the
    // server, in the same process, answers on another thread and reads the clock there.
    std::atomic<int64_t> offset{0};
    testsupport::ServerFolder data;
    // Small limits keep the tests short: a guild is full with its third member, and the
    // leaderboard lists two guilds. A test that needs more than three members in one guild must
    // raise the cap.
    devserver::DevServer server{data.Funded({.guild = {.memberCap = 3, .leaderboardSize = 2},
                                           .clock = [this] { return start + std::chrono::minutes(offset.load()); },
                                           .seed = 7})};
    std::unique_ptr<httplib::Client> http;
};

TEST_F(GuildServer, ALoginIsTheHeadersAndNothingElse) {
    Login a = NewPlayer();
    EXPECT_EQ(Call(a, "GET", "/guild/my_info"), 200);
    // The id and code are real and the token alone is wrong, so a 401 here shows that knowing a
    // player's id is not enough.
    Login forged{a.id, "not the token", a.code};
    EXPECT_EQ(Call(forged, "GET", "/guild/my_info"), 401);
    EXPECT_EQ(Call(Login{}, "GET", "/guild/my_info"), 401);
}

TEST_F(GuildServer, RolesDecideWhoMayKickPromoteAndDemote) {
    Login leader = NewPlayer(), elder = NewPlayer(), member = NewPlayer();
    const std::string code = MakeGuild(leader);
    ASSERT_EQ(Call(elder, "POST", "/guild/join/" + code), 200);
    ASSERT_EQ(Call(member, "POST", "/guild/join/" + code), 200);
    // A lower number is a higher rank: 0 is the leader and 3 a player who has just joined. A
    // promotion therefore goes from 3 to 2 and a demotion from 2 to 3.
    auto role = [](int from, int to) {
        return R"({"role_from":)" + std::to_string(from) + R"(,"role_to":)" + std::to_string(to) + "}";
    };
    struct Row {
        const Login* who;
        std::string path, body;
        int expected;
    };
    // The rows run in order against one guild, and each depends on what the accepted ones before
    // it changed. The elder is still 3 when a change from 2 is refused as stale, becomes 2 in the
    // next row, and is back at 3 before the member is kicked. Inserting or moving a row can change
    // the answers after it.
    const std::vector<Row> rows{
        {&member, "/guild/kick/" + leader.code, "{}", GuildService::kNotPermitted},
        {&member, "/guild/promote/" + member.code, role(3, 2), GuildService::kNotPermitted},
        {&leader, "/guild/promote/" + elder.code, role(3, 1), GuildService::kMalformed},  // one step at a time
        {&leader, "/guild/promote/" + elder.code, role(2, 1), GuildService::kNoMember},   // a stale role
        {&leader, "/guild/promote/" + elder.code, role(3, 2), 200},
        {&elder, "/guild/promote/" + member.code, role(3, 2), GuildService::kNotPermitted},  // not to its own rank
        {&elder, "/guild/kick/" + elder.code, "{}", GuildService::kNotPermitted},
        {&elder, "/guild/demote/" + leader.code, role(0, 1), GuildService::kNotPermitted},
        {&leader, "/guild/promote/" + leader.code, role(0, -1), GuildService::kMalformed},
        {&leader, "/guild/demote/" + elder.code, role(2, 3), 200},
        {&leader, "/guild/kick/" + member.code, "{}", 200},
        {&member, "/guild/kick/" + elder.code, "{}", GuildService::kNotInGuild},
        {&leader, "/guild/leave", "{}", GuildService::kNotPermitted},  // the leader leaves last
    };
    for (const Row& row : rows) EXPECT_EQ(Call(*row.who, "POST", row.path, row.body), row.expected) << row.path << row.body;
    // The kicked player hears of it on every refresh until he is in a guild again.
    EXPECT_EQ(Call(member, "GET", "/guild/my_info"), GuildService::kNotInGuild);
    // Asked a second time on purpose: if the first answer used up the notice of the kick, this
    // call would no longer get kNotInGuild.
    EXPECT_EQ(Call(member, "GET", "/guild/my_info"), GuildService::kNotInGuild);
    ASSERT_EQ(Call(member, "POST", "/guild/join/" + code), 200);
    EXPECT_EQ(Call(member, "GET", "/guild/my_info"), 200);
}

TEST_F(GuildServer, PasscodeCapAndRequirementGuardTheDoor) {
    Login leader = NewPlayer(), b = NewPlayer(), c = NewPlayer(), d = NewPlayer();
    engine::Dictionary data;
    ASSERT_EQ(Call(leader, "POST", "/guild/create", R"({"name":"Oaks","passcode":"0042","min_player_score":10})", &data), 200);
    const std::string code = Text(data.Find("guild")->AsDictionary(), "code");
    // The passcode is right here, so the missing stars are the one reason for the refusal. The
    // scores of b, c and d are raised next, which leaves the passcode and then the cap as the only
    // obstacles.
    EXPECT_EQ(Call(b, "POST", "/guild/join/" + code, R"({"passcode":"0042"})"), GuildService::kRequirement);
    ASSERT_TRUE(server.SetPlayerScore(b.code, 10));
    ASSERT_TRUE(server.SetPlayerScore(c.code, 10));
    ASSERT_TRUE(server.SetPlayerScore(d.code, 10));
    // Passcodes are compared as text: read as numbers, "42" and "0042" would be equal and this
    // join would succeed.
    EXPECT_EQ(Call(b, "POST", "/guild/join/" + code, R"({"passcode":"42"})"), GuildService::kBadPasscode);
    EXPECT_EQ(Call(b, "POST", "/guild/join/" + code, R"({"passcode":"0042"})"), 200);
    EXPECT_EQ(Call(c, "POST", "/guild/join/" + code, R"({"passcode":"0042"})"), 200);
    // The leader, b and c already make the three members the fixture allows, so d is turned away
    // with the right passcode and enough stars.
    EXPECT_EQ(Call(d, "POST", "/guild/join/" + code, R"({"passcode":"0042"})"), GuildService::kGuildFull);

    // Only the leader and co-leaders are told the passcode.
    ASSERT_EQ(Call(b, "GET", "/guild/my_info", "", &data), 200);
    EXPECT_FALSE(data.Find("guild")->AsDictionary().Contains("passcode"));
    ASSERT_EQ(Call(leader, "GET", "/guild/my_info", "", &data), 200);
    EXPECT_EQ(Text(data.Find("guild")->AsDictionary(), "passcode"), "0042");
}

// The stars a guild asks for and the level its members show are those of the player's state on
// the server: a win that brings the stars lets him in.
TEST_F(GuildServer, TheStarRequirementAndTheMembersLevelsAreThoseOfThePlayersStateOnTheServer) {
    Login leader = NewPlayer(), b = NewPlayer();
    engine::Dictionary data;
    ASSERT_EQ(Call(leader, "POST", "/guild/create", R"({"name":"Oaks","min_player_score":10})", &data), 200);
    const std::string code = Text(data.Find("guild")->AsDictionary(), "code");
    // Three completed stages of 3 stars make 9, one short of the 10 asked. The stage completed
    // further down adds 3, giving the 12 that the member list must show as the score.
    ASSERT_TRUE(server.PutState(b.code, Parse(R"({"player":{"level":6,"energy":20,"soft_currency":0},
        "hero":{"owned_heroes":[]},"campaign_stage_started":[],
        "campaign_progression":{"Area0":{"0":{"completed_stages":[{"stars":3},{"stars":3},{"stars":3}]}}}})")));
    EXPECT_EQ(Call(b, "POST", "/guild/join/" + code), GuildService::kRequirement) << "9 stars of 10";
    ASSERT_EQ(Call(b, "POST", "/stage/complete",
                   R"({"area_number":0,"difficulty":0,"stage_number":3,"result":"Pass","stars":3,"coregame_rewards":{},"metrics":{}})"),
              200);
    ASSERT_EQ(Call(b, "POST", "/guild/join/" + code), 200) << "the win's 3 stars make 12";
    ASSERT_EQ(Call(leader, "GET", "/guild/my_info", "", &data), 200);
    // The level and score are checked inside the loop, so without this flag a list that lacks b
    // would pass with nothing compared.
    bool listed = false;
    for (const engine::Value& member : data.Find("guild")->AsDictionary().Find("members")->AsList())
        if (Text(member.AsDictionary(), "code") == b.code) {
            listed = true;
            EXPECT_EQ(member.AsDictionary().Find("level")->AsInt(), 6);
            EXPECT_EQ(member.AsDictionary().Find("score")->AsInt(), 12);
        }
    EXPECT_TRUE(listed);
}

TEST_F(GuildServer, MalformedSettingsAreRefused) {
    Login leader = NewPlayer();
    // In turn: a name of spaces, one of 17 characters, one that is a number, a negative and a
    // fractional star requirement, negative auto-kick days, and a passcode sent as a number
    // instead of text.
    for (const char* body : {R"({"name":"   "})", R"({"name":"Seventeen chars x"})", R"({"name":7})",
                             R"({"name":"Oaks","min_player_score":-1})", R"({"name":"Oaks","min_player_score":1.5})",
                             R"({"name":"Oaks","auto_kick_days":-2})", R"({"name":"Oaks","passcode":5})"})
        EXPECT_EQ(Call(leader, "POST", "/guild/create", body), GuildService::kMalformed) << body;
    EXPECT_EQ(Call(leader, "POST", "/guild/create", "not json"), 400);
    EXPECT_EQ(Call(leader, "GET", "/guild/my_info"), 200) << "still in no guild";
}

// A donation goes only to an open request of a guild mate, and a named batch counts once.
TEST_F(GuildServer, DonationsOnlyToAGuildMatesOpenRequestEachBatchOnce) {
    Login asker = NewPlayer(), giver = NewPlayer(), stranger = NewPlayer();
    const std::string code = MakeGuild(asker);
    ASSERT_EQ(Call(giver, "POST", "/guild/join/" + code), 200);
    // The stranger gets a guild of his own, so his refusal below comes from being in a different
    // guild and not from having none.
    MakeGuild(stranger);
    engine::Dictionary data;
    ASSERT_EQ(Call(asker, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityCommon","amount":10})", &data), 200);
    const std::string id = Text(data, "id");
    EXPECT_EQ(Call(asker, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityCommon","amount":10})"),
              GuildService::kRequestOpen);
    // Sends to the asker's one request, whoever calls. `requester` is the player the body claims
    // the request belongs to, and `batch` names the donation so that a resend can be recognised.
    // Each reply lands in the shared `data`, which the check after the resent batch reads.
    auto donate = [&](const Login& who, int amount, const std::string& batch, const std::string& requester) {
        return Call(who, "POST", "/rune_trading/donate",
                    R"({"request_id":")" + id + R"(","amount":)" + std::to_string(amount) + R"(,"player_code":")" +
                        requester + R"(","donation_id":")" + batch + "\"}",
                    &data);
    };
    EXPECT_EQ(donate(asker, 1, "b0", asker.code), GuildService::kDonationRefused) << "one's own request";
    EXPECT_EQ(donate(stranger, 1, "b1", asker.code), GuildService::kDonationRefused) << "another guild's";
    EXPECT_EQ(donate(giver, 1, "b2", stranger.code), GuildService::kDonationRefused) << "the body names another player";
    EXPECT_EQ(donate(giver, 3, "b3", asker.code), 200);
    // The same batch name as the line above: the answer is 200 again, so a game that missed the
    // first reply can simply resend, but the request stays at 3 runes and does not go to 6.
    EXPECT_EQ(donate(giver, 3, "b3", asker.code), 200) << "a resent batch is answered";
    EXPECT_EQ(data.Find("requests")->AsList()[0].AsDictionary().Find("received_amount")->AsInt(), 3) << "and not counted again";
    ASSERT_EQ(Call(giver, "GET", "/my_donated_runes", "", &data), 200);
    EXPECT_EQ(data.Find("donated_runes")->AsDictionary().Find(id)->AsInt(), 3);
}

// One donor gives a request at most its rarity's limit (4 for an uncommon rune, of the 6 asked):
// the rest is his guild mates' to give, and nobody gives past what was asked.
TEST_F(GuildServer, OneDonorGivesARequestNoMoreThanItsRaritysLimit) {
    Login asker = NewPlayer(), giver = NewPlayer(), other = NewPlayer();
    const std::string code = MakeGuild(asker);
    ASSERT_EQ(Call(giver, "POST", "/guild/join/" + code), 200);
    ASSERT_EQ(Call(other, "POST", "/guild/join/" + code), 200);
    engine::Dictionary data;
    ASSERT_EQ(Call(asker, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityUncommon","amount":6})", &data), 200);
    const std::string id = Text(data, "id");
    // One donation attempt, its expected answer, and the total the asker must see on his request
    // afterwards.
    struct Step {
        const char* what;
        const Login* who;
        int amount, answer;
        int64_t received;
    };
    // The steps build on each other. A donation over a limit is refused whole and not cut down: 5
    // from the giver leaves 0, not 4. After his 4 he may give no more although 2 are missing; the
    // other mate gives 1, is refused 2 when 1 is left, then gives the last, for 4 + 1 + 1 = 6.
    const std::vector<Step> steps{
        {"past the limit at once", &giver, 5, GuildService::kDonationRefused, 0},
        {"up to the limit", &giver, 4, 200, 4},
        {"one past it, with room left", &giver, 1, GuildService::kDonationRefused, 4},
        {"another mate's rune", &other, 1, 200, 5},
        {"more than is left", &other, 2, GuildService::kDonationRefused, 5},
        {"the last one", &other, 1, 200, 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(Call(*step.who, "POST", "/rune_trading/donate",
                       R"({"request_id":")" + id + R"(","amount":)" + std::to_string(step.amount) + "}"),
                  step.answer);
        // The total is read back after refusals too, which proves that a refused donation left the
        // request unchanged.
        ASSERT_EQ(Call(asker, "GET", "/rune_trading", "", &data), 200);
        EXPECT_EQ(data.Find("requests")->AsList()[0].AsDictionary().Find("received_amount")->AsInt(), step.received);
    }
    // The donors' own totals must add up to the same 6, with the other mate's two single runes
    // summed into 2.
    for (const auto& [who, given] : {std::pair{&giver, 4}, std::pair{&other, 2}}) {
        ASSERT_EQ(Call(*who, "GET", "/my_donated_runes", "", &data), 200);
        const engine::Value* total = data.Find("donated_runes")->AsDictionary().Find(id);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->AsInt(), given);
    }
}

// The hours a member must have been in his guild before he asks for runes (2) and before he
// gives them (1.5), by the server's clock, on documents of this test's own: the game's wait 0.
TEST_F(GuildServer, AMemberAsksForAndGivesRunesOnlyAfterTheDesignsHoursInTheGuild) {
    // `data` is still the fixture's server folder here. The dictionary of the same name declared
    // further down hides it from that point on.
    const std::filesystem::path documents = data.CopyOfDocuments();
    const std::filesystem::path constantsFile = documents / "ServerConstantsClient.json";
    std::stringstream text;
    text << std::ifstream(constantsFile).rdbuf();
    engine::Dictionary constants = Parse(text.str());
    // Parse gives an empty dictionary for a file it cannot read. Without this stop, the test would
    // write back a constants file holding nothing but the two waits.
    ASSERT_TRUE(constants.Contains("GuildDonateRequestRarityMax")) << "the game's constants were read";
    constants.Set("RuneRequestMinHoursInGuild", 2);
    constants.Set("RuneDonateMinHoursInGuild", 1.5);
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the new server is started on it.
    std::ofstream(constantsFile, std::ios::trunc) << engine::ToJson(engine::Value(constants));
    server.Stop();
    testsupport::ServerFolder ownData;
    devserver::Options options =
        ownData.Funded({.clock = [this] { return start + std::chrono::minutes(offset.load()); }, .seed = 7});
    options.documents = documents;
    // Declared after `ownData`, so it is destroyed before the folder it works in. The fixture's
    // server is stopped by now, and `http` is pointed at this one below, because NewPlayer and
    // Call send everything through that member.
    devserver::DevServer waiting(options);
    std::string problem;
    ASSERT_TRUE(waiting.Start(problem)) << problem;
    http = std::make_unique<httplib::Client>("127.0.0.1", waiting.Port());

    Login leader = NewPlayer(), early = NewPlayer(), late = NewPlayer();
    const std::string code = MakeGuild(leader);
    ASSERT_EQ(Call(early, "POST", "/guild/join/" + code), 200);
    const std::string ask = R"({"rune_id":"RuneVitalityCommon","amount":10})";
    EXPECT_EQ(Call(leader, "POST", "/rune_trading", ask), GuildService::kTooSoonInGuild) << "its founder too";
    // One minute short of the two hours. The next minute makes exactly 120, which is accepted, so
    // the limit itself counts as waited.
    Advance(std::chrono::minutes(119));
    EXPECT_EQ(Call(leader, "POST", "/rune_trading", ask), GuildService::kTooSoonInGuild);
    Advance(std::chrono::minutes(1));
    engine::Dictionary data;
    ASSERT_EQ(Call(leader, "POST", "/rune_trading", ask, &data), 200) << "two hours in";
    const std::string give = R"({"request_id":")" + Text(data, "id") + R"(","amount":1})";

    // He joins at minute 120, so his own wait runs from there: at 209 he has 89 minutes and is
    // refused, at 210 he has the full 90. The early member, in since minute 0, may give at once.
    ASSERT_EQ(Call(late, "POST", "/guild/join/" + code), 200);
    EXPECT_EQ(Call(late, "POST", "/rune_trading/donate", give), GuildService::kDonationRefused) << "just joined";
    EXPECT_EQ(Call(early, "POST", "/rune_trading/donate", give), 200) << "two hours in";
    Advance(std::chrono::minutes(89));
    EXPECT_EQ(Call(late, "POST", "/rune_trading/donate", give), GuildService::kDonationRefused);
    Advance(std::chrono::minutes(1));
    EXPECT_EQ(Call(late, "POST", "/rune_trading/donate", give), 200) << "an hour and a half in";

    // Leaving and joining again starts the wait over.
    ASSERT_EQ(Call(early, "POST", "/guild/leave"), 200);
    // His first join is 210 minutes back, far past the wait, so the refusal that follows shows
    // that the time counts from the latest join.
    ASSERT_EQ(Call(early, "POST", "/guild/join/" + code), 200);
    EXPECT_EQ(Call(early, "POST", "/rune_trading/donate", give), GuildService::kDonationRefused);
}

TEST_F(GuildServer, RunesGivenToARequestThatExpiresBeforeItsRequesterLooksReachHimOnce) {
    Login asker = NewPlayer(), giver = NewPlayer();
    const std::string code = MakeGuild(asker);
    ASSERT_EQ(Call(giver, "POST", "/guild/join/" + code), 200);
    engine::Dictionary data;
    ASSERT_EQ(Call(asker, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityCommon","amount":10})", &data), 200);
    const std::string id = Text(data, "id");
    const std::string donation = R"({"request_id":")" + id + R"(","amount":2,"player_code":")" + asker.code + "\"}";
    ASSERT_EQ(Call(giver, "POST", "/rune_trading/donate", donation), 200);
    // The requester's game credits the runes a list shows; he is away until the request's end.
    Advance(std::chrono::hours(9));
    // Returns a copy of the list, since the next call overwrites `data`. For the asker the call is
    // more than a read: being shown the ended request uses up its one showing.
    const auto listed = [&](const Login& who) {
        EXPECT_EQ(Call(who, "GET", "/rune_trading", "", &data), 200);
        return data.Find("requests")->AsList();
    };
    // The giver looks before the asker does, which also checks that a guild mate's look does not
    // use up the showing kept for the requester.
    EXPECT_TRUE(listed(giver).empty()) << "an ended request is no longer offered to the guild";
    EXPECT_EQ(Call(giver, "POST", "/rune_trading/donate", donation), GuildService::kDonationRefused);
    ASSERT_EQ(Call(giver, "GET", "/my_donated_runes", "", &data), 200);
    // The giver's count for the request is gone along with the request, although the 2 runes have
    // not yet been shown to the asker.
    EXPECT_EQ(data.Find("donated_runes")->AsDictionary().Find(id), nullptr);
    const engine::List mine = listed(asker);
    ASSERT_EQ(mine.size(), 1u) << "the requester is shown the runes given before the end";
    EXPECT_EQ(Text(mine[0].AsDictionary(), "id"), id);
    EXPECT_EQ(mine[0].AsDictionary().Find("received_amount")->AsInt(), 2);
    EXPECT_TRUE(listed(asker).empty()) << "once";
    EXPECT_EQ(Call(asker, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityCommon","amount":10})"), 200)
        << "a new request may follow";
}

TEST_F(GuildServer, TheChatNumbersGoBeyond32BitsAndAnUnknownLastSeenIsSaid) {
    Login leader = NewPlayer();
    MakeGuild(leader);
    engine::Dictionary data;
    ASSERT_EQ(Call(leader, "POST", "/chat/post", R"({"message":"hello","last_seen_message_id":0})", &data), 200);
    // A reference into `data`, so the last id is copied out before the next call replaces the
    // dictionary.
    const engine::List& messages = data.Find("messages")->AsList();
    ASSERT_EQ(messages.size(), 2u) << "the join announcement and the line";
    const int64_t last = messages[1].AsDictionary().Find("message_id")->AsInt();
    // An id above 2^32 = 4294967296 cannot fit in 32 bits, so a game that stores it in an int
    // would ask from the wrong message.
    EXPECT_GT(last, int64_t(1) << 32);
    ASSERT_EQ(Call(leader, "GET", "/chat/get/" + std::to_string(last), "", &data), 200);
    EXPECT_TRUE(data.Find("messages")->AsList().empty());
    // An id past the newest message gets an error of its own. The newest id itself, asked for just
    // before, is known and gives an empty list.
    EXPECT_EQ(Call(leader, "GET", "/chat/get/" + std::to_string(last + 5)), GuildService::kUnknownLastSeen);
    EXPECT_EQ(Call(leader, "POST", "/chat/post", R"({"message":"   "})"), GuildService::kMalformed);
}

// A guild's score is its members' stars; the list holds the top two here, and a guild below
// them is told its rank and the guild just above it.
TEST_F(GuildServer, TheLeaderboardRanksByTheMembersStarsAndPlacesTheCallersGuild) {
    Login a = NewPlayer(), b = NewPlayer(), c = NewPlayer(), d = NewPlayer(), e = NewPlayer(), loner = NewPlayer();
    // E has 7 stars but no guild at first, so those stars count for nobody until he joins D's
    // guild near the end.
    const std::vector<std::pair<const Login*, int>> stars{{&a, 30}, {&b, 20}, {&c, 10}, {&d, 5}, {&e, 7}};
    for (const auto& [who, score] : stars) ASSERT_TRUE(server.SetPlayerScore(who->code, score));
    const std::string guildA = MakeGuild(a), guildB = MakeGuild(b), guildC = MakeGuild(c), guildD = MakeGuild(d);
    // Returns the listed guilds' codes in the server's order and leaves the full reply in `data`.
    // Some calls below ignore the codes and want only the caller's own rank from that reply.
    auto ranking = [&](const Login& who, engine::Dictionary& data) {
        std::vector<std::string> codes;
        EXPECT_EQ(Call(who, "GET", "/guild/leaderboard", "", &data), 200);
        for (const engine::Value& guild : data.Find("guilds")->AsList()) codes.push_back(Text(guild.AsDictionary(), "code"));
        return codes;
    };
    engine::Dictionary data;
    EXPECT_EQ(ranking(loner, data), (std::vector<std::string>{guildA, guildB}));
    EXPECT_FALSE(data.Contains("own_rank")) << "a player without a guild";
    ranking(a, data);
    EXPECT_FALSE(data.Contains("own_rank")) << "a guild in the list";
    ranking(d, data);
    ASSERT_TRUE(data.Contains("own_rank"));
    // The guilds score 30, 20, 10 and 5, so D's is fourth. The guild above it is C's, which the
    // list of two does not show either.
    EXPECT_EQ(data.Find("own_rank")->AsInt(), 4);
    EXPECT_EQ(Text(data.Find("own_guild")->AsDictionary(), "code"), guildD);
    EXPECT_EQ(Text(data.Find("above_guild")->AsDictionary(), "code"), guildC);

    // One more member with 7 stars lifts D's guild to 12, over C's 10.
    ASSERT_EQ(Call(e, "POST", "/guild/join/" + guildD), 200);
    ranking(d, data);
    EXPECT_EQ(data.Find("own_rank")->AsInt(), 3);
    EXPECT_EQ(data.Find("own_guild")->AsDictionary().Find("score")->AsInt(), 12);
    EXPECT_EQ(Text(data.Find("above_guild")->AsDictionary(), "code"), guildB);
}

// Auto-kick counts from a member's last request, by the server's clock; the leader stays.
TEST_F(GuildServer, AutoKickRemovesTheMembersIdleLongerThanTheGuildAllowsAndTellsThem) {
    // The leader makes the guild and the other two join at hour 0. Only `busy` calls again, at
    // hour 20, so at hour 25 he has been idle for 5 hours and `idle` for 25, against the one day
    // allowed.
    Login leader = NewPlayer(), busy = NewPlayer(), idle = NewPlayer();
    const std::string code = MakeGuild(leader, R"(,"auto_kick_days":1)");
    ASSERT_EQ(Call(busy, "POST", "/guild/join/" + code), 200);
    ASSERT_EQ(Call(idle, "POST", "/guild/join/" + code), 200);
    // Asks as the leader and returns the members' codes in the order the server lists them, which
    // the comparisons below expect to be the order of joining.
    auto members = [&] {
        engine::Dictionary data;
        EXPECT_EQ(Call(leader, "GET", "/guild/my_info", "", &data), 200);
        std::vector<std::string> codes;
        for (const engine::Value& member : data.Find("guild")->AsDictionary().Find("members")->AsList())
            codes.push_back(Text(member.AsDictionary(), "code"));
        return codes;
    };
    Advance(std::chrono::hours(20));
    // Reading the chat is enough to count as activity; the player need not post or change
    // anything.
    EXPECT_EQ(Call(busy, "GET", "/chat/get/0"), 200);
    Advance(std::chrono::hours(3));
    EXPECT_EQ(members(), (std::vector<std::string>{leader.code, busy.code, idle.code})) << "23 hours idle: kept";
    Advance(std::chrono::hours(2));
    EXPECT_EQ(members(), (std::vector<std::string>{leader.code, busy.code})) << "25 hours idle: removed";
    EXPECT_EQ(Call(idle, "GET", "/guild/my_info"), GuildService::kNotInGuild) << "and told as of a kick";

    // A guild without auto-kick keeps everyone, however long.
    Login other = NewPlayer(), away = NewPlayer();
    const std::string patient = MakeGuild(other);
    ASSERT_EQ(Call(away, "POST", "/guild/join/" + patient), 200);
    Advance(std::chrono::hours(24 * 365));
    EXPECT_EQ(Call(away, "GET", "/guild/my_info"), 200);
    // Zero days is refused and not taken as a way to switch auto-kick off.
    EXPECT_EQ(Call(leader, "POST", "/guild/configure", R"({"auto_kick_days":0})"), GuildService::kMalformed);
}

TEST(DevServerStart, APortInUseOrABadValueIsRefused) {
    // Two folders, so the port is the only thing the two servers compete for.
    testsupport::ServerFolder firstData, secondData;
    devserver::DevServer first(firstData.With());
    std::string problem;
    ASSERT_TRUE(first.Start(problem)) << problem;
    // Asks for the port the first server really got, which is in use for as long as `first` runs.
    devserver::DevServer second(secondData.With({.port = first.Port()}));
    EXPECT_FALSE(second.Start(problem));
    EXPECT_NE(problem.find("cannot be bound"), std::string::npos) << problem;
    // 0 and 65536 lie just outside the valid ports 1 to 65535, and the last entry is too big for
    // 32 bits. A sign is refused even in front of a usable number, and so are trailing letters.
    for (const char* bad : {"0", "65536", "-1", "+80", "80x", "", "99999999999"})
        EXPECT_FALSE(devserver::ParsePort(bad)) << bad;
    EXPECT_EQ(devserver::ParsePort("8765"), 8765);
    // Unlike a port, an offset may carry one sign. The limit is 366 * 24 * 60 = 527040 minutes in
    // both directions, so 527041 is refused with and without the minus, while 527040 itself is
    // accepted below.
    for (const char* bad : {"", "+", "-", "+-5", "5m", " 5", "527041", "-527041"})
        EXPECT_FALSE(devserver::ParseClockOffset(bad)) << bad;
    EXPECT_EQ(devserver::ParseClockOffset("+496"), std::chrono::minutes(496));
    EXPECT_EQ(devserver::ParseClockOffset("-30"), std::chrono::minutes(-30));
    EXPECT_EQ(devserver::ParseClockOffset("527040"), std::chrono::minutes(527040)) << "a year of 366 days";
}

}  // namespace
