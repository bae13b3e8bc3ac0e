#pragma once
// The player's own account state on the client: profile (name, icon, score), level and xp,
// every counted currency and chest keys (PlayerCurrencies), the three energy pools
// (PlayerEnergy), a few one-shot unlocks and the daily warning flags.
//
// It is the inventory of every item type that is a plain count on the player: server
// transactions reach it through InventoryResponseHandler, and client-side spends call its
// spend operations directly. Every change returns an ItemManifest and raises the change
// event of its value, to which the top bar and the panels listen; the model itself requests
// a save one second after each currency, xp, name or icon change. It saves and loads itself
// and takes the server's "sync_data" (PlayerSync.cpp), where a section or key that the
// server did not send leaves its fields as they were.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/Singleton.h"
#include "src/model/IInventory.h"
#include "src/model/PlayerCurrencies.h"
#include "src/model/PlayerEnergy.h"
#include "src/model/PlayerInfo.h"
#include "src/model/PlayerLevel.h"

class PlayerModel : public MonoSingleton<PlayerModel>,
                    public PlayerCurrencies,
                    public PlayerEnergy,
                    public IInventory,
                    public ISavableGame {
public:
    PlayerModel();

    // ---- events (listeners run synchronously, after the value is stored) ----
    /// The xp manifest: old and new (level, xp) as std::pair<int, int>.
    engine::Event<const ItemManifest&> LevelXPChangedDelegate;
    /// (new level, xp, xp required at the new level or 0 at the maximum).
    engine::Event<int, int, int> LevelUpDelegate;
    engine::Event<> ShardDustUnlockedDelegate;
    engine::Event<> InfinityStoneAcquired;
    engine::Event<const std::string&> PlayerNameChangedDelegate;
    engine::Event<const std::string&> PlayerIconChangedDelegate;
    /// The new score, raised by UpdatePlayerScore after it is stored.
    engine::Event<int> PlayerScoreChangedDelegate;

    // ---- profile ----
    /// The player's name. (Name() is the engine's: the name of the object the model sits on.)
    const std::string& PlayerName() const { return name_; }
    /// Avatar sprite name.
    const std::string& IconID() const { return iconID_; }
    /// Total main-campaign stars, as the server last sent them or UpdatePlayerScore counted.
    int Score() const { return score_; }
    /// Counts the stars of the main campaign into the score and raises PlayerScoreChangedDelegate;
    /// runs whenever the campaign records stars (from the game's load on). O(stages).
    void UpdatePlayerScore();
    /// Sets the name locally (no request) and raises PlayerNameChangedDelegate.
    void UpdatePlayerNameUI(const std::string& newName);
    /// Sets the avatar id locally (no request) and raises PlayerIconChangedDelegate.
    void UpdatePlayerIconUI(const std::string& newIcon);
    /// The player's own profile, built locally (PlayerProfile.cpp): stages, xp, level, medals,
    /// score, guild tokens, play time, owned heroes, icon and name; no guild, support code or
    /// hero teams.
    PlayerInfo GetPlayerInfo() const;
    /// Client settings kept by the server ("aimer_gesture").
    engine::Dictionary clientSettings;
    /// Set when the store tab is opened; cleared by the store tab's badge.
    bool hasOpenedStore = false;
    /// Saved and loaded; nothing in this build sets it.
    bool hasRatedGame = false;
    /// The time of the last applied sync, and the whole days between it and the one before.
    const DateTimeOffset& LastSyncTime() const { return lastSyncTime_; }
    int DaysSinceLastSync() const { return daysSinceLastSync_; }

    // ---- one-shot unlocks ----
    bool IsShardDustUnlocked() const { return isShardDustUnlocked_; }
    bool IsInfinityStoneUnlocked() const { return isInfinityStoneUnlocked_; }
    /// Unlocks shard dust and raises ShardDustUnlockedDelegate; a second call only logs.
    void UnlockShardDust();
    /// Unlocks the purchase bonus and raises InfinityStoneAcquired; a second call only logs.
    void UnlockInfinityStone();

    // ---- daily warning flags of the pre-battle team panel (saved with the player) ----
    bool AcceptedGeneralWarning = false;
    bool AcceptedUnderleveledWarning = false;
    /// The daily reset that next clears the two flags.
    const DateTimeOffset& NextDayReset() const { return nextDayReset_; }
    /// Once the next reset has moved past NextDayReset: clears both flags and requests a save.
    void UpdateNextDayReset();

    // ---- campaign medals ----
    /// Medals are not stored: one per stage and first hero it was won with, as the
    /// achievements count them (0 without that model).
    int CampaignMedals() const;
    /// Stores nothing (the achievements recorded the win that earned them): the manifest reads
    /// CampaignMedals() - amount -> CampaignMedals() and is raised on
    /// CampaignMedalChangedDelegate. A negative amount is refused (logged, nothing returned).
    std::optional<ItemManifest> AddCampaignMedals(int amount);
    ManifestEvent CampaignMedalChangedDelegate;

    // ---- level and xp ----
    int Level() const { return level_; }
    /// Xp inside the current level.
    int XP() const { return xp_; }
    int MaxLevel() const { return levels_.maxLevel; }
    /// The level table and the level-up unlocks.
    const PlayerLevels& Levels() const { return levels_; }
    /// Adds xp, levelling up with the surplus carried over; at the maximum level nothing
    /// changes (the manifest shows equal pairs and no event is raised). A negative amount is
    /// refused (logged, nothing returned).
    std::optional<ItemManifest> AddXP(int amount);
    /// The level's requirement; a level missing from the table is logged and gives the largest int.
    int GetRequiredXP(int level) const { return levels_.GetRequiredXP(level); }
    int GetCurrentRequiredXP() const { return GetRequiredXP(level_); }
    bool IsMaxLevel() const { return level_ >= levels_.maxLevel; }
    /// The unlocks reached between the two levels, and the next one to show.
    std::pair<std::vector<PlayerLevelUpInfo>, std::optional<PlayerLevelUpInfo>> GetPlayerLevelUpInfo(
        int oldLevel, int currentLevel) const {
        return levels_.GetPlayerLevelUpInfo(oldLevel, currentLevel);
    }
    /// The rewards of reaching `level` (of the current level without one), in display order.
    std::vector<Item> GetLevelUpRewards(int level) const { return levels_.GetLevelUpRewards(level); }
    std::vector<Item> GetLevelUpRewards() const { return GetLevelUpRewards(level_); }
    /// The rewards of every level gained in an xp manifest of AddXP, the combinable types
    /// summed into one item each at the end; empty when no level was gained or the manifest
    /// holds no (level, xp) pairs.
    std::vector<Item> GetLevelUpRewards(const ItemManifest& itemManifest) const;
    bool AreAssignableSkillsUnlocked() const { return level_ >= GetAssignableSkillsUnlockLevel(); }
    int GetAssignableSkillsUnlockLevel() const {
        return PlayerLevelUpInfo::GetUnlockLevel(LevelUpUnlockType::AssignableActiveSkills);
    }
    bool AreAssignableTraitsUnlocked() const { return level_ >= GetAssignableTraitsUnlockLevel(); }
    int GetAssignableTraitsUnlockLevel() const {
        return PlayerLevelUpInfo::GetUnlockLevel(LevelUpUnlockType::AssignablePassiveSkills);
    }
    /// Whether the battle should suggest a skill after that many turns without one.
    bool ShouldPromptSkillUse(int turnsNoPrimarySkillUsed) const;
    /// Whether the pre-battle team panel warns about levelling up.
    bool ShouldWarnForLevelUp() const;
    /// Caps the level table by the tunable MaxPlayerLevel and clamps the level into it; runs
    /// once, when the game has loaded.
    void GameLoadedHandler();
    /// The normal energy pool's maximum from the level's BaseEnergy; a level missing from the
    /// table is logged and changes nothing.
    void SetMaxEnergy();

    // ---- IInventory ----
    std::optional<ItemManifest> AddItem(const Item& item) override;
    std::optional<ItemManifest> ConsumeItem(const Item& item) override;

    // ---- ISavableGame (PlayerSync.cpp) ----
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    void Sync(const engine::Dictionary& serverData) override;
    std::string_view SaveName() const override { return "PlayerModel"; }
    bool SavedInEveryFile() const override { return true; }
    /// The play-time clock: carried by every save, no reason on its own for one.
    std::vector<std::string_view> UntrackedKeys() const override;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void RegisterInventoryTypes();
    void SubscribeSaveHandlers();
    void DailyResetHandler();
    /// A count with its save key and its key in the server's "player" record.
    struct SavedCount {
        std::string_view saveKey;
        std::string_view serverKey;
        int& count;
    };
    /// Level, xp, every plain count and the score, in save order.
    std::array<SavedCount, 16> SavedCounts();
    /// A pool with its save key.
    struct SavedPool {
        std::string_view saveKey;
        EnergyPool& pool;
    };
    std::array<SavedPool, 3> SavedPools();
    // The steps of Sync (PlayerSync.cpp).
    void SyncPlayer(const engine::Dictionary& player);
    void SyncChestKeys(const engine::Dictionary& serverData);
    void SyncEnergy(const engine::Dictionary* player, const engine::Dictionary& serverData);

    PlayerLevels levels_;
    std::string name_;
    std::string iconID_;
    int level_ = 1;
    int xp_ = 0;
    int score_ = 0;
    bool isShardDustUnlocked_ = false;
    bool isInfinityStoneUnlocked_ = false;
    DateTimeOffset nextDayReset_ = DateTimeOffset::MinValue();
    DateTimeOffset lastSyncTime_;
    int daysSinceLastSync_ = 0;
    engine::Subscription gameLoadedSubscription_;
    engine::Subscription dailyResetSubscription_;
    engine::Subscription starsUpdatedSubscription_;
    std::vector<engine::Subscription> saveSubscriptions_;
};
