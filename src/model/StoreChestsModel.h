#pragma once
// The chest catalogue ("Chests"), the chest purchase bonuses ("ChestBonusInfo") and the
// server's counters towards each bonus ("chest_bonus" of the sync data). Read once the save has
// loaded; the counters change with sync data and with every chest bought. Saves nothing: the
// counters come back from the server.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/ChestInfo.h"

class StoreProduct;
class FreeChestProduct;
class ServerResponse;

class StoreChestsModel : public Singleton<StoreChestsModel>, public ISavableGame {
public:
    static constexpr std::string_view CHESTS_INFODOC = "Chests";
    static constexpr std::string_view CHEST_BONUS_INFODOC = "ChestBonusInfo";
    static constexpr std::string_view CHEST_BONUS_SYNC_KEY = "chest_bonus";
    static constexpr std::string_view DUMMY_REWARD_SCREEN_CHEST = "DummyRewardScreenChest";

    StoreChestsModel();
    ~StoreChestsModel() override;

    /// Raised after a purchase changed a counter.
    engine::Event<> BonusCountersUpdated;

    /// The chest of the id; null (logged) for an unknown one. O(log n).
    std::shared_ptr<const ChestInfo> GetChestInfo(std::string_view chestId) const;
    /// The chests of every ad-chest tier of the ad chest's id prefix, tier order.
    std::vector<std::shared_ptr<const ChestInfo>> GetAreaAdChests(const FreeChestProduct& adChestProduct) const;
    /// The bonus of a chest product id; null (logged) when there is none.
    const ChestBonusInfo* GetChestBonusInfo(std::string_view chestType) const;
    /// Every bonus description, by product id.
    const std::map<std::string, ChestBonusInfo, std::less<>>& BonusInfos() const { return bonusInfo_; }
    /// Purchases still needed for the product's next bonus; its Frequency (0 without a bonus)
    /// when the server sent no counter.
    int GetBonusCounter(std::string_view chestType) const;
    /// Counts a purchase of `numberBought` of a chest product down its bonus counter.
    void OnProductPurchased(const StoreProduct& product, int numberBought);

    /// Reads both documents again (at save load; tests hand in fixtures this way).
    void ReadDocuments();

    // ---- ISavableGame: only the sync is used ----
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>&) override {}
    void Load(const SaveDict<ISavableGame>&) override {}
    std::string_view SaveName() const override { return "StoreChestsModel"; }

private:
    void ParseChests();
    void ParseChestBonusInfo();

    std::map<std::string, std::shared_ptr<const ChestInfo>, std::less<>> chests_;
    std::map<std::string, ChestBonusInfo, std::less<>> bonusInfo_;
    std::map<std::string, int, std::less<>> bonusCounters_;
    engine::Subscription saveLoaded_;
    engine::Subscription purchased_;
};

/// A purchase's granted items split into the plain rewards and the chests with their contents.
class OptionallyNestedChestRewards {
public:
    OptionallyNestedChestRewards(std::vector<Item> rewardList, std::vector<Item> chestRewardList);

    std::vector<Item> RewardList;
    /// Each chest followed by its contents.
    std::vector<Item> ChestRewardList;

    /// Applies the response's transaction and splits its items.
    static OptionallyNestedChestRewards ProcessRewardListWithPotentialChest(const ServerResponse& response);
    /// The contents of a granted chest item (its model object's "contents"), applied.
    static std::vector<Item> ProcessChestRewardList(const Item& chestItem);
    std::vector<Item> GetAllRewards() const;

private:
    /// The granted items of the response's transaction: chests as granted, the rest applied.
    static std::vector<Item> ApplyTransaction(const ServerResponse& response);
};
