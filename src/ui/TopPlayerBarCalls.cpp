#include "src/ui/TopPlayerBarCalls.h"

#include "src/model/PlayerModel.h"
#include "src/ui/EventEnergyBoostPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TimeStoneBoostPanelScript.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"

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

// The normal energy's refill has no panel yet. waits: EnergyBoostPanelScript
PanelScript* CreateEnergyBoostPanel() { return nullptr; }

PanelScript* CreateLegendaryHeroEventEnergyBoostPanel() {
    PanelModel* panels = PanelModel::instance();
    return panels ? panels->CreateLegendaryHeroEventEnergyBoostPanelScript(nullptr) : nullptr;
}

PanelScript* CreateHolidayEventEnergyBoostPanel() {
    PanelModel* panels = PanelModel::instance();
    return panels ? panels->CreateHolidayEventEnergyBoostPanelScript(nullptr) : nullptr;
}

}  // namespace chromecalls
