#pragma once
// The menu chrome's calls into parts that come later: the tap sound of its buttons (the
// menus' audio) and the panels its slots open (the player profile, the energy and
// time-stone boost panels). Until they are connected here, each does nothing and a panel
// call opens none (null).

class PanelScript;

namespace chromecalls {

/// SoundEnum.TapButton1 on AudioGroup.SFX at volume 1.
inline void PlayTapSound() {}
/// The player info panel of the local profile (not from a guild, team type MainGame).
inline PanelScript* CreatePlayerInfoPanel() { return nullptr; }
/// The energy boost panel, the time-stone boost panel and the two event energy boost panels.
inline PanelScript* CreateEnergyBoostPanel() { return nullptr; }
inline PanelScript* CreateTimeStoneBoostPanel() { return nullptr; }
inline PanelScript* CreateLegendaryHeroEventEnergyBoostPanel() { return nullptr; }
inline PanelScript* CreateHolidayEventEnergyBoostPanel() { return nullptr; }

}  // namespace chromecalls
