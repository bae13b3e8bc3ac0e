/*
 * Collects free time stones: it blocks the screen, sends the request, and on the reply lets
 * FreeCollection::ApplyReply update the stored grants before the caller's callback runs. There is
 * no timer state to refresh afterwards.
 */
#include "src/model/FreeTimeStoneModel.h"

#include "src/model/ModelRequests.h"
#include "src/foundation/InputBlocker.h"

namespace {

/// The alert title of a failed collection.
constexpr std::string_view kCollectFailedTitle = "Could not collect free time stone";

}  // namespace

void FreeTimeStoneModel::CollectFreeTimeStone(FreeCollectionCallback onComplete) {
    // The screen stays blocked and dimmed until the reply, whatever it brings.
    const int blocker = ScreenBlocker::Add(0, true);
    ModelRequests::Get().collectFreeTimeStones(
        [this, blocker, alive = std::weak_ptr<bool>(lifeToken_),
         onComplete = std::move(onComplete)](const ServerResponse& reply) {
            // Unblocks first, so that the screen is freed even when the model is gone and the
            // reply is dropped.
            ScreenBlocker::Remove(blocker);
            if (!alive.expired()) OnCollectReply(reply, onComplete);
        });
}

void FreeTimeStoneModel::OnCollectReply(const ServerResponse& reply, const FreeCollectionCallback& onComplete) {
    PotentialTimeStoneRewards granted = ProcessRewardListWithPotentialTimeStone(reply);
    std::optional<std::vector<Item>> rewards;
    // Moves from a reversed copy, so rewardsList_ keeps its content and order. On failure the
    // optional stays empty, which tells the caller apart from a success that granted nothing.
    if (reply.IsSuccess()) rewards = std::move(granted.RewardList);
    if (onComplete) onComplete(reply.ErrorCode(), rewards);
}

PotentialTimeStoneRewards FreeTimeStoneModel::ProcessRewardListWithPotentialTimeStone(const ServerResponse& reply) {
    FreeCollection::ApplyReply(reply, rewardsList_, kCollectFailedTitle);
    return PotentialTimeStoneRewards(rewardsList_, {});
}
