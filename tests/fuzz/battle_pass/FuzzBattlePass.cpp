// The battle pass's reply readers: a body read as a sync's data (BattlePassModel::Sync) and as
// a reply's "seasonal_rewards" (ParseTierStatus), twice each. Whatever the body holds, the
// counts agree with the sets, a pass is accessible only with a track, its current tier is one
// of the track's (the Main page's button reads the track's tier by it), and a sync that says
// nothing of the pass changes nothing of it.

#include <optional>

#include "src/model/BattlePassModel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<engine::Dictionary> body = fuzzsupport::ReplyBody(data, size);
    if (!body) return 0;
    BattlePassModel pass;  // each body reads into a pass of its own
    pass.Sync(*body);
    pass.Sync(*body);
    const engine::Value* rewards = body->Find(BattlePassModel::BattlePassParsingTags::SEASONAL_REWARDS);
    if (const auto* object = rewards ? rewards->TryGet<engine::Dictionary>() : nullptr) {
        pass.ParseTierStatus(*object);
        pass.ParseTierStatus(*object);
    }
    const int premium = pass.IsBattlePassActive ? int(pass.UnclaimedPremiumRewards().size()) : 0;
    fuzzsupport::Promise(pass.UnclaimedRewardCount() == int(pass.UnclaimedFreeRewards().size()) + premium,
                         "the count is the sets'");
    fuzzsupport::Promise(!pass.IsBattlePassAccessible() || pass.CurrentSeasonalRewardsTrackInfo(),
                         "an accessible pass has a track");
    const SeasonalRewardsTrackInfo* track = pass.CurrentSeasonalRewardsTrackInfo();
    fuzzsupport::Promise(pass.CurrentTier() >= 0 && (!track || track->Tiers.empty() || track->Tier(pass.CurrentTier())),
                         "the current tier lies on the track");
    const int tier = pass.CurrentTier(), gold = pass.AccumulatedGold();
    const bool active = pass.IsBattlePassActive, accessible = pass.IsBattlePassAccessible();
    pass.Sync(engine::Dictionary{});
    fuzzsupport::Promise(tier == pass.CurrentTier() && gold == pass.AccumulatedGold() &&
                             active == pass.IsBattlePassActive && accessible == pass.IsBattlePassAccessible(),
                         "a partial sync leaves the pass as it was");
    pass.ClearAutoClaimedRewards();
    return 0;
}
