/*
 * Parses small JSON reward dictionaries into reward lists and compares them as lines of text, so
 * that content, order and the split between plain and limited rewards show in one comparison. Each
 * dictionary goes to the list by address, and a null address is a case of its own. Conversion
 * failures are counted by a watch that has to exist before the parsing it is meant to observe. The
 * fixture supplies the engine and a log capture, and clears the model instances after every test
 * so that none carries over into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "src/model/RewardItemList.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "tests/src/model/ItemTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using itemtest::Json;

/// "type amount [id]" of each plain reward, and "type amount/max [id]" of each limited one.
std::vector<std::string> Plain(const RewardItemList& list) { return itemtest::Describe(list.rewardItems); }
// The cap is printed beside the amount, as in "Shard 2/6 Hero07". An entry without an id ends
// after the cap, as in "QuestPoint 3/10", with no trailing space.
std::vector<std::string> Limited(const RewardItemList& list) {
    std::vector<std::string> lines;
    for (const LimitedItem& item : list.limitedRewardItems)
        lines.push_back(ZVTool::GetEnumString(item.itemType) + " " + std::to_string(item.amount) + "/" +
                        std::to_string(item.maxAmount) + (item.itemId.empty() ? "" : " " + item.itemId));
    return lines;
}

/// The built-in rune and potion tables rank their ids; the models are forgotten afterwards.
class RewardDictionary : public testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the models are cleared while
    // engine_ and log_ still exist.
    ~RewardDictionary() override { InstanceManager::Reset(); }

    engine::Engine engine_;
    testsupport::LogCapture log_;
};

TEST_F(RewardDictionary, HeroShardsComeByHeroNumberBeforeTheCurrencies) {
    // The input is the expected result turned round, gold first and Hero12 ahead of Hero03, so the
    // lines can't come out right by keeping the written order.
    const engine::Dictionary rewards = Json(R"({"SoftCurrency": 500, "HeroShards": {"Hero12": 5, "Hero03": 10}})");
    const RewardItemList list(&rewards);
    EXPECT_EQ(Plain(list), (std::vector<std::string>{"Shard 10 Hero03", "Shard 5 Hero12", "Gold 500"}));
    EXPECT_TRUE(list.limitedRewardItems.empty());
}

TEST_F(RewardDictionary, EveryKindTakesItsPlaceInTheDisplayOrder) {
    // The ids in each group are shuffled and the amounts do not follow the ranking: the keys come
    // out as C, B, A with amounts 2, 3, 1. The rune order can't come from the names either, since
    // sorting those gives Common, Epic, Rare or the reverse.
    const engine::Dictionary rewards = Json(R"({
        "Chests": "ChestGold", "Energy": 4, "PlayerExperience": 30, "TimeStones": 2, "SoftCurrency": 80,
        "HardCurrency": 25,
        "ChestKey": {"KeyA": 1, "KeyC": 2, "KeyB": 3},
        "Potion": {"ExperiencePotionTiny": 1, "ExperiencePotionMedium": 2, "ExperiencePotionSmall": 3},
        "Rune": {"RuneVitalityCommon": 1, "RuneVitalityEpic": 1, "RuneVitalityRare": 1},
        "QuestPoints": 7})");
    const RewardItemList list(&rewards);
    // The chest is given by name but prints as "Chest 1": it counts as one item and carries no
    // item id.
    EXPECT_EQ(Plain(list), (std::vector<std::string>{
                               "QuestPoint 7",
                               "Rune 1 RuneVitalityEpic", "Rune 1 RuneVitalityRare", "Rune 1 RuneVitalityCommon",
                               "Potion 2 ExperiencePotionMedium", "Potion 3 ExperiencePotionSmall",
                               "Potion 1 ExperiencePotionTiny",
                               "ChestKey 2 KeyC", "ChestKey 3 KeyB", "ChestKey 1 KeyA",
                               "Diamond 25", "Gold 80", "TimeStone 2", "PlayerXP 30", "Energy 4", "Chest 1"}))
        << "runes by rarity and potions by xp, richest first; chest keys by id, descending; diamonds before "
           "the other currencies; the chest last";
}

TEST_F(RewardDictionary, LimitedEntriesGoToTheirOwnListAndAmountsBelowOneAreDropped) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> plain;
        std::vector<std::string> limited;
    };
    // An object as value makes an entry limited, and an absent Max counts as 0, so {"Amount": 5}
    // is dropped and not taken as a plain reward. Plain hero shards are the exception to the lower
    // bound: an amount of 0 keeps its entry.
    const Case cases[] = {
        {"a limited simple key", R"({"QuestPoints": {"Amount": 3, "Max": 10}})", {}, {"QuestPoint 3/10"}},
        {"a limited amount of 0", R"({"QuestPoints": {"Amount": 0, "Max": 10}})", {}, {}},
        {"a limited maximum of 0", R"({"SoftCurrency": {"Amount": 5}})", {}, {}},
        {"a simple amount of 0", R"({"SoftCurrency": 0})", {}, {}},
        {"diamonds", R"({"HardCurrency": 40})", {"Diamond 40"}, {}},
        {"limited diamonds", R"({"HardCurrency": {"Amount": 5, "Max": 20}})", {}, {"Diamond 5/20"}},
        {"a shard of 0 still shows", R"({"HeroShards": {"Hero07": 0}})", {"Shard 0 Hero07"}, {}},
        {"a limited shard", R"({"HeroShards": {"Hero07": {"Amount": 2, "Max": 6}, "Hero02": 1}})", {"Shard 1 Hero02"},
         {"Shard 2/6 Hero07"}},
        {"no chest", R"({"Chests": "None"})", {}, {}},
        {"an empty chest name", R"({"Chests": ""})", {}, {}},
    };
    for (const Case& c : cases) {
        const engine::Dictionary rewards = Json(c.json);
        const RewardItemList list(&rewards);
        // Both lists are compared in every case, so an entry that lands in the wrong one fails
        // twice, once as absent and once as extra.
        EXPECT_EQ(Plain(list), c.plain) << c.name;
        EXPECT_EQ(Limited(list), c.limited) << c.name;
    }
    const RewardItemList none(nullptr);
    EXPECT_TRUE(none.rewardItems.empty());
    EXPECT_TRUE(none.limitedRewardItems.empty());
}

TEST_F(RewardDictionary, ValuesOfTheWrongKindAreLoggedUnderTheirKeyAndAddNothing) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> plain;
        const char* firstFailure;  // how the failure begins; the rest is the converter's text
    };
    // A bad value costs its own key and nothing else: Energy and Gold are still read beside it. A
    // bad shard amount is read as 0, and because shards of 0 are kept, the hero still appears.
    const Case cases[] = {
        {"a simple key holding text", R"({"SoftCurrency": "lots", "Energy": 2})", {"Energy 2"},
         "field \"SoftCurrency\": Cannot convert"},
        {"an id-keyed key holding a number", R"({"HeroShards": 5, "SoftCurrency": 10})", {"Gold 10"},
         "field \"HeroShards\": Cannot convert"},
        {"a shard amount that is no number shows 0", R"({"HeroShards": {"Hero04": "many"}})", {"Shard 0 Hero04"},
         "Cannot convert"},
    };
    for (const Case& c : cases) {
        const engine::Dictionary rewards = Json(c.json);
        // Created inside the loop and before the list, so each case starts from zero and the
        // single failure belongs to the parse that follows.
        ZVTool::ConversionWatch watch;
        const RewardItemList list(&rewards);
        EXPECT_EQ(Plain(list), c.plain) << c.name;
        EXPECT_EQ(watch.Failures(), 1) << c.name;
        // Finding the text at position 0 means that the message starts with it; what the converter
        // adds after it is left open.
        EXPECT_EQ(watch.FirstFailure().rfind(c.firstFailure, 0), 0u) << c.name << ": " << watch.FirstFailure();
    }
    // Null differs from a value of the wrong kind: it reads as a key without entries and reports
    // no failure, whereas the number under HeroShards above reported one.
    const engine::Dictionary nulls = Json(R"({"HeroShards": null, "Rune": null, "SoftCurrency": 4})");
    ZVTool::ConversionWatch watch;
    EXPECT_EQ(Plain(RewardItemList(&nulls)), (std::vector<std::string>{"Gold 4"}));
    EXPECT_EQ(watch.Failures(), 0) << "a null id-keyed key holds no entries: " << watch.FirstFailure();
}

TEST_F(RewardDictionary, ThePlainRewardsAloneAreTheListsOwn) {
    // Holds one limited entry and one bad value among the plain ones, so the shortcut has to leave
    // out Energy and still report HardCurrency.
    const engine::Dictionary rewards = Json(R"({"SoftCurrency": 50, "Energy": {"Amount": 2, "Max": 6},
        "HeroShards": {"Hero12": 5, "Hero03": 10}, "Chests": "ChestWood", "HardCurrency": "lots"})");
    const RewardItemList list(&rewards);
    // The watch starts after the full list has been parsed. That parse meets the same bad value,
    // so the one failure counted here is the one PlainRewards reports itself.
    ZVTool::ConversionWatch watch;
    EXPECT_EQ(itemtest::Describe(RewardItemList::PlainRewards(&rewards)), Plain(list));
    EXPECT_EQ(Plain(list), (std::vector<std::string>{"Shard 10 Hero03", "Shard 5 Hero12", "Gold 50", "Chest 1"}));
    EXPECT_EQ(watch.Failures(), 1) << "a value of the wrong kind is still reported";
    EXPECT_EQ(watch.FirstFailure().rfind("field \"HardCurrency\"", 0), 0u) << watch.FirstFailure();
    EXPECT_TRUE(RewardItemList::PlainRewards(nullptr).empty());
}

TEST_F(RewardDictionary, UnknownKeysAreIgnoredWhereverTheyStand) {
    // The unknown keys stand first and last and hold a number and an object, so neither their
    // place nor their kind of value may disturb the known ones.
    const engine::Dictionary rewards = Json(R"({"Sparkles": 9, "TimeStones": 2, "QuestPoints": 1, "Glory": {"A": 1}})");
    EXPECT_EQ(Plain(RewardItemList(&rewards)), (std::vector<std::string>{"QuestPoint 1", "TimeStone 2"}));
}

TEST_F(RewardDictionary, ListsParsedApartFromTheSameRewardsAreEqual) {
    const char* rewards = R"({"SoftCurrency": 500, "HeroShards": {"Hero12": 5, "Hero03": 10}})";
    // Two separate dictionaries are made from one text, so equality has to come from the content
    // and not from a shared address.
    const engine::Dictionary first = Json(rewards);
    const engine::Dictionary second = Json(rewards);
    EXPECT_EQ(RewardItemList(&first), RewardItemList(&second)) << "two dictionaries of the same content";
    EXPECT_EQ(RewardItemList(nullptr), RewardItemList(nullptr));
    const engine::Dictionary reordered = Json(R"({"HeroShards": {"Hero03": 10, "Hero12": 5}, "SoftCurrency": 500})");
    EXPECT_EQ(RewardItemList(&first), RewardItemList(&reordered)) << "the same rewards in another key order";

    struct Case {
        const char* name;
        const char* json;
    };
    // Each entry departs from the first list in one respect. The last two are the subtle ones: a
    // shard of 0 still counts as a reward, and 500 gold with a cap is not equal to 500 plain gold.
    const Case others[] = {
        {"another amount", R"({"SoftCurrency": 501, "HeroShards": {"Hero12": 5, "Hero03": 10}})"},
        {"another hero", R"({"SoftCurrency": 500, "HeroShards": {"Hero13": 5, "Hero03": 10}})"},
        {"a reward less", R"({"SoftCurrency": 500})"},
        {"a shard amount of 0 for a missing one", R"({"SoftCurrency": 500, "HeroShards": {"Hero12": 5, "Hero03": 10, "Hero04": 0}})"},
        {"limited instead of plain", R"({"SoftCurrency": {"Amount": 500, "Max": 500}, "HeroShards": {"Hero12": 5, "Hero03": 10}})"},
    };
    for (const Case& c : others) {
        const engine::Dictionary other = Json(c.json);
        EXPECT_FALSE(RewardItemList(&first) == RewardItemList(&other)) << c.name;
    }
    // Both lists are without rewards here and still differ, so equality also takes in whether a
    // dictionary was given at all.
    const engine::Dictionary empty;
    EXPECT_FALSE(RewardItemList(nullptr) == RewardItemList(&empty)) << "no dictionary is not an empty one";
}

}  // namespace
