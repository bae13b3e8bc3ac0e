#include "src/ui/TopPlayerBarCalls.h"

#include "src/model/PlayerModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TimeStoneBoostPanelScript.h"
#include "src/ui/heroes/PlayerInfoPanelScript.h"

namespace chromecalls {

PanelScript* CreatePlayerInfoPanel() {
    PanelModel* panels = PanelModel::instance();
    const PlayerModel* player = PlayerModel::instance();
    if (!panels || !player) return nullptr;
    return panels->CreatePlayerInfoPanel(player->GetPlayerInfo(), false, GameType::MainGame);
}

PanelScript* CreateTimeStoneBoostPanel() {
    PanelModel* panels = PanelModel::instance();
    return panels ? panels->CreateTimeStoneBoostPanelScript(nullptr) : nullptr;
}

// The energy pools' refills have no panel yet. waits: EnergyBoostPanelScript
PanelScript* CreateEnergyBoostPanel() { return nullptr; }
PanelScript* CreateLegendaryHeroEventEnergyBoostPanel() { return nullptr; }
PanelScript* CreateHolidayEventEnergyBoostPanel() { return nullptr; }

}  // namespace chromecalls
