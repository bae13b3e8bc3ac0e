#pragma once
// The campaign's stage records as the battle starters read them: one area holds its
// difficulties, each difficulty its stages in stage order. The campaign layout fills them
// (MainCampaignModel); the rest of a stage's design lives with the campaign itself.

#include <string>
#include <vector>

#include "src/model/Item.h"

/// The player's progress on one stage.
struct CampaignStageData {
    bool StageCompleted = false;
    bool StageUnlocked = false;
    int StageDailyAttempts = 0;
};

class CampaignStageInfo {
public:
    std::string StageId;
    int BaseLevel = 0;
    std::string MainTheme;
    std::string CastleTheme;
    /// Granted on every win.
    std::vector<Item> FarmRewards;
    /// Granted on the first win only.
    std::vector<Item> Rewards;
    CampaignStageData StageData;

    /// Adds `amount` to the stage's daily attempts.
    void IncrementStageAttempts(int amount) { StageData.StageDailyAttempts += amount; }
};

/// One difficulty of an area: its index and its stages in stage order.
struct DifficultyInfo {
    int DifficultyIndex = 0;
    std::vector<CampaignStageInfo> Stages;
};

/// One campaign area: its id and its difficulties in difficulty order.
struct AreaInfo {
    std::string AreaID;
    std::vector<DifficultyInfo> Difficulties;
};
