/*
 * Decides what a dungeon tap leads to and raises the matching panel. The battle button checks
 * attempts first and playability second, and ends in the reset offer, the team selection or a
 * logged error. The dungeon model is passed in by the caller, while the tab menu used for
 * navigation is looked up on the spot. The functions keep no state of their own.
 */
#include "src/features/campaign/DungeonActions.h"

#include "src/app/LocalizationModel.h"
#include "src/features/campaign/DungeonMenu.h"
#include "src/features/campaign/TowerMenuListItem.h"
#include "src/ui/EventMenuListItem.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"

namespace DungeonActions {

void BattleButtonHandler(const DungeonModel& dungeons, const DungeonStageInfo* stage) {
    AudioManager::PlayOneSound(SoundEnum::TapButton1);
    if (!stage) {
        ZVDebug::LogError("Could not launch the appropriate action for the dungeon stage as it is null.");
        return;
    }
    // This check comes before playability so that a stage without attempts leads to the reset
    // offer, not to the error below. No follow-up is passed, so nothing extra runs here after a
    // reset.
    if (!dungeons.GetDungeonStageActive(*stage)) {
        CreateDungeonNoAttemptsPanel(dungeons, stage->DungeonId, nullptr);
        return;
    }
    if (dungeons.IsStagePlayable(stage)) {
        CampaignPanels::CreateDungeonStagePanel(*stage);
        return;
    }
    ZVDebug::LogError(ZVTool::Format(
        "Dungeon {0} stage {1} is not playable, yet you tried to play it.  The UI has failed somewhere.",
        stage->DungeonId, stage->StageIndex));
}

// The arguments fill the text in order: the dungeon's name, a line break, then the days it is
// open, so the localized string decides where the break falls.
void CreateDungeonClosedPanel(const DungeonModel& dungeons, std::string_view dungeonId) {
    AlertPanels::CreateAlertPanel(DialogRequest{
        .title = "DUNGEON_CLOSED_TITLE",
        .description = LocalizationModel::GetFormattedString("DUNGEON_CLOSED_DESC",
                                                             DungeonModel::GetLocalizedDungeonName(dungeonId), "\n",
                                                             dungeons.GetAvailableDungeonDaysText(dungeonId)),
        .makePanelNotExitable = true});
}

void CreateDungeonLockedPanel() {
    const std::string tab = LocalizationModel::GetLocalizedString("TAB_NAME_Dungeon");
    AlertPanels::CreateAlertPanel(DialogRequest{
        .title = LocalizationModel::GetFormattedString("TAB_LOCKED_TITLE", tab),
        .description = LocalizationModel::GetFormattedString("TAB_LOCKED_DESC", tab, ServerVarsModel::DungeonUnlockLevel)});
}

void CreateDungeonNoAttemptsPanel(const DungeonModel& dungeons, std::string_view dungeonId,
                                  std::function<void()> onReset) {
    // With no resets left, `onReset` is discarded and no panel appears, so a caller can't count on
    // either.
    if (dungeons.AttemptResetsAvailable <= 0) return;
    CampaignPanels::CreateDungeonAttemptResetPanel(std::string(dungeonId), std::move(onReset));
}

DungeonMenu* TryGoToDungeonMenu() {
    TabMenu* tabs = TabMenu::instance();
    // Each step rests on the one before: the tab has to switch before the page is asked for, and
    // the event tabs are moved out before the tower's menu opens.
    if (!tabs || !tabs->SwitchTabHandler(Tab::Event)) return nullptr;
    engine::GameObject* page = EventMenuListItem::EventPage();
    if (!page) return nullptr;
    tabs->SubMenus().MoveOutAllEventTabs();
    TowerMenuListItem* tower = page->GetComponentInChildren<TowerMenuListItem>(true);
    if (tower) tower->OpenEventMenu();
    // The menu object is asked for after OpenEventMenu, so that it is the opened one that gets
    // searched. A page without a tower item gives null, though the tab has already switched by
    // then.
    engine::GameObject* opened = tower ? tower->GetTabMenu() : nullptr;
    return opened ? opened->GetComponentInChildren<DungeonMenu>(true) : nullptr;
}

}  // namespace DungeonActions
