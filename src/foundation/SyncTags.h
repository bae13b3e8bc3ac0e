/*
 * Gathers string constants only, with no state or functions, so the structs act as named scopes
 * and nothing needs an instance of them. The grouping carries meaning, because the same text
 * recurs in different records: "id" is the UUID member of an item, a rune, a hero and a scroll.
 * Item kinds are spelled twice, in snake_case for the server and in PascalCase for the design
 * documents, under shared member names. One key also steers logic: syncscope::IsWholeState tests
 * for PlayerSyncTags::Player to tell a whole state from a part. Static constexpr members are
 * implicitly inline, so many sources can include them without a separate definition.
 */
#pragma once
// The keys of the records that the server's "sync_data" and item lists carry, one class per
// kind of record; the values are the exact JSON keys.

#include <string_view>

/// Item kinds as the server names them ("item_type" of a server item).
struct ItemTypeServerTags {
    // The strings of this struct are values found under ItemSyncTags::ItemType rather than member
    // names: an item record reads like {"item_type": "energy", "amount": 5}, while the player
    // record uses "energy" itself as a key.
    static constexpr std::string_view CampaignToken = "campaign_tokens";
    static constexpr std::string_view CampaignMedal = "campaign_medals";
    static constexpr std::string_view ChestKey = "chest_key";
    static constexpr std::string_view Chests = "chests";
    static constexpr std::string_view DungeonTokens = "dungeon_tokens";
    static constexpr std::string_view Energy = "energy";
    static constexpr std::string_view EnergyTokens = "energy_tokens";
    static constexpr std::string_view LegendaryHeroEventEnergy = "legendary_hero_event_energy";
    static constexpr std::string_view HolidayEventEnergy = "holiday_event_energy";
    static constexpr std::string_view GauntletTokens = "gauntlet_tokens";
    // The member name is singular but the text is plural, and PlayerSyncTags spells the same text
    // as GuildTokens. Go by the string, not the member name, when matching the two.
    static constexpr std::string_view GuildToken = "guild_tokens";
    static constexpr std::string_view HardCurrency = "hard_currency";
    // The item kind is "hero_shards", while the member of a hero record is plain "shards"
    // (HeroSyncTags::HeroShards). The two constants share a name but are not interchangeable.
    static constexpr std::string_view HeroShards = "hero_shards";
    static constexpr std::string_view HeroXP = "hero_experience";
    static constexpr std::string_view LockedChest = "locked_chest";
    static constexpr std::string_view Perk = "perk";
    // As an item kind the player's experience has a prefix; inside the player record the key is
    // just "experience" (PlayerSyncTags::Experience).
    static constexpr std::string_view PlayerXP = "player_experience";
    static constexpr std::string_view Potion = "potion";
    static constexpr std::string_view QuestPoints = "quest_points";
    static constexpr std::string_view Rune = "rune";
    static constexpr std::string_view Scroll = "scroll";
    static constexpr std::string_view ShardDust = "shard_dust";
    static constexpr std::string_view SoftCurrency = "soft_currency";
    static constexpr std::string_view TimeStones = "time_stones";
    static constexpr std::string_view TournamentAttemptTokens = "tournament_attempt_tokens";
    static constexpr std::string_view TournamentTokens = "tournament_tokens";
    // The code says tower where the server says dungeon. This kind is distinct from DungeonTokens
    // above, whose text is "dungeon_tokens", so searching replies for "tower" will not find it.
    static constexpr std::string_view TowerAttemptTokens = "dungeon_attempt_tokens";
};

/// Item kinds as the design documents name them; no LockedChest and no Perk here.
struct ItemTypeJsonTags {
    // Singular here but plural on the server, as is CampaignMedal below. Capitalising the words of
    // "campaign_tokens" would give "CampaignTokens", which does not match, so translate between
    // the two spellings member by member rather than by changing case.
    static constexpr std::string_view CampaignToken = "CampaignToken";
    static constexpr std::string_view CampaignMedal = "CampaignMedal";
    static constexpr std::string_view ChestKey = "ChestKey";
    static constexpr std::string_view Chests = "Chests";
    static constexpr std::string_view DungeonTokens = "DungeonTokens";
    // String comparison is case-sensitive: "Energy" from a design document does not equal the
    // server's "energy", so a kind must be compared with the struct of its own source.
    static constexpr std::string_view Energy = "Energy";
    static constexpr std::string_view EnergyTokens = "EnergyTokens";
    static constexpr std::string_view LegendaryHeroEventEnergy = "LegendaryHeroEventEnergy";
    static constexpr std::string_view HolidayEventEnergy = "HolidayEventEnergy";
    static constexpr std::string_view GauntletTokens = "GauntletTokens";
    static constexpr std::string_view GuildToken = "GuildTokens";
    static constexpr std::string_view HardCurrency = "HardCurrency";
    static constexpr std::string_view HeroShards = "HeroShards";
    static constexpr std::string_view HeroXP = "HeroExperience";
    static constexpr std::string_view PlayerXP = "PlayerExperience";
    static constexpr std::string_view Potion = "Potion";
    static constexpr std::string_view QuestPoints = "QuestPoints";
    static constexpr std::string_view Rune = "Rune";
    static constexpr std::string_view Scroll = "Scroll";
    static constexpr std::string_view ShardDust = "ShardDust";
    static constexpr std::string_view SoftCurrency = "SoftCurrency";
    static constexpr std::string_view TimeStones = "TimeStones";
    static constexpr std::string_view TournamentAttemptTokens = "TournamentAttemptTokens";
    static constexpr std::string_view TournamentTokens = "TournamentTokens";
    // Keeps the dungeon wording of the server's "dungeon_attempt_tokens" even though the member is
    // named after the tower.
    static constexpr std::string_view TowerAttemptTokens = "DungeonAttemptTokens";
};

