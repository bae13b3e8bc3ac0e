#include "src/tutorials/menus/MenuClickStep.h"

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"

namespace MenuTutorials {

engine::Routine ClickStep(engine::Handle<TutorialHandView>& hand, ButtonFinder find, float degrees, bool& tapped) {
    return ClickStepOn(hand, TargetFinder(find), degrees, tapped);
}

engine::Routine ClickStepOn(engine::Handle<TutorialHandView>& hand, TargetFinder find, float degrees, bool& tapped) {
    tapped = false;
    engine::Clickable* button = find();
    const double until = engine::Time::Current().UnscaledTime() + TARGET_WAIT_SECONDS;
    while (!button && engine::Time::Current().UnscaledTime() < until) {
        co_await engine::WaitFrames(1);
        button = find();
    }
    if (!button) co_return;
    if (!hand) {
        TutorialHandView* made = TutorialHandView::CreateTutorialHand();
        if (!made) co_return;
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
        if (!shown || !shown->ActiveInHierarchy()) co_return;
        co_await engine::WaitFrames(1);
    }
    click.Reset();
    if (TutorialHandView* shown = hand.Get()) {
        shown->Deactivate();
        if (engine::GameObject* tappedObject = bringForward ? target.Get() : nullptr) {
            engine::Vec3 at = tappedObject->transform().Position();
            at.z = shown->MostRecentTransformPosition().z;
            tappedObject->transform().SetPosition(at);
        }
    }
    tapped = true;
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

}  // namespace MenuTutorials
