// The gauntlet's design records as the documents make them and the node records as the
// server's node data fills them: tier settings and their defaults, potion effect values and
// their shown texts, node types, slots and stage data.

#include <gtest/gtest.h>

#include "src/foundation/DictionaryReaders.h"
#include "src/model/GauntletInfoDocs.h"
#include "src/model/GauntletNodeInfo.h"
#include "tests/support/LogCapture.h"

namespace {

// Feeds small JSON documents to the gauntlet's parsers and node records and checks the fields that
// come out. Tiers and potions go through GauntletInfoDocs into containers passed in by the test,
// while nodes are either parsed as whole maps or built directly and then filled through UnlockNode
// and UpdateNode, as server data would do. Most checks concern what happens to absent, unknown or
// repeated entries. No game is started, and the tests share no state.
engine::Value Json(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    EXPECT_TRUE(parsed) << text;
    // Text that does not parse is recorded as a failure and an empty value is handed on, so the
    // result is not read when there is none.
    return parsed ? parsed.Value() : engine::Value{};
}

engine::Dictionary Object(std::string_view text) {
    const engine::Value value = Json(text);
    const auto* object = value.TryGet<engine::Dictionary>();
    // The dictionary is copied out, since `value` ends with this function. Anything other than an
    // object gives an empty dictionary.
    return object ? *object : engine::Dictionary{};
}

std::vector<GauntletTierInfo> Tiers(std::string_view document) {
    // The parser adds to the vector it is given, so each call starts from an empty one.
    std::vector<GauntletTierInfo> tiers;
    GauntletInfoDocs::ParseGauntletTierInfoDocs(Json(document), tiers);
    return tiers;
}

TEST(GauntletTiers, ATierWithOnlyItsStaminaTakesTheDefaultsOfEveryOtherSetting) {
    const auto tiers = Tiers(R"([{"StartingStamina": 3}])");
    ASSERT_EQ(tiers.size(), 1u);
    const GauntletTierInfo& tier = tiers[0];
    EXPECT_EQ(tier.Stamina, 3);
    // The one default here that is not 0: a tier that says nothing asks for one completion of the
    // tier before it.
    EXPECT_EQ(tier.CompletionsRequiredPreviousTier, 1);
    for (int price : {tier.MerchantGoldCostBase, tier.MerchantDiamondCostBase, tier.TavernGoldSlotCost,
                      tier.TavernDiamondSlotCost, tier.VaultGoldSlotCost, tier.VaultDiamondSlotCost})
        EXPECT_EQ(price, 0);
    EXPECT_EQ(tier.HeroStatCaps.Level(), 0);
    EXPECT_EQ(tier.HeroStatCaps.Stars(), 0);
    EXPECT_EQ(tier.HeroStatCaps.Rank(), 0);
    // This cap is optional, unlike the other three. Having no cap and having a cap of 0 are
    // different states, so a missing setting must not be read as 0.
    EXPECT_FALSE(tier.HeroStatCaps.LeaderSkillLevel().has_value()) << "no leader-skill cap";
    EXPECT_TRUE(tier.GauntletEffectCaps.empty());
}

TEST(GauntletTiers, SettingsCapsAndEffectCapsAreReadPerTierInDocumentOrder) {
    // The document's names differ from the fields: BaseSoftCurrencyMerchantCost fills
    // MerchantGoldCostBase, and VaultHardCurrencySlotCost fills VaultDiamondSlotCost.
    const auto tiers = Tiers(R"([
        {"RequiredPreviousTierCompletions": 0, "StartingStamina": 2, "BaseSoftCurrencyMerchantCost": 300,
         "VaultHardCurrencySlotCost": 20, "HeroStatRestrictions": {"level": 15, "stars": 3, "LeaderSkillLevel": 1},
         "EffectCap": {"TotemTerror": 2, "Boneyard": 1}},
        {"StartingStamina": 4, "EffectCap": {"NoSuchEffect": 5, "ManaBurn": 1}}])");
    ASSERT_EQ(tiers.size(), 2u);
    // A written 0 is kept and is not taken for a missing setting, which would give 1.
    EXPECT_EQ(tiers[0].CompletionsRequiredPreviousTier, 0);
    EXPECT_EQ(tiers[0].MerchantGoldCostBase, 300);
    EXPECT_EQ(tiers[0].VaultDiamondSlotCost, 20);
    EXPECT_EQ(tiers[0].HeroStatCaps.Level(), 15);
    EXPECT_EQ(tiers[0].HeroStatCaps.LeaderSkillLevel(), std::optional<int>(1));
    EXPECT_EQ(tiers[0].GauntletEffectCaps.at(GauntletStageEffectType::TotemTerror), 2);
    EXPECT_EQ(tiers[1].Stamina, 4);
    // The entry is not dropped: its cap of 5 is stored under None, beside the known effect of the
    // same tier.
    EXPECT_EQ(tiers[1].GauntletEffectCaps.at(GauntletStageEffectType::None), 5) << "an unknown name falls to None";
    EXPECT_EQ(tiers[1].GauntletEffectCaps.at(GauntletStageEffectType::ManaBurn), 1);
}

