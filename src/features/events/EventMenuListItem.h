#pragma once
// One entry of the Event tab's list: a tappable card with a title, a description, a status
// line, a currency box, a countdown box, a notification badge and a locked overlay with its
// text. It is also the entry's sub-menu launcher (SubMenuLauncher): the card is its button, and
// the sub-menu's back button (a SubMenu's close button) slides it out again.
//
// The feature entries (the towers, the gauntlet, the tournament) derive from it and fill the
// card in OnLauncherCreated.

#include <string>

#include "engine/scene/Object.h"
#include "src/ui/SubMenuLauncher.h"

namespace engine {
class GameObject;
}  // namespace engine
class NotificationBadgeScript;
class TimerDisplay;
class ZVText;

class EventMenuListItem : public SubMenuLauncher {
public:
    /// The sub-menu's button that moves it out again.
    static constexpr const char* kBackButtonName = "BackButton";

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> titleText;
    engine::Handle<ZVText> descriptionText;
    engine::Handle<ZVText> statusText;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;
    engine::Handle<engine::GameObject> lockedOverlay;
    engine::Handle<engine::GameObject> unlockedItems;
    engine::Handle<ZVText> lockedText;
    engine::Handle<engine::GameObject> currencyContainer;
    engine::Handle<ZVText> currencyText;
    engine::Handle<engine::GameObject> timerContainer;
    engine::Handle<TimerDisplay> timerDisplay;

    /// Whether the entry's sub-menu is in view.
    bool IsEventMenuOpen() const;

    // ---- for the entries ----
    void SetLockedOverlay(bool locked);
    void SetLockedText(const std::string& text);
    void ShowTimer(bool show);
    void ShowCurrency(bool show);
    void SetHighPriorityNotificationCount(int count);
    void SetHighPriorityNotification(bool active);
};
