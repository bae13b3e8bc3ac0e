#pragma once
// The player's counted currencies and tokens, chest keys and quest points: the part of
// PlayerModel that holds plain counts.
//
// A count changes only through its add and spend operations. Each returns the manifest of
// the change (old and new count as int, the item type, the key id for chest keys) and raises
// the currency's change event after the count is stored, so a listener reads the new value.
// A negative amount is refused with "Amount must not be negative." and changes nothing; a
// spend never takes a count below 0 (spending more than is held leaves 0 and is no error).

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "src/model/Item.h"
#include "src/model/ItemManifest.h"

/// True (after logging the error) for a negative amount, which every add and spend refuses.
bool RefuseNegativeAmount(int amount);

class PlayerCurrencies {
public:
    using ManifestEvent = engine::Event<const ItemManifest&>;

    ManifestEvent GoldChangedDelegate;
    ManifestEvent DiamondChangedDelegate;
    ManifestEvent GuildTokenChangedDelegate;
    ManifestEvent CampaignTokenChangedDelegate;
    ManifestEvent DungeonTokenChangedDelegate;
    ManifestEvent TimeStonesChangedDelegate;
    ManifestEvent TournamentTokenChangedDelegate;
    ManifestEvent GauntletTokenChangedDelegate;
    ManifestEvent EnergyTokensChangedDelegate;
    ManifestEvent TowerAttemptTokenChangedDelegate;
    ManifestEvent TournamentAttemptTokenChangedDelegate;
    ManifestEvent ShardDustChangedDelegate;
    /// The manifest carries the key id.
    ManifestEvent ChestKeyChangedDelegate;
    ManifestEvent QuestPointsChangedDelegate;

    int Gold() const { return gold_; }
    int Diamond() const { return diamond_; }
    int GuildTokens() const { return guildTokens_; }
    int DungeonTokens() const { return dungeonTokens_; }
    int CampaignTokens() const { return campaignTokens_; }
    int TimeStones() const { return timeStones_; }
    int TournamentTokens() const { return tournamentTokens_; }
    int EnergyTokens() const { return energyTokens_; }
    int TowerAttemptTokens() const { return towerAttemptTokens_; }
    int TournamentAttemptTokens() const { return tournamentAttemptTokens_; }
    int ShardDust() const { return shardDust_; }
    int GauntletTokens() const { return gauntletTokens_; }
    int QuestPoints() const { return questPoints_; }
    /// Count per chest-key id.
    const std::map<std::string, int>& ChestKeys() const { return chestKeys_; }

