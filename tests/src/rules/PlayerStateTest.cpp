// A player's state as the rules read it, and a reply's transaction applied to it: every item
// type a rule grants or spends, and what no state may take.

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/rules/PlayerState.h"
#include "src/rules/RulePath.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

// The amounts are small and mostly distinct, so a reader that picks the wrong field shows up: the
// player is level 7 and the hero level 5. "time_stones" is left out on purpose of the reading
// test, and the "item" list holds a chest beside a potion so that lookups have to check the type
// as well as the id.
const char* const kState = R"({"player":{"soft_currency":100,"hard_currency":20,"shard_dust":0,"quest_points":9,"level":7},
    "hero":{"owned_heroes":[{"hero_id":"Hero01","id":"u1","level":5,"rank":1,"stars":7,"shards":12,"experience":30,
                             "rune":[true,false],"skills":[{"skill_id":"Hero01_Active","level":2}]}]},
    "rune":[{"rune_id":"RuneA","amount":2,"id":"ra"}],
    "scroll":[{"id":"sc","scroll_id":"ScrollA","amount":3}],
    "item":[{"item_type":"chests","item_id":"ChestA","amount":1,"id":"c"},
            {"item_type":"potion","item_id":"PotionA","amount":4,"id":"pa"}]})";

// Both arguments are complete JSON lists, "[]" for none. They are wrapped as the "transaction" of
// a reply, which is where Applied looks for them.
engine::Dictionary Reply(const char* reward, const char* consumed) {
    return rulecases::Parsed(
        (std::string(R"({"transaction":{"reward":)") + reward + R"(,"consumed":)" + consumed + "}}").c_str());
}

TEST(PlayerState, ReadsTheSyncShapeTheModelsParse) {
    const PlayerState state(rulecases::Parsed(kState));
    EXPECT_EQ(state.Balance("soft_currency"), 100);
    EXPECT_EQ(state.Balance("time_stones"), 0) << "a currency the record leaves out is held at 0";
    // The two misses differ: a currency without a record reads 0, while a name that is no currency
    // reads -1, even though the record holds 9 quest points.
    EXPECT_EQ(state.Balance("quest_points"), -1) << "quest points are no currency a price is charged in";
    const auto hero = state.OwnedHero("Hero01");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->uuid, "u1");
    EXPECT_EQ(hero->level, 5);
    EXPECT_EQ(hero->rank, 1);
    EXPECT_EQ(hero->stars, 7);
    EXPECT_EQ(hero->shards, 12);
    EXPECT_EQ(hero->xp, 30);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(hero->runeSlots, (std::vector<bool>{true, false}));
    EXPECT_EQ(hero->skills, (std::map<std::string, int>{{"Hero01_Active", 2}}));
    // The record's "id" is read as uuid and its "hero_id" as id, so the two lookups reach the same
    // hero by different keys.
    EXPECT_EQ(state.OwnedHeroByUuid("u1")->id, "Hero01");
    EXPECT_FALSE(state.OwnedHero("Hero02"));
    // An empty uuid finds no hero rather than the first one.
    EXPECT_FALSE(state.OwnedHeroByUuid(""));
    EXPECT_EQ(state.RuneCount("RuneA"), 2);
    EXPECT_EQ(state.RuneCount("RuneB"), 0);
    EXPECT_EQ(state.ScrollCount("ScrollA"), 3);
    EXPECT_EQ(state.PotionCount("PotionA"), 4);
    EXPECT_EQ(state.PotionCount("ChestA"), 0) << "an item of another type is no potion";
    EXPECT_EQ(state.PlayerLevel(), 7);
    EXPECT_EQ(PlayerState().Balance("soft_currency"), 0) << "an empty state holds nothing";
}

