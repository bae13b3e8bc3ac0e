#pragma once
// The "sync_data" sections of the campaign battles a host has seen start.

#include <string_view>

struct CampaignBattleTags {
    /// The campaign stages whose battle a start paid for, each "area-difficulty-stage": their
    /// end owes no energy and counts no play.
    static constexpr std::string_view Started = "campaign_stage_started";
    /// The hero id of each started battle's first hero ("area-difficulty-stage" -> hero id),
    /// whose xp the battle's is.
    static constexpr std::string_view StartedLeaders = "campaign_stage_leaders";
};
