/*
 * Holds the JSON key texts as compile-time string views, grouped by record, with no functions and
 * no state. Each constant views a string literal, so it stays valid for the whole run and can be
 * used in constant expressions. Static constexpr members are implicitly inline, so many source
 * files can include the header without duplicate definitions. The groups are independent: where
 * two of them hold the same text, editing one constant leaves the other as it was. JSON keys match
 * by exact case, so the mix of snake_case and PascalCase belongs to the values.
 */
#pragma once
// The JSON keys of the feature services' records: guilds, chat and rune requests, chests,
// the battle start and result, player profiles, generalized events, the store and the icon
// catalogue. One class per kind of record; the values are the exact keys, and one value may
// serve under several names (the store's "Amount", "HC_to_spend" in guilds and battles).

#include <string_view>

/// A guild record and the guild requests.
struct GuildServerTags {
    // Singular and plural are two different keys, "guild" here and "guilds" below. Swapping them
    // still compiles and simply looks up another field.
    static constexpr std::string_view Guild = "guild";
    static constexpr std::string_view Guilds = "guilds";
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view Desc = "description";
    static constexpr std::string_view Icon = "icon";
    // The key shares no word with the constant's name, so searching the code for the JSON text
    // finds this line but not its users; search for DiamondBackup as well.
    static constexpr std::string_view DiamondBackup = "HC_to_spend";
    static constexpr std::string_view Passcode = "passcode";
    // The name speaks of stage stars but the key speaks of a score. The value is what has to match
    // the data, and it is separate from Score below.
    static constexpr std::string_view JoinStageStarsRequirement = "min_player_score";
    static constexpr std::string_view TournamentPoints = "tournament_points";
    static constexpr std::string_view AutoKickDays = "auto_kick_days";
    static constexpr std::string_view Score = "score";
    static constexpr std::string_view IsPrivate = "is_private";
    static constexpr std::string_view MemberCount = "num_members";
    static constexpr std::string_view AvailableIcons = "available_icons";
    // The same text names a code in the member, chat message and profile groups too. Which code is
    // meant depends on the object being read, so take the constant from the group of that record.
    static constexpr std::string_view Code = "code";
    // Three membership keys sit in this group: "num_members", "members" and this one. None can be
    // derived from another by adding a prefix.
    static constexpr std::string_view MaxMember = "max_member_size";
    static constexpr std::string_view Members = "members";
    // Player profiles use "country_code" instead, so the two constants cannot stand in for each
    // other.
    static constexpr std::string_view Region = "location_code";
};

/// A guild member record.
struct GuildPlayerServerTags {
    // The member group has both "player_id" and, further down, "code". They are separate keys, not
    // two spellings of one.
    static constexpr std::string_view ID = "player_id";
    // Four keys here are also guild keys: "name", "tournament_points", "code" and "score". Looking
    // them up on a guild object instead of a member object would find a field and show no error.
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view Level = "level";
    static constexpr std::string_view TournamentPoints = "tournament_points";
    static constexpr std::string_view LastUpdated = "last_updated";
    // The wording changes between neighbours: "runes" in the donated totals, "rune" in the request
    // total below.
    static constexpr std::string_view TotalRunesDonated = "total_runes_donated";
    static constexpr std::string_view TotalRuneRequests = "total_rune_requests";
    static constexpr std::string_view Code = "code";
    static constexpr std::string_view Role = "role";
    static constexpr std::string_view Score = "score";
    static constexpr std::string_view Avatar = "avatar_id";
    static constexpr std::string_view JoinedTime = "joined_at";
    static constexpr std::string_view WeeklyDonation = "weekly_runes_donated";
};

/// A guild chat message record.
struct GuildMessageServerTags {
    // A message group with both "id" and "message_id"; check which one a record carries before
    // replacing one constant with the other.
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view Message = "message";
    static constexpr std::string_view MessageID = "message_id";
    static constexpr std::string_view MessageType = "message_type";
    // Despite the name, the key is "code", not an id. This key, "role", "avatar_id" and "name"
    // have the same texts as the matching constants of GuildPlayerServerTags.
    static constexpr std::string_view SenderID = "code";
    static constexpr std::string_view SenderData = "player_from_data";
    static constexpr std::string_view SenderRole = "role";
    static constexpr std::string_view SenderAvatar = "avatar_id";
    static constexpr std::string_view SenderName = "name";
    static constexpr std::string_view MessageTimeStamp = "timestamp";
    static constexpr std::string_view Affected = "affected_players";
};

/// The guild chat poll.
struct GuildChatServerTags {
    static constexpr std::string_view Messages = "messages";
    // A third message id key, longer than the "message_id" of GuildMessageServerTags.
    static constexpr std::string_view LastSeenMessageID = "last_seen_message_id";
};