TEST(PlayerState, AppliesATransactionOfEveryItemTypeTheRulesUse) {
    struct Case {
        const char* name;
        const char* reward;
        const char* consumed;
        // A case that checks two counts packs them into one number, the first times 100 plus the
        // second. This stays unambiguous while the second is below 100, so new cases should keep
        // to small amounts there.
        std::function<int64_t(const PlayerState&)> read;
        int64_t expected;
    };
    // Some expected values traced: 10 stones granted and 20 of 20 diamonds spent give 10 * 100 + 0
    // = 1000. Dusting takes 12 of 12 shards and adds 12 dust, so 0 * 100 + 12 = 12. The chest
    // lifts gold to 150 and shards to 14, which gives 15014. Two potions named ChestA beside the
    // four of PotionA give 204; had they joined the chest's record, its 1 would have been counted
    // too or the potion not found.
    const Case cases[] = {
        {"gold spent", "[]", R"([{"amount":40,"item_type":"soft_currency","model_object":null}])",
         [](auto& s) { return s.Balance("soft_currency"); }, 60},
        {"diamonds spent for time stones, the stones granted",
         R"([{"amount":10,"item_type":"time_stones","model_object":null}])",
         R"([{"amount":20,"item_type":"hard_currency","model_object":null}])",
         [](auto& s) { return s.Balance("time_stones") * 100 + s.Balance("hard_currency"); }, 1000},
        {"shards dusted", R"([{"amount":12,"item_type":"shard_dust","model_object":null}])",
         R"([{"amount":12,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}}])",
         [](auto& s) { return s.OwnedHero("Hero01")->shards * 100 + s.Balance("shard_dust"); }, 12},
        {"a rune's stack spent", "[]", R"([{"amount":2,"item_type":"rune","model_object":{"rune_id":"RuneA"}}])",
         [](auto& s) { return s.RuneCount("RuneA"); }, 0},
        {"a rune granted to a new stack",
         R"([{"amount":1,"item_type":"rune","model_object":{"id":"fresh","rune_id":"RuneB"}}])", "[]",
         [](auto& s) { return s.RuneCount("RuneB"); }, 1},
        {"a rune granted to a held stack", R"([{"amount":3,"item_type":"rune","model_object":{"rune_id":"RuneA"}}])",
         "[]", [](auto& s) { return s.RuneCount("RuneA"); }, 5},
        {"scrolls spent", "[]", R"([{"amount":3,"item_type":"scroll","model_object":{"scroll_id":"ScrollA"}}])",
         [](auto& s) { return s.ScrollCount("ScrollA"); }, 0},
        {"scrolls granted", R"([{"amount":2,"item_type":"scroll","model_object":{"scroll_id":"ScrollB"}}])", "[]",
         [](auto& s) { return s.ScrollCount("ScrollB"); }, 2},
        {"potions spent", "[]", R"([{"amount":3,"item_type":"potion","model_object":{"item_id":"PotionA"}}])",
         [](auto& s) { return s.PotionCount("PotionA"); }, 1},
        // The "item" list mixes types: a potion named like a chest gets a stack of its own.
        {"potions granted to a new stack beside another type's record of the same id",
         R"([{"amount":2,"item_type":"potion","model_object":{"item_id":"ChestA"}}])", "[]",
         [](auto& s) { return s.PotionCount("ChestA") * 100 + s.PotionCount("PotionA"); }, 204},
        // The store's kinds.
        {"an opened chest gives its contents",
         R"([{"amount":1,"item_type":"chests","model_object":{"item_id":"ChestA","contents":[)"
         R"({"amount":50,"item_type":"soft_currency","model_object":null},)"
         R"({"amount":2,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}}]}}])",
         "[]", [](auto& s) { return s.Balance("soft_currency") * 100 + s.OwnedHero("Hero01")->shards; }, 15014},
        {"chest keys granted", R"([{"amount":3,"item_type":"chest_key","model_object":{"item_id":"KeyA"}}])", "[]",
         [](auto& s) { return s.ChestKeys("KeyA"); }, 3},
        {"energy granted", R"([{"amount":25,"item_type":"energy","model_object":null}])", "[]",
         [](auto& s) { return ZVTool::GetValueOrDefault<int64_t>("energy", s.SyncData().Find("player")->AsDictionary(), 0); },
         25},
        {"shards granted for a hero not owned wait for the hero",
         R"([{"amount":5,"item_type":"hero_shards","model_object":{"hero_id":"Hero02"}}])", "[]",
         [](auto& s) {
             // Hero02 has no record among the owned heroes, so its shards are read from the
             // separate count for heroes not owned, which starts at 0.
             return s.UnownedShards("Hero02");
         },
         5},
    };
    // One state serves all the cases, because Applied returns a new one: the gold spent in the
    // first case is still there when the next begins, and the order of the cases does not matter.
    const PlayerState state(rulecases::Parsed(kState));
    for (const Case& c : cases) {
        auto next = state.Applied(Reply(c.reward, c.consumed));
        // The result holds either the new state or an error text, so the value may be read only
        // once this has passed.
        ASSERT_TRUE(next) << c.name << ": " << next.Error();
        EXPECT_EQ(c.read(next.Value()), c.expected) << c.name;
    }
    EXPECT_EQ(state.Balance("soft_currency"), 100) << "the state applied to is a value, left as it was";
    // Success is expected here, not an error: many replies carry no transaction, and a caller can
    // pass them through Applied without checking first.
    auto unchanged = state.Applied(rulecases::Parsed(R"({"upgraded":true})"));
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged.Value().SyncData(), state.SyncData()) << "a reply without a transaction changes nothing";
}

