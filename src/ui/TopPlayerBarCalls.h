#pragma once
// The menu chrome's calls into its neighbours: the tap sound of its buttons, and the panels
// its slots open (the player profile, the boost panels). A panel call that opens nothing
// answers null. The profile panel is the hero screens' (src/features/heroes), which install
// its opener at start-up.

#include "src/ui/PanelScript.h"

namespace chromecalls {

/// SoundEnum.TapButton1 on AudioGroup.SFX at volume 1, as the panels' buttons play it.
inline void PlayTapSound() { PanelScript::PlayTapSound(); }
/// The player info panel of the local profile (not from a guild, team type MainGame), through
/// the opener installed for the engine's run; null without one.
PanelScript* CreatePlayerInfoPanel();
/// Installs what CreatePlayerInfoPanel opens, for the engine's run.
void SetPlayerInfoPanelOpener(PanelScript* (*opener)());
/// The energy boost panel, the time-stone boost panel and the two event energy boost panels.
PanelScript* CreateEnergyBoostPanel();
PanelScript* CreateTimeStoneBoostPanel();
PanelScript* CreateLegendaryHeroEventEnergyBoostPanel();
PanelScript* CreateHolidayEventEnergyBoostPanel();

}  // namespace chromecalls
