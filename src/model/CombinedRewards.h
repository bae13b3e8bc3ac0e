#pragma once
// A reward list as the result screen and the level-ups present it: the amounts of a few plain
// item types (gold, player xp, diamonds, dungeon tokens, shard dust, hero xp) are summed into
// one item per type, and every other item stays as it came.
//
// Items are added in order. The result lists the items that were not summed, in the order
// they came, then one new item per summed type, in the order in which each type was first
// added, so a stage's farm and first-clear rewards, or the rewards of several levels gained
// at once, read as one list.

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "src/model/Item.h"
#include "src/model/ItemType.h"

class CombinedRewards {
public:
    /// The item types whose amounts are summed per type.
    static constexpr std::array<ItemType, 6> CombinedTypes = {ItemType::Gold,         ItemType::PlayerXP,
                                                              ItemType::Diamond,      ItemType::DungeonToken,
                                                              ItemType::ShardDust,    ItemType::HeroXP};
    static bool IsCombined(ItemType type);

    /// Sums a combinable item's amount into its type's total (creating it); keeps a copy of
    /// any other item. O(combined types).
    void Add(const Item& item);
    void Add(std::span<const Item> items);
    /// A new list: the kept items, then one Item(type, total) per summed type.
    std::vector<Item> Result() const;

private:
    std::vector<Item> kept_;
    std::vector<std::pair<ItemType, int32_t>> totals_;
};
