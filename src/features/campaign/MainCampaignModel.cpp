/*
 * Walks from area to difficulty to stage and stops with null at the first index out of range, so
 * callers test one pointer. The results point into areas_, so a later SetAreas leaves them
 * dangling.
 */
#include "src/features/campaign/MainCampaignModel.h"

#include "src/app/ServerVarsModel.h"

namespace {
template <class T>
T* At(std::vector<T>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}
}  // namespace

const AreaInfo* MainCampaignModel::GetAreaInfo(int areaIndex) const {
    // With five areas and a MaxAreaIndex of 3, index 3 gives null here, while GetStageInfo still
    // finds its stages.
    if (areaIndex < 0 || size_t(areaIndex) >= areas_.size() || areaIndex >= ServerVarsModel::MaxAreaIndex)
        return nullptr;
    return &areas_[size_t(areaIndex)];
}

CampaignStageInfo* MainCampaignModel::GetStageInfo(int areaIndex, int difficultyIndex, int stageIndex) {
    AreaInfo* area = At(areas_, areaIndex);
    DifficultyInfo* difficulty = area ? At(area->Difficulties, difficultyIndex) : nullptr;
    return difficulty ? At(difficulty->Stages, stageIndex) : nullptr;
}

void MainCampaignModel::UpdateStageAttempts(const CampaignStageKey& stageKey, int count) {
    if (CampaignStageInfo* stage = GetStageInfo(stageKey)) stage->StageData.StageDailyAttempts = count;
}
