#pragma once
// The design of a season's rewards track, read from the built-in document "SeasonalRewards":
// one object per track id, each with the gold chest's cap and exchange rates and its tiers in
// order. A tier's index in the document is its number; the player sees it from 1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/Item.h"

struct SeasonalRewardTierInfo {
    int Tier = 0;
    /// The quest points shown as the goal while this tier is the current one.
    int PointsToAdvance = 0;
    /// The diamond price of reaching this tier by a skip.
    int DiamondsToSkip = 0;
    std::vector<Item> FreeRewards;
    std::vector<Item> PremiumRewards;

    int DisplayTier() const { return Tier + 1; }
};

struct SeasonalRewardsTrackInfo {
    static constexpr std::string_view SEASONAL_REWARDS_INFODOC = "SeasonalRewards";
    static constexpr std::string_view SOFT_CURRENCY_CAP = "SoftCurrencyCap";
    static constexpr std::string_view EXCHANGE_RATE_QUEST_POINTS = "ExchangeRateQuestPoints";
    static constexpr std::string_view EXCHANGE_RATE_SOFT_CURRENCY = "ExchangeRateSoftCurrency";
    static constexpr std::string_view TIERS = "Tiers";
    static constexpr std::string_view POINTS_TO_ADVANCE = "PointsToAdvance";
    static constexpr std::string_view HARD_CURRENCY_TO_SKIP = "HardCurrencyToSkip";
    static constexpr std::string_view FREE_REWARDS = "FreeRewards";
    static constexpr std::string_view PREMIUM_REWARDS = "PremiumRewards";

    /// The most gold the chest holds.
    int GoldCap = 0;
    /// ExchangeRateQuestPoints quest points past the final tier fill the chest with
    /// ExchangeRateGold gold.
    int ExchangeRateQuestPoints = 0;
    int ExchangeRateGold = 0;
    std::vector<SeasonalRewardTierInfo> Tiers;

    int FinalTier() const { return int(Tiers.size()) - 1; }
    const SeasonalRewardTierInfo* Tier(int tier) const {
        return tier >= 0 && size_t(tier) < Tiers.size() ? &Tiers[size_t(tier)] : nullptr;
    }

    /// The track `trackId` of a parsed "SeasonalRewards" document, its "FeaturedHero" shards
    /// given to `featuredHero`; nothing (logged) when the document holds no such track.
    static std::optional<SeasonalRewardsTrackInfo> Parse(const engine::Value& document, std::string_view trackId,
                                                         const std::string& featuredHero);
    /// The same from the built-in document.
    static std::optional<SeasonalRewardsTrackInfo> FromBuiltIn(std::string_view trackId, const std::string& featuredHero);
};