/// Rune requests of guild members.
struct GuildRuneRequestTags {
    // The constant names switch to upper case from here through the chest group, but the values
    // stay in lower snake_case. Never derive a key from the case of its constant.
    static constexpr std::string_view REQUESTS = "requests";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view PLAYER_CODE = "player_code";
    static constexpr std::string_view GUILD_ID = "guild_id";
    static constexpr std::string_view RUNE_ID = "rune_id";
    static constexpr std::string_view REQUESTED_AMOUNT = "requested_amount";
    static constexpr std::string_view RECEIVED_AMOUNT = "received_amount";
    // The word order turns round here: "amount_to_donate" after "requested_amount" and
    // "received_amount".
    static constexpr std::string_view CAN_DONATE_AMOUNT = "amount_to_donate";
    static constexpr std::string_view TIME_STAMP = "timestamp";
    // The key says "expire", not "expiry" as the constant does. The store has its own form,
    // "ExpireTime".
    static constexpr std::string_view EXPIRY_TIME = "expire_time";
};

/// A rune donation to a guild member's request.
struct GuildShardDonationTags {
    // Lower case matters: the store's amount key is "Amount", which is a different key.
    static constexpr std::string_view NUMBER_RUNES = "amount";
    static constexpr std::string_view PLAYER_CODE = "player_code";
    static constexpr std::string_view RUNE_ID = "rune_id";
    // A donation names the request with "request_id", while the request group itself uses "id".
    // The player and rune keys do have the same text in both groups.
    static constexpr std::string_view REQUEST_ID = "request_id";
};

/// Chest slots and free chests.
struct ChestServerTags {
    // This key is "chest" even though the name mentions a slot; the key "slot" belongs to
    // SLOT_TAG.
    static constexpr std::string_view CHEST_SLOT_TAG = "chest";
    // Plural and snake_case, unlike the store's "FreeChest".
    static constexpr std::string_view FREE_CHESTS_TAG = "free_chests";
    static constexpr std::string_view REMAINING_TAG = "remaining";
    static constexpr std::string_view NEXT_FREE_CHEST_TAG = "next_free_chest";
    static constexpr std::string_view SLOT_TAG = "slot";
    static constexpr std::string_view TIER_TAG = "tier";
    static constexpr std::string_view IMAGE_TAG = "image";
    static constexpr std::string_view TYPE_TAG = "type";
    // "unlock_time" and "unlocks_at" are two separate keys. Neither text states a unit or format,
    // so settle that from the data before doing arithmetic on them.
    static constexpr std::string_view UNLOCK_TIME_TAG = "unlock_time";
    static constexpr std::string_view UNLOCKS_AT_TAG = "unlocks_at";
    // The bare "id" also appears in the chat message, rune request and battle groups, so the
    // surrounding object decides what it identifies. The store's short form is "Id", with a
    // capital.
    static constexpr std::string_view UUID_TAG = "id";
    static constexpr std::string_view CONTENTS_TAG = "contents";
};

/// The battle start and result requests and their metrics.
struct CoreGameServerTags {
    // Levels, areas and stages have both a number key and an id key, as in "level_number" and
    // "level_id"; worlds have only a number key here.
    static constexpr std::string_view LevelNumTag = "level_number";
    static constexpr std::string_view LevelIDTag = "level_id";
    static constexpr std::string_view WorldNumTag = "world_number";
    static constexpr std::string_view TeamTag = "team";
    static constexpr std::string_view ResultTag = "result";
    static constexpr std::string_view UUIDTag = "id";
    static constexpr std::string_view AreaID = "area_id";
    // Constants ending in Index map to keys ending in "number" for areas and stages.
    static constexpr std::string_view AreaIndex = "area_number";
    // The exception among the Index names: the key is plain "difficulty", without "_number".
    static constexpr std::string_view DifficultyIndex = "difficulty";
    static constexpr std::string_view StageID = "stage_id";
    static constexpr std::string_view StageIndex = "stage_number";
    static constexpr std::string_view StarsReceived = "stars";
    static constexpr std::string_view UnlockedDifficulties = "unlocked_difficulties";
    static constexpr std::string_view NumberOfBattles = "num_battles";
    static constexpr std::string_view HCTag = "HC_to_spend";
    static constexpr std::string_view CoreGameRewards = "coregame_rewards";
    static constexpr std::string_view Metrics = "metrics";
    static constexpr std::string_view ShotCount = "shot_count";
    static constexpr std::string_view EnemyHitCount = "enemy_hit_count";
    static constexpr std::string_view TotalBounceCount = "total_bounce_count";
    static constexpr std::string_view FirstShotAngle = "first_shot_angle";
    static constexpr std::string_view HeroSection = "heroes";
    static constexpr std::string_view TotalEnemyDamageTaken = "total_enemy_damage_taken";
    // Differs from the key above only by "ball", so a slip between the two compiles and reports
    // the wrong total.
    static constexpr std::string_view TotalEnemyBallDamageTaken = "total_enemy_ball_damage_taken";
    static constexpr std::string_view TotalHeroSkillsUsedCount = "total_hero_skills_used_count";
    static constexpr std::string_view EnemiesDestroyedCount = "enemies_destroyed_count";
    static constexpr std::string_view PowerUpsCollectedCount = "power_ups_collected_count";
    static constexpr std::string_view MaxTurnDamage = "max_turn_damage";
    // The key has "use", while the hero skill total above has "used". Copying the pattern of one
    // for the other gives a key that does not match.
    static constexpr std::string_view TotalSkillUsed = "total_skill_use_count";
    // Without "enemy" in the text, this is a different metric from "total_enemy_damage_taken"
    // above; the percentage has its own key below.
    static constexpr std::string_view TotalDamageTaken = "total_damage_taken";
    static constexpr std::string_view TotalPercentDamageTaken = "total_percent_damage_taken";
    static constexpr std::string_view TotalBallDamageDealt = "total_ball_damage_dealt";
    static constexpr std::string_view TotalSkillDamageDealt = "total_skill_damage_dealt";
    static constexpr std::string_view TotalHealingReceived = "total_healing_received";
    static constexpr std::string_view TotalHealingDone = "total_healing_done";
    static constexpr std::string_view TotalOverhealingDone = "total_overhealing_done";
    static constexpr std::string_view TotalOverhealingReceived = "total_overhealing_received";
};

