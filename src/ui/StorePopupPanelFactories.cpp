// PanelModel's factories of the store-side popups: the time-stone and event-energy refills, the daily login
// calendar and the daily-deal refresh confirmation; and the calendar's opener for its model.

#include "src/model/ModelPanels.h"
#include "src/ui/DailyDealRefreshConfirmationPanelScript.h"
#include "src/ui/DailyLoginPanelScript.h"
#include "src/ui/EventEnergyBoostPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/StorePopupTemplates.h"
#include "src/ui/TimeStoneBoostPanelScript.h"

namespace {

// False both when no PanelModel exists and when the panel could not be made, so the caller can
// tell whether a calendar was opened.
bool OpenDailyLoginPanel() {
    PanelModel* panels = PanelModel::instance();
    return panels && panels->CreateDailyLoginPanelScript();
}

}  // namespace

// The opener is a plain function that looks the PanelModel up at each call, so it holds no pointer
// to one that may be gone.
void RegisterDailyLoginPanelOpener() {
    ModelPanels::SetDailyLoginPanelOpener(OpenDailyLoginPanel);
}

// Must run before the Create methods below, which ask for their panels by template name.
void RegisterStorePopupTemplates() {
    RegisterTimeStoneBoostPanelTemplate();
    RegisterEventEnergyBoostPanelTemplates();
    RegisterDailyLoginPanelTemplates();
    RegisterDailyDealRefreshConfirmationPanelTemplate();
}

// onComplete goes only to a panel that was made. On null it is dropped uncalled, so a caller that
// waits for it must check the result; the two event refills below work the same way.
TimeStoneBoostPanelScript* PanelModel::CreateTimeStoneBoostPanelScript(std::function<void()> onComplete) {
    auto* panel = CreatePanelAs<TimeStoneBoostPanelScript>(TimeStoneBoostPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onComplete));
    return panel;
}

LegendaryHeroEventEnergyBoostPanelScript* PanelModel::CreateLegendaryHeroEventEnergyBoostPanelScript(
    std::function<void()> onComplete) {
    auto* panel = CreatePanelAs<LegendaryHeroEventEnergyBoostPanelScript>(LegendaryHeroEventEnergyBoostPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onComplete));
    return panel;
}

HolidayEventEnergyBoostPanelScript* PanelModel::CreateHolidayEventEnergyBoostPanelScript(std::function<void()> onComplete) {
    auto* panel = CreatePanelAs<HolidayEventEnergyBoostPanelScript>(HolidayEventEnergyBoostPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onComplete));
    return panel;
}

// Init takes no callback here, so the caller hands over nothing to be run when the calendar
// closes.
DailyLoginPanelScript* PanelModel::CreateDailyLoginPanelScript() {
    auto* panel = CreatePanelAs<DailyLoginPanelScript>(DailyLoginPanelScript::kTemplate);
    if (panel) panel->Init();
    return panel;
}

// canAfford does not decide whether the panel opens; it is only passed on to Init. buyButtonAction
// is dropped uncalled when no panel is made.
DailyDealRefreshConfirmationPanelScript* PanelModel::CreateDailyDealRefreshConfirmationPanel(
    bool canAfford, const std::string& tabTitleLocalizationKey, int diamondAmount, std::function<void()> buyButtonAction) {
    auto* panel = CreatePanelAs<DailyDealRefreshConfirmationPanelScript>(DailyDealRefreshConfirmationPanelScript::kTemplate);
    if (panel) panel->Init(canAfford, tabTitleLocalizationKey, diamondAmount, std::move(buyButtonAction));
    return panel;
}
