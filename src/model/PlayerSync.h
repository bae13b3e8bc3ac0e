#pragma once
// The keys of PlayerModel's section in the game save file, in the order Save writes them.
// PlayerSync.cpp holds the model's Save, Load and Sync; the synced keys are the server's
// (PlayerSyncTags, EnergyBoostSyncTags, ItemSyncTags, PurchaseBonusUnlocksTags).
//
// Not saved, and rebuilt after every start: the unlock flags, the client settings, the days
// since the last sync, the purchases made today and the recharge start times (the next sync
// brings them back), and everything the documents give (maxima, level table).

#include <string_view>

struct PlayerSaveKeys {
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view IconID = "iconID";
    static constexpr std::string_view Level = "level";
    static constexpr std::string_view XP = "xp";
    static constexpr std::string_view Gold = "gold";
    static constexpr std::string_view Diamond = "diamond";
    static constexpr std::string_view GuildTokens = "guildTokens";
    static constexpr std::string_view DungeonTokens = "dungeonTokens";
    static constexpr std::string_view CampaignTokens = "campaignTokens";
    static constexpr std::string_view TimeStones = "timeStones";
    static constexpr std::string_view TournamentTokens = "tournamentTokens";
    static constexpr std::string_view EnergyTokens = "energyTokens";
    static constexpr std::string_view TowerAttemptTokens = "towerAttemptTokens";
    static constexpr std::string_view TournamentAttemptTokens = "tournamentAttemptTokens";
    static constexpr std::string_view ShardDust = "shardDust";
    static constexpr std::string_view GauntletTokens = "gauntletTokens";
    static constexpr std::string_view QuestPoints = "questPoints";
    static constexpr std::string_view Score = "score";
    static constexpr std::string_view HasRatedGame = "hasRatedGame";
    static constexpr std::string_view LastSyncTime = "lastSyncTime";
    static constexpr std::string_view HasOpenedStore = "hasOpenedStore";
    static constexpr std::string_view ChestKeys = "chestKeys";
    static constexpr std::string_view GameTime = "GameTime";
    static constexpr std::string_view AcceptedGeneralWarning = "AcceptedGeneralWarning";
    static constexpr std::string_view AcceptedUnderleveledWarning = "AcceptedUnderleveledWarning";
    static constexpr std::string_view NextDayReset = "NextDayReset";
    /// The energy boosts bought for diamonds today, and when the last one was: their price rises
    /// with the count until the day's reset.
    static constexpr std::string_view EnergyPurchasesToday = "EnergyPurchasesToday";
    static constexpr std::string_view LastEnergyPurchase = "LastEnergyPurchase";
    static constexpr std::string_view Energy = "energy";
    static constexpr std::string_view LegendaryHeroEventEnergy = "legendaryHeroEventEnergy";
    static constexpr std::string_view HolidayEventEnergy = "holidayEventEnergy";
};
