// The offline store's chest roll: what a store server draws when a chest is opened.

#include "src/features/store/OfflineChestRoll.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "src/features/store/OfflineStoreLedger.h"
#include "src/foundation/ZVConst.h"
#include "src/model/BaseItem.h"
#include "src/model/ChestInfo.h"
#include "src/model/Item.h"
#include "src/model/StoreChestsModel.h"

namespace OfflineAnswers {

namespace {

/// The key of a chest's contents in its model object (OptionallyNestedChestRewards reads it).
constexpr std::string_view kContents = "contents";

/// Picks an index by weight; -1 when no weight is left.
template <class Weights>
int PickWeighted(engine::Random& roll, const Weights& weights) {
    // The sum is 64-bit so that many large int weights cannot overflow it. A negative weight
    // counts as zero here and in the loop below, which keeps the two in step.
    int64_t total = 0;
    for (int weight : weights) total += std::max(0, weight);
    if (total <= 0) return -1;
    int64_t draw = roll.Range(0, int(std::min<int64_t>(total, INT32_MAX)));
    // Walks the weights until the draw falls below zero. With weights {3, 0, 5} and a draw of 3,
    // the first leaves 0, the zero weight leaves it at 0 and the third takes it to -5, so index 2
    // is picked; a zero weight cannot turn the draw negative.
    for (size_t i = 0; i < weights.size(); ++i) {
        draw -= std::max(0, weights[i]);
        if (draw < 0) return int(i);
    }
    return int(weights.size()) - 1;
}

/// The pool's NumberToSelect items, each drawn by weight (different items when the pool
/// guarantees them), in an amount drawn from the amounts the player is shown.
void RollPool(const RewardPool& pool, engine::Random& roll, std::vector<Item>& contents) {
    // A working copy, index for index with pool.Rewards, so a drawn item can be struck out without
    // changing the pool.
    std::vector<int> weights;
    for (const ChestContentsItem& item : pool.Rewards) weights.push_back(item.Weight);
    const bool different = pool.HasUniqueItems && pool.NumberToSelect > 1;
    for (int pick = 0; pick < pool.NumberToSelect; ++pick) {
        const int index = PickWeighted(roll, weights);
        // Ends the whole pool: it is empty or its weights are used up. A pool of three different
        // items asked for five gives three at most.
        if (index < 0) return;
        const ChestContentsItem& item = pool.Rewards[size_t(index)];
        // Struck out before the amount is drawn, so an item whose amount comes to nothing is still
        // spent.
        if (different) weights[size_t(index)] = 0;
        std::vector<WeightedAmountDistribution> amounts = item.ShownDistributions();
        std::vector<int> amountWeights;
        for (const WeightedAmountDistribution& amount : amounts) amountWeights.push_back(amount.Weight);
        const int amountIndex = PickWeighted(roll, amountWeights);
        // Uses up this pick without an entry, while the later picks go on.
        if (amountIndex < 0 || amounts[size_t(amountIndex)].Amount <= 0) continue;
        contents.emplace_back(item.itemType, amounts[size_t(amountIndex)].Amount, item.itemId, engine::Dictionary{});
    }
}

}  // namespace

engine::Dictionary OpenChest(const ChestInfo& chest, bool withBonus, OfflineStoreLedger& ledger) {
    // Taken once and shared by all pools, so the order of the draws is part of the result. Bonus
    // pools roll last, which keeps the regular contents the same with or without a bonus.
    engine::Random roll = ledger.NextChestRoll();
    std::vector<Item> contents;
    for (const RewardPool& pool : chest.RewardPools) RollPool(pool, roll, contents);
    if (withBonus)
        for (const RewardPool& pool : chest.BonusRewardPools) RollPool(pool, roll, contents);
    engine::Dictionary modelObject{{std::string(ZVConst::SERVER_CHEST_KEY_ID), chest.ChestId},
                                   {std::string(kContents), ServerItemsOf(contents)}};
    return ServerItem(BaseItem::ItemTypeToServerString(ItemType::Chest), 1, std::move(modelObject));
}

bool EarnsBonus(const StoreChestsModel& chests, const OfflineStoreLedger& ledger, std::string_view productId, int n) {
    const ChestBonusInfo* bonus = chests.GetChestBonusInfo(productId);
    if (!bonus || !bonus->IsActive || bonus->Frequency <= 0) return false;
    // With Frequency 5 and a counter of 2, n = 1 and n = 6 bring the bonus. The counter is only
    // read, so ask about every chest of a purchase before CountChestsBought moves it.
    const int needed = std::clamp(ledger.ChestBonusCounter(productId, bonus->Frequency), 1, bonus->Frequency);
    return n + 1 >= needed && (n + 1 - needed) % bonus->Frequency == 0;
}

void CountChestsBought(const StoreChestsModel& chests, OfflineStoreLedger& ledger, std::string_view productId,
                       int bought) {
    const ChestBonusInfo* bonus = chests.GetChestBonusInfo(productId);
    if (!bonus || !bonus->IsActive || bonus->Frequency <= 0 || bought < 1) return;
    const int counter = ledger.ChestBonusCounter(productId, bonus->Frequency);
    ledger.SetChestBonusCounter(productId, bonus->CounterAfter(counter, bought));
}

engine::Dictionary ChestBonusCounters(const StoreChestsModel& chests, const OfflineStoreLedger& ledger) {
    engine::Dictionary counters;
    // Products without an active bonus are left out of the result, not listed with a zero.
    for (const auto& [productId, bonus] : chests.BonusInfos())
        if (bonus.IsActive && bonus.Frequency > 0)
            counters.Set(productId, ledger.ChestBonusCounter(productId, bonus.Frequency));
    return counters;
}

}  // namespace OfflineAnswers