/// Members of a server item record.
struct ItemSyncTags {
    static constexpr std::string_view Item = "item";
    static constexpr std::string_view ItemType = "item_type";
    static constexpr std::string_view ItemID = "item_id";
    // An item record has two identifiers: "item_id" under ItemID and the bare "id" here. Swapping
    // them still compiles, since both are plain string views.
    static constexpr std::string_view ItemUUID = "id";
    static constexpr std::string_view ItemAmount = "amount";
};

/// Members of a rune record in "sync_data".
struct RuneSyncTags {
    static constexpr std::string_view Rune = "rune";
    // The rune's own prefix takes the place of "item_id", so code reading item records cannot read
    // this member with ItemSyncTags::ItemID, although "id" and "amount" are the same in both.
    static constexpr std::string_view RuneID = "rune_id";
    static constexpr std::string_view RuneAmount = "amount";
    static constexpr std::string_view RuneUUID = "id";
};

/// Members of a hero record in "sync_data".
struct HeroSyncTags {
    static constexpr std::string_view Hero = "hero";
    static constexpr std::string_view HeroID = "hero_id";
    static constexpr std::string_view HeroUUID = "id";
    static constexpr std::string_view HeroLevel = "level";
    static constexpr std::string_view HeroRank = "rank";
    // Unprefixed, unlike the item kind "hero_experience"; the player record uses this same text
    // for its own experience, so only the enclosing record tells them apart.
    static constexpr std::string_view HeroXP = "experience";
    static constexpr std::string_view HeroShards = "shards";
    static constexpr std::string_view HeroStars = "stars";
    static constexpr std::string_view HeroSkills = "skills";
    static constexpr std::string_view HeroOwnedHeroes = "owned_heroes";
    static constexpr std::string_view HeroTeams = "teams";
};

/// Members of a hero skill record.
struct HeroSkillSyncTags {
    static constexpr std::string_view SkillID = "skill_id";
    // Same text as HeroSyncTags::HeroLevel, but read from a skill record, so it is the skill's
    // level and not the hero's.
    static constexpr std::string_view Level = "level";
};

/// Members of the hero level-up request with potions.
struct HeroLevelUpTags {
    static constexpr std::string_view Potions = "potions";
    static constexpr std::string_view TargetLevel = "target_level";
    // The cost members end in "_cost", which keeps them apart from the "soft_currency" and
    // "hard_currency" of the player record.
    static constexpr std::string_view SoftCurrencyCost = "soft_currency_cost";
    static constexpr std::string_view HardCurrencyCost = "hard_currency_cost";
};

