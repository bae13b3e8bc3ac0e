#include "src/ui/TopPlayerBarCalls.h"

#include "engine/core/RunState.h"
#include "src/ui/EventEnergyBoostPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TimeStoneBoostPanelScript.h"

namespace chromecalls {

namespace {
struct Openers {
    PanelScript* (*playerInfo)() = nullptr;
};
Openers& Installed() { return engine::RunState::Current().Get<Openers>(); }
}  // namespace

PanelScript* CreatePlayerInfoPanel() { return Installed().playerInfo ? Installed().playerInfo() : nullptr; }

void SetPlayerInfoPanelOpener(PanelScript* (*opener)()) { Installed().playerInfo = opener; }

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
