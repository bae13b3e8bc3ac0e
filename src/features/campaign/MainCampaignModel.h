#pragma once
// The campaign's areas, difficulties and stages, looked up by index.
//
// This build holds only the lookups the battle starters use; the campaign layout's loader,
// stars, unlocks and saving come with the campaign screens, and hand their areas in through
// SetAreas.

#include <vector>

#include "src/features/campaign/CampaignStageInfo.h"
#include "src/features/campaign/CampaignStageKey.h"
#include "src/foundation/Singleton.h"

class MainCampaignModel : public MonoSingleton<MainCampaignModel> {
public:
    /// Replaces every area (one per area of the campaign layout, in area order).
    void SetAreas(std::vector<AreaInfo> areas) { areas_ = std::move(areas); }

    /// The area record, or null when the index is outside the known areas or not below
    /// ServerVarsModel::MaxAreaIndex.
    const AreaInfo* GetAreaInfo(int areaIndex) const;
    /// The stage record, or null when any index is outside the known ones.
    CampaignStageInfo* GetStageInfo(int areaIndex, int difficultyIndex, int stageIndex);
    CampaignStageInfo* GetStageInfo(const CampaignStageKey& stageKey) {
        return GetStageInfo(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex);
    }
    /// Sets the stage's daily attempts to `count` when the stage exists.
    void UpdateStageAttempts(const CampaignStageKey& stageKey, int count);

private:
    std::vector<AreaInfo> areas_;
};
