/*
 * Drives the towers' menu entry from the dungeon model. Once the game is loaded, Init subscribes
 * to the model's changes and sets the fixed texts, and Refresh then redraws everything that
 * depends on progress. Each handler fetches the model anew and copes with its absence, treating it
 * as locked.
 */
#include "src/features/campaign/TowerMenuListItem.h"

#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/campaign/DungeonActions.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/DungeonModel.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/ui/TimerDisplay.h"

void TowerMenuListItem::OnLauncherCreated() {
    EventMenuListItem::OnLauncherCreated();
    // The model is read no earlier than this callback, so Init does not run on data that is still
    // loading.
    gameLoaded = GameController::WhenGameLoaded([this] { Init(); });
}

void TowerMenuListItem::Init() {
    DungeonModel* dungeons = DungeonModel::instance();
    if (!dungeons) return;
    // A new selection changes just the status text; an unlock or progress also alters the overlay,
    // attempts and badge, hence the full Refresh.
    modelSubscriptions.push_back(dungeons->LastSelectedDungeonChanged.Subscribe([this] { ShowLastSelectedDungeon(); }));
    modelSubscriptions.push_back(dungeons->DungeonsUnlocked.Subscribe([this] { Refresh(); }));
    modelSubscriptions.push_back(dungeons->DungeonProgressChanged.Subscribe([this](const DungeonProgressItem&) { Refresh(); }));
    if (titleText) titleText->SetText("TOWER_BUTTON_TITLE");
    if (descriptionText) descriptionText->SetText("TOWER_BUTTON_DESC");
    SetLockedText(LocalizationModel::GetFormattedString("UNLOCKS_AT_LEVEL", ServerVarsModel::DungeonUnlockLevel));
    ShowCurrency(true);
    ShowTimer(true);
    Refresh();
}

void TowerMenuListItem::TryOpenEventMenu() {
    const DungeonModel* dungeons = DungeonModel::instance();
    if (dungeons && dungeons->AreDungeonsUnlocked) {
        OpenEventMenu();
        return;
    }
    // A locked entry has no towers to show: it says when they open instead.
    if (dungeons) DungeonActions::CreateDungeonLockedPanel();
}

void TowerMenuListItem::Refresh() {
    const DungeonModel* dungeons = DungeonModel::instance();
    const bool unlocked = dungeons && dungeons->AreDungeonsUnlocked;
    SetLockedOverlay(!unlocked);
    // Past this point the model is known to exist, since unlocked is false without it; the
    // unguarded reads below depend on that.
    if (!unlocked) return;
    ShowLastSelectedDungeon();
    if (timerDisplay) timerDisplay->Init([] { return ZVTime::GetRemainingTimeUntilReset(); });
    // The text counts attempts in all dungeons, while the badge leaves out finished ones, so the
    // two numbers can differ.
    if (currencyText) currencyText->SetText(std::to_string(dungeons->GetTotalAttemptsRemaining()));
    SetHighPriorityNotificationCount(dungeons->GetIncompleteDungeonTotalAttemptsRemaining());
}

void TowerMenuListItem::ShowLastSelectedDungeon() {
    const DungeonModel* dungeons = DungeonModel::instance();
    if (statusText && dungeons) statusText->SetText(DungeonModel::GetLocalizedDungeonName(dungeons->LastSelectedDungeon()));
}
