#pragma once
// The campaign's part of "sync_data" and of its requests: the keys, and the name of a stage's
// daily play counter in "campaign_stage_attempt" (four decimal integers joined by "-": one the
// client does not use, then the area, difficulty and stage indices).

#include <string>
#include <string_view>
#include <vector>

struct CampaignSyncTags {
    static constexpr std::string_view CampaignProgression = "campaign_progression";
    static constexpr std::string_view AllStarsComplete = "all_stars_complete";
    static constexpr std::string_view CompletedStages = "completed_stages";
    static constexpr std::string_view AreaIndex = "area_number";
    static constexpr std::string_view DifficultyIndex = "difficulty";
    static constexpr std::string_view StageIndex = "stage_number";
    static constexpr std::string_view StarsReceived = "stars";
    static constexpr std::string_view CampaignStageAttempt = "campaign_stage_attempt";
};

namespace CampaignSync {

/// The decimal integers of a stage-attempt member name ("7-0-1-3"); empty unless it is four.
std::vector<int> AttemptNameParts(std::string_view name);
/// The member name of the stage's counter, its unused first part 0.
std::string AttemptName(int area, int difficulty, int stage);
/// The member name of a progression area: "Area" and the 0-based index.
std::string AreaName(int area);

}  // namespace CampaignSync
