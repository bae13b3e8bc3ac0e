// A chest's roll from its table: the pools' picks, the bonus pools, the purchase bonus's
// counter, and the generator the design hands in, which a host (or a test) may fix.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/net/ModelRules.h"
#include "src/rules/ChestRoll.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

// The first number of an amount pair is the amount the chest shows: {2, 1} comes out as
// "amount":2. An entry's weight sets its chance against the others of its pool.
RuleDesign::ChestPool::Entry Entry(const char* itemType, int weight, std::vector<std::pair<int, int>> amounts) {
    return {Rulebook::ServerItem(itemType, 1, std::nullopt), weight, std::move(amounts)};
}

/// The contents of an opened chest as JSON.
std::string Contents(const engine::Dictionary& chest) {
    // A chest without a model object or contents gives "(none)" instead of a crash, so a
    // comparison of two results should also rule that text out.
    const auto* modelObject = ZVTool::GetInPlace<engine::Dictionary>("model_object", chest);
    const engine::Value* contents = modelObject ? modelObject->Find("contents") : nullptr;
    return contents ? engine::ToJson(*contents) : "(none)";
}

// The table is built so that what must appear is the same for every draw, which lets the test
// check exact contents without knowing the generator's numbers.
TEST(ChestRoll, EachPoolGivesItsPicksAndTheBonusPoolsOnlyWithTheBonus) {
    RuleDesign::ChestTable table;
    table.chest = Rulebook::ServerItem("chests", 1, engine::Dictionary{{"item_id", "ChestT"}});
    // Two different picks of two entries: each entry once, whatever the draw.
    table.pools.push_back({2, true, {Entry("soft_currency", 5, {{10, 1}}), Entry("hard_currency", 1, {{3, 1}})}});
    // An entry without weight is never picked.
    table.pools.push_back({1, false, {Entry("shard_dust", 0, {{7, 1}}), Entry("time_stones", 1, {{2, 1}})}});
    // Kept apart from the normal pools, so energy can only come from an open with the bonus.
    table.bonusPools.push_back({1, false, {Entry("energy", 1, {{25, 1}})}});
    // Several seeds, so that a pass doesn't rest on one lucky draw.
    for (uint64_t seed : {1u, 2u, 3u, 40u}) {
        SCOPED_TRACE(seed);
        // Each open gets a new generator from the seed. One shared by the calls would have moved
        // on, and the repeat at the end of the loop could differ.
        const std::string plain = Contents(ChestRoll::Open(table, false, engine::Random(seed)));
        EXPECT_NE(plain.find("soft_currency"), std::string::npos);
        EXPECT_NE(plain.find("hard_currency"), std::string::npos);
        EXPECT_NE(plain.find(R"("amount":2,"item_type":"time_stones")"), std::string::npos);
        EXPECT_EQ(plain.find("shard_dust"), std::string::npos);
        EXPECT_EQ(plain.find("energy"), std::string::npos) << "no bonus pools without the bonus";
        const std::string bonus = Contents(ChestRoll::Open(table, true, engine::Random(seed)));
        EXPECT_NE(bonus.find(R"("amount":25,"item_type":"energy")"), std::string::npos);
        EXPECT_EQ(plain, Contents(ChestRoll::Open(table, false, engine::Random(seed)))) << "the same generator draws the same";
    }
}

// The counter tells how many chests are left up to and including the one with the bonus, and
// starts again at the frequency after it. With frequency 3 and counter 3, ten chests bring it at
// 2, 5 and 8, and the last chest takes the counter from 3 to 2.
TEST(ChestRoll, EveryFrequencyThPurchaseBringsTheBonus) {
    struct Case {
        int frequency, counter, bought;
        // Counted from 0, so a counter of 1 puts the bonus on chest 0.
        std::vector<int> bonusAt;  ///< the chests of the purchase that bring it
        int after;
    };
    const Case cases[] = {
        {3, 3, 1, {}, 2},
        {3, 1, 1, {0}, 3},
        {3, 2, 2, {1}, 3},
        {3, 3, 10, {2, 5, 8}, 2},
        {3, 9, 1, {}, 2},  // a counter past the frequency counts as the frequency
        {0, 1, 1, {}, 0},  // no bonus without a positive frequency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frequency) + "/" + std::to_string(c.counter) + "/" + std::to_string(c.bought));
        std::vector<int> bonusAt;
        for (int n = 0; n < c.bought; ++n)
            if (ChestRoll::EarnsBonus(c.frequency, c.counter, n)) bonusAt.push_back(n);
        EXPECT_EQ(bonusAt, c.bonusAt);
        // A frequency of 0 has no cycle to count, so only the absence of a bonus is checked for
        // it.
        if (c.frequency > 0) {
            // CounterAfter gets the counter already held to the frequency, while EarnsBonus above
            // is given it raw. A counter of 9 with frequency 3 is passed here as 3 and ends at 2
            // after one chest.
            EXPECT_EQ(ChestRoll::CounterAfter(c.frequency, std::min(c.counter, c.frequency), c.bought), c.after);
        }
    }
}

/// The game's design with its generator fixed: every draw the same, whatever its name.
class FixedRoll : public ModelRules {
public:
    // A new generator on each call, so every roll begins at the same point and the save's seed has
    // no effect.
    engine::Random Roll(std::string_view) const override { return engine::Random(7); }
};

TEST(ChestRoll, TheDesignsGeneratorDecidesWhatAChestGives) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    // Buys one chest through the rulebook, as a host would, and returns the contents of the first
    // reward. Only the save's seed and the design differ between calls, so a difference in the
    // result comes from them.
    auto open = [](const RuleDesign& design, const char* seed) {
        const std::string state = std::string(R"({"player":{"hard_currency":500},"offline_store":{"seed":")") + seed + R"("}})";
        const engine::Dictionary body = rulecases::Parsed(R"({"product_id":"SilverChest"})");
        std::optional<RuleAnswer> answer = Rulebook::Answer(PlayerState(rulecases::Parsed(state.c_str())), design,
                                                            HttpVerb::POST, "/store/buy/chest_product", &body);
        EXPECT_TRUE(answer && answer->reply.status == 200);
        const auto* transaction = answer ? ZVTool::GetInPlace<engine::Dictionary>("transaction", answer->reply.data) : nullptr;
        const auto* reward = transaction ? ZVTool::GetInPlace<engine::List>("reward", *transaction) : nullptr;
        // Every step down to the chest may be missing, and each gap ends in "(none)".
        const auto* chest = reward && !reward->empty() ? (*reward)[0].TryGet<engine::Dictionary>() : nullptr;
        return chest ? Contents(*chest) : std::string("(none)");
    };
    const FixedRoll fixed;
    EXPECT_EQ(open(fixed, "one save"), open(fixed, "another save")) << "a fixed generator draws the same for every save";
    const ModelRules game;
    EXPECT_EQ(open(game, "one save"), open(game, "one save")) << "a copy of a save opens the same chest";
    // Two failed opens would both read "(none)" and count as equal, so this shows that the match
    // above compared real contents.
    EXPECT_NE(open(game, "one save"), "(none)");
    EXPECT_NE(open(game, "one save"), open(game, "another save")) << "the game's generator is named by the save's seed";
}

}  // namespace
