/*
 * Names the store tabs the special offers panel shows and passes scroll requests on to its
 * display.
 */
#include "src/features/store/SpecialOffersStorePanel.h"

#include "src/features/store/StoreDisplay.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

// Built on the first call and kept, so the returned reference stays valid; the menu button's badge
// counts over the same tabs.
const std::vector<StoreTabId>& SpecialOffersStorePanel::ShownIds() {
    static const std::vector<StoreTabId> ids = {
        StoreTabId::SpecialOffersPanel0, StoreTabId::SpecialOffersPanel1, StoreTabId::SpecialOffersPanel2,
        StoreTabId::SpecialOffersPanel3, StoreTabId::SpecialOffersPanel4, StoreTabId::SpecialOffersPanel5};
    return ids;
}

void SpecialOffersStorePanel::ScrollToElement(StoreElement storeElement) {
    // An unlinked display is treated like a missing section: the request is only logged.
    if (storeDisplay && storeDisplay->ContainsElement(storeElement)) {
        storeDisplay->ScrollToElement(storeElement);
        return;
    }
    ZVDebug::Log(ZVTool::Format("Couldn't scroll to store section of element {0} because none currently have been "
                                "created under inside the special offers panel.",
                                ZVTool::GetEnumString(storeElement)));
}
