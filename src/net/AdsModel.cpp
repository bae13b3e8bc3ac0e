/*
 * Turns the last completed Normal stage into at most one rating prompt per return to the menus.
 * GameStateChangedHandler walks a fixed milestone table, records the match in panelFlags and calls
 * the installed opener. Save and Load carry that same set, so a milestone prompted once stays
 * quiet in later runs. Ad requests end at once through the caller's callback.
 */
#include "src/net/AdsModel.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/ExternalLinks.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"

namespace {

using PanelFlags = AdsModel::PanelFlags;

/// The milestones in the order they are checked: a flag, its area index, and its stage index
/// (-1: the area's final stage).
struct Milestone {
    PanelFlags flag;
    int areaIndex;
    int stageIndex;
};
// Two rows share area index 1. If its final stage index were 4, both would match; the handler
// takes the first and leaves the second for the next return to the menus.
constexpr Milestone kMilestones[] = {
    {PanelFlags::CompletedStage2_5, 1, 4}, {PanelFlags::CompletedArea2, 1, -1}, {PanelFlags::CompletedArea3, 2, -1},
    {PanelFlags::CompletedArea4, 3, -1},   {PanelFlags::CompletedArea5, 4, -1},
};

}  // namespace

void AdsModel::Awake() {
    // The callback captures this, so its subscription is kept in a member and ends with the model.
    loaded_ = GameSpine::WhenGameLoaded([this] { Init(); });
}

void AdsModel::ShowAd(AdUnit unit, const std::function<void(bool)>& onComplete, const std::string&) {
    // No ad service: the caller hears at once that nothing was watched, so no wait hangs on it.
    ZVDebug::Log("[AdsModel] No ad available for " + ZVTool::GetEnumString(unit));
    if (onComplete) onComplete(false);
}

std::string AdsModel::GetRateGameURL() { return ServerVarsModel::googleAppStoreLink; }

void AdsModel::ShowRateGamePage() { ExternalLinks::Open(GetRateGameURL()); }

std::string AdsModel::GetRateGamePanelTrigger(int areaIndex, int stageIndex) {
    return ZVTool::Format("{0}-{1}", areaIndex + 1, stageIndex + 1);
}

void AdsModel::NeverShowRateGamePanelAgain() {
    // Dropping the subscription stops the handler now; the saved flag stops it in later runs.
    stateChanged_ = {};
    panelFlags.insert(PanelFlags::HideRateGamePanel);
}

void AdsModel::SubscribeGameStateChanged() {
    if (GameSpine* spine = GameSpine::current())
        stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { GameStateChangedHandler(state); });
}

void AdsModel::GameStateChangedHandler(GameState gameState) {
    if (gameState != GameState::Menu || Has(PanelFlags::HideRateGamePanel) || !mainCampaignModel) return;
    const CampaignStageData* last = mainCampaignModel->GetLastStageCompleted(DifficultyType::Normal);
    if (!last) return;
    const int area = last->StageKey.AreaIndex;
    const int stage = last->StageKey.StageIndex;
    for (const Milestone& milestone : kMilestones) {
        if (Has(milestone.flag) || area != milestone.areaIndex) continue;
        // A stage index of -1 is resolved here, since the final stage is known only to the
        // campaign model.
        const int wanted = milestone.stageIndex >= 0
                               ? milestone.stageIndex
                               : mainCampaignModel->GetFinalStageIndex(area, mainCampaignModel->SelectedDifficultyIndex);
        if (stage != wanted) continue;
        // Marked before the opener runs, so a state change raised while the panel opens can't
        // prompt for the same milestone again.
        panelFlags.insert(milestone.flag);
        if (rateGamePanelOpener_) rateGamePanelOpener_(GetRateGamePanelTrigger(area, stage));
        return;
    }
}

void AdsModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::List flags;
    // Flags are stored as numbers, so the enum's values must not be renumbered.
    for (PanelFlags flag : panelFlags) flags.emplace_back(int(flag));
    saveDict.Set(kShowPanelFlagsKey, std::move(flags));
}

void AdsModel::Load(const SaveDict<ISavableGame>& saveDict) {
    panelFlags.clear();
    for (const engine::Value& value : saveDict.GetValueOrEmpty<engine::List>(kShowPanelFlagsKey)) {
        // Starts below the valid range of 0 to 5, so a value that doesn't convert is dropped. A
        // flag added after HideRateGamePanel needs the upper bound moved.
        int flag = -1;
        if (ZVTool::TryConvert(value, flag) && flag >= int(PanelFlags::CompletedStage2_5) &&
            flag <= int(PanelFlags::HideRateGamePanel))
            panelFlags.insert(PanelFlags(flag));
    }
}
