/*
 * Sums the amounts of selected item types and keeps copies of the other items in arrival order,
 * holding the two groups apart until Result joins them without altering either.
 */
#include "src/model/CombinedRewards.h"

#include <algorithm>

bool CombinedRewards::IsCombined(ItemType type) {
    return std::find(CombinedTypes.begin(), CombinedTypes.end(), type) != CombinedTypes.end();
}

void CombinedRewards::Add(const Item& item) {
    if (!IsCombined(item.itemType)) {
        kept_.push_back(item);
        return;
    }
    // A linear search over a vector keeps the types in first-added order, and there are at most
    // six entries.
    auto total = std::find_if(totals_.begin(), totals_.end(),
                              [&item](const auto& entry) { return entry.first == item.itemType; });
    if (total == totals_.end())
        totals_.emplace_back(item.itemType, item.amount);
    else
        total->second += item.amount;
}

void CombinedRewards::Add(std::span<const Item> items) {
    for (const Item& item : items) Add(item);
}

std::vector<Item> CombinedRewards::Result() const {
    std::vector<Item> result = kept_;
    for (const auto& [type, amount] : totals_) result.emplace_back(type, amount);
    return result;
}
