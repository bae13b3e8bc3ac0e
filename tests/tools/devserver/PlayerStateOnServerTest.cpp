// The player's own game as the developer server keeps it: a new account's state, a charge and
// its grant kept across a restart, a refusal that keeps nothing, the guild's fee, a donation's
// runes and tokens, a member's level in his guild, and the rulebook's cases answered over HTTP
// from the state the server holds.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ZVTime.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/EnergyCatchUp.h"
#include "src/rules/PlayerState.h"
#include "src/rules/Rulebook.h"
#include "src/rules/StartingState.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"
#include "tests/src/rules/RulebookCases.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tests/tools/devserver/ServerWire.h"
#include "tools/devserver/DevServer.h"

namespace {

using testsupport::Login;
using Caller = testsupport::ServerWire;

/// `value` with every new record's id (a random GUID, made by each host on its own) written
/// as "<id>": two hosts make the same records under different ids.
engine::Value WithoutRecordIds(const engine::Value& value) {
    if (const auto* text = value.TryGet<std::string>()) {
        const bool guid = text->size() == 36 && (*text)[8] == '-' && (*text)[13] == '-' && (*text)[18] == '-' &&
                          (*text)[23] == '-';
        return guid ? engine::Value("<id>") : value;
    }
    if (const auto* list = value.TryGet<engine::List>()) {
        engine::List out;
        for (const engine::Value& element : *list) out.push_back(WithoutRecordIds(element));
        return out;
    }
    if (const auto* object = value.TryGet<engine::Dictionary>()) {
        engine::Dictionary out;
        for (const auto& [key, member] : *object) out.Set(key, WithoutRecordIds(member));
        return out;
    }
    return value;
}
engine::Value WithoutRecordIds(const engine::Dictionary& object) { return WithoutRecordIds(engine::Value(object)); }

int64_t Count(const engine::Dictionary& state, std::string_view itemType) { return PlayerState(state).Balance(itemType); }

std::string ErrorName(const engine::Dictionary& reply) {
    const engine::Value* error = reply.Find("_error");
    const engine::Value* name = error && error->IsDictionary() ? error->AsDictionary().Find("name") : nullptr;
    return name && name->IsString() ? name->AsString() : std::string();
}

engine::Dictionary Item(std::string_view type, int amount, engine::Value modelObject = {}) {
    return engine::Dictionary{{"item_type", std::string(type)}, {"amount", amount}, {"model_object", std::move(modelObject)}};
}

/// The design of the documents the servers of these tests read, on `clock`.
DocumentDesign SourceDocuments(DocumentDesign::Clock clock = [] { return DateTimeOffset(std::chrono::system_clock::now()); }) {
    DocumentDesign design(
        [](std::string_view name) -> std::optional<std::string> {
            std::ifstream file(std::string(DEVSERVER_DOCUMENTS) + "/" + std::string(name) + ".json", std::ios::binary);
            if (!file) return std::nullopt;
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        },
        std::move(clock));
    std::string problem;
    EXPECT_TRUE(design.Read(problem)) << problem;
    return design;
}

TEST(PlayerStateOnServer, ANewAccountHoldsTheStartingStateAndTheSyncAnswersIt) {
    testsupport::StartedServer started;
    ASSERT_TRUE(started.started);
    Caller caller(started.server.Port());
    const Login player = caller.NewPlayer();
    const engine::Dictionary starting = StartingState(SourceDocuments()).SyncData();
    EXPECT_EQ(started.server.StateOf(player.code), starting);

    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(player, "POST", "/account/sync", "{}", &reply), 200);
    const engine::Value* sync = reply.Find("sync_data");
    ASSERT_TRUE(sync && sync->IsDictionary());
    for (const auto& [key, section] : starting) {
        const engine::Value* sent = sync->AsDictionary().Find(key);
        ASSERT_NE(sent, nullptr) << key;
        if (key != "player") {
            EXPECT_EQ(*sent, section) << key;
            continue;
        }
        // The player's record as it started, with the recharge starts its pools took at the sync.
        ASSERT_TRUE(sent->IsDictionary());
        for (const auto& [count, value] : section.AsDictionary()) {
            EXPECT_EQ(sent->AsDictionary().Find(count) ? *sent->AsDictionary().Find(count) : engine::Value(), value)
                << count;
        }
        const engine::Value* start = sent->AsDictionary().Find("energy_recharge_start_time");
        EXPECT_TRUE(start && start->IsString() && DateTimeText::Parse(start->AsString())) << "the pool's recharge start";
    }
    const engine::Value* owned = starting.Find("hero")->AsDictionary().Find("owned_heroes");
    ASSERT_FALSE(owned->AsList().empty()) << "the starting heroes are owned";
    // Before its account is made the game answers its own calls by its own rules.
    ASSERT_EQ(caller.Send({}, "GET", "/store", nullptr, &reply), 404);
    EXPECT_EQ(ErrorName(reply), "NotServed");
}

