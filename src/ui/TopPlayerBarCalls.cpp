/*
 * Opens the panels behind the top bar's slots: the profile panel from the panel registry with the
 * local player's data, the boost panels through StorePopupPanels. Each function hands back the
 * panel pointer so that the bar can watch for its end.
 */
#include "src/ui/TopPlayerBarCalls.h"

#include "src/model/PlayerModel.h"
#include "src/ui/EnergyBoostPanelScript.h"
#include "src/ui/EventEnergyBoostPanelScript.h"
#include "src/ui/TimeStoneBoostPanelScript.h"
#include "src/ui/UiPanelIds.h"
#include "src/ui/StorePopupPanels.h"

namespace chromecalls {

PanelScript* CreatePlayerInfoPanel() {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return nullptr;
    const PlayerInfo info = player->GetPlayerInfo();
    // Open receives the address of the local copy, which stops being valid when this function
    // returns.
    return PanelRegistry::OfRun().Open(UiPanelIds::kPlayerProfile,
                                       {.playerInfo = &info, .spawnedFromGuild = false, .teamTypeToShow = GameType::MainGame});
}

PanelScript* CreateTimeStoneBoostPanel() { return StorePopupPanels::CreateTimeStoneBoostPanelScript(nullptr); }

PanelScript* CreateEnergyBoostPanel() { return StorePopupPanels::CreateEnergyBoostPanelScript(nullptr); }

PanelScript* CreateLegendaryHeroEventEnergyBoostPanel() {
    return StorePopupPanels::CreateLegendaryHeroEventEnergyBoostPanelScript(nullptr);
}

PanelScript* CreateHolidayEventEnergyBoostPanel() { return StorePopupPanels::CreateHolidayEventEnergyBoostPanelScript(nullptr); }

}  // namespace chromecalls
