#pragma once
// How the menus ask the store to show one of its sections: the store's screen sits above the
// menus' layer, so it installs the way its page scrolls, and the menus only name the section.

#include "src/model/StoreSection.h"

class StoreNavigation {
public:
    using Scroller = void (*)(StoreElement storeElement);

    /// Installed by the store's screen.
    static void SetScroller(Scroller scroll) { scroller = scroll; }
    /// Scrolls the store tab's page to its section of `storeElement`; without a store screen
    /// logs a warning and does nothing.
    static void ScrollToElement(StoreElement storeElement);

private:
    static inline Scroller scroller = nullptr;
};
