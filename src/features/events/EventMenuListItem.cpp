/*
 * Switches the optional parts of an event card on and off and passes its texts and counts on. A
 * part the template leaves unset is skipped, so a card without a timer or badge takes the same
 * calls.
 */
#include "src/features/events/EventMenuListItem.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/SubMenu.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool EventMenuListItem::IsEventMenuOpen() const {
    // An entry with no sub-menu yet counts as closed.
    const SubMenu* menu = GetSubMenu();
    return menu && menu->IsShowing();
}

// The overlay and the unlocked items are always set to opposite states, so one call changes the
// card over completely.
void EventMenuListItem::SetLockedOverlay(bool locked) {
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
