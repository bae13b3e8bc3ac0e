#include "src/tutorials/menus/MenuClickStep.h"

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"

namespace MenuTutorials {

namespace {

/// The hand goes, and a button it brought forward goes back to its depth.
void Release(const engine::Handle<TutorialHandView>& hand, const engine::Handle<engine::GameObject>& target,
             bool broughtForward) {
    TutorialHandView* shown = hand.Get();
    if (!shown) return;
    shown->Deactivate();
    if (engine::GameObject* tappedObject = broughtForward ? target.Get() : nullptr) {
        engine::Vec3 at = tappedObject->transform().Position();
        at.z = shown->MostRecentTransformPosition().z;
        tappedObject->transform().SetPosition(at);
    }
}

}  // namespace

engine::RoutineOf<bool> ClickStep(engine::Handle<TutorialHandView>& hand, ButtonFinder find, float degrees) {
    return ClickStepOn(hand, TargetFinder(find), degrees);
}

engine::RoutineOf<bool> ClickStepOn(engine::Handle<TutorialHandView>& hand, TargetFinder find, float degrees,
                                    std::function<bool()> passed) {
    const auto isPassed = [&passed] { return passed && passed(); };
    engine::Clickable* button = find();
    const double until = engine::Time::Current().UnscaledTime() + TARGET_WAIT_SECONDS;
    while (!button && engine::Time::Current().UnscaledTime() < until) {
        if (isPassed()) {
            Release(hand, {}, false);
            co_await engine::WaitFrames(1);
            co_return true;
        }
        co_await engine::WaitFrames(1);
        button = find();
    }
    if (!button) co_return false;
    if (!hand) {
        TutorialHandView* made = TutorialHandView::CreateTutorialHand();
        if (!made) co_return false;
        made->SetLayer(ZVConst::LAYER_HUD);
        made->PlayClickHereAnimation();
        hand = engine::Handle<TutorialHandView>(made);
    }
    const engine::Handle<engine::GameObject> target = button->gameObject().handle();
    // Forward means just in front of the dark screen: with the screen parked off screen (a hand
    // made again here has it so) that depth is 0, behind the bar or row holding the button,
    // so the button keeps its own depth.
    const engine::GameObject* screen = hand->MenuDarkScreen();
    const bool bringForward = screen && screen->transform().Position().x != ZVConst::POS_OFF_SCREEN.x;
    hand->ClickHere(button->gameObject(), bringForward);
    hand->Rotate(degrees);
    bool clicked = false;
    engine::Subscription click = button->onClick.Subscribe([&clicked] { clicked = true; });
    while (!clicked) {
        const engine::GameObject* shown = target.Get();
        if (!shown || !shown->ActiveInHierarchy()) co_return false;
        if (isPassed()) break;
        co_await engine::WaitFrames(1);
    }
    click.Reset();
    Release(hand, target, bringForward);
    // What the tap opens, and the guide's line it reads on, are in place a frame later.
    co_await engine::WaitFrames(1);
    co_return true;
}

engine::Clickable* TabButton(Tab tab) {
    TabMenu* tabs = TabMenu::instance();
    TabScript* script = tabs ? tabs->Button(tab) : nullptr;
    return script ? script->button.Get() : nullptr;
}

bool OnTab(Tab tab) {
    const TabMenu* tabs = TabMenu::instance();
    return tabs && tabs->currentTab == tab;
}

bool ScreenIsFree() {
    const PanelModel* panels = PanelModel::instance();
    return !TransitionAnimation::IsScreenMoving() && (!panels || panels->ActivePanelCount() == 0);
}

}  // namespace MenuTutorials