/// Another player's profile.
struct PlayerInfoServerTags {
    static constexpr std::string_view CountryCode = "country_code";
    static constexpr std::string_view DungeonCompletedStages = "dungeon_completed_stages";
    static constexpr std::string_view Experience = "experience";
    // Guild fields carry a "guild_" prefix in a profile, which keeps "guild_code" apart from the
    // plain "code" of SupportCode. A guild record uses the unprefixed keys.
    static constexpr std::string_view GuildCode = "guild_code";
    static constexpr std::string_view GuildIcon = "guild_icon";
    static constexpr std::string_view GuildName = "guild_name";
    static constexpr std::string_view GuildRole = "guild_role";
    static constexpr std::string_view GuildSize = "guild_size";
    static constexpr std::string_view GuildTokens = "guild_tokens";
    static constexpr std::string_view HeroTeams = "hero_teams";
    static constexpr std::string_view LastCompletedLevel = "last_completed_level";
    static constexpr std::string_view LastCompletedWorld = "last_completed_world";
    static constexpr std::string_view Level = "level";
    static constexpr std::string_view NumberUnlockedHeroes = "number_unlocked_heroes";
    static constexpr std::string_view SupportCode = "code";
    static constexpr std::string_view PlayerIcon = "avatar_id";
    static constexpr std::string_view Score = "score";
    static constexpr std::string_view TotalRunesDonated = "total_runes_donated";
    static constexpr std::string_view TotalWins = "total_wins";
    // Profiles use "username" where guild members and chat messages use "name".
    static constexpr std::string_view Username = "username";
    // This key and the next are PascalCase although the rest of the group is snake_case. Bringing
    // them into line with their neighbours would change the keys.
    static constexpr std::string_view CampaignMedals = "CampaignMedals";
    static constexpr std::string_view TotalActivePlayTime = "TotalActivePlayTime";
    static constexpr std::string_view Team = "team";
};

/// Generalized event battles.
struct GeneralizedEventServerTags {
    static constexpr std::string_view EventID = "event_id";
    static constexpr std::string_view ChapterID = "chapter_id";
    // Follows the battle keys: an Index constant with a "number" key.
    static constexpr std::string_view ChapterIndex = "chapter_number";
};

