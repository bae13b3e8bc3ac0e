#pragma once
// The value key of one campaign stage: area, difficulty and stage index, each 0-based.

struct CampaignStageKey {
    int AreaIndex = 0;
    int DifficultyIndex = 0;
    int StageIndex = 0;

    friend bool operator==(const CampaignStageKey&, const CampaignStageKey&) = default;
};
