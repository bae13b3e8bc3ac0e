/*
 * Turns one track of the "SeasonalRewards" document into typed tiers and rewards. FromBuiltIn
 * loads and parses the text, then hands it to Parse, which picks the track by id and fills in the
 * hero. Both report failure by logging and returning nothing, while a gap inside a found track
 * gets defaults instead of failing the whole track.
 */
#include "src/model/BattlePassTrack.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/RewardItemList.h"
#include "src/rules/FeaturedHeroReward.h"

namespace {

std::vector<Item> TrackRewards(const engine::Dictionary& tier, std::string_view key, const std::string& featuredHero) {
    // This is a local copy, so filling in the hero leaves the parsed document as it was.
    engine::Dictionary rewards = ZVTool::GetValueOrEmpty<engine::Dictionary>(key, tier);
    FeaturedHeroReward::GiveTo(rewards, featuredHero);
    // Only plain rewards reach a tier: a limited entry ({"Amount", "Max"}) is no tier reward.
    return RewardItemList::PlainRewards(&rewards);
}

}  // namespace

std::optional<SeasonalRewardsTrackInfo> SeasonalRewardsTrackInfo::Parse(const engine::Value& document,
                                                                        std::string_view trackId,
                                                                        const std::string& featuredHero) {
    const auto* tracks = document.TryGet<engine::Dictionary>();
    // Each step passes null on, so a document that is no object, an unknown id and a track that is
    // no object all end in the one error below.
    const engine::Value* trackValue = tracks ? tracks->Find(trackId) : nullptr;
    const auto* track = trackValue ? trackValue->TryGet<engine::Dictionary>() : nullptr;
    if (!track) {
        ZVDebug::LogError("[BattlePass] \"" + std::string(SEASONAL_REWARDS_INFODOC) + "\" holds no track \"" +
                          std::string(trackId) + "\": the battle pass is not accessible");
        return std::nullopt;
    }
    SeasonalRewardsTrackInfo info;
    info.GoldCap = ZVTool::GetValueOrDefault(SOFT_CURRENCY_CAP, *track, 0);
    info.ExchangeRateQuestPoints = ZVTool::GetValueOrDefault(EXCHANGE_RATE_QUEST_POINTS, *track, 0);
    info.ExchangeRateGold = ZVTool::GetValueOrDefault(EXCHANGE_RATE_SOFT_CURRENCY, *track, 0);
    // Without a tier list the track is still returned, with FinalTier() at -1.
    const engine::List tiers = ZVTool::GetValueOrEmpty<engine::List>(TIERS, *track);
    info.Tiers.reserve(tiers.size());
    for (size_t i = 0; i < tiers.size(); ++i) {
        // A tier that is no object is read as an empty one rather than skipped: tiers are numbered
        // by position, and dropping entry 3 would turn tier 4 into tier 3.
        const auto* tier = tiers[i].TryGet<engine::Dictionary>();
        static const engine::Dictionary kNoTier;
        const engine::Dictionary& fields = tier ? *tier : kNoTier;
        info.Tiers.push_back({.Tier = int(i),
                              .PointsToAdvance = ZVTool::GetValueOrDefault(POINTS_TO_ADVANCE, fields, 0),
                              .DiamondsToSkip = ZVTool::GetValueOrDefault(HARD_CURRENCY_TO_SKIP, fields, 0),
                              .FreeRewards = TrackRewards(fields, FREE_REWARDS, featuredHero),
                              .PremiumRewards = TrackRewards(fields, PREMIUM_REWARDS, featuredHero)});
    }
    return info;
}

std::optional<SeasonalRewardsTrackInfo> SeasonalRewardsTrackInfo::FromBuiltIn(std::string_view trackId,
                                                                              const std::string& featuredHero) {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(SEASONAL_REWARDS_INFODOC));
    if (!parsed) {
        ZVDebug::LogError("[BattlePass] \"" + std::string(SEASONAL_REWARDS_INFODOC) +
                          "\" is missing or not JSON: the battle pass is not accessible");
        return std::nullopt;
    }
    return Parse(parsed.Value(), trackId, featuredHero);
}