TEST(GauntletTiers, AMissingOrMisshapenDocumentAddsNoTier) {
    testsupport::LogCapture log;
    // An object, an empty list and a bare number: none of them holds a tier, and none may stop the
    // parser.
    for (std::string_view document : {"{}", "[]", "7"}) EXPECT_TRUE(Tiers(document).empty()) << document;
    std::vector<GauntletTierInfo> tiers;
    GauntletInfoDocs::ParseGauntletTierInfoDocs(engine::Value{}, tiers);  // a missing document
    EXPECT_TRUE(tiers.empty());
}

TEST(GauntletPotions, EffectValuesAndTheirShownTextsFollowThePerkType) {
    struct Case {
        const char* section;
        const char* perk;
        const char* params;
        float value;
        const char* shown;
    };
    // Multipliers are turned into the gain above 1 and shown as a percentage: 1.25 becomes 0.25
    // and "25". A chance of 0.05 is kept and shown as "5". Mana, cooldown and stamina are plain
    // counts, shown as they are.
    const Case cases[] = {
        {"SoftCurrency", "PotionOfStrength", R"({"DamageMult": 1.25})", 0.25f, "25"},
        {"HardCurrency", "GreaterPotionOfToughness", R"({"HPMult": 1.3})", 0.3f, "30"},
        {"SoftCurrency", "PotionOfAccuracy", R"({"CritChance": 0.05})", 0.05f, "5"},
        {"SoftCurrency", "PotionOfMana", R"({"BonusMana": 3})", 3, "3"},
        {"HardCurrency", "GreaterPotionOfReadiness", R"({"ActiveSkillCooldownReduction": 2})", 2, "2"},
        {"SoftCurrency", "PotionOfStamina", R"({"BonusStamina": 1})", 1, "1"},
        {"SoftCurrency", "PotionOfStrength", R"({})", 0, "0"},  // a potion without its value does nothing
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        std::map<GauntletMerchantPerk, GauntletMerchantPerksInfo> perks;
        // Builds a document with a single potion, for example {"SoftCurrency":
        // {"PotionOfStrength": {"CostMult": 1.5, "Params": {"DamageMult": 1.25}}}}.
        GauntletInfoDocs::ParseGauntletMerchantPerksInfoDocs(
            Json(std::string(R"({")") + c.section + R"(": {")" + c.perk + R"(": {"CostMult": 1.5, "Params": )" +
                 c.params + "}}}"),
            perks);
        ASSERT_EQ(perks.size(), 1u) << c.perk;
        const GauntletMerchantPerksInfo& info = perks.begin()->second;
        // The value is compared with a tolerance because 1.3 less 1 is not exactly 0.3 in floating
        // point. The shown text is compared exactly and must still read "30", not "29".
        EXPECT_NEAR(info.GetEffectValue(), c.value, 1e-5) << c.perk << " " << c.params;
        EXPECT_EQ(info.GetLocalizedEffectValue(), c.shown) << c.perk << " " << c.params;
        EXPECT_EQ(info.CostMult, 1.5f);
        // The currency comes from the section the potion is listed in; the potion's own entry does
        // not name it.
        EXPECT_EQ(info.Currency, std::string_view(c.section) == "SoftCurrency" ? Currency::SoftCurrency
                                                                               : Currency::HardCurrency);
    }
}

TEST(GauntletPotions, APerkNamedTwiceKeepsItsFirstEntryAndAnUnknownNameFallsToStrength) {
    testsupport::LogCapture log;
    std::map<GauntletMerchantPerk, GauntletMerchantPerksInfo> perks;
    // Elixir is unknown and is filed as PotionOfStrength with a multiplier of 2. The real
    // PotionOfStrength comes after it, finds the key taken, and its 3 is ignored. Three entries
    // therefore leave two records.
    GauntletInfoDocs::ParseGauntletMerchantPerksInfoDocs(
        Json(R"({"SoftCurrency": {"Elixir": {"CostMult": 2, "Params": {"DamageMult": 1.1}},
                                  "PotionOfStrength": {"CostMult": 3}},
                 "HardCurrency": {"PotionOfMana": {"CostMult": 4, "Params": {"BonusMana": 2}}}})"),
        perks);
    ASSERT_EQ(perks.size(), 2u);
    EXPECT_EQ(perks.at(GauntletMerchantPerk::PotionOfStrength).CostMult, 2) << "the first entry under the key stays";
    EXPECT_EQ(perks.at(GauntletMerchantPerk::PotionOfMana).Currency, Currency::HardCurrency);
    EXPECT_TRUE(log.Contains("Error trying to parse GauntletCoreGameEffect string Elixir"));
}

