#pragma once
// The gauntlet's part of "sync_data" and of its requests and replies. "gauntlet" is the current
// run as the gauntlet model parses it: "tier", "tier_progress", "start_time", the unlocked
// "nodes" (each {"id", "data"}), "completed_nodes", "stage_params", "tavern_heroes", "stamina"
// (hero record id -> stamina) and the potions bought ("merchant_perks"). "gauntlet_reshuffles"
// is the host's own record of how often each node of the run was reshuffled (node id -> count).

#include <string_view>

struct GauntletRunTags {
    static constexpr std::string_view Gauntlet = "gauntlet";
    static constexpr std::string_view Reshuffles = "gauntlet_reshuffles";
    static constexpr std::string_view Tier = "tier";
    static constexpr std::string_view TierProgress = "tier_progress";
    static constexpr std::string_view StartTime = "start_time";
    static constexpr std::string_view CompletedNodes = "completed_nodes";
    static constexpr std::string_view Nodes = "nodes";
    static constexpr std::string_view StageParams = "stage_params";
    static constexpr std::string_view TavernHeroes = "tavern_heroes";
    static constexpr std::string_view Stamina = "stamina";
    static constexpr std::string_view MerchantPerks = "merchant_perks";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Data = "data";
    static constexpr std::string_view AdReshuffles = "ad_reshuffles";
    static constexpr std::string_view Slots = "slots";
    static constexpr std::string_view Locked = "locked";
    static constexpr std::string_view Item = "item";
    static constexpr std::string_view Reward = "reward";
    static constexpr std::string_view ItemType = "item_type";
    static constexpr std::string_view Amount = "amount";
    static constexpr std::string_view Hero = "hero";
    /// The node document's offers of a merchant, tavern or vault: a list of slot lists.
    static constexpr std::string_view Offers = "offers";
    // the requests
    static constexpr std::string_view Result = "result";
    static constexpr std::string_view Metrics = "metrics";
    static constexpr std::string_view Slot = "slot";
    static constexpr std::string_view PurchaseType = "purchase_type";
};