/// Members of the player record in "sync_data".
struct PlayerSyncTags {
    // Presence of this key alone makes syncscope::IsWholeState return true: {"player": {...},
    // "hero": [...]} counts as the whole state, {"login_calendar": {...}} as a part. Changing the
    // text would change that answer for every caller.
    static constexpr std::string_view Player = "player";
    static constexpr std::string_view SupportCode = "code";
    static constexpr std::string_view Experience = "experience";
    static constexpr std::string_view Level = "level";
    static constexpr std::string_view GuildTokens = "guild_tokens";
    static constexpr std::string_view DungeonTokens = "dungeon_tokens";
    static constexpr std::string_view CampaignTokens = "campaign_tokens";
    static constexpr std::string_view TimeStones = "time_stones";
    static constexpr std::string_view TournamentTokens = "tournament_tokens";
    static constexpr std::string_view EnergyTokens = "energy_tokens";
    static constexpr std::string_view TowerAttemptTokens = "dungeon_attempt_tokens";
    static constexpr std::string_view TournamentAttemptTokens = "tournament_attempt_tokens";
    static constexpr std::string_view ShardDust = "shard_dust";
    static constexpr std::string_view ShardDustUnlocked = "shard_dust_unlocked";
    // Singular name, plural text; the string equals ItemTypeServerTags::GauntletTokens.
    static constexpr std::string_view GauntletToken = "gauntlet_tokens";
    static constexpr std::string_view Energy = "energy";
    static constexpr std::string_view LegendaryHeroEventEnergy = "legendary_hero_event_energy";
    static constexpr std::string_view HolidayEventEnergy = "holiday_event_energy";
    static constexpr std::string_view HardCurrency = "hard_currency";
    static constexpr std::string_view SoftCurrency = "soft_currency";
    static constexpr std::string_view QuestPoints = "quest_points";
    // This member and several others do not mirror their key: Name is "username", IconID is
    // "avatar_id" and FiringStyle is "aimer_gesture".
    static constexpr std::string_view Name = "username";
    static constexpr std::string_view Score = "score";
    static constexpr std::string_view IconID = "avatar_id";
    static constexpr std::string_view UTC = "utc";
    static constexpr std::string_view UTCOffset = "utc_offset";
    static constexpr std::string_view UTCOffsetJitter = "utc_offset_jitter";
    // The upper-case member names are a matter of code style only; the keys stay in lower-case
    // snake_case like the rest.
    static constexpr std::string_view ENERGY_RECHARGE_START_TIME = "energy_recharge_start_time";
    static constexpr std::string_view LEGENDARY_HERO_EVENT_ENERGY_RECHARGE_START_TIME = "legendary_hero_event_energy_recharge_start_time";
    static constexpr std::string_view HOLIDAY_EVENT_ENERGY_RECHARGE_START_TIME = "holiday_event_energy_recharge_start_time";
    static constexpr std::string_view UPDATED_AMOUNT = "updated_amount";
    static constexpr std::string_view ClientSettings = "client_settings";
    static constexpr std::string_view FiringStyle = "aimer_gesture";
};

/// Members of the energy purchase record in "sync_data".
struct EnergyBoostSyncTags {
    static constexpr std::string_view EnergyBoostSync = "energy_boost";
    // Each kind of energy has its own counter key, with the event's name in front for the two
    // event energies.
    static constexpr std::string_view EnergyPurchasesToday = "energy_purchases_today";
    static constexpr std::string_view LegendaryHeroEventEnergyPurchasesToday = "legendary_hero_event_energy_purchases_today";
    static constexpr std::string_view HolidayEventEnergyPurchasesToday = "holiday_event_energy_purchases_today";
};

/// Members of the daily login calendar record in "sync_data".
struct DailyLoginTags {
    static constexpr std::string_view LoginCalendar = "login_calendar";
    // Keys are matched whole, so this one is not found by looking up "login_calendar", although it
    // ends with that text.
    static constexpr std::string_view UnlockedLoginCalendar = "unlocked_login_calendar";
    static constexpr std::string_view DayIndex = "day_index";
    static constexpr std::string_view MonthIndex = "month_index";
    static constexpr std::string_view RewardAvailable = "reward_available";
};

/// Members of a scroll record in "sync_data".
struct ScrollSyncTags {
    static constexpr std::string_view Scroll = "scroll";
    static constexpr std::string_view UUID = "id";
    // The scroll's counterpart of "item_id" and "rune_id"; the bare "id" belongs to UUID above.
    static constexpr std::string_view ScrollID = "scroll_id";
    static constexpr std::string_view Amount = "amount";
};

/// Columns of the scroll design document.
struct ScrollJSONKeys {
    // Design document columns are PascalCase, unlike the server's members, and case counts:
    // "SkinID" would not match "SkinId".
    static constexpr std::string_view Rarity = "Rarity";
    static constexpr std::string_view SkinID = "SkinID";
    static constexpr std::string_view IsEnabled = "IsEnabled";
};

/// Members of the purchase bonus record in "sync_data".
struct PurchaseBonusUnlocksTags {
    static constexpr std::string_view PurchaseBonusUnlocks = "purchase_bonus_unlocks";
    static constexpr std::string_view InfinityStone = "infinity_stone";
};

/// Account and synchronisation members of server replies.
struct GeneralSyncTags {
    static constexpr std::string_view PlayerID = "player_id";
    static constexpr std::string_view Email = "email";
    // Names the object that holds the sections whose keys are listed above, and that
    // syncscope::IsWholeState examines; pass that inner object, not the reply's outer body, where
    // "player" would be looked up one level too high.
    static constexpr std::string_view SyncData = "sync_data";
    static constexpr std::string_view SyncHash = "sync_hash";
    static constexpr std::string_view SessionToken = "session_token";
    static constexpr std::string_view Resync = "resync";
};
