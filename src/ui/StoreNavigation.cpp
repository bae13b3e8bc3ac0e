/*
 * Passes the section to the installed scroller, or only logs a warning with the section's number.
 */
#include "src/ui/StoreNavigation.h"

#include <string>

#include "src/foundation/ZVDebug.h"

void StoreNavigation::ScrollToElement(StoreElement storeElement) {
    if (scroller) {
        scroller(storeElement);
        return;
    }
    ZVDebug::LogWarning("No store screen is installed to show the section " + std::to_string(int(storeElement)));
}
