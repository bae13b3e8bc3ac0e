/*
 * Waits until the game is loaded, then subscribes to the gauntlet model and redraws the entry from
 * it on its events. LevelCheck decides between the locked overlay and the live entry, and
 * RefreshInfo fills in the latter. No gauntlet state is kept here: each method asks the model
 * again, and most return early when there is none.
 */
#include "src/features/gauntlet/GauntletMenuListItem.h"

#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/gauntlet/GauntletActions.h"
#include "src/foundation/ZVText.h"
#include "src/model/GauntletModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/TimerDisplay.h"

void GauntletMenuListItem::OnLauncherCreated() {
    EventMenuListItem::OnLauncherCreated();
    gameLoaded = GameController::WhenGameLoaded([this] { Init(); });
}

void GauntletMenuListItem::Init() {
    GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    modelSubscriptions.push_back(gauntlet->OnGauntletStart.Subscribe([this] { RefreshInfo(); }));
    modelSubscriptions.push_back(gauntlet->GauntletNodeInfoUpdated.Subscribe([this](const std::string&) { RefreshInfo(); }));
    modelSubscriptions.push_back(gauntlet->GauntletDailyResetDelegate.Subscribe([this](float) {
        const GauntletModel* model = GauntletModel::instance();
        if (model && model->CanPlayerSeeGauntlet()) RefreshInfo();
    }));
    if (titleText) titleText->SetText("GAUNTLET_BUTTON_TITLE");
    if (descriptionText) descriptionText->SetText("GAUNTLET_BUTTON_DESC");
    ShowCurrency(false);
    SetLockedText(LocalizationModel::GetFormattedString("UNLOCKS_AT_LEVEL", ServerVarsModel::GauntletUnlockLevel));
    LevelCheck();
    // Level-ups are followed only while the entry is still locked; LevelCheck drops the
    // subscription once the gauntlet is visible.
    if (!GauntletModel::instance()->CanPlayerSeeGauntlet())
        if (PlayerModel* player = PlayerModel::instance())
            levelUp = player->LevelUpDelegate.Subscribe([this](int, int, int) { LevelCheck(); });
}

void GauntletMenuListItem::LevelCheck() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    const bool visible = gauntlet && gauntlet->CanPlayerSeeGauntlet();
    SetLockedOverlay(!visible);
    if (!visible) return;
    levelUp = {};
    RefreshInfo();
}

void GauntletMenuListItem::RefreshInfo() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    if (statusText)
        statusText->SetText(LocalizationModel::GetFormattedString("GAUNTLET_TIER", gauntlet->CurrentGauntletTierLocalized()));
    // A started run whose time to reset has fallen below zero counts as not running, while exactly
    // zero still does.
    const bool running = gauntlet->IsGauntletStarted() && gauntlet->TimeToReset() >= TimeSpan::zero();
    ShowTimer(running);
    if (!running) {
        SetHighPriorityNotification(true);
        return;
    }
    if (timerDisplay) timerDisplay->Init([] {
        const GauntletModel* model = GauntletModel::instance();
        return model ? model->TimeToReset() : TimeSpan::zero();
    });
    SetHighPriorityNotificationCount(int(gauntlet->GetCurrentlyUnlockedStageNodes().size()));
}

void GauntletMenuListItem::TryOpenEventMenu() {
    GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    // Asks only whether a run has started, unlike RefreshInfo, so a run whose time has passed
    // still opens the map and doesn't start another.
    if (gauntlet->IsGauntletStarted()) {
        OpenEventMenu();
        return;
    }
    GauntletActions::StartGauntletButtonClicked(*gauntlet);
}