// Each case must be refused as a whole, with a reason given, and must leave the state untouched.
TEST(PlayerState, RefusesATransactionItCannotTakeAndStaysAsItWas) {
    struct Case {
        const char* name;
        const char* reward;
        const char* consumed;
    };
    // The overdrawn stacks are exceeded by exactly one, which pins the limit: 101 gold of 100, 5
    // potions of 4, 4 scrolls of 3, 13 shards of 12. Spending down to zero is accepted in the
    // table above. The chest is refused here with a null model_object, whereas the one carrying a
    // list of contents is taken there.
    const Case cases[] = {
        {"more gold than held", "[]", R"([{"amount":101,"item_type":"soft_currency","model_object":null}])"},
        {"a rune not held", "[]", R"([{"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneB"}}])"},
        {"more potions than held", "[]", R"([{"amount":5,"item_type":"potion","model_object":{"item_id":"PotionA"}}])"},
        {"a potion held only as another type", "[]",
         R"([{"amount":1,"item_type":"potion","model_object":{"item_id":"ChestA"}}])"},
        {"more scrolls than held", "[]", R"([{"amount":4,"item_type":"scroll","model_object":{"scroll_id":"ScrollA"}}])"},
        {"shards of a hero not owned", "[]",
         R"([{"amount":1,"item_type":"hero_shards","model_object":{"hero_id":"Hero02"}}])"},
        {"more shards than held", "[]", R"([{"amount":13,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}}])"},
        {"a negative amount", R"([{"amount":-5,"item_type":"soft_currency","model_object":null}])", "[]"},
        {"no amount", R"([{"item_type":"soft_currency","model_object":null}])", "[]"},
        {"a type the rules hold none of", R"([{"amount":1,"item_type":"chests","model_object":null}])", "[]"},
        {"a rune without its id", R"([{"amount":1,"item_type":"rune","model_object":null}])", "[]"},
        {"more chest keys than held", "[]", R"([{"amount":1,"item_type":"chest_key","model_object":{"item_id":"KeyA"}}])"},
        {"more energy than held", "[]", R"([{"amount":1,"item_type":"energy","model_object":null}])"},
        // The second item fails: the first, already added, must not stay.
        {"a good item before a bad one", R"([{"amount":5,"item_type":"soft_currency","model_object":null},)"
                                         R"({"amount":1,"item_type":"perk","model_object":null}])", "[]"},
    };
    const PlayerState state(rulecases::Parsed(kState));
    for (const Case& c : cases) {
        auto next = state.Applied(Reply(c.reward, c.consumed));
        EXPECT_FALSE(next) << c.name;
        // The expectation above does not end the test, so the error is asked for only when there
        // is one, and the remaining cases still run.
        if (!next) {
            EXPECT_FALSE(next.Error().empty()) << c.name;
        }
    }
    // Compared with a freshly parsed state after all the refusals, so anything a failed
    // transaction left behind in any case shows here.
    EXPECT_EQ(state.SyncData(), PlayerState(rulecases::Parsed(kState)).SyncData());
}

TEST(RulePath, MatchesSegmentsAndHandsOnWhatThePlaceholdersMatched) {
    struct Case {
        const char* pattern;
        const char* path;
        // No value means the path does not match; an empty list means it matches a pattern without
        // placeholders. The two must not be confused.
        std::optional<std::vector<std::string>> arguments;
    };
    using Args = std::vector<std::string>;
    // A placeholder takes exactly one segment and needs it to be non-empty, so "/heroes/rank_up/"
    // fails, as do a missing segment and an extra one. The query behind "?" is ignored and a
    // missing leading slash is tolerated. Arguments come in the order of their placeholders: the
    // skill path gives Hero01, then Hero01_Active.
    const Case cases[] = {
        {"/heroes/rank_up/{}", "/heroes/rank_up/Hero01", Args{"Hero01"}},
        {"/heroes/{}/{}/level_up_skill", "/heroes/Hero01/Hero01_Active/level_up_skill", Args{"Hero01", "Hero01_Active"}},
        {"/tutorials/start", "/tutorials/start?x=1", Args{}},
        {"/tutorials/start", "tutorials/start", Args{}},
        {"/heroes/rank_up/{}", "/heroes/rank_up/", std::nullopt},
        {"/heroes/rank_up/{}", "/heroes/rank_up", std::nullopt},
        {"/heroes/rank_up/{}", "/heroes/rank_up/Hero01/more", std::nullopt},
        {"/heroes/rank_up/{}", "/heroes/rank_down/Hero01", std::nullopt},
    };
    // Comparing the optionals checks both at once: whether the path matches and, if so, the
    // arguments and their order.
    for (const Case& c : cases) EXPECT_EQ(RulePath::Match(c.pattern, c.path), c.arguments) << c.pattern << " " << c.path;
}

}  // namespace
