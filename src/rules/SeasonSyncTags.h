#pragma once
// The battle pass's part of "sync_data" and of its replies, as BattlePassModel reads them:
// "seasonal_rewards" holds the pass ("battle_pass"), the track and its featured hero, the gold
// chest, the points toward the next tier and "tiers_status" (the current tier, the unclaimed
// free and premium tiers). Also the requests' keys and the refusals' codes the game knows.

#include <string_view>

struct SeasonSyncTags {
    static constexpr std::string_view SeasonalRewards = "seasonal_rewards";
    static constexpr std::string_view BattlePass = "battle_pass";
    static constexpr std::string_view TrackID = "track_id";
    static constexpr std::string_view FeaturedHero = "featured_hero";
    static constexpr std::string_view TiersStatus = "tiers_status";
    static constexpr std::string_view CurrentTier = "current_tier";
    static constexpr std::string_view UnclaimedFree = "unclaimed_free_tiers";
    static constexpr std::string_view UnclaimedPremium = "unclaimed_premium_tiers";
    static constexpr std::string_view LevelUpTransaction = "player_level_up_transaction";
    static constexpr std::string_view SyncData = "sync_data";
    static constexpr std::string_view Tier = "tier";
    static constexpr std::string_view IsFreeReward = "is_free_reward";

    static constexpr int Malformed = 9008;
    static constexpr int WrongTier = 15002;
    static constexpr int PassRequired = 15003;
    static constexpr int NotReached = 15005;
    static constexpr int AlreadyClaimed = 15010;
};

/// The inbox's announcements as a server keeps them: "inbox" holds "messages", each with its
/// "id", its "rewards" (a design reward object) and whether they were "collected". The account
/// sync carries only the unread count ("player_inbox"); "/inbox" lists the messages.
struct InboxSyncTags {
    static constexpr std::string_view Inbox = "inbox";
    static constexpr std::string_view Messages = "messages";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view Rewards = "rewards";
    static constexpr std::string_view Collected = "collected";
    static constexpr std::string_view MessageID = "message_id";
    static constexpr std::string_view UnreadCount = "player_inbox";
};
