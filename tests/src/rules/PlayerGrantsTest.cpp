// What battles and the login calendar grant besides the currencies, applied to a player's state:
// the energy pools and the player's xp as counts of "player", campaign medals and the team's
// hero xp taken without a record, and the shards of a hero not owned kept for that hero.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "src/rules/PlayerState.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

const char* const kState =
    R"({"player":{"energy":10,"legendary_hero_event_energy":4,"experience":3,"level":2},)"
    R"("hero":{"owned_heroes":[{"hero_id":"Hero01","id":"u1","shards":5}]},"unowned_hero_shards":{"Hero12":1}})";

engine::Dictionary Reply(const std::string& reward, const std::string& consumed) {
    return rulecases::Parsed((R"({"transaction":{"reward":)" + reward + R"(,"consumed":)" + consumed + "}}").c_str());
}

std::string Item(const char* type, int amount, const char* modelObject = "null") {
    return R"({"amount":)" + std::to_string(amount) + R"(,"item_type":")" + type + R"(","model_object":)" +
           modelObject + "}";
}

TEST(PlayerGrants, TakesWhatBattlesGrantBesidesTheCurrencies) {
    struct Case {
        const char* name;
        std::string reward;
        std::string consumed;
        std::function<int64_t(const PlayerState&)> read;
        int64_t expected;
    };
    const Case cases[] = {
        {"energy granted and spent", "[" + Item("energy", 6) + "]", "[" + Item("energy", 4) + "]",
         [](auto& s) { return s.PlayerCount("energy"); }, 12},
        {"an event's energy spent", "[]", "[" + Item("legendary_hero_event_energy", 4) + "]",
         [](auto& s) { return s.PlayerCount("legendary_hero_event_energy"); }, 0},
        {"player xp counted, the level left to the rule", "[" + Item("player_experience", 30) + "]", "[]",
         [](auto& s) { return s.PlayerCount("experience") * 100 + s.PlayerLevel(); }, 3302},
        {"shards of a hero not owned kept for the hero", "[" + Item("hero_shards", 2, R"({"hero_id":"Hero12"})") + "]",
         "[]", [](auto& s) { return s.UnownedShards("Hero12") * 100 + s.OwnedHero("Hero01")->shards; }, 305},
        {"shards of a hero not held before", "[" + Item("hero_shards", 2, R"({"hero_id":"Hero13","id":"Hero13"})") + "]",
         "[]", [](auto& s) { return s.UnownedShards("Hero13"); }, 2},
        {"shards of an owned hero stay on its record", "[" + Item("hero_shards", 2, R"({"hero_id":"Hero01"})") + "]",
         "[]", [](auto& s) { return s.OwnedHero("Hero01")->shards * 100 + s.UnownedShards("Hero01"); }, 700},
        // The level is the player's to buy: a battle's xp only fills the bar.
        {"hero xp of a named owned hero fills its bar, its level kept",
         "[" + Item("hero_experience", 40, R"({"hero_id":"Hero01"})") + "]", "[]",
         [](auto& s) { return s.OwnedHero("Hero01")->xp * 100 + s.OwnedHero("Hero01")->level; }, 4000},
    };
    const PlayerState state(rulecases::Parsed(kState));
    for (const Case& c : cases) {
        auto next = state.Applied(Reply(c.reward, c.consumed));
        ASSERT_TRUE(next) << c.name << ": " << next.Error();
        EXPECT_EQ(c.read(next.Value()), c.expected) << c.name;
    }
    // Medals are the campaign's count of completed stages, and the team's xp is the client's
    // to share out: the state takes them and keeps no record of them.
    auto uncounted = state.Applied(Reply("[" + Item("campaign_medals", 2) + "," + Item("hero_experience", 40) + "]", "[]"));
    ASSERT_TRUE(uncounted) << uncounted.Error();
    EXPECT_EQ(uncounted.Value().SyncData(), state.SyncData());
}

TEST(PlayerGrants, RefusesWhatTheStateCannotTake) {
    const std::pair<const char*, engine::Dictionary> cases[] = {
        {"more energy than held", Reply("[]", "[" + Item("energy", 11) + "]")},
        {"more shards of a hero not owned than held", Reply("[]", "[" + Item("hero_shards", 2, R"({"hero_id":"Hero12"})") + "]")},
        {"hero xp taken from a hero", Reply("[]", "[" + Item("hero_experience", 40, R"({"hero_id":"Hero01"})") + "]")},
        {"medals taken away", Reply("[]", "[" + Item("campaign_medals", 1) + "]")},
    };
    const PlayerState state(rulecases::Parsed(kState));
    for (const auto& [name, reply] : cases) EXPECT_FALSE(state.Applied(reply)) << name;
}

}  // namespace