// The pass's skip is charged from the state and its tier kept with it; a restart on the same
// folder keeps both; a second skip the player cannot pay refuses and leaves the state as it was.
TEST(PlayerStateOnServer, ASkipIsChargedKeptAcrossARestartAndRefusedWithoutFunds) {
    testsupport::ServerFolder data;
    const devserver::Options options = data.With();
    Login player;
    {
        devserver::DevServer server(options);
        std::string problem;
        ASSERT_TRUE(server.Start(problem)) << problem;
        Caller caller(server.Port());
        player = caller.NewPlayer();
        ASSERT_TRUE(server.Grant(player.code, engine::List{Item("hard_currency", 25)}));
        engine::Dictionary reply;
        ASSERT_EQ(caller.Send(player, "POST", "/seasonal_rewards/skip", R"({"tier":0})", &reply), 200);
        server.Stop();
    }
    devserver::DevServer again(options);
    std::string problem;
    ASSERT_TRUE(again.Start(problem)) << problem;
    const std::optional<engine::Dictionary> kept = again.StateOf(player.code);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Count(*kept, "hard_currency"), 5) << "the skip's 20 diamonds charged and kept";

    Caller caller(again.Port());
    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(player, "POST", "/seasonal_rewards/skip", R"({"tier":1})", &reply), 400);
    EXPECT_EQ(ErrorName(reply), "InvalidCurrency");
    EXPECT_EQ(again.StateOf(player.code), kept) << "the refusal changed nothing";
    ASSERT_EQ(caller.Send(player, "GET", "/seasonal_rewards", "", &reply), 200);
    EXPECT_EQ(reply.Find("sync_data")->AsDictionary().Find("seasonal_rewards")->AsDictionary().Find("tiers_status")
                  ->AsDictionary().Find("current_tier")->AsInt(),
              1)
        << "the refused skip left the tier the paid one reached";
}

// A claim's reward lands in the state with the claim.
TEST(PlayerStateOnServer, APassClaimGrantsItsRewardIntoTheState) {
    testsupport::StartedServer started;
    ASSERT_TRUE(started.started);
    Caller caller(started.server.Port());
    const Login player = caller.NewPlayer();
    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(player, "POST", "/seasonal_rewards/claim", R"({"tier":0,"is_free_reward":true})", &reply), 200);
    EXPECT_EQ(Count(*started.server.StateOf(player.code), "soft_currency"), 250);
}

// The guild's founding fee is the server's, charged from the founder's state; a player who
// cannot pay founds no guild.
TEST(PlayerStateOnServer, TheGuildsFeeIsChargedAndAFounderWhoCannotPayFoundsNothing) {
    testsupport::StartedServer started;
    ASSERT_TRUE(started.started);
    Caller caller(started.server.Port());
    const Login rich = caller.NewPlayer(), poor = caller.NewPlayer();
    ASSERT_TRUE(started.server.Grant(rich.code, engine::List{Item("soft_currency", 5200)}));
    ASSERT_TRUE(started.server.Grant(poor.code, engine::List{Item("soft_currency", 4999)}));
    const std::optional<engine::Dictionary> before = started.server.StateOf(poor.code);

    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(rich, "POST", "/guild/create", R"({"name":"Alders","soft_currency":0})", &reply), 200);
    EXPECT_EQ(Count(*started.server.StateOf(rich.code), "soft_currency"), 200) << "the fee of 5000";
    EXPECT_EQ(caller.Send(poor, "POST", "/guild/create", R"({"name":"Hollies"})", &reply), 400);
    EXPECT_EQ(ErrorName(reply), "InvalidCurrency");
    EXPECT_EQ(started.server.StateOf(poor.code), before);
    ASSERT_EQ(caller.Send(poor, "GET", "/guild/my_info", "", &reply), 200);
    EXPECT_FALSE(reply.Contains("guild")) << "no guild was founded";
}

