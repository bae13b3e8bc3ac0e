/*
 * Finds the Event tab's page and switches the parts of an entry's card. The setters go through
 * handles that the card's builder fills and skip those that are unset, so a derived entry can call
 * them whichever parts it has.
 */
#include "src/ui/EventMenuListItem.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

engine::GameObject* EventMenuListItem::EventPage() {
    TabMenu* menu = TabMenu::instance();
    // Each link may be missing, the menu, its pages or the page itself, and any gap gives null.
    return menu && menu->pages ? menu->pages->pages[size_t(Tab::Event)].Get() : nullptr;
}

bool EventMenuListItem::IsEventMenuOpen() const {
    const SubMenu* menu = GetSubMenu();
    return menu && menu->IsShowing();
}

void EventMenuListItem::SetLockedOverlay(bool locked) {
    // The two groups are always set to opposite states, so locking also hides the status, currency
    // and timer.
    SetShown(lockedOverlay, locked);
    SetShown(unlockedItems, !locked);
}

void EventMenuListItem::SetLockedText(const std::string& text) {
    if (lockedText) lockedText->SetText(text);
}

void EventMenuListItem::ShowTimer(bool show) { SetShown(timerContainer, show); }
void EventMenuListItem::ShowCurrency(bool show) { SetShown(currencyContainer, show); }

void EventMenuListItem::SetHighPriorityNotificationCount(int count) {
    if (notificationBadgeScript) notificationBadgeScript->SetHighPriorityNotificationCount(count);
}

void EventMenuListItem::SetHighPriorityNotification(bool active) {
    if (notificationBadgeScript) notificationBadgeScript->SetHighPriorityNotification(active);
}
