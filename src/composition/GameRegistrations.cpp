#include "src/composition/GameRegistrations.h"

#include "src/devtools/PracticePanels.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/gauntlet/GauntletPanels.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/store/StorePanels.h"
#include "src/ui/AlertPanels.h"

void RegisterGame() {
    RegisterUiPanels();
    RegisterHeroPanels();
    RegisterStorePanels();
    RegisterCampaignPanels();
    RegisterGauntletPanels();
    RegisterPracticePanels();
}