// A guild shows each member at the level his state holds, the one his game shows him.
TEST(PlayerStateOnServer, AGuildShowsEachMembersLevelFromHisState) {
    testsupport::ServerFolder data;
    devserver::DevServer server(data.Funded({.newPlayer = engine::Dictionary{{"player", engine::Dictionary{{"level", 9}}}}}));
    std::string problem;
    ASSERT_TRUE(server.Start(problem)) << problem;
    Caller caller(server.Port());
    const Login leader = caller.NewPlayer();
    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(leader, "POST", "/guild/create", R"({"name":"Alders"})", &reply), 200);
    ASSERT_EQ(caller.Send(leader, "GET", "/guild/my_info", "", &reply), 200);
    const engine::Value* guild = reply.Find("guild");
    ASSERT_TRUE(guild && guild->IsDictionary());
    const engine::Value* members = guild->AsDictionary().Find("members");
    ASSERT_TRUE(members && members->IsList() && members->AsList().size() == 1u);
    const engine::Value* level = members->AsList()[0].AsDictionary().Find("level");
    ASSERT_TRUE(level && level->IsInt());
    EXPECT_EQ(level->AsInt(), 9);
}

// A donation takes the runes from the donor's state, gives them to the requester's and pays the
// donor the rarity's guild tokens, together; a donor without the runes gives nothing.
TEST(PlayerStateOnServer, ADonationMovesTheRunesAndPaysTheTokensTogether) {
    testsupport::StartedServer started;
    ASSERT_TRUE(started.started);
    devserver::DevServer& server = started.server;
    Caller caller(server.Port());
    const Login asker = caller.NewPlayer(), giver = caller.NewPlayer();
    ASSERT_TRUE(server.Grant(asker.code, engine::List{Item("soft_currency", 5000)}));
    const engine::Dictionary rune{{"rune_id", std::string("RuneVitalityCommon")}};
    ASSERT_TRUE(server.Grant(giver.code, engine::List{Item("rune", 2, rune)}));
    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(asker, "POST", "/guild/create", R"({"name":"Elms"})", &reply), 200);
    const std::string guild = reply.Find("guild")->AsDictionary().Find("code")->AsString();
    ASSERT_EQ(caller.Send(giver, "POST", "/guild/join/" + guild), 200);
    ASSERT_EQ(caller.Send(asker, "POST", "/rune_trading", R"({"rune_id":"RuneVitalityCommon","amount":10})", &reply), 200);
    const std::string request = reply.Find("id")->AsString();
    const std::string give = R"({"request_id":")" + request + R"(","amount":2})";

    ASSERT_EQ(caller.Send(giver, "POST", "/rune_trading/donate", give.c_str(), &reply), 200);
    EXPECT_EQ(PlayerState(*server.StateOf(giver.code)).RuneCount("RuneVitalityCommon"), 0);
    EXPECT_EQ(Count(*server.StateOf(giver.code), "guild_tokens"), 2) << "a common rune's token each";
    EXPECT_EQ(PlayerState(*server.StateOf(asker.code)).RuneCount("RuneVitalityCommon"), 0)
        << "the runes reach the requester as he is shown them";

    const std::optional<engine::Dictionary> before = server.StateOf(giver.code);
    EXPECT_EQ(caller.Send(giver, "POST", "/rune_trading/donate", give.c_str(), &reply), 409) << "no runes left to give";
    EXPECT_EQ(server.StateOf(giver.code), before);
    ASSERT_EQ(caller.Send(asker, "GET", "/rune_trading", "", &reply), 200);
    EXPECT_EQ(reply.Find("requests")->AsList()[0].AsDictionary().Find("received_amount")->AsInt(), 2);
    EXPECT_EQ(PlayerState(*server.StateOf(asker.code)).RuneCount("RuneVitalityCommon"), 2);
    ASSERT_EQ(caller.Send(asker, "GET", "/rune_trading", "", &reply), 200);
    EXPECT_EQ(PlayerState(*server.StateOf(asker.code)).RuneCount("RuneVitalityCommon"), 2) << "once";
}

