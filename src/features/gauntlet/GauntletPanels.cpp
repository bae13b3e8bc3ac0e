/*
 * Registers a creator for the potions inventory panel under its panel id, so it opens without any
 * arguments.
 */
#include "src/features/gauntlet/GauntletPanels.h"

#include "src/features/gauntlet/GauntletPotionsInventory.h"
#include "src/ui/UiPanelIds.h"

void RegisterGauntletPanels() {
    PanelRegistry::OfRun().Register(UiPanelIds::kGauntletPotionsInventory, [](const NoPanelArgs&) -> PanelScript* {
        return GauntletPanels::CreateGauntletPotionsInventoryPanel();
    });
}
