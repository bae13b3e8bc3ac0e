// The store-side popups: the time-stone and energy refills and the daily-deal refresh
// confirmation.

#include "src/ui/DailyDealRefreshConfirmationPanelScript.h"
#include "src/ui/EnergyBoostPanelScript.h"
#include "src/ui/EventEnergyBoostPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/StorePopupTemplates.h"
#include "src/ui/TimeStoneBoostPanelScript.h"
#include "src/ui/StorePopupPanels.h"

// The Create functions below open their panels by template name, so this has to run first.
void RegisterStorePopupTemplates() {
    RegisterTimeStoneBoostPanelTemplate();
    RegisterEnergyBoostPanelTemplate();
    RegisterEventEnergyBoostPanelTemplates();
    RegisterDailyDealRefreshConfirmationPanelTemplate();
}

// Init runs only on a panel that was made. When Open gives null, onComplete is destroyed without
// being called, and the null result is the caller's only sign.
TimeStoneBoostPanelScript* StorePopupPanels::CreateTimeStoneBoostPanelScript(std::function<void()> onComplete) {
    auto* panel = PanelModel::Open<TimeStoneBoostPanelScript>(TimeStoneBoostPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onComplete));
    return panel;
}

// The callback is taken by value and moved on, so the caller need not keep its own std::function
// after this returns.
EnergyBoostPanelScript* StorePopupPanels::CreateEnergyBoostPanelScript(std::function<void()> onComplete) {
    auto* panel = PanelModel::Open<EnergyBoostPanelScript>(EnergyBoostPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onComplete));
    return panel;
}

// This and the holiday refill below differ only in panel type and template, so a change to how one
// treats its callback belongs in the other as well.
LegendaryHeroEventEnergyBoostPanelScript* StorePopupPanels::CreateLegendaryHeroEventEnergyBoostPanelScript(
    std::function<void()> onComplete) {
    auto* panel = PanelModel::Open<LegendaryHeroEventEnergyBoostPanelScript>(LegendaryHeroEventEnergyBoostPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onComplete));
    return panel;
}

HolidayEventEnergyBoostPanelScript* StorePopupPanels::CreateHolidayEventEnergyBoostPanelScript(std::function<void()> onComplete) {
    auto* panel = PanelModel::Open<HolidayEventEnergyBoostPanelScript>(HolidayEventEnergyBoostPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onComplete));
    return panel;
}

// The values go to Init as they come: a diamondAmount of 0 or a canAfford of false still opens the
// panel.
DailyDealRefreshConfirmationPanelScript* StorePopupPanels::CreateDailyDealRefreshConfirmationPanel(
    bool canAfford, const std::string& tabTitleLocalizationKey, int diamondAmount, std::function<void()> buyButtonAction) {
    auto* panel = PanelModel::Open<DailyDealRefreshConfirmationPanelScript>(DailyDealRefreshConfirmationPanelScript::kTemplate);
    if (panel) panel->Init(canAfford, tabTitleLocalizationKey, diamondAmount, std::move(buyButtonAction));
    return panel;
}