// A bought tournament attempt is charged from the state; one the player cannot pay is refused.
TEST(PlayerStateOnServer, ATournamentAttemptIsChargedFromTheState) {
    testsupport::StartedServer started;
    ASSERT_TRUE(started.started);
    Caller caller(started.server.Port());
    const Login player = caller.NewPlayer();
    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(player, "POST", "/tournament", "{}", &reply), 200);
    EXPECT_EQ(caller.Send(player, "POST", "/tournament/purchase_attempt", R"({"purchase_type":"hard_currency"})", &reply),
              400);
    EXPECT_EQ(ErrorName(reply), "InvalidCurrency");
    ASSERT_TRUE(started.server.Grant(player.code, engine::List{Item("tournament_attempt_tokens", 100)}));
    ASSERT_EQ(caller.Send(player, "POST", "/tournament/purchase_attempt", R"({"purchase_type":"tournament_attempt_tokens"})",
                          &reply),
              200);
    const engine::List& consumed = reply.Find("transaction")->AsDictionary().Find("consumed")->AsList();
    ASSERT_EQ(consumed.size(), 1u);
    EXPECT_EQ(Count(*started.server.StateOf(player.code), "tournament_attempt_tokens"),
              100 - consumed[0].AsDictionary().Find("amount")->AsInt());
}

// The rulebook's cases, each state put in as the player's, each request sent over HTTP with the
// player's login, on a server clock at the cases' dungeon day: the same replies and states as the
// rulebook and the offline backend give, and as the rulebook gives on the design the server reads
// (its own documents folder, its clock). The pass's calls are the server's own service's, which
// keeps the season's ladder itself.
TEST(PlayerStateOnServer, AnswersTheRulebooksCasesFromTheStateItKeeps) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    // A still clock: the pools' catch-up at the server's answer and at the rulebook's here agree.
    const auto at = std::chrono::system_clock::now() + (rulecases::OnTheDungeonDay() - ZVTime::CurrentTimeUTC());
    const auto clock = [at] { return at; };
    testsupport::ServerFolder data;
    devserver::DevServer server(data.With({.clock = clock}));
    std::string problem;
    ASSERT_TRUE(server.Start(problem)) << problem;
    const DocumentDesign design = SourceDocuments(clock);
    Caller caller(server.Port());
    const Login player = caller.NewPlayer();
    const auto answers = [](const rulecases::Case& c) { return !std::string_view(c.path).starts_with("/seasonal_rewards"); };
    const auto serve = [&](const rulecases::Case& c) {
        EXPECT_TRUE(server.PutState(player.code, rulecases::Parsed(c.state)));
        rulecases::Outcome outcome;
        const std::string method = c.method == HttpVerb::GET ? "GET" : "POST";
        outcome.status = caller.Send(player, method, c.path, c.body, &outcome.data);
        outcome.state = server.StateOf(player.code).value_or(engine::Dictionary{});
        return outcome;
    };
    // Every case as the rulebook answers it on the server's design: the same status, the
    // reply's members (the server adds the replaced sections' "sync_data") and the state kept.
    for (const rulecases::Case& c : rulecases::Cases()) {
        if (!answers(c)) continue;
        SCOPED_TRACE(c.name);
        const engine::Dictionary state = rulecases::Parsed(c.state);
        const rulecases::Outcome outcome = serve(c);
        const std::optional<engine::Dictionary> body = c.body ? std::optional(rulecases::Parsed(c.body)) : std::nullopt;
        // The server answers on the state with its pools caught up.
        const PlayerState caughtUp = EnergyCatchUp::CaughtUp(PlayerState(state), design);
        const std::optional<RuleAnswer> rule =
            Rulebook::Answer(caughtUp, design, c.method, c.path, body ? &*body : nullptr);
        ASSERT_TRUE(rule) << "no rule answers " << c.path;
        EXPECT_EQ(outcome.status, rule->reply.status);
        for (const auto& [key, value] : rule->reply.data) {
            const engine::Value* served = outcome.data.Find(key);
            if (key == "sync_data" && served && served->IsDictionary() && value.IsDictionary()) {
                // The server's holds the rule's sections, and the ones the rule replaced besides.
                for (const auto& [section, content] : value.AsDictionary())
                    EXPECT_EQ(WithoutRecordIds(served->AsDictionary().Find(section) ? *served->AsDictionary().Find(section)
                                                                                   : engine::Value()),
                              WithoutRecordIds(content))
                        << section;
                continue;
            }
            EXPECT_EQ(WithoutRecordIds(served ? *served : engine::Value()), WithoutRecordIds(value)) << key;
        }
        EXPECT_EQ(WithoutRecordIds(outcome.state),
                  WithoutRecordIds(rule->reply.status < 400 ? rule->state.SyncData() : state))
            << "the state kept";
    }
    rulecases::Replay(serve, answers);
}

