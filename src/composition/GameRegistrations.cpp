#include "src/composition/GameRegistrations.h"

#include "src/battle/controller/BattleToolkitHooks.h"
#include "src/composition/SpinePanels.h"
#include "src/devtools/PracticePanels.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/gauntlet/GauntletPanels.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/store/StorePanels.h"
#include "src/ui/AlertPanels.h"

void RegisterGame() {
    InstallSpinePanels();
    RegisterBattleToolkitHooks();
    RegisterUiPanels();
    RegisterHeroPanels();
    RegisterStorePanels();
    RegisterCampaignPanels();
    RegisterGauntletPanels();
    RegisterPracticePanels();
}