    std::optional<ItemManifest> AddGold(int amount) { return AddCounted(ItemType::Gold, amount); }
    std::optional<ItemManifest> SpendGold(int amount) { return SpendCounted(ItemType::Gold, amount); }
    std::optional<ItemManifest> AddDiamonds(int amount) { return AddCounted(ItemType::Diamond, amount); }
    /// Also reports the analytics event DiamondSpent with the amount asked for.
    std::optional<ItemManifest> SpendDiamonds(int amount) { return SpendCounted(ItemType::Diamond, amount); }
    std::optional<ItemManifest> AddGuildTokens(int amount) { return AddCounted(ItemType::GuildToken, amount); }
    std::optional<ItemManifest> SpendGuildTokens(int amount) { return SpendCounted(ItemType::GuildToken, amount); }
    std::optional<ItemManifest> AddCampaignTokens(int amount) { return AddCounted(ItemType::CampaignToken, amount); }
    std::optional<ItemManifest> SpendCampaignTokens(int amount) { return SpendCounted(ItemType::CampaignToken, amount); }
    std::optional<ItemManifest> AddDungeonTokens(int amount) { return AddCounted(ItemType::DungeonToken, amount); }
    std::optional<ItemManifest> SpendDungeonTokens(int amount) { return SpendCounted(ItemType::DungeonToken, amount); }
    std::optional<ItemManifest> AddTimeStones(int amount) { return AddCounted(ItemType::TimeStone, amount); }
    std::optional<ItemManifest> SpendTimeStones(int amount) { return SpendCounted(ItemType::TimeStone, amount); }
    std::optional<ItemManifest> AddTournamentTokens(int amount) { return AddCounted(ItemType::TournamentToken, amount); }
    std::optional<ItemManifest> SpendTournamentTokens(int amount) {
        return SpendCounted(ItemType::TournamentToken, amount);
    }
    std::optional<ItemManifest> AddEnergyTokens(int amount) { return AddCounted(ItemType::EnergyToken, amount); }
    std::optional<ItemManifest> SpendEnergyTokens(int amount) { return SpendCounted(ItemType::EnergyToken, amount); }
    std::optional<ItemManifest> AddTowerAttemptTokens(int amount) {
        return AddCounted(ItemType::TowerAttemptToken, amount);
    }
    std::optional<ItemManifest> SpendTowerAttemptTokens(int amount) {
        return SpendCounted(ItemType::TowerAttemptToken, amount);
    }
    std::optional<ItemManifest> AddTournamentAttemptTokens(int amount) {
        return AddCounted(ItemType::TournamentAttemptToken, amount);
    }
    std::optional<ItemManifest> SpendTournamentAttemptTokens(int amount) {
        return SpendCounted(ItemType::TournamentAttemptToken, amount);
    }
    std::optional<ItemManifest> AddShardDust(int amount) { return AddCounted(ItemType::ShardDust, amount); }
    std::optional<ItemManifest> SpendShardDust(int amount) { return SpendCounted(ItemType::ShardDust, amount); }
    std::optional<ItemManifest> AddGauntletTokens(int amount) { return AddCounted(ItemType::GauntletToken, amount); }
    std::optional<ItemManifest> SpendGauntletTokens(int amount) { return SpendCounted(ItemType::GauntletToken, amount); }

    /// Adds keys under `id`; an id never seen starts at 0, an empty id is logged and refused.
    std::optional<ItemManifest> AddChestKeys(const std::string& id, int amount);
    /// Spends keys under `id`; an id without an entry is logged and changes nothing.
    std::optional<ItemManifest> SpendChestKeys(const std::string& id, int amount);
    /// The server's total ("quest_points" in the model object) when it sends one, else the
    /// held count plus the amount.
    std::optional<ItemManifest> AddQuestPoints(const Item& item);
    /// The server's total when it sends one, else the held count less the amount; not below 0.
    std::optional<ItemManifest> SpendQuestPoints(const Item& item);

protected:
    PlayerCurrencies() = default;
    PlayerCurrencies(const PlayerCurrencies&) = delete;
    PlayerCurrencies& operator=(const PlayerCurrencies&) = delete;
    ~PlayerCurrencies() = default;

    /// The count and the change event of a plain counted type (not chest keys, quest points
    /// or medals); empty for any other type.
    struct Counter {
        int* count;
        ManifestEvent* changed;
    };
    std::optional<Counter> CounterOf(ItemType type);
    /// Add and spend of a plain counted type (CounterOf must know it).
    std::optional<ItemManifest> AddCounted(ItemType type, int amount);
    std::optional<ItemManifest> SpendCounted(ItemType type, int amount);

    int gold_ = 0;
    int diamond_ = 0;
    int guildTokens_ = 0;
    int dungeonTokens_ = 0;
    int campaignTokens_ = 0;
    int timeStones_ = 0;
    int tournamentTokens_ = 0;
    int energyTokens_ = 0;
    int towerAttemptTokens_ = 0;
    int tournamentAttemptTokens_ = 0;
    int shardDust_ = 0;
    int gauntletTokens_ = 0;
    int questPoints_ = 0;
    std::map<std::string, int> chestKeys_;

private:
    /// Stores `newCount`, raises `changed` and returns the manifest.
    static ItemManifest Apply(int& count, int newCount, ItemType type, ManifestEvent& changed, std::string id = {});
};
