#pragma once
// The toolkit's store popups: the boosts and the daily-deal refresh.
// Each returns the panel component, or null when the panel could not be made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DailyDealRefreshConfirmationPanelScript;
class EnergyBoostPanelScript;
class HolidayEventEnergyBoostPanelScript;
class LegendaryHeroEventEnergyBoostPanelScript;
class TimeStoneBoostPanelScript;

namespace StorePopupPanels {

/// The time-stone refill; `onComplete` runs when it closes.
TimeStoneBoostPanelScript* CreateTimeStoneBoostPanelScript(std::function<void()> onComplete);
/// The normal energy's refill; `onComplete` runs when it closes.
EnergyBoostPanelScript* CreateEnergyBoostPanelScript(std::function<void()> onComplete);
/// The legendary-hero event's and the holiday event's energy refills; `onComplete` runs
/// when the panel closes.
LegendaryHeroEventEnergyBoostPanelScript* CreateLegendaryHeroEventEnergyBoostPanelScript(
    std::function<void()> onComplete);
HolidayEventEnergyBoostPanelScript* CreateHolidayEventEnergyBoostPanelScript(std::function<void()> onComplete);
/// The confirmation of a daily-deal refresh of the tab titled `tabTitleLocalizationKey`:
/// its price (warning colour when not `canAfford`) and "REFRESH", which runs
/// `buyButtonAction` and closes the panel. The caller's action decides what an
/// unaffordable refresh does.
DailyDealRefreshConfirmationPanelScript* CreateDailyDealRefreshConfirmationPanel(
    bool canAfford, const std::string& tabTitleLocalizationKey, int diamondAmount,
    std::function<void()> buyButtonAction);

}  // namespace StorePopupPanels
