#pragma once
// One entry of the Event tab's list: a tappable card with a title, a description, a status
// line, a currency box, a countdown box, a notification badge and a locked overlay with its
// text. It is also the entry's launcher: a tap makes the entry's sub-menu from its template
// (once, under the parent the event menu gives it) and moves it in over the tab page, pushing
// the entry's top-bar display while it shows; the sub-menu's back button moves it out.
//
// The feature entries (the towers; the tournament and gauntlet entries: // waits: TournamentMenuListItem
// and // waits: GauntletMenuListItem) derive from it and fill the card in OnEntryCreated.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

namespace engine {
class Clickable;
class GameObject;
class Transform;
}  // namespace engine
class NotificationBadgeScript;
class TimerDisplay;
class ZVText;

class EventMenuListItem : public engine::Component {
public:
    /// The sub-menu's button that moves it out again.
    static constexpr const char* kBackButtonName = "BackButton";

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> button;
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

    // ---- the launcher ----
    /// The sub-menu's template path.
    std::string subMenuTemplate;
    /// Where the sub-menu is made; the event menu sets it.
    engine::Handle<engine::GameObject> ParentTransform;
    TopPlayerBarDisplayOptions topBarDisplayOptions = TopPlayerBarDisplayOptions::DefaultDisplay();

    /// The entry's tap: opens its sub-menu.
    virtual void TryOpenEventMenu() { OpenEventMenu(); }
    /// Makes the sub-menu once and moves it in; its object, or null without a template.
    engine::GameObject* OpenEventMenu();
    /// Moves the sub-menu out (hides it) and drops the top-bar display it pushed.
    void MoveOutEventMenu();
    /// The sub-menu's object once made, or null.
    engine::GameObject* GetTabMenu() const { return subMenu.Get(); }
    bool IsEventMenuOpen() const;

    // ---- for the entries ----
    void SetLockedOverlay(bool locked);
    void SetLockedText(const std::string& text);
    void ShowTimer(bool show);
    void ShowCurrency(bool show);
    void SetHighPriorityNotificationCount(int count);
    void SetHighPriorityNotification(bool active);

protected:
    void Awake() override;
    void OnDestroy() override;
    /// The creation hook: the button is hooked to TryOpenEventMenu; entries add their set-up.
    virtual void OnEntryCreated();

private:
    engine::Handle<engine::GameObject> subMenu;
    int topBarDisplayId = -1;
    engine::Subscription tapped;
    engine::Subscription backTapped;
};
