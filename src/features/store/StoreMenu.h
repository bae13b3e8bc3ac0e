#pragma once
// The Store tab's page: its store displays, the store-wide discount label and countdown, and
// the one way other screens ask to be shown a store section: ScrollToElement and
// ScrollToDailyDealCurrency find the display that built such a section and scroll it there.
// The labels are evaluated at game load, the countdowns again when the discount starts.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/Currency.h"
#include "src/model/StoreSection.h"

namespace engine {
class GameObject;
}  // namespace engine
class StoreDisplay;
class TimerDisplay;
class ZVText;

class StoreMenu : public engine::Component {
public:
    /// The catalogue tabs of the store tab (the main menu's store badge counts over them).
    static const std::vector<StoreTabId>& ShownIds();

    // ---- parts (set by the template) ----
    std::vector<engine::Handle<StoreDisplay>> allMainDisplays;
    std::vector<engine::Handle<ZVText>> discountText;
    /// Each sits under a parent object that is shown or hidden.
    std::vector<engine::Handle<TimerDisplay>> discountCountdown;

    /// The menu on the Store page of the menu chrome, or null.
    static StoreMenu* OfTabMenu();

    void ScrollToElement(StoreElement storeElement);
    void ScrollToDailyDealCurrency(Currency currency);
    void SetDiscountText();
    void SetDiscountCountdown();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GameLoadedHandler();

    engine::Subscription gameLoaded;
};

/// Builds the store menu on the Store page of the menu chrome: `size` is the page's.
void BuildStoreMenu(engine::GameObject& page, engine::Vec2 size);
/// Registers the store's section, divider, row and card templates. Once at start-up.
void RegisterStoreMenuTemplates();

/// Lets the popups below scroll the store (StoreNavigation) and count its shown tabs
/// (StoreTabNotificationController): StoreMenu.cpp and StorePopupHooks.cpp.
void RegisterStoreScroller();
void RegisterStoreShownTabIds();
