/*
 * Slides a page in and out and keeps its top-bar claim in step. Awake records the in-view
 * position, from which the slide and parking positions are worked out, so the object must not be
 * moved before that. MoveIn and MoveOut cancel a running slide, then either finish at once or
 * tween and finish in the completion. Tab changes end a slide early and adjust the claim and the
 * active state.
 */
#include "src/ui/SubMenu.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TopPlayerBarScript.h"

void SubMenu::Awake() {
    origin = transform().LocalPosition();
    constexpr float kUnits = float(ZVDisplayConst::PIXELS_PER_UNIT);
    moveOutTransform = origin + engine::Vec3{0, 2 * float(ZVDisplayConst::SCREEN_MAX_HEIGHT) / kUnits, 0};
    moveRightOffset = engine::Vec3{float(ZVDisplayConst::SCREEN_MAX_WIDTH) / kUnits, 0, 0};
    if (closeButton) closeClicked = closeButton->onClick.Subscribe([this] { OnCloseButtonClicked(); });
    if (TabMenu* tabs = TabMenu::instance())
        tabChanged = tabs->OnTabChangedDelegate.Subscribe([this](Tab tab) { OnTabChangedHandler(tab); });
}

void SubMenu::OnDestroy() {
    if (!GameController::isGameQuitting()) ShowTopBarDisplayOptions(false);
}

void SubMenu::Init(std::optional<TopPlayerBarDisplayOptions> options, Tab tab, bool forceSetEnergy) {
    topPlayerBarDisplayOptions = std::move(options);
    parentTab = tab;
    if (forceSetEnergy && HoldsTopBarClaim()) {
        ShowTopBarDisplayOptions(false);
        ShowTopBarDisplayOptions(true);
    }
}

// The old claim goes first, so two calls with true leave one claim, not two. Its id is cleared
// even when there is no bar, and without a slot set nothing is claimed.
void SubMenu::ShowTopBarDisplayOptions(bool show) {
    TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD();
    if (HoldsTopBarClaim()) {
        if (bar) bar->RemoveTopBarDisplayOption(topBarDisplayOptionsId);
        topBarDisplayOptionsId = NON_EXISTENT_TOP_BAR_DISPLAY_ID;
    }
    if (show && bar && topPlayerBarDisplayOptions)
        topBarDisplayOptionsId = bar->AddTopBarDisplayOption(*topPlayerBarDisplayOptions);
}

void SubMenu::StopAnimation() {
    isAnimating = false;
    // Stopped without its completion, so a cancelled slide out cannot run FinishMoveOut and hide a
    // menu that is coming in.
    ZVTool::StopAnimation(&gameObject(), false);
}

void SubMenu::FinishMoveIn() {
    transform().SetLocalPosition(origin);
    isAnimating = false;
}

void SubMenu::FinishMoveOut() {
    ConditionallySetActive(false);
    // Parked even when the object stays active: with disableWhenMoveOut off, the position alone
    // keeps the menu out of view.
    transform().SetLocalPosition(moveOutTransform);
    isAnimating = false;
}

void SubMenu::MoveIn(bool useAnimation) {
    StopAnimation();
    ConditionallySetActive(true);
    ShowTopBarDisplayOptions(true);
    isShowing = true;
    if (!useAnimation) {
        FinishMoveIn();
        return;
    }
    transform().SetLocalPosition(origin + moveRightOffset);
    ZVTool::MoveToLocal(&gameObject(), origin, MOVE_ANIM_TIME, engine::Ease::Spring, [this] { StartAnimation(); },
                        [this] { FinishMoveIn(); });
}

void SubMenu::MoveOut(bool useAnimation) {
    ShowTopBarDisplayOptions(false);
    StopAnimation();
    isShowing = false;
    if (!useAnimation) {
        FinishMoveOut();
        return;
    }
    ZVTool::MoveToLocal(&gameObject(), origin + moveRightOffset, MOVE_ANIM_TIME, engine::Ease::Spring,
                        [this] { StartAnimation(); }, [this] { FinishMoveOut(); });
}

void SubMenu::ConditionallySetActive(bool setActive) {
    if (disableWhenMoveOut) gameObject().SetActive(setActive);
}

void SubMenu::OnTabChangedHandler(Tab currentTab) {
    // A slide cut by a tab change jumps to its end. MoveIn(false) may take the claim again, and
    // the steps below give it up if the menu's tab was left.
    if (isAnimating) isShowing ? MoveIn(false) : MoveOut(false);
    if (!isShowing) return;
    const TabMenu* tabs = TabMenu::instance();
    // Only entering or leaving the menu's own tab touches the claim: with parentTab Event, going
    // from Event to another tab drops it, while a move between two other tabs leaves it as it is.
    if (currentTab == parentTab || (tabs && tabs->PreviousTab == parentTab)) ShowTopBarDisplayOptions(currentTab == parentTab);
    ConditionallySetActive(currentTab == parentTab);
}

SubMenu* SubMenuController::CreateEventTabItem(const std::string& templatePath, engine::Transform* parent) {
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, parent);
    if (!made) return nullptr;
    SubMenu* menu = made->GetComponent<SubMenu>();
    if (!menu) {
        engine::Destroy(made);
        return nullptr;
    }
    // isShowing is still false although the template places the menu in view, so tab changes pass
    // it by until MoveIn is called.
    allEventTabs.Add(menu);
    return menu;
}

void SubMenuController::MoveOutAllEventTabs() {
    // Menus that are not showing are moved too, which also parks one that was only just made.
    for (SubMenu* menu : allEventTabs.Live()) menu->MoveOut(false);
}