/// The store's offers, tabs, sections and products.
struct StoreServerTags {
    static constexpr std::string_view StoreTag = "store";
    static constexpr std::string_view StoreListTag = "store_offers";
    static constexpr std::string_view ImageTag = "Image";
    static constexpr std::string_view AmountTag = "Amount";
    static constexpr std::string_view ChestIdTag = "ChestId";
    static constexpr std::string_view CostTag = "Cost";
    static constexpr std::string_view ChestKeyCostTag = "KeyCost";
    static constexpr std::string_view BulkPurchase = "BulkPurchase";
    // The key says "Collect", the constant "Collection".
    static constexpr std::string_view NextCollectionTimeTag = "NextCollectTime";
    static constexpr std::string_view NumCollected = "NumCollected";
    static constexpr std::string_view FreeChest = "FreeChest";
    static constexpr std::string_view AdChest = "AdChest";
    // Not the same as ItemType further down, whose key is just "Type". The "Tag" suffix is the
    // only difference between the two constant names.
    static constexpr std::string_view ItemTypeTag = "ItemType";
    static constexpr std::string_view RewardsTag = "Rewards";
    static constexpr std::string_view FeaturedItemsTag = "FeaturedItems";
    static constexpr std::string_view BorderColor = "BorderColor";
    // The capitals differ between the two SKU keys: "SKUId" here, "BasePriceSku" below.
    static constexpr std::string_view SkuIDTag = "SKUId";
    static constexpr std::string_view BasePriceSkuTag = "BasePriceSku";
    static constexpr std::string_view ExpireTime = "ExpireTime";
    static constexpr std::string_view ProductIdTag = "ProductId";
    static constexpr std::string_view ItemIdTag = "ItemId";
    static constexpr std::string_view IsSoldTag = "Sold";
    static constexpr std::string_view DisplayInfoTag = "DisplayInfo";
    static constexpr std::string_view TabTitleTag = "TabTitle";
    static constexpr std::string_view TabIconTag = "TabIcon";
    static constexpr std::string_view ShowStoreResetTimerTag = "ShowStoreResetTimer";
    // Plural; the singular "CurrencyType" is a separate key further down.
    static constexpr std::string_view TabCurrencyTypesTag = "CurrencyTypes";
    static constexpr std::string_view TabSectionsTag = "Sections";
    static constexpr std::string_view SectionElementTag = "Element";
    static constexpr std::string_view SectionProductsTag = "Products";
    static constexpr std::string_view RewardMultiplierTag = "RewardMultiplier";
    static constexpr std::string_view BannerImageTag = "BannerImage";
    static constexpr std::string_view SectionTitleTag = "SectionTitle";
    static constexpr std::string_view SectionDescriptionTag = "SectionDescription";
    // Spelled "Colour" in the key, while "SectionTitleColor" and "BorderColor" use "Color". Making
    // the spelling uniform would break the match.
    static constexpr std::string_view SectionBackgroundColourTag = "SectionBackgroundColour";
    static constexpr std::string_view ShowCurrencyInBanner = "ShowCurrencyInBanner";
    static constexpr std::string_view CurrencyType = "CurrencyType";
    static constexpr std::string_view RefreshButtonInitializer = "RefreshButtonInitializer";
    static constexpr std::string_view SectionTitleColor = "SectionTitleColor";
    // Separate from "Image", "BannerImage" and "PanelImageUrl", which are keys of their own.
    static constexpr std::string_view ImageUrl = "ImageUrl";
    static constexpr std::string_view ShowUnseenNotification = "ShowUnseenNotification";
    static constexpr std::string_view PanelImageUrl = "PanelImageUrl";
    static constexpr std::string_view PurchaseCount = "PurchaseCount";
    // The key is "PurchaseLimit"; the constant's name does not appear in it.
    static constexpr std::string_view MaxPurchases = "PurchaseLimit";
    static constexpr std::string_view ValueMultiplier = "ValueMultiplier";
    static constexpr std::string_view Banners = "Banners";
    static constexpr std::string_view PurchaseBonusTag = "PurchaseBonus";
    static constexpr std::string_view ShowMostPopular = "ShowMostPopular";
    static constexpr std::string_view ShowBestValue = "ShowBestValue";
    // ItemId is "Id" while ItemIdTag is "ItemId", so dropping or adding the suffix picks another
    // field. Id, Amount and Type form the short-key set.
    static constexpr std::string_view ItemId = "Id";
    static constexpr std::string_view ItemAmount = "Amount";
    static constexpr std::string_view ItemType = "Type";
    // One of four snake_case or all-lower-case keys in this PascalCase group, with "store",
    // "store_offers" and "unlocked_infinity_stone". It is also distinct from "Products".
    static constexpr std::string_view UpdatedProductsTag = "updated_products";
    static constexpr std::string_view UnlockedInfinityStoneTag = "unlocked_infinity_stone";
    static constexpr std::string_view PurchaseEnergyAmountTag = "PurchaseEnergyAmount";
    static constexpr std::string_view AdEnergyAmountTag = "AdEnergyAmount";
    static constexpr std::string_view SortPriority = "SortPriority";
    static constexpr std::string_view IsLastRotation = "IsLastRotation";
    static constexpr std::string_view LocalizationKey = "LocalizationKey";
    static constexpr std::string_view IsFree = "IsFree";
};

/// The icon catalogue of guilds and players.
struct IconParserIDs {
    // The constant is plural but the key is "IconsGuild".
    static constexpr std::string_view IconsGuilds = "IconsGuild";
    static constexpr std::string_view IconsPlayer = "IconsPlayer";
    static constexpr std::string_view IconName = "name";
    // Not the "description" key of a guild record.
    static constexpr std::string_view IconDesc = "unlock_desc";
    static constexpr std::string_view IconHidden = "is_hidden";
};
