#pragma once
// The chest catalogue's records: what a chest can give. The server draws the contents; these
// records are what the client shows of a chest (ranges, guaranteed counts, odds, rarity and
// type summaries) and what the store indexes to point the player at a chest for an item.
//
// A pool gives NumberToSelect items, each picked with chance Weight / TotalWeight, in one of
// its amounts with chance amount weight / sum of the shown amounts' weights.

#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/Item.h"

/// One possible amount of one possible item.
struct WeightedAmountDistribution {
    int32_t Amount = 0;
    int32_t Weight = 0;
    /// Possible even when the shard item's hero is unlocked or can be unlocked.
    bool PossibleIfHeroUnlocked = true;

    /// From [weight, amount] or [weight, amount, possibleIfHeroUnlocked]; none (logged) otherwise.
    static std::optional<WeightedAmountDistribution> InstantiateFromObject(const engine::Value& entry);
};

/// An item that may be given in an amount within a range.
class PotentialItem : public BaseItem {
public:
    PotentialItem(ItemType type, int32_t minAmount, int32_t maxAmount, std::string id, engine::Dictionary data);
    PotentialItem(ItemType type, int32_t amount, std::string id, engine::Dictionary data);

    int32_t MinAmount = 0;
    int32_t MaxAmount = 0;

    /// A featured-item object: "Type" (an ItemType name), "Id", "Amount". A type that names
    /// no kind is logged and gives none.
    static std::optional<PotentialItem> ParseFromJson(const engine::Dictionary& featuredItem);

    /// "ItemType: {0}, ItemId: {1}, Amount: {2}-{3}, Data: {4}".
    std::string ToString() const override;
};

/// An item of a chest's pool, with its weight and its possible amounts.
class ChestContentsItem : public PotentialItem {
public:
    ChestContentsItem(ItemType type, std::string id, int32_t weight, std::vector<WeightedAmountDistribution> amounts);

    int32_t Weight = 0;
    std::vector<WeightedAmountDistribution> WeightedAmountDistributions;
    bool PossibleIfHeroUnlocked = false;

    /// A pool entry [weight, {"ID", "Type", "RewardAmounts"}]; none (logged) when malformed.
    static std::optional<ChestContentsItem> ParseFromJson(const engine::List& entry);

    /// The distributions the player is shown: for a shard whose hero is unlocked or can be
    /// unlocked only those possible then, otherwise all.
    std::vector<WeightedAmountDistribution> ShownDistributions() const;

    std::string ToString() const override;
};

class ChestInfo;

class RewardPool {
public:
    int NumberToSelect = 0;
    int TotalWeight = 0;
    std::vector<ChestContentsItem> Rewards;
    std::set<ItemType> TypesInPool;
    std::set<int> RaritiesInPool;
    int MinRewardCount = INT_MAX;
    int MaxRewardCount = INT_MIN;
    bool HasUniqueItems = true;
    /// The chest whose regular pools hold it; null for bonus pools.
    const ChestInfo* ContainingChestInfo = nullptr;

    /// {"Count", "RewardPool": [entries]}; none (logged) without either.
    static std::optional<RewardPool> ParseFromJson(const engine::Dictionary& pool);
    /// Adds a contents item and updates the aggregates.
    void AddItem(ChestContentsItem item);

    /// The item's chance in this pool, 0 .. 1; 0 for an empty pool.
    double ItemChance(const ChestContentsItem& item) const;
    /// A chance as the percent text the chest screens show ("25.00 %").
    static std::string FormatChance(double chance);
};

class ChestInfo {
public:
    /// The localization id of a chest's name is this followed by its id.
    static constexpr std::string_view NAME_PREFIX = "CHEST_NAME_";

    std::string ChestId;
    std::string Image;
    std::string TagIcon;
    /// "FeaturedItems"; none when the key is absent.
    std::optional<std::vector<PotentialItem>> FeaturedRewards;
    std::vector<RewardPool> RewardPools;
    std::vector<RewardPool> BonusRewardPools;
    std::set<int> RaritiesInPools;
    std::set<ItemType> TypesInPools;
    /// The least number of reward units the chest gives.
    int TotalRewards = 0;

    /// A chest of "Chests"; none (logged "Chest id ...") without "Image" or a list of pools.
    /// Shared because pools point back at their chest: the object never moves.
    static std::shared_ptr<ChestInfo> ParseFromJson(const std::string& chestId, const engine::Dictionary& chest);
};

/// A chest shown as a reward or store icon.
class ChestItem : public Item {
public:
    ChestItem(int32_t amount, std::shared_ptr<const ChestInfo> chestInfo, bool isAdChest);

    std::shared_ptr<const ChestInfo> chestInfo;
    bool IsAdChest = false;
};

/// Every Frequency-th purchase of a chest product brings its bonus pools.
struct ChestBonusInfo {
    std::string ChestType;
    bool IsActive = false;
    int Frequency = 0;
    int InitialCounter = 0;

    /// The purchases still needed for the next bonus once `bought` more are made, from
    /// `counter` now: Frequency .. 1, Frequency again after the purchase that earns the bonus.
    /// Frequency must be positive.
    int CounterAfter(int counter, int bought) const;
};
