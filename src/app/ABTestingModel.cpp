/*
 * Takes the player's experiment groups from the server's sync data and answers whether the aiming
 * hint shows. Sync overwrites the groups; once the game has loaded, OnGameLoaded turns the hint's
 * group back to Control if the ending stage is unlocked, or else waits for that unlock.
 * ShouldTurnHintAimerOn reads the resulting groups.
 */
#include "src/app/ABTestingModel.h"

#include "src/app/GameController.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/DictionaryReaders.h"

void ABTestingModel::Sync(const engine::Dictionary& serverData) {
    const auto groups =
        ZVTool::GetValueOrDefault<std::optional<engine::Dictionary>>(SyncTags::AB_TESTING, serverData, std::nullopt);
    if (!groups) return;
    // An absent key gives UpgradeFlow here and NoOpeningSequence below, not the Control those
    // fields start with; only the hint falls back to Control.
    UpgradeFlowAbTestGroup = ZVTool::GetValueOrDefault(SyncTags::UPGRADE_PANEL_AB, *groups,
                                                       UpgradeFlowAbTestGroups::UpgradeFlow);
    IsFirstUpgradeWithFlow = false;
    HintAimerTestGroup = ZVTool::GetValueOrDefault(SyncTags::HINT_AIMER, *groups, HintAimerTestGroups::Control);
    OpeningSequenceAbTestGroup = ZVTool::GetValueOrDefault(SyncTags::OPENING_SEQUENCE, *groups,
                                                           OpeningSequenceAbTestGroups::NoOpeningSequence);
}

bool ABTestingModel::ShouldTurnHintAimerOn(GameType gameType, const StageRef& stage) const {
    if (HintAimerTestGroup != HintAimerTestGroups::Enabled) return false;
    if (GameController::gameState() != GameState::CoreGame) return false;
    if (gameType != GameType::MainGame) return false;
    if (stage.id != HINT_AIMER_FIRST_STAGE_KEY) return true;
    if (OpeningSequenceAbTestGroup != OpeningSequenceAbTestGroups::NoOpeningSequence) return true;
    // The first stage without the opening sequence: only once it has been completed.
    MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* firstStage = campaign ? campaign->GetStageInfo(HINT_AIMER_FIRST_STAGE) : nullptr;
    // Stage data that cannot be found does not hold the hint back.
    return !firstStage || firstStage->StageData.StageCompleted;
}

void ABTestingModel::Awake() {
    if (GameController* spine = GameController::instance())
        gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
}

void ABTestingModel::OnDestroy() {
    // Both callbacks capture `this`, so neither may outlive the object.
    gameLoadedSubscription_.Reset();
    stageUnlockSubscription_.Reset();
}

void ABTestingModel::OnGameLoaded() {
    // With the hint already off there is nothing to end, so no unlock is watched.
    if (HintAimerTestGroup == HintAimerTestGroups::Control) return;
    MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* disableStage = campaign ? campaign->GetStageInfo(HINT_AIMER_DISABLE_STAGE) : nullptr;
    if (disableStage && disableStage->StageData.StageUnlocked) {
        HintAimerTestGroup = HintAimerTestGroups::Control;
        return;
    }
    if (!campaign) return;
    stageUnlockSubscription_ = campaign->OnStageUnlock.Subscribe([this](const CampaignStageKey& key) {
        if (key != HINT_AIMER_DISABLE_STAGE) return;
        HintAimerTestGroup = HintAimerTestGroups::Control;
        // The first match ends the wait. The reset stands last so that no capture is used after
        // the subscription is released.
        stageUnlockSubscription_.Reset();
    });
}
