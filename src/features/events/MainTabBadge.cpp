/*
 * Walks from the tab menu to the Main tab's counter and passes the key and count on; a null on the
 * way drops the update unsaved.
 */
#include "src/features/events/MainTabBadge.h"

#include <string>

#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabNotificationController.h"

namespace MainTabBadge {

void Set(std::string_view key, int count) {
    const TabMenu* menu = TabMenu::instance();
    const TabScript* tab = menu ? menu->Button(Tab::Main) : nullptr;
    TabNotificationController* counter = tab ? tab->tabNotificationController.Get() : nullptr;
    if (counter) counter->AddOrRemoveNotification(std::string(key), count);
}

}  // namespace MainTabBadge
