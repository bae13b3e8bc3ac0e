#pragma once
// TabScript: one button of the bottom tab bar. It selects its tab through the action the tab
// bar gives it, shows its name only while selected, dims its icon while the player's level is
// below the tab's unlock level, and carries the badge fed by its tab's notification counter.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/TabMenuTab.h"

namespace engine {
class Clickable;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class TabNotificationController;
class ZVText;

class TabScript : public engine::Component {
public:
    // ---- parts (set by the template) ----
    engine::Handle<engine::SpriteRenderer> iconSprite;
    engine::Handle<engine::SpriteRenderer> bgSprite;
    engine::Handle<engine::Clickable> button;
    engine::Handle<TabNotificationController> tabNotificationController;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;
    engine::Handle<ZVText> tabNameText;
    float iconDimOutAlpha = 0.2f;

    Tab tabID = Tab::Store;
    std::function<void(TabScript*)> OnClickAction;

    /// Takes its tab and click action and refreshes the badge.
    void Init(Tab tab, std::function<void(TabScript*)> onClickAction);
    /// The counter's Important total to the badge's high priority, its Default total to the
    /// low one: as marks when the counter says so, else as counts.
    void UpdateNotificationCount();
    /// A switch to this button's tab dismisses its dismiss-on-select notifications.
    void OnTabChanged(Tab tab);
    void SetTabTextActive(bool setActive);
    /// Dims the icon while the player's level is below the tab's unlock level (the arguments,
    /// those of the level-up event, are not used).
    void TabIconSetter(int newLevel, int newXp, int xpGained);
    /// True dims the icon whatever the level; false applies the level rule.
    void SetIconDim(bool overrideSetIconDim);
    /// While the player's level is below the tab's unlock level, opens the alert that says
    /// so ("Store Locked", "Store opens at player level 80."); whether it opened.
    bool ShowLockedAlert() const;
    /// The player level the tab opens at (0: always open).
    int UnlockLevel() const;

protected:
    void Awake() override;

private:
    void OnGameLoaded();

    engine::Subscription clicked;
    engine::Subscription gameLoaded;
    engine::Subscription counterChanged;
    engine::Subscription tabChanged;
    engine::Subscription levelUp;
};
