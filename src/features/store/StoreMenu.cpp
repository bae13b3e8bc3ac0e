/*
 * Shows or hides the store-wide discount text and countdown by the server's discount window, and
 * passes scroll requests on to the display that holds the target. After Awake nothing happens
 * until the game-loaded event, which sets both labels and, if the window is still ahead, schedules
 * one more countdown pass for its start. A scroll request goes to the first main display that
 * contains the target. An element found only in a special-offers tab opens that panel instead, and
 * a request without a match is logged. Requests made through StoreNavigation arrive by a function
 * installed during static initialisation.
 */
#include "src/features/store/StoreMenu.h"

#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/SpecialOffersStorePanel.h"
#include "src/features/store/StoreDisplay.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/StoreNavigation.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/store/StorePanels.h"

// The list is built on the first call and lives until exit, so callers may hold the reference.
// BuildTabStrip makes six buttons (kTabs), one for each id here.
const std::vector<StoreTabId>& StoreMenu::ShownIds() {
    static const std::vector<StoreTabId> ids = {StoreTabId::MainTab0, StoreTabId::MainTab1, StoreTabId::MainTab2,
                                                StoreTabId::MainTab3, StoreTabId::MainTab4, StoreTabId::MainTab5};
    return ids;
}

namespace {

// The variable exists for its initialiser: the comma expression installs the scroller and then
// yields true. The menu is looked up on each call, so installing it before any menu exists is
// fine; without a menu the request is dropped.
[[maybe_unused]] const bool kStoreScrollerInstalled = (StoreNavigation::SetScroller([](StoreElement element) {
                                                           if (StoreMenu* menu = StoreMenu::OfTabMenu())
                                                               menu->ScrollToElement(element);
                                                       }),
                                                       true);

// A special-offers tab of the catalogue has a section of that element.
bool SpecialOffersHave(StoreElement element) {
    const StoreModel* store = StoreModel::instance();
    if (!store) return false;
    // Reads the catalogue rather than a built display, so it can answer while the special-offers
    // panel does not exist.
    for (StoreTabId id : SpecialOffersStorePanel::ShownIds())
        if (const StoreTab* tab = store->StoreTabs().Find(id))
            for (const StoreSectionPtr& section : tab->StoreTabContents.Sections)
                if (section->storeElement == element) return true;
    return false;
}

}  // namespace

// Walks from the tab menu to its pages, to the Store page, to the menu inside it; a gap at any
// step gives null.
StoreMenu* StoreMenu::OfTabMenu() {
    TabMenu* menu = TabMenu::instance();
    TabMenuPages* pages = menu ? menu->pages.Get() : nullptr;
    engine::GameObject* page = pages ? pages->pages[size_t(Tab::Store)].Get() : nullptr;
    return page ? page->GetComponentInChildren<StoreMenu>(true) : nullptr;
}

void StoreMenu::Awake() {
    // Unlike a display, the menu waits for the next game load even when one has happened.
    if (GameSpine* spine = GameSpine::current())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
}

// The subscription's callback captures a plain this, so it has to end before the menu does.
void StoreMenu::OnDestroy() { gameLoaded.Reset(); }

void StoreMenu::GameLoadedHandler() {
    SetDiscountText();
    SetDiscountCountdown();
    // The callback may outlive the menu, so it holds a handle and does nothing once that gives
    // null. With the start already past, nothing is scheduled.
    if (ZVTime::CurrentTime() < DateTimeOffset(ServerVarsModel::StoreDiscountStartTime))
        if (SchedulerModel* scheduler = SchedulerModel::instance())
            scheduler->RegisterCallback(DateTimeOffset(ServerVarsModel::StoreDiscountStartTime),
                                        [self = engine::Handle<StoreMenu>(this)] {
                                            if (StoreMenu* menu = self.Get()) menu->SetDiscountCountdown();
                                        });
}

void StoreMenu::SetDiscountText() {
    const DateTimeOffset now = ZVTime::CurrentTime();
    // Both ends count as inside the window.
    const bool shown = DateTimeOffset(ServerVarsModel::StoreDiscountStartTime) <= now &&
                       now <= DateTimeOffset(ServerVarsModel::StoreDiscountEndTime);
    const std::string text = ZVTool::FormatNumber(double(ServerVarsModel::StoreDiscountRate), "P0") + " " +
                             LocalizationModel::GetLocalizedString("STORE_DISCOUNT_APPEND");
    for (const engine::Handle<ZVText>& label : discountText) {
        if (!label) continue;
        label->gameObject().SetActive(shown);
        if (shown) {
            // Set before the text goes in: the string is already finished, a number plus a
            // localised suffix, and not a key to look up.
            label->skipLocalization = true;
            label->SetText(text);
        }
    }
}

void StoreMenu::SetDiscountCountdown() {
    const DateTimeOffset now = ZVTime::CurrentTime();
    const DateTimeOffset end(ServerVarsModel::StoreDiscountEndTime);
    const bool shown = end > now && now > DateTimeOffset(ServerVarsModel::StoreDiscountStartTime);
    for (const engine::Handle<TimerDisplay>& countdown : discountCountdown) {
        if (!countdown) continue;
        if (engine::Transform* parent = countdown->transform().Parent()) parent->gameObject().SetActive(shown);
        // The end is captured by value and the remaining time worked out on each call: an end at
        // 18:00 asked at 17:15 gives 45 minutes. A changed end time takes effect at the next
        // SetDiscountCountdown.
        if (shown) countdown->Init([end] { return end - ZVTime::CurrentTime(); });
    }
}

void StoreMenu::ScrollToElement(StoreElement storeElement) {
    for (const engine::Handle<StoreDisplay>& display : allMainDisplays)
        if (display && display->ContainsElement(storeElement)) {
            display->ScrollToElement(storeElement);
            return;
        }
    // Reached when no main display has the element. The catalogue is asked first, so the panel is
    // not opened for an element it could not show.
    if (SpecialOffersHave(storeElement))
        if (PanelModel::instance())
            if (SpecialOffersStorePanel* panel = StorePanels::CreateSpecialOffersPanel()) {
                panel->ScrollToElement(storeElement);
                return;
            }
    ZVDebug::Log(ZVTool::Format(
        "Couldn't scroll to store section of element {0} because none currently have been created under the main store.",
        ZVTool::GetEnumString(storeElement)));
}

// Takes the first matching display, as ScrollToElement does, but has no special-offers fallback.
void StoreMenu::ScrollToDailyDealCurrency(Currency currency) {
    for (const engine::Handle<StoreDisplay>& display : allMainDisplays)
        if (display && display->ContainsDailyDealCurrency(currency)) {
            display->ScrollToDailyDealCurrency(currency);
            return;
        }
    ZVDebug::Log(ZVTool::Format(
        "Couldn't scroll to daily deal of currency {0} because none currently have been created under the main store.",
        ZVTool::GetEnumString(currency)));
}
