#include "src/composition/GameRegistrations.h"

#include "src/battle/controller/BattleToolkitHooks.h"
#include "src/composition/SpinePanels.h"
#include "src/features/heroes/CoreGameHeroInfoPanel.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"

void RegisterGame() {
    InstallSpinePanels();
    RegisterBattleToolkitHooks();
    RegisterPlayerInfoPanelOpener();
    RegisterCoreGameHeroInfoPanelOpener();
}
