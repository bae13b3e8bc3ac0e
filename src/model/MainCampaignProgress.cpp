// The campaign's progress changes: unlocks, a battle's stars and what they open, the daily
// play counters, saving and loading, and the server's sync. The layout and the queries are
// MainCampaignModel.cpp; the paid reset of the play counters is the feature's
// (src/features/campaign/CampaignActions).

#include "src/model/MainCampaignModel.h"

#include <algorithm>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSave.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/rules/CampaignSync.h"

namespace {

using SyncKeys = MainCampaignModel::SyncTags;
using SaveKeys = MainCampaignModel::SaveTags;

/// The areas whose first stage, once reached, logs the completion of the area before.
constexpr int kFirstLoggedArea = 1, kLastLoggedArea = 8;

}  // namespace

void MainCampaignModel::Awake() {
    if (GameSpine* spine = GameSpine::current())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { CheckNextResetElapsed(); });
}

// ---- unlocks and stars ----

bool MainCampaignModel::UnlockStage(int areaIndex, int difficultyIndex, int stageIndex,
                                    bool setMainCampaignNextStageInfo) {
    return UnlockStage(CampaignStageKey{areaIndex, difficultyIndex, stageIndex}, setMainCampaignNextStageInfo);
}

bool MainCampaignModel::UnlockStage(const CampaignStageKey& key, bool setMainCampaignNextStageInfo) {
    CampaignStageInfo* stage = GetStageInfo(key);
    if (!stage) return false;
    const bool newlyUnlocked = stage->UnlockStage();
    if (newlyUnlocked && setMainCampaignNextStageInfo) SetLastSelectedStage(key);
    // Reaching an area's first stage is the previous area's completion; the event goes out once
    // per installation, so a repeat here costs nothing.
    if (key.StageIndex == 0 && key.AreaIndex >= kFirstLoggedArea && key.AreaIndex <= kLastLoggedArea)
        ModelRequests::Get().campaignAreaCompleted(key.AreaIndex - kFirstLoggedArea + 1);
    if (!newlyUnlocked) return false;
    OnStageUnlock.Invoke(key);
    return true;
}

void MainCampaignModel::UpdateStarsInStage(const CampaignStageKey& key, int starsReceived, bool setLastUnlockedInfo) {
    CampaignStageInfo* stage = GetStageInfo(key);
    if (!stage) {
        ZVDebug::Log("stageData is null");
        return;
    }
    if (setLastUnlockedInfo && stage->StageData.StarsReceived > 0) SetLastSelectedStage(key);
    stage->UpdateStarsReceived(starsReceived, false);
    // A stage's end is where a fallback to the backup would cost the player most.
    GameSave::BackUpAtNextSave();
    OnStarsUpdated.Invoke();
    if (starsReceived < 1) return;
    // Copied first: a handler of the unlock event may replace the layout under `stage`.
    const bool unlockNextStage = stage->UnlockNextStage, unlockPrevious = stage->UnlockPreviousAreaStage;
    const bool unlockNextArea = stage->UnlockNextArea || IsLastStage(key);
    if (unlockNextStage) {
        UnlockStage(key.AreaIndex, key.DifficultyIndex, key.StageIndex + 1, true);
        if (key.AreaIndex == 0 && key.StageIndex == 0) ModelRequests::Get().firstGameCompleted();
    }
    if (unlockPrevious)
        if (const CampaignStageData* last = GetLastStageCompletedInArea(key.AreaIndex - 1, key.DifficultyIndex))
            UnlockStage(last->StageKey.AreaIndex, last->StageKey.DifficultyIndex, last->StageKey.StageIndex + 1, true);
    if (unlockNextArea) UnlockStage(key.AreaIndex + 1, key.DifficultyIndex, 0, true);
}

// ---- daily play counters ----

void MainCampaignModel::UpdateStageAttempts(int areaIndex, int difficultyIndex, int stageIndex, int stageAttemptCount) {
    if (CampaignStageInfo* stage = GetStageInfo(areaIndex, difficultyIndex, stageIndex))
        stage->SetStageAttempts(stageAttemptCount);
}

void MainCampaignModel::ResetAllStageCap() {
    for (CampaignStageInfo* stage : allStageInfos_) stage->SetStageAttempts(0);
}

void MainCampaignModel::CheckNextResetElapsed() {
    const PlayerModel* player = PlayerModel::instance();
    if (player && player->DaysSinceLastSync() > 0) ResetAllStageCap();
}

// ---- save ----

void MainCampaignModel::Save(SaveDict<ISavableGame>& saveDict) {
    saveDict.Set(SaveKeys::LastSelectedAreaIndex, SelectedAreaIndex);
    saveDict.Set(SaveKeys::LastSelectedDifficultyIndex, SelectedDifficultyIndex);
    engine::List records;
    for (const CampaignStageInfo* stage : allStageInfos_)
        if (stage->StageUnlocked()) records.push_back(stage->StageData.ToValue());
    saveDict.Set(SaveKeys::CampaignStageData, std::move(records));
}

void MainCampaignModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // From the fresh state of a first start, so nothing of a file loaded before (and rejected
    // for a bad field further on) stays.
    for (CampaignStageInfo* stage : allStageInfos_) stage->ResetStageData();
    if (CampaignStageInfo* first = GetStageInfo(0, 0, 0)) first->UnlockStage();
    const int areaCount = std::min(int(areas_.size()), ServerVarsModel::MaxAreaIndex);
    SelectedAreaIndex = std::clamp(saveDict.GetValueOrDefault(SaveKeys::LastSelectedAreaIndex, 0), 0, std::max(areaCount - 1, 0));
    SelectedDifficultyIndex =
        std::clamp(saveDict.GetValueOrDefault(SaveKeys::LastSelectedDifficultyIndex, 0), 0, kDifficultyTypeCount - 1);
    for (const engine::Value& saved : saveDict.GetValueOrEmpty<engine::List>(SaveKeys::CampaignStageData)) {
        std::optional<CampaignStageData> record = CampaignStageData::FromValue(saved);
        CampaignStageInfo* stage = record ? GetStageInfo(record->StageKey) : nullptr;
        // The rest of the file loads; a record that does not read, or of a stage the layout no
        // longer has, is dropped and named.
        if (!stage) {
            ZVDebug::LogWarning("[MainCampaignModel] Dropped a saved stage record " +
                                std::string(record ? "of a stage the campaign does not have: " : "that does not read: ") +
                                engine::ToJson(saved));
            continue;
        }
        stage->SetStageData(std::move(*record));
    }
}

// ---- server sync ----

void MainCampaignModel::Sync(const engine::Dictionary& serverData) {
    if (const engine::Value* progression = serverData.Find(SyncKeys::CampaignProgression)) {
        for (CampaignStageInfo* stage : allStageInfos_) stage->ResetStageData();
        if (const auto* areas = progression->TryGet<engine::Dictionary>()) SyncProgression(*areas);
        // The first stage is always playable, whatever the server's record leaves out.
        if (CampaignStageInfo* first = GetStageInfo(0, 0, 0)) first->UnlockStage();
    }
    if (const engine::Value* attempts = serverData.Find(SyncKeys::CampaignStageAttempt)) {
        ResetAllStageCap();
        if (const auto* counters = attempts->TryGet<engine::Dictionary>()) SyncStageAttempts(*counters);
        // The server keeps the counters from now on: no local reset at the next game load.
        gameLoaded_.Reset();
    }
}

void MainCampaignModel::SyncProgression(const engine::Dictionary& progression) {
    // Every area and difficulty of the layout is looked up by name, so a progression that
    // lacks an area (the first one included) still restores the ones it holds.
    for (const AreaInfo& area : areas_) {
        const engine::Value* areaValue = progression.Find(CampaignSync::AreaName(area.AreaIndex));
        const auto* difficulties = areaValue ? areaValue->TryGet<engine::Dictionary>() : nullptr;
        if (!difficulties || !GetAreaInfo(area.AreaIndex)) continue;
        for (const DifficultyInfo& difficulty : area.Difficulties) {
            const engine::Value* entry = difficulties->Find(std::to_string(difficulty.DifficultyIndex));
            const auto* fields = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
            if (fields) SyncDifficulty(area.AreaIndex, difficulty.DifficultyIndex, *fields);
        }
    }
}

void MainCampaignModel::SyncDifficulty(int areaIndex, int difficultyIndex, const engine::Dictionary& entry) {
    DifficultyInfo* difficulty = FindDifficulty(areaIndex, difficultyIndex);
    if (!difficulty || difficulty->Stages.empty()) return;
    difficulty->Stages.front().UnlockStage();
    if (ZVTool::GetValueOrDefault(SyncKeys::AllStarsComplete, entry, false)) {
        for (CampaignStageInfo& stage : difficulty->Stages) stage.UpdateStarsReceived(ServerVarsModel::MaxStarsPerStage, true);
    } else {
        // An entry without completed stages counts as none completed.
        const engine::List completed = ZVTool::GetValueOrEmpty<engine::List>(SyncKeys::CompletedStages, entry);
        for (size_t i = 0; i < completed.size(); ++i) {
            const auto* result = completed[i].TryGet<engine::Dictionary>();
            if (CampaignStageInfo* stage = difficulty->GetStageInfo(int(i)))
                stage->UpdateStarsReceived(ZVTool::GetValueOrDefault(SyncKeys::StarsReceived, result, 0), true);
            if (CampaignStageInfo* next = difficulty->GetStageInfo(int(i) + 1)) next->UnlockStage();
        }
    }
    SetLastSelectedStage(CampaignStageKey{areaIndex, difficultyIndex, 0});
}

void MainCampaignModel::SyncStageAttempts(const engine::Dictionary& attempts) {
    for (const auto& [name, value] : attempts) {
        const std::vector<int> parts = CampaignSync::AttemptNameParts(name);
        int count = 0;
        if (parts.empty() || !ZVTool::TryConvert(value, count)) {
            ZVDebug::LogError("[MainCampaignModel] Skipped the stage attempt count \"" + name +
                              "\": not four numbers joined by '-' with a whole count");
            continue;
        }
        UpdateStageAttempts(parts[1], parts[2], parts[3], count);
    }
}