// The server's pools refill on its clock: a battle's start refused for want of energy goes
// through once the clock has moved on by enough of the pool's intervals, and the sync shows the
// refilled energy.
TEST(PlayerStateOnServer, ARefusedStartGoesThroughOnceTheEnergyHasRefilled) {
    auto minutes = std::make_shared<std::atomic<int>>(0);
    const auto clock = [minutes] { return std::chrono::system_clock::now() + std::chrono::minutes(minutes->load()); };
    testsupport::ServerFolder data;
    devserver::DevServer server(data.With({.clock = clock}));
    std::string problem;
    ASSERT_TRUE(server.Start(problem)) << problem;
    const std::optional<RuleDesign::EnergyPoolDesign> pool = SourceDocuments(clock).EnergyPoolOf("energy", 1);
    ASSERT_TRUE(pool && pool->intervalMinutes >= 1);
    const int interval = int(pool->intervalMinutes);
    Caller caller(server.Port());
    const Login player = caller.NewPlayer();
    const rulecases::Case* refused = nullptr;
    for (const rulecases::Case& c : rulecases::Cases())
        if (std::string_view(c.name) == "a campaign battle's start short of energy") refused = &c;
    ASSERT_NE(refused, nullptr);
    ASSERT_TRUE(server.PutState(player.code, rulecases::Parsed(refused->state)));  // 1 energy, no recharge start

    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(player, "POST", "/account/sync", "{}", &reply), 200);
    EXPECT_TRUE(server.StateOf(player.code)->Find("player")->AsDictionary().Contains("energy_recharge_start_time"))
        << "the pool's schedule starts at the sync";
    ASSERT_EQ(caller.Send(player, "POST", "/stage/start", refused->body, &reply), 400);
    EXPECT_EQ(ErrorName(reply), "NotEnoughEnergy");
    minutes->store(interval - 1);
    ASSERT_EQ(caller.Send(player, "POST", "/stage/start", refused->body, &reply), 400) << "not an interval yet";

    minutes->store(2 * interval + 1);
    ASSERT_EQ(caller.Send(player, "POST", "/account/sync", "{}", &reply), 200);
    const engine::Dictionary& synced = reply.Find("sync_data")->AsDictionary().Find("player")->AsDictionary();
    EXPECT_EQ(synced.Find("energy")->AsInt(), 3) << "two intervals' units";
    ASSERT_EQ(caller.Send(player, "POST", "/stage/start", refused->body, &reply), 200);
    EXPECT_EQ(PlayerState(*server.StateOf(player.code)).PlayerCount("energy"), 1) << "the stage's 2 charged";
}

