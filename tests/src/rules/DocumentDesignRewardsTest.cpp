// A design reward object read from the documents gives the transaction items the game's own
// reading gives, in the same order: every host grants the same list for the same reward.

#include <gtest/gtest.h>

#include "src/foundation/ZVTime.h"
#include "src/net/ModelRules.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

TEST(DocumentDesignRewards, GiveTheItemsAndTheOrderOfTheGamesOwnReading) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const ModelRules modelRules;
    const RuleDesign& models = modelRules;  // the game's reading, through the interface the rules see
    const DocumentDesign documents = rulecases::BuiltInDesign([] { return ZVTime::CurrentTimeUTC(); });
    const char* const rewards[] = {
        // every simple key, written out of the reading order
        R"({"Energy": 5, "SoftCurrency": 120, "PlayerExperience": 12, "HeroExperience": 60, "HardCurrency": 3,
            "QuestPoints": 7, "DungeonAttemptTokens": 1, "TournamentAttemptTokens": 2, "GuildTokens": 4,
            "CampaignMedal": 1, "TimeStones": 9, "ShardDust": 8, "GauntletTokens": 6, "EnergyTokens": 2,
            "TournamentTokens": 3, "CampaignToken": 5, "LegendaryHeroEventEnergy": 4, "HolidayEventEnergy": 2})",
        // ids ordered by the hero's number, the rarity, the potion's xp and the invariant text order
        R"({"HeroShards": {"Hero10": 5, "Hero02": 3, "Hero1": 1, "Hero": 2, "": 4}})",
        R"({"Rune": {"RuneVitalityCommon": 1, "RuneVitalityEpic": 2, "RuneNoSuch": 3, "RuneVitalityRareMat": 4}})",
        R"({"Scroll": {"SkillScrollCommon": 1, "ScrollNoSuch": 2, "SkillScrollLegendary": 3}})",
        R"({"Potion": {"ExperiencePotionTiny": 2, "ExperiencePotionHuge": 1, "PotionNoSuch": 4}})",
        R"({"ChestKey": {"keyA": 1, "KeyB": 2, "keyb": 3, "key": 1}})",
        // what is not granted: limited rewards, amounts below 1 of a simple key, no chest
        R"({"SoftCurrency": {"Amount": 10, "Max": 50}, "HardCurrency": 0, "Energy": -3, "Chests": "None",
            "HeroShards": {"Hero03": {"Amount": 2, "Max": 10}, "Hero04": 0, "Hero05": "x"}})",
        R"({"Chests": "ChestGold", "Unknown": 5, "TimeStones": "4"})",
        R"({"Rune": 5, "Scroll": null, "HeroShards": []})",
        R"({})",
    };
    for (const char* reward : rewards) {
        const engine::Dictionary object = rulecases::Parsed(reward);
        EXPECT_EQ(engine::Value(documents.RewardItems(object)), engine::Value(models.RewardItems(object))) << reward;
    }
}

}  // namespace
