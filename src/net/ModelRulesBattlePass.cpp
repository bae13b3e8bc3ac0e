// The battle pass's and the inbox's part of ModelRules: the ladder BattlePassModel holds (the
// offline ledger publishes its own to it), the built-in track and the reward objects of the
// design.

#include "src/net/ModelRules.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/model/BattlePassModel.h"
#include "src/model/RewardItemList.h"
#include "src/net/OfflineAnswers.h"
#include "src/rules/SeasonSyncTags.h"

// Writes the pass's live ladder into a captured state, and gives the rules a track's tiers and
// plain reward items on request. The capture reads the run's BattlePassModel, while SeasonTrack
// builds its tiers from the built-in track that the given ID and featured hero select. Tier
// rewards and loose reward objects both pass through OfflineAnswers::ServerItemsOf, so the rules
// meet one item form whichever way they ask.
void ModelRules::CaptureSeasonalRewards(engine::Dictionary& state) {
    using Tags = SeasonSyncTags;
    const BattlePassModel& pass = BattlePassModel::OfRun();
    // Without a track the key is not written at all, so a reader has to accept a state that lacks
    // this section.
    if (!pass.CurrentSeasonalRewardsTrackInfo()) return;
    // A std::set iterates in ascending order without duplicates, so unclaimed tiers 3 and 1 are
    // written as the list [1, 3].
    auto tiers = [](const std::set<int>& set) {
        engine::List list;
        for (int tier : set) list.emplace_back(tier);
        return list;
    };
    state.Set(Tags::SeasonalRewards,
              engine::Dictionary{
                  {std::string(Tags::BattlePass), pass.IsBattlePassActive},
                  {std::string(Tags::TrackID), pass.TrackId()},
                  {std::string(Tags::FeaturedHero), pass.FeaturedHero()},
                  {std::string(BattlePassModel::BattlePassParsingTags::ACCUMULATED_SOFT_CURRENCY), pass.AccumulatedGold()},
                  {std::string(BattlePassModel::BattlePassParsingTags::TIER_POINTS), pass.QuestPointsTowardNextTier()},
                  {std::string(Tags::TiersStatus),
                   engine::Dictionary{{std::string(Tags::CurrentTier), pass.CurrentTier()},
                                      {std::string(Tags::UnclaimedFree), tiers(pass.UnclaimedFreeRewards())},
                                      {std::string(Tags::UnclaimedPremium), tiers(pass.UnclaimedPremiumRewards())}}}});
}

std::vector<RuleDesign::SeasonTier> ModelRules::SeasonTrack(std::string_view trackID,
                                                            std::string_view featuredHero) const {
    const std::optional<SeasonalRewardsTrackInfo> track =
        SeasonalRewardsTrackInfo::FromBuiltIn(trackID, std::string(featuredHero));
    std::vector<SeasonTier> tiers;
    // Tiers keep the track's order, so a position in the result is the same position in `Tiers`.
    // An unknown track gives an empty vector.
    if (track)
        for (const SeasonalRewardTierInfo& tier : track->Tiers)
            tiers.push_back(SeasonTier{tier.DiamondsToSkip, OfflineAnswers::ServerItemsOf(tier.FreeRewards),
                                       OfflineAnswers::ServerItemsOf(tier.PremiumRewards)});
    return tiers;
}

engine::List ModelRules::RewardItems(const engine::Dictionary& rewards) const {
    return OfflineAnswers::ServerItemsOf(RewardItemList::PlainRewards(&rewards));
}
