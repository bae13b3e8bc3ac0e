#pragma once
// The reader of reward dictionaries: the form in which the design documents and the server
// name what a stage, a level, a bundle or an objective gives, turned into the ordered items
// that the grants and the reward tiles use.
//
// A reward dictionary maps a key per item type to an amount. A simple key ("SoftCurrency")
// holds an integer, or a limited object {"Amount", "Max"}; an id-keyed key ("HeroShards",
// "Rune", "Scroll", "Potion", "ChestKey") holds an object of item id to such a value; "Chests"
// names one chest. Plain rewards come out in display order: quest points, hero shards (by
// hero number), runes, scrolls and potions (rarest or richest first), chest keys (by id,
// descending), diamonds ("HardCurrency"), the simple currencies and tokens in a fixed order,
// then the chest. Limited rewards come out in a list of their own.
//
// Two lists are equal when their dictionaries hold the same content: lists parsed apart from
// the same design or server data compare equal, whichever objects they came from. Key order
// does not count, as in JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/Item.h"

class RewardItemList {
public:
    static constexpr std::string_view AMOUNT_TAG = "Amount";
    static constexpr std::string_view MAX_TAG = "Max";
    /// Hero ids are this many letters followed by the decimal hero number.
    static constexpr size_t HERO_STRING_LENGTH = 4;

    /// Builds both lists; a null dictionary gives two empty lists. One pass over the members,
    /// O(n log n) in the entries of an id-keyed key; a model ranks ids only when two share a key.
    explicit RewardItemList(const engine::Dictionary* rewardsDict);
    /// The plain rewards of the dictionary alone, as GetRewardList gives them, without the
    /// copy of the dictionary a list keeps; none for a null dictionary.
    static std::vector<Item> PlainRewards(const engine::Dictionary* rewardsDict);

    /// The plain rewards, in display order.
    const std::vector<Item>& GetRewardList() const { return rewardItems; }
    /// The rewards that can be collected only up to their maximum.
    const std::vector<LimitedItem>& GetLimitedRewardList() const { return limitedRewardItems; }

    /// Both dictionaries hold the same keys with the same values, at any depth and in any
    /// key order, or both lists were built from no dictionary. O(n) in the entries.
    friend bool operator==(const RewardItemList& a, const RewardItemList& b);
    /// Whether two reward dictionaries name the same rewards, keys in any order. O(size).
    static bool SameRewards(const engine::Dictionary& a, const engine::Dictionary& b);

    std::vector<Item> rewardItems;
    std::vector<LimitedItem> limitedRewardItems;
    /// A copy of the source dictionary; nothing when there was none.
    std::optional<engine::Dictionary> rewardsDict;

private:
    RewardItemList() = default;
    /// Fills both lists from the members of `rewards`.
    void Read(const engine::Dictionary& rewards);
};
