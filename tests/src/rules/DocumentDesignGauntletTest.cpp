// The gauntlet's design read straight from the documents answers as the game's models answer
// it: every tier with its map and offers, every potion at every tier, the reshuffle prices, and
// the edges past the tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GauntletEnums.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GauntletModel.h"
#include "src/net/ModelRules.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

using Kind = RuleDesign::GauntletNode::Kind;

// The game's own current time will do as the clock, since no check below compares a date.
DateTimeOffset Now() { return ZVTime::CurrentTimeUTC(); }

// The asserts leave only this function, so after a mismatch the caller's loop still goes on to the
// other tiers. The traces name the tier and node in each failure.
void ExpectSameTier(const std::optional<RuleDesign::GauntletTier>& read,
                    const std::optional<RuleDesign::GauntletTier>& modelled, int tier) {
    SCOPED_TRACE("tier " + std::to_string(tier));
    // Both designs having no such tier counts as agreement, and the return keeps the empty answers
    // from being read.
    ASSERT_EQ(read.has_value(), modelled.has_value());
    if (!read) return;
    EXPECT_EQ(read->completionsRequiredPreviousTier, modelled->completionsRequiredPreviousTier);
    EXPECT_EQ(read->stamina, modelled->stamina);
    EXPECT_EQ(read->tavernGoldSlot, modelled->tavernGoldSlot);
    EXPECT_EQ(read->tavernDiamondSlot, modelled->tavernDiamondSlot);
    EXPECT_EQ(read->vaultGoldSlot, modelled->vaultGoldSlot);
    EXPECT_EQ(read->vaultDiamondSlot, modelled->vaultDiamondSlot);
    // Equal sizes, together with every modelled id being found in read, mean that the two maps
    // hold the same ids, so no second loop the other way is needed.
    ASSERT_EQ(read->nodes.size(), modelled->nodes.size());
    for (const auto& [id, node] : modelled->nodes) {
        SCOPED_TRACE(id);
        const auto found = read->nodes.find(id);
        ASSERT_NE(found, read->nodes.end());
        EXPECT_EQ(found->second.kind, node.kind);
        EXPECT_EQ(found->second.children, node.children);
        EXPECT_EQ(found->second.rewards, node.rewards);
        EXPECT_EQ(found->second.offline, node.offline);
    }
}

/// The game's models and the documents read straight, on the game's built-in documents.
class DocumentDesignGauntlet : public testing::Test {
protected:
    // Tiers are numbered from 0, so this count is also the first index past the tables.
    static int Tiers() { return int(GauntletModel::instance()->GauntletTiersInfos().size()); }

    // The order of these members matters: the run needs the folder, and reading the built-in
    // documents needs the run's resources. They are built from top to bottom and destroyed in
    // reverse.
    testsupport::TempFolder folder;
    nettest::NetRun run{folder};
    const ModelRules models{};
    const DocumentDesign design = rulecases::BuiltInDesign(Now);
};

TEST_F(DocumentDesignGauntlet, ReadsEveryTierAsTheModelsDoAndNoneBeyondTheTables) {
    const int tiers = Tiers();
    ASSERT_GT(tiers, 1);
    // Goes one step past either end: with 3 tiers it asks for -1, 0, 1, 2 and 3.
    for (int tier = -1; tier <= tiers; ++tier) ExpectSameTier(design.GauntletTierDesign(tier), models.GauntletTierDesign(tier), tier);

    // The comparison covers what the rules use: a map with stages that reward, nodes that
    // open others, every kind of node, and the offers a run shows.
    const auto first = design.GauntletTierDesign(0);
    // Agreement alone would also hold if both designs answered nothing, so the first tier must
    // exist and the one past the last must not.
    ASSERT_TRUE(first);
    EXPECT_FALSE(design.GauntletTierDesign(tiers));
    std::vector<Kind> kinds;
    bool offers = false;
    for (const auto& [id, node] : first->nodes) {
        kinds.push_back(node.kind);
        offers = offers || node.offline.Contains("offers");
    }
    for (Kind kind : {Kind::Stage, Kind::BossStage, Kind::Merchant, Kind::Tavern, Kind::Vault})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << int(kind);
    EXPECT_TRUE(offers);
    const RuleDesign::GauntletNode& stage = first->nodes.at("stage_1");
    // Compared as a vector, so the order of the children counts as well as their ids.
    EXPECT_EQ(stage.children, (std::vector<std::string>{"stage_2", "merchant_gold_1"}));
    EXPECT_FALSE(stage.rewards.empty()) << "a stage's rewards as transaction items";
    EXPECT_EQ(first->stamina, 3);
}

