#pragma once
// The special offers: the catalogue's special-offers tabs in a panel of their own, carrying
// one store display configured with those tabs. The store menu opens it when a section it is
// asked to show exists only here. The panel's display builds itself as soon as the panel is
// made, so a scroll request right after opening finds its sections.

#include <vector>

#include "engine/scene/Object.h"
#include "src/model/StoreSection.h"
#include "src/ui/PanelScript.h"

class StoreDisplay;

class SpecialOffersStorePanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/SpecialOffersPanel";

    /// The catalogue tabs the panel shows.
    static const std::vector<StoreTabId>& ShownIds();

    engine::Handle<StoreDisplay> storeDisplay;

    /// Scrolls the display to the element's section; logs when the panel has none.
    void ScrollToElement(StoreElement storeElement);
};
