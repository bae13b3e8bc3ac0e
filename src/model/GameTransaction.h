#pragma once
// The result of one applied server transaction: the items taken and the items granted, each
// with the manifest of its change. Items that changed nothing are not in either list.

#include <vector>

#include "src/model/Item.h"

class GameTransaction {
public:
    std::vector<Item> consumedList;
    std::vector<Item> rewardList;

    GameTransaction(std::vector<Item> consumed, std::vector<Item> reward)
        : consumedList(std::move(consumed)), rewardList(std::move(reward)) {}

    /// A new list: the consumed items followed by the granted ones. O(n) copies.
    std::vector<Item> GetCombinedList() const {
        std::vector<Item> combined = consumedList;
        combined.insert(combined.end(), rewardList.begin(), rewardList.end());
        return combined;
    }
};