TEST_F(DocumentDesignGauntlet, PricesEveryPotionAtEveryTierAsTheModelsDo) {
    const int tiers = Tiers();
    // A name that is no potion, an empty one and a real potion's name in lower case go through the
    // same comparison as the real ones.
    std::vector<std::string> perks = {"PotionOfNothing", "", "potionofstamina"};
    // Walks the enum's values from 0 up to GreaterPotionOfStamina; a perk with a higher value
    // would not be asked.
    for (int value = 0; value <= int(GauntletMerchantPerk::GreaterPotionOfStamina); ++value)
        perks.push_back(ZVTool::GetEnumString(GauntletMerchantPerk(value)));
    int priced = 0;
    for (const std::string& perk : perks)
        for (int tier = -1; tier <= tiers; ++tier) {
            SCOPED_TRACE(perk + " at tier " + std::to_string(tier));
            const auto read = design.GauntletPotionDesign(perk, tier);
            const auto modelled = models.GauntletPotionDesign(perk, tier);
            ASSERT_EQ(read.has_value(), modelled.has_value());
            if (!read) continue;
            // Counts the answers both designs gave. With 3 tiers the total must be 36, although
            // the loop asks for 5 tiers of each perk, so an answer outside the tables would push
            // it over.
            ++priced;
            EXPECT_EQ(read->currency, modelled->currency);
            EXPECT_EQ(read->price, modelled->price);
            EXPECT_EQ(read->stamina, modelled->stamina);
        }
    EXPECT_EQ(priced, 12 * tiers) << "every potion is sold at every tier, and nothing else";

    // 300 gold x 2.0, and a greater potion's two stamina points in diamonds: 15 x 2.0.
    const auto stamina = design.GauntletPotionDesign("PotionOfStamina", 0);
    ASSERT_TRUE(stamina);
    EXPECT_EQ(stamina->currency, "soft_currency");
    EXPECT_EQ(stamina->price, 600);
    EXPECT_EQ(stamina->stamina, 1);
    const auto greater = design.GauntletPotionDesign("GreaterPotionOfStamina", 0);
    ASSERT_TRUE(greater);
    EXPECT_EQ(greater->currency, "hard_currency");
    EXPECT_EQ(greater->price, 30);
    EXPECT_EQ(greater->stamina, 2);
    EXPECT_EQ(design.GauntletPotionDesign("PotionOfStrength", 0)->stamina, 0) << "only stamina potions give stamina";
}

TEST_F(DocumentDesignGauntlet, ReshufflesArePricedByTheServerVariablesTheHostLaysOver) {
    // The variable goes to this design alone and not to the game's models. Its vault price must
    // therefore become 80 while the other kinds still cost what the models say.
    const DocumentDesign dearerVaults = rulecases::BuiltInDesign(Now, engine::Dictionary{{"GauntletVaultReshuffleHCCost", 80}});
    for (Kind kind : {Kind::Merchant, Kind::Tavern, Kind::Vault, Kind::Stage, Kind::Other}) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(design.GauntletReshuffleCost(kind), models.GauntletReshuffleCost(kind));
        EXPECT_EQ(dearerVaults.GauntletReshuffleCost(kind), kind == Kind::Vault ? 80 : models.GauntletReshuffleCost(kind));
    }
}

}  // namespace
