#pragma once
// The menu chrome's calls into its neighbours: the tap sound of its buttons, and the panels
// its slots open (the player profile, the energy and time-stone boost panels), which come
// later: until they are connected here, a panel call opens none (null).

#include "src/ui/PanelScript.h"

namespace chromecalls {

/// SoundEnum.TapButton1 on AudioGroup.SFX at volume 1, as the panels' buttons play it.
inline void PlayTapSound() { PanelScript::PlayTapSound(); }
/// The player info panel of the local profile (not from a guild, team type MainGame).
inline PanelScript* CreatePlayerInfoPanel() { return nullptr; }
/// The energy boost panel, the time-stone boost panel and the two event energy boost panels.
inline PanelScript* CreateEnergyBoostPanel() { return nullptr; }
inline PanelScript* CreateTimeStoneBoostPanel() { return nullptr; }
inline PanelScript* CreateLegendaryHeroEventEnergyBoostPanel() { return nullptr; }
inline PanelScript* CreateHolidayEventEnergyBoostPanel() { return nullptr; }

}  // namespace chromecalls
