#pragma once
// One entry of the Event tab's list: a tappable card with a title, a description, a status
// line, a currency box, a countdown box, a notification badge and a locked overlay with its
// text. It is also the entry's sub-menu launcher (SubMenuLauncher): the card is its button, and
// the sub-menu's back button (a SubMenu's close button) slides it out again.
//
// The feature entries (the towers, the gauntlet, the tournament, each timed event) derive from
// it and fill the card in OnLauncherCreated. A feature finds its own entry on the page through
// OnEventPage, so it needs nothing of the events' menu that lists it.

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/ui/SubMenuLauncher.h"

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

    /// The Event page of the menu chrome, or null while there is no chrome.
    static engine::GameObject* EventPage();
    /// The first entry of kind `T` on the Event page, or null.
    template <class T>
    static T* OnEventPage() {
        engine::GameObject* page = EventPage();
        return page ? page->GetComponentInChildren<T>(true) : nullptr;
    }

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

/// Builds an entry's card under `root` and sets `entry`'s parts: the size of one row of the
/// Event tab's list.
void BuildEventEntryCard(engine::GameObject& root, EventMenuListItem& entry);
