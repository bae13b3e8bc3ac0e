#pragma once
// A sub-menu of the Event tab: a full-page screen made once from an entry's template and kept
// alive, which slides in from the right over the tab's list and slides out to the right again.
// Out of view it is parked far above the page (and deactivated when `disableWhenMoveOut`), so
// it neither draws nor takes taps. While in view on its own tab it holds one top-bar claim;
// leaving the tab gives the claim up and coming back takes it again, without changing whether
// the sub-menu counts as showing.
//
// SubMenuController lists every sub-menu made under the menu's tab bar (TabMenu::SubMenus), so
// that a feature can push them all out of the way before opening its own.

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/HandleList.h"
#include "engine/scene/Object.h"
#include "src/ui/TabMenuTab.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

namespace engine {
class Clickable;
class Transform;
}  // namespace engine

class SubMenu : public engine::Component {
public:
    static constexpr int NON_EXISTENT_TOP_BAR_DISPLAY_ID = -1;
    /// Seconds of a slide in or out.
    static constexpr float MOVE_ANIM_TIME = 0.3f;

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> closeButton;
    bool disableWhenMoveOut = true;

    /// Stores the top-bar slot set and the tab the sub-menu belongs to; with `forceSetEnergy`
    /// a held claim is swapped for the new set at once.
    void Init(std::optional<TopPlayerBarDisplayOptions> options, Tab tab, bool forceSetEnergy);
    /// Pushes the slot set (true; at most one claim is held) or pops the held claim (false).
    void ShowTopBarDisplayOptions(bool show);
    /// Slides in from the right (or jumps in) and counts as showing.
    void MoveIn(bool useAnimation);
    /// Slides out to the right (or jumps out), parks above the page and counts as not showing.
    void MoveOut(bool useAnimation);
    void MoveToggle(bool useAnimation) { isShowing ? MoveOut(useAnimation) : MoveIn(useAnimation); }
    virtual void OnCloseButtonClicked() { MoveOut(true); }
    /// Sets the object's active state, only when it is deactivated out of view.
    void ConditionallySetActive(bool setActive);

    bool IsShowing() const { return isShowing; }
    bool IsAnimating() const { return isAnimating; }
    bool HoldsTopBarClaim() const { return topBarDisplayOptionsId != NON_EXISTENT_TOP_BAR_DISPLAY_ID; }
    Tab ParentTab() const { return parentTab; }
    engine::Vec3 Origin() const { return origin; }
    engine::Vec3 MoveOutPosition() const { return moveOutTransform; }
    engine::Vec3 MoveRightOffset() const { return moveRightOffset; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTabChangedHandler(Tab currentTab);
    void StartAnimation() { isAnimating = true; }
    void StopAnimation();
    void FinishMoveIn();
    void FinishMoveOut();

    bool isShowing = false;
    bool isAnimating = false;
    std::optional<TopPlayerBarDisplayOptions> topPlayerBarDisplayOptions;
    Tab parentTab = Tab::Event;
    int topBarDisplayOptionsId = NON_EXISTENT_TOP_BAR_DISPLAY_ID;
    engine::Vec3 origin{};
    engine::Vec3 moveOutTransform{};
    engine::Vec3 moveRightOffset{};
    engine::Subscription tabChanged;
    engine::Subscription closeClicked;
};

class SubMenuController {
public:
    /// Makes `templatePath` under `parent` (in view where the template places it): its
    /// SubMenu, listed, or null (an unknown template, or one without a SubMenu, which is
    /// destroyed again).
    SubMenu* CreateEventTabItem(const std::string& templatePath, engine::Transform* parent);
    /// Moves every listed sub-menu out at once, in creation order, with no slide.
    void MoveOutAllEventTabs();
    /// The living sub-menus in creation order.
    std::vector<SubMenu*> AllEventTabs() const { return allEventTabs.Live(); }

private:
    engine::HandleList<SubMenu> allEventTabs;
};