// The day's objectives on the server: a claim counts on the wins the server saw, not on the
// client's word, and the quest points it gives fill the pass the server keeps.
TEST(PlayerStateOnServer, ADailyClaimCountsTheWinsTheServerSawAndItsQuestPointsFillThePass) {
    testsupport::StartedServer started;
    ASSERT_TRUE(started.started);
    Caller caller(started.server.Port());
    const Login player = caller.NewPlayer();
    const rulecases::Case* win = nullptr;
    for (const rulecases::Case& c : rulecases::Cases())
        if (std::string_view(c.name) == "a campaign battle won at the daily objectives' level counts for the day") win = &c;
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(started.server.PutState(player.code, rulecases::Parsed(win->state)));  // level 6, 10 energy

    const char* claim = R"({"objective_id":"Daily_CompleteStageCampaign_01"})";  // three wins
    engine::Dictionary reply;
    for (int battle = 0; battle < 2; ++battle) ASSERT_EQ(caller.Send(player, "POST", "/stage/complete", win->body, &reply), 200);
    ASSERT_EQ(caller.Send(player, "POST", "/objectives/daily/claim", claim, &reply), 400);
    EXPECT_EQ(ErrorName(reply), "ObjectiveNotComplete") << "two wins of three";
    ASSERT_EQ(caller.Send(player, "POST", "/stage/complete", win->body, &reply), 200);
    ASSERT_EQ(caller.Send(player, "POST", "/objectives/daily/claim", claim, &reply), 200);
    EXPECT_EQ(PlayerState(*started.server.StateOf(player.code)).PlayerCount("quest_points"), 10);
    ASSERT_EQ(caller.Send(player, "POST", "/objectives/daily/claim", claim, &reply), 400);
    EXPECT_EQ(ErrorName(reply), "ObjectiveAlreadyClaimed");

    ASSERT_EQ(caller.Send(player, "GET", "/seasonal_rewards", "", &reply), 200);
    const engine::Value* pass = reply.Find("sync_data")->AsDictionary().Find("seasonal_rewards");
    ASSERT_TRUE(pass && pass->IsDictionary());
    EXPECT_EQ(pass->AsDictionary().Find("tier_points")->AsInt(), 10) << "the claim's quest points are on the pass";
}

// The store's chest bonus counters reach the game with the account's sync, from the server's
// own ledger: the design's frequency before the first purchase, one less after it; and so does
// the inbox's count of messages to collect.
TEST(PlayerStateOnServer, TheSyncCarriesTheChestBonusCountersOfTheServersLedgerAndTheInboxCount) {
    testsupport::StartedServer started;
    ASSERT_TRUE(started.started);
    Caller caller(started.server.Port());
    const Login player = caller.NewPlayer();
    const auto counter = [&] {
        engine::Dictionary reply;
        EXPECT_EQ(caller.Send(player, "POST", "/account/sync", "{}", &reply), 200);
        const engine::Value* bonus = reply.Find("sync_data")->AsDictionary().Find("chest_bonus");
        const engine::Value* gold = bonus && bonus->IsDictionary() ? bonus->AsDictionary().Find("GoldChest") : nullptr;
        return gold && gold->TryGet<int64_t>() ? int(*gold->TryGet<int64_t>()) : -1;
    };
    const std::optional<int> frequency = SourceDocuments().ChestBonusFrequency("GoldChest");
    ASSERT_TRUE(frequency);
    EXPECT_EQ(counter(), *frequency);
    ASSERT_TRUE(started.server.Grant(player.code, engine::List{Item("hard_currency", 300)}));
    engine::Dictionary reply;
    ASSERT_EQ(caller.Send(player, "POST", "/store/buy/chest_product", R"({"product_id":"GoldChest"})", &reply), 200);
    EXPECT_EQ(counter(), *frequency - 1);
    ASSERT_TRUE(started.server.PutState(player.code, rulecases::Parsed(R"({"inbox":{"messages":[
        {"id":"m1","rewards":{},"collected":true},{"id":"m2","rewards":{},"collected":false}]}})")));
    ASSERT_EQ(caller.Send(player, "POST", "/account/sync", "{}", &reply), 200);
    const engine::Value* unread = reply.Find("sync_data")->AsDictionary().Find("player_inbox");
    ASSERT_TRUE(unread && unread->TryGet<int64_t>());
    EXPECT_EQ(*unread->TryGet<int64_t>(), 1);
}

}  // namespace
