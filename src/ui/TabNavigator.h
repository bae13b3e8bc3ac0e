#pragma once
// The strip of tab buttons inside a panel (store categories, objectives, inbox, inventory,
// leaderboards): the in-panel counterpart of the bottom tab bar, knowing nothing of the main
// menu. The panel names the tabs and assigns the scene objects of each; the navigator styles
// the buttons, shows only the current tab's members (or its placeholder when it has none)
// and gives each tab's badge. NavigationInstruction is a jump target inside such a panel.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class ZVText;

/// A place to jump to in a tabbed panel: a navigator tab and the rectangle to scroll to.
class NavigationInstruction {
public:
    explicit NavigationInstruction(engine::Handle<engine::RectTransform> target) : transform(std::move(target)) {}
    void SetTab(int tab) { Tab = tab; }

    int Tab = 0;
    engine::Handle<engine::RectTransform> transform;
};

class TabNavigator : public engine::Component {
public:
    static constexpr engine::Color defaultInactiveIconColour{1, 1, 1, 0.75f};

    /// One tab's parts, set by the panel's template; every part may be missing.
    struct ButtonInfo {
        engine::Handle<engine::SpriteRenderer> buttonSprite;
        engine::Handle<engine::Clickable> button;
        engine::Handle<engine::SpriteRenderer> buttonIcon;
        engine::Handle<NotificationBadgeScript> notificationBadgeScript;
        engine::Handle<ZVText> text;
        engine::Handle<engine::GameObject> emptyListDefault;  ///< shown while current and empty
        engine::Handle<engine::GameObject> tabGO;             ///< shown or hidden to offer the tab
        std::vector<engine::Handle<engine::GameObject>> GoMembers;
    };

    /// The sprite collection of the button backgrounds.
    std::string buttonSpriteCollection = "UI";
    std::vector<ButtonInfo> buttonInfos;
    std::function<void()> OnInit;
    std::function<void()> OnTabSwitch;

    /// Styles and wires the buttons and switches to `initialTab`; again, it rewires them.
    void Init(std::string activeButtonSpriteName, std::string inactiveButtonSpriteName, int initialTab,
              std::optional<engine::Color> activeTextColour, std::optional<engine::Color> inactiveTextColour,
              std::string activeTextFontPresetSubstring, std::string inactiveTextFontPresetSubstring);
    /// Names a tab (a localization id) and readies its member list.
    void InitTab(int tabIndex, const std::string& tabTitleText);
    /// Makes `index` (a valid one) the current tab: the others go inactive, then it goes active.
    void TabSwitch(int index);
    /// Offers or withdraws a tab by showing or hiding its own object.
    void SetTabActive(int tabIndex, bool setActive);
    /// Hides `go` and makes it a member of the tab, shown from the next switch to it on.
    void AssignGoToTab(int tabIndex, engine::GameObject* go);
    void AssignGoToTab(int tabIndex, const std::vector<engine::GameObject*>& gos);
    /// The tab's badge, or null (logged) for an index outside the tabs.
    NotificationBadgeScript* GetNotificationScript(int tabIndex) const;
    int CurrentTab() const { return currentTab; }

private:
    bool IsValid(int tabIndex) const { return tabIndex >= 0 && tabIndex < int(buttonInfos.size()); }
    void SetTabState(ButtonInfo& info, bool active);

    int currentTab = 0;
    std::string activeButtonSpriteName, inactiveButtonSpriteName;
    engine::Color activeTextColour = engine::Color::White(), inactiveTextColour = engine::Color::White();
    std::string activeTextFontPresetSubstring, inactiveTextFontPresetSubstring;
    std::vector<engine::Subscription> clicks;
};
