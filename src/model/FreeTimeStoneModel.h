#pragma once
// The free time stones: collected for nothing after an advertisement, like the free energy,
// but without a timer or next time on the client (the boost panel asks the server each time).
// The model keeps only the grants of the last successful collection; FreeEnergyModel holds it
// (FreeEnergyModel::GetFreeTimeStones).

#include <memory>
#include <string_view>
#include <vector>

#include "src/model/FreeEnergyModel.h"

/// The grants of a free time-stone collection, newest first; the second list is always empty.
struct PotentialTimeStoneRewards {
    std::vector<Item> RewardList;
    std::vector<Item> TimeStoneRewardList;

    /// Reverses its own copies: the model's list keeps the reply's order.
    PotentialTimeStoneRewards(std::vector<Item> rewards, std::vector<Item> timeStoneRewards)
        : RewardList(FreeCollection::Reversed(std::move(rewards))),
          TimeStoneRewardList(FreeCollection::Reversed(std::move(timeStoneRewards))) {}
};

class FreeTimeStoneModel {
public:
    /// The grants of the last successful collection, in the reply's order.
    const std::vector<Item>& RewardsList() const { return rewardsList_; }

    /// Asks the server for the free time stones (queued; a lost connection restarts the game);
    /// `onComplete` gets the reply's error code and the grants, or nothing on failure.
    void CollectFreeTimeStone(FreeCollectionCallback onComplete);
    /// The collection's reply: a success applies its transaction; then `onComplete`, when given.
    void OnCollectReply(const ServerResponse& reply, const FreeCollectionCallback& onComplete);
    /// Applies a successful reply's transaction (storing its grants); returns the stored grants.
    PotentialTimeStoneRewards ProcessRewardListWithPotentialTimeStone(const ServerResponse& reply);

private:
    // Expires with the model: a reply after it is gone is dropped.
    std::shared_ptr<bool> lifeToken_ = std::make_shared<bool>(true);
    std::vector<Item> rewardsList_;
};
