/*
 * Builds the dialog from a template, fills it for one stage, and closes it either on the reply to
 * a purchase or at the daily reset. canReset_ arbitrates between the two: whichever starts first
 * clears it and shuts the other out. Both ways end in DestroyPanel, and OnDestroy does the shared
 * clean-up of the timer, the caller's action and the top bar option. InitPanel relies on the
 * handles the template has set, and skips the parts whose handle is empty.
 */
#include "src/features/campaign/StageCapResetPanel.h"

#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/campaign/CampaignActions.h"
#include "src/features/campaign/StageIcon.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TimerDisplay.h"

namespace {

constexpr float kTextPoints = 3.3f;
constexpr const char* kDiamondGlyph = "<sprite=0>";

// The options are static because a reference is returned; all panels share the one object.
const TopPlayerBarDisplayOptions& DiamondsOnly() {
    static const TopPlayerBarDisplayOptions options(TopPlayerBarDisplayRequest{.diamond = true});
    return options;
}

engine::GameObject* BuildStageCapResetPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("StageCapResetPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<StageCapResetPanel>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    const float width = panelparts::kDialogInnerWidth;
    panel->stageIcon = engine::Handle<StageIcon>(StageIcon::Build(body, 1.8f, 0, 1.6f));
    panel->resetExplanationText = engine::Handle<ZVText>(
        panelparts::Label(Element("Explanation", body, {width, 1.8f}, 0, -0.2f), kTextPoints - 0.8f, kTextPoints));

    engine::GameObject& timer = Element("ResetTimer", body, {3.6f, 0.8f}, 0, -1.4f).gameObject();
    // Taking positions as centres, the icon spans -1.7 to -1.1 and the value -1.0 to 1.7, so they
    // do not overlap and both fit the 3.6 wide timer.
    panelparts::Sprite(Element("Icon", timer, {0.6f, 0.6f}, -1.4f, 0), "iconTimer");
    auto* countdown = timer.AddComponent<TimerDisplay>();
    countdown->timeText = engine::Handle<ZVText>(
        panelparts::Label(Element("Value", timer, {2.7f, 0.8f}, 0.35f, 0), kTextPoints - 0.8f, kTextPoints));
    panel->energyRefillTimerDisplay = engine::Handle<TimerDisplay>(countdown);

    const panelparts::Button reset =
        panelparts::MakeButton("ResetButton", body, {width, panelparts::kButtonHeight}, 0, panelparts::kButtonRowY, "buttonGreen");
    // The caption moves left to make room for the cost, which is a second label on the right of
    // the same button.
    reset.caption->gameObject().transform().SetLocalPosition({-1.0f, 0, panelparts::kFrontZ});
    panel->resetButton = engine::Handle<engine::Clickable>(reset.clickable);
    panel->resetButtonText = engine::Handle<ZVText>(reset.caption);
    panel->resetButtonCost = engine::Handle<ZVText>(panelparts::Label(
        Element("Cost", reset.clickable->gameObject(), {2.0f, 0.9f}, width / 2 - 1.3f, 0), kTextPoints - 0.5f, kTextPoints));
    return root;
}

}  // namespace

void RegisterStageCapResetPanelTemplate() {
    engine::Templates::Register(StageCapResetPanel::kTemplate, BuildStageCapResetPanel);
}

void StageCapResetPanel::InitPanel(const CampaignStageKey& key, std::function<void()> onCompleteAction) {
    stageKey = key;
    onComplete = std::move(onCompleteAction);
    if (resetButton) HoldSubscription(resetButton->onClick.Subscribe([this] { ResetButtonHandler(); }));
    MainCampaignModel* campaign = MainCampaignModel::instance();
    // An unknown stage only leaves the icon as built; the texts below need just the key's indices.
    if (const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(key) : nullptr; stage && stageIcon)
        stageIcon->SetIcons(*stage, false);
    SetTitle("RESET_STAGE_CAP_TITLE");
    // Indices count from 0 but names from 1: area 0, stage 4 is shown with the numbers 1 and 5.
    const std::string stageName =
        LocalizationModel::GetFormattedString("STAGE_NAME", key.AreaIndex + 1, key.StageIndex + 1);
    if (resetExplanationText)
        resetExplanationText->SetText(LocalizationModel::GetFormattedString(
            "RESET_STAGE_CAP_DESC", ServerVarsModel::StageDailyCap, kStageNameColour + stageName + "</color>"));
    if (resetButtonText) resetButtonText->SetText(LocalizationModel::GetLocalizedString("RESET_STAGE_CAP_BUTTON"));
    if (resetButtonCost)
        resetButtonCost->SetText(ZVTool::Format("{0} {1}", kDiamondGlyph, ServerVarsModel::StageCapResetCost));
    // This only feeds the display. Closing the panel at the reset is the work of the separate
    // callback StartTimer registers.
    if (energyRefillTimerDisplay) energyRefillTimerDisplay->Init([] { return ZVTime::GetRemainingTimeUntilReset(); });
    StartTimer();
    barDisplayID = TopPlayerBarScript::AddHUDDisplayOption(DiamondsOnly());
}