TEST(GauntletPotions, APriceIsTheTiersBaseInThePotionsCurrencyTimesItsMultiplierTruncated) {
    GauntletTierInfo tier;
    tier.MerchantGoldCostBase = 300;
    tier.MerchantDiamondCostBase = 25;
    struct Case {
        Currency currency;
        float costMult;
        int price;
    };
    // 25 times 1.5 is 37.5 and gives 37, cut and not rounded up. A multiplier of 1 gives the base
    // price, and a multiplier of 0 makes the potion free.
    for (const Case& c : {Case{Currency::HardCurrency, 1.5f, 37}, Case{Currency::HardCurrency, 1, 25},
                          Case{Currency::SoftCurrency, 1.2f, 360}, Case{Currency::SoftCurrency, 0, 0}}) {
        GauntletMerchantPerksInfo potion;
        potion.Currency = c.currency;
        potion.CostMult = c.costMult;
        EXPECT_EQ(potion.GetPrice(tier), c.price) << c.costMult;
    }
}

TEST(GauntletNodes, EachTypeMakesItsRecordAndOnlyStagesKeepRewardsAndStageInfo) {
    std::vector<GauntletNodeMap> maps;
    // One map with a node of each kind. The vault is given rewards and one node has an unknown
    // type, to show what the parser does with both.
    GauntletInfoDocs::ParseGauntletNodesInfoDocs(Json(R"([{
        "s1": {"Type": "stage", "ChildNodeIDs": ["v1", "b2"], "Rewards": {"SoftCurrency": 100},
               "StageInfo": {"BaseLevel": 7, "MinCampaignArea": 1, "MaxCampaignArea": 2, "Requirements": {"MinHeroStars": 3}}},
        "v1": {"Type": "vault", "ChildNodeIDs": ["b2"], "Rewards": {"SoftCurrency": 100}},
        "m1": {"Type": "hard_currency_merchant"},
        "t1": {"Type": "tavern"},
        "x1": {"Type": "volcano"},
        "b2": {"Type": "boss_stage", "StageInfo": {"BaseLevel": 9}}}])"),
                                                maps);
    ASSERT_EQ(maps.size(), 1u);
    const GauntletNodeMap& map = maps[0];
    // The cast gives null when the parser made another record type, so it checks the type and
    // opens the stage's own fields in one step.
    const auto* stage = dynamic_cast<const GauntletStageNodeInfo*>(map.at("s1").get());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->ChildNodeIDs, (std::vector<std::string>{"v1", "b2"}));
    EXPECT_EQ(stage->BaseLevel, 7);
    EXPECT_EQ(stage->MaxCampaignArea, 2);
    EXPECT_EQ(stage->MinHeroStars, 3);
    EXPECT_EQ(stage->Rewards.GetRewardList().size(), 1u);
    EXPECT_FALSE(stage->IsBossStage);
    EXPECT_NE(dynamic_cast<const GauntletVaultNodeInfo*>(map.at("v1").get()), nullptr) << "a vault has no rewards";
    EXPECT_NE(dynamic_cast<const GauntletMerchantNodeInfo*>(map.at("m1").get()), nullptr);
    EXPECT_NE(dynamic_cast<const GauntletTavernNodeInfo*>(map.at("t1").get()), nullptr);
    const auto* unknown = dynamic_cast<const GauntletStageNodeInfo*>(map.at("x1").get());
    ASSERT_NE(unknown, nullptr) << "an unknown type makes a stage";
    EXPECT_EQ(unknown->NodeType, GauntletNodeType::stage);
    const auto* boss = dynamic_cast<const GauntletStageNodeInfo*>(map.at("b2").get());
    // A boss is the same record type as a stage and is told apart by its flag. This one has no
    // requirements, so its minimum of hero stars is 0.
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->IsBossStage);
    EXPECT_EQ(boss->MinHeroStars, 0);
    // Parsing describes the map only. Nodes start locked and not completed, and UnlockNode opens
    // them later.
    for (const auto& [id, node] : map) EXPECT_FALSE(node->NodeUnlocked || node->NodeCompleted) << id;
}

