#pragma once
// The members of the store's ledger section of "sync_data", and the key of an opened chest's
// contents in its model object (the client's chest reward reads it).

#include <string_view>

struct StoreLedgerTags {
    static constexpr std::string_view Section = "offline_store";
    static constexpr std::string_view Seed = "seed";
    static constexpr std::string_view ChestOpenings = "chest_openings";
    static constexpr std::string_view DealPeriod = "deal_period";
    static constexpr std::string_view DealRefreshes = "deal_refreshes";
    static constexpr std::string_view NextFreeChest = "next_free_chest";
    static constexpr std::string_view SoldDeals = "sold_deals";
    static constexpr std::string_view BundlePurchases = "bundle_purchases";
    static constexpr std::string_view AnnouncedMilestones = "announced_milestones";
    static constexpr std::string_view ChestBonusCounters = "chest_bonus_counters";
    static constexpr std::string_view ChestContents = "contents";
};
