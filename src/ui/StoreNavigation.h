#pragma once
// How the screens below the store's layer ask the Store tab to show one of its sections (the
// time-stone boost panel jumps to the diamond packs): the store menu installs the scroller,
// the same function in every run.

#include "src/model/StoreSection.h"

class StoreNavigation {
public:
    using Scroller = void (*)(StoreElement element);

    /// Set by the store menu's own code.
    static void SetScroller(Scroller scroller) { scroller_ = scroller; }
    /// Scrolls the Store tab to the first section of `element`; false without a store menu.
    static bool ScrollToElement(StoreElement element) {
        if (!scroller_) return false;
        scroller_(element);
        return true;
    }

private:
    static inline Scroller scroller_ = nullptr;
};