TEST(GauntletNodes, StageDataKeepsWhatItDoesNotNameAndTheEffectFlagFollowsTheEffect) {
    GauntletStageNodeInfo node;
    // UnlockNode reads the stage data as well as opening the node, so no separate update is needed
    // for the first values.
    node.UnlockNode(Object(R"({"stage": "Area01Stage02", "stage_effect": "Boneyard", "required_hero_tag": "Magic"})"));
    EXPECT_TRUE(node.NodeUnlocked);
    EXPECT_EQ(node.Stage, "Area01Stage02");
    EXPECT_TRUE(node.HasStageEffect);
    node.UpdateNode(Object(R"({"required_hero_id": "Hero03"})"));
    EXPECT_EQ(node.StageEffect, GauntletStageEffectType::Boneyard) << "an absent effect keeps the previous one";
    EXPECT_EQ(node.HeroTag, "Magic");
    EXPECT_EQ(node.HeroID, "Hero03");
    // An effect is removed by naming "None"; leaving the key out keeps it, as the update before
    // this one showed. The flag changes along with the effect.
    node.UpdateNode(Object(R"({"stage_effect": "None"})"));
    EXPECT_FALSE(node.HasStageEffect);
    EXPECT_EQ(node.Stage, "Area01Stage02");
}

TEST(GauntletNodes, SlotsAreReplacedWholeOnlyWhenTheDataNamesThemAndReshufflesResetWhenAbsent) {
    GauntletMerchantNodeInfo merchant("m1", GauntletNodeType::soft_currency_merchant, {});
    // Three slots cover the cases: a plain potion, a locked slot and a name that is no potion.
    merchant.UnlockNode(Object(R"({"ad_reshuffles": 2, "slots": [{"item": "PotionOfMana"},
                                   {"locked": true, "item": "GreaterPotionOfStamina"}, {"item": "Pebble"}]})"));
    // A copy of the list, kept to compare with the node's list after each update below.
    const auto first = merchant.GauntletItemSlots();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(merchant.AdReshuffles, 2);
    EXPECT_EQ(merchant.GauntletMerchantItemSlots[0]->MerchantPerk, GauntletMerchantPerk::PotionOfMana);
    EXPECT_TRUE(merchant.GauntletMerchantItemSlots[1]->IsLocked);
    EXPECT_EQ(merchant.GauntletMerchantItemSlots[2]->MerchantPerk, GauntletMerchantPerk::PotionOfStrength)
        << "an unknown potion reads as the first one";

    merchant.UpdateNode(Object("{}"));
    // The lists compare equal because they hold the same slot records, so whoever holds a slot
    // still sees the live one after an update without "slots".
    EXPECT_EQ(merchant.GauntletItemSlots(), first) << "no \"slots\": the same slot records stay";
    // The reshuffles work the other way round from the slots: the same empty update that leaves
    // the slots alone sets them from 2 to 0.
    EXPECT_EQ(merchant.AdReshuffles, 0);
    // An empty list is a named one and clears the slots, whereas a missing key keeps them.
    merchant.UpdateNode(Object(R"({"slots": []})"));
    EXPECT_TRUE(merchant.GauntletItemSlots().empty());
    ASSERT_EQ(first.size(), 3u) << "a list handed out earlier is never edited";
    EXPECT_TRUE(first[1]->IsLocked);
}

TEST(GauntletNodes, AVaultSlotHoldsTheServerItemWithItsId) {
    GauntletVaultNodeInfo vault("v1", GauntletNodeType::vault, {});
    // Vault slots carry a whole reward item under "reward", where a merchant's slot carries a
    // potion's name under "item".
    vault.UnlockNode(Object(R"({"slots": [{"reward": {"item_type": "soft_currency", "amount": 800}},
                                          {"locked": true, "reward": {"item_type": "hard_currency", "amount": 25, "id": ""}}]})"));
    ASSERT_EQ(vault.GauntletVaultItemSlots.size(), 2u);
    // The server's "soft_currency" becomes the item type Gold.
    EXPECT_EQ(vault.GauntletVaultItemSlots[0]->RewardItem.itemType, ItemType::Gold);
    EXPECT_EQ(vault.GauntletVaultItemSlots[0]->RewardItem.amount, 800);
    EXPECT_TRUE(vault.GauntletVaultItemSlots[1]->IsLocked);
}

TEST(GauntletNodes, TheTavernSortingStepsThroughPowerDamageAndHealth) {
    // The first three pairs form the cycle. Level and Stamina lie outside it and lead back to
    // PowerLevel, so any starting order shown here enters the cycle after one step.
    const std::pair<HeroSortingType, HeroSortingType> steps[] = {
        {HeroSortingType::PowerLevel, HeroSortingType::Damage},
        {HeroSortingType::Damage, HeroSortingType::HP},
        {HeroSortingType::HP, HeroSortingType::PowerLevel},
        {HeroSortingType::Level, HeroSortingType::PowerLevel},
        {HeroSortingType::Stamina, HeroSortingType::PowerLevel},
    };
    for (const auto& [from, to] : steps)
        EXPECT_EQ(GauntletTavernNodeInfo::NextTavernHeroSortingType(from), to) << ZVTool::GetEnumString(from);
}

}  // namespace