void StageCapResetPanel::ResetButtonHandler() {
    const PlayerModel* player = PlayerModel::instance();
    MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!canReset_ || !player || !campaign) return;
    const int cost = ServerVarsModel::StageCapResetCost;
    // With a cost of 50 and 30 diamonds, the alert is given 20. canReset_ stays true on this path,
    // so the player can tap again once they have enough, and the daily reset can still close the
    // panel.
    if (player->Diamond() < cost) {
        AlertPanels::CreateNotEnoughHCPanel(cost - player->Diamond());
        return;
    }
    // Cleared before the request goes out, so neither a second tap nor the daily reset can act
    // while the reply is pending.
    canReset_ = false;
    screenBlockerId = ScreenBlocker::Add(0, true);
    // The callback holds a handle and its own copy of the blocker id, because the panel may be
    // destroyed before the reply. Either way the blocker is removed once: by OnResetReply while
    // the panel lives, otherwise by the callback itself.
    CampaignActions::StageCapHCReset(*campaign, stageKey,
                                     [self = engine::Handle<StageCapResetPanel>(this), blocker = screenBlockerId](
                                         const ServerResponse& response) {
                                         if (StageCapResetPanel* panel = self.Get()) {
                                             panel->OnResetReply(response);
                                             return;
                                         }
                                         ScreenBlocker::Remove(blocker);  // the panel went meanwhile
                                     });
}

void StageCapResetPanel::OnResetReply(const ServerResponse&) {
    ScreenBlocker::Remove(screenBlockerId);
    DestroyPanel();
}

void StageCapResetPanel::StartTimer() {
    // Dropping the earlier callback first keeps at most one registered, which matters because
    // OnApplicationPause calls this again.
    CancelTimer();
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    // The scheduler takes a point in time, not a delay: at 22:00 with two hours left, the callback
    // is due at 00:00.
    timerToken = scheduler->RegisterCallback(ZVTime::CurrentTimeUTC() + ZVTime::GetRemainingTimeUntilReset(),
                                             [self = engine::Handle<StageCapResetPanel>(this)] {
                                                 if (StageCapResetPanel* panel = self.Get()) panel->StageCapResetTimer();
                                             });
}

void StageCapResetPanel::CancelTimer() {
    // A negative token means nothing is registered, so calling this twice is harmless.
    if (timerToken < 0) return;
    if (SchedulerModel* scheduler = SchedulerModel::instance()) scheduler->DeregisterCallback(timerToken);
    timerToken = -1;
}

void StageCapResetPanel::StageCapResetTimer() {
    // The callback has fired, so its token is forgotten first; otherwise OnDestroy would try to
    // deregister it.
    timerToken = -1;
    if (!canReset_) return;
    canReset_ = false;
    DestroyPanel();
}

void StageCapResetPanel::OnApplicationPause(bool paused) {
    // On resume the due time is worked out anew from the current clock. A token of -1 means no
    // callback is pending, and none is added then.
    if (!paused && timerToken >= 0) StartTimer();
}

void StageCapResetPanel::OnDestroy() {
    CancelTimer();
    // When the game quits, the caller's action and the top bar removal are skipped, while the
    // timer and the base class are still cleaned up.
    if (!GameController::isGameQuitting() && onComplete) std::move(onComplete)();
    PanelScript::OnDestroy();
    if (!GameController::isGameQuitting()) TopPlayerBarScript::RemoveHUDDisplayOption(barDisplayID);
}
