/*
 * Walks the player from the menus to the difficulty toggle and then to an alert that completes the
 * tutorial. Init waits for the game load, then for state changes; StartTutorialCallback starts the
 * StartTutorial routine, which ends by subscribing to the toggle's click, and
 * ShowFirstTimeDialogue takes over from there. The hand, the toggle and the guide's box are kept
 * as handles and read again after waits, since they can be destroyed meanwhile. CleanUp undoes
 * whatever stage was reached.
 */
#include "src/tutorials/modes/HeroicTutorial.h"

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/dialogue/TutorialDialogueScript.h"

namespace {

/// The first Heroic stage of the first area has opened.
bool HeroicUnlocked() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    return campaign && campaign->IsStageUnlocked(0, 1, 0);
}

/// The world map's difficulty toggle, shown, or null.
engine::Clickable* FindToggle() {
    engine::GameObject* object = engine::GameObject::Find(std::string(HeroicTutorial::kToggleName));
    return object && object->ActiveInHierarchy() ? object->GetComponent<engine::Clickable>() : nullptr;
}

}  // namespace

void HeroicTutorial::Init() {
    Tutorial::Init();
    GameController* spine = GameController::instance();
    if (!spine) return;
    // State changes are listened to from the game load on, so earlier ones cannot start the
    // lesson. A further load subscribes again, which is what gives a failed start its retry.
    gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] {
        if (GameController* game = GameController::instance())
            stateChanged_ = game->GameStateChangedDelegate.Subscribe([this](GameState state) { StartTutorialCallback(state); });
    });
}

void HeroicTutorial::StartTutorialCallback(GameState state) {
    // A rejected change keeps the subscription, so a later return to the menus is tested again.
    // Once the tests pass it is dropped, and a second change cannot start a second routine.
    if (state != GameState::Menu || Registry().ATutorialIsActive() || !HeroicUnlocked()) return;
    stateChanged_.Reset();
    routine_ = engine::RoutineScheduler::Current().Start(StartTutorial(), nullptr, "HeroicTutorial");
}

engine::Routine HeroicTutorial::StartTutorial() {
    engine::Clickable* toggle = FindToggle();
    if (!toggle) {
        // Nothing is shown or held yet: the next game load tries again.
        ZVDebug::LogError("Null error finding difficultyToggleButton in HeroicTutorial tutorial");
        co_return;
    }
    toggle_ = engine::Handle<engine::Clickable>(toggle);
    // Activated before the first wait, so that other tutorials asking ATutorialIsActive are turned
    // away while this one is still waiting for the screen.
    Registry().ActivateTutorial(ID());
    if (PanelModel* panels = PanelModel::instance()) panels->CloseAllActivePanels();
    if (TabMenu* tabs = TabMenu::instance()) tabs->SwitchTabHandler(Tab::Main);
    // Smaller z is nearer the viewer: the bar at -25 lies behind the dark screen at -30, and the
    // toggle, once brought forward, stands at -31 in front of both.
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->SetZPosition(kTopBarZ);
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (hand) {
        hand->SetLayer(ZVConst::LAYER_HUD);
        hand->MoveDarkScreen(kDarkScreenZ);
        hand_ = engine::Handle<TutorialHandView>(hand);
    }
    co_await engine::WaitFrames(1);
    co_await engine::WaitUntil(MenuTutorials::ScreenIsFree);
    // The guide's two lines, tapped through, before the hand.
    if (Tutorials::DialogSystemScript* box = Tutorials::DialogSystemScript::CreateDialogueSystem()) {
        dialogue_ = engine::Handle<Tutorials::DialogSystemScript>(box);
        box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaBottomRight);
        std::vector<Tutorials::TutorialDialogueScript> lines;
        for (std::string_view text : kLines) lines.push_back({.GrandpaState = Tutorials::TutorialGrandpaState::Neutral, .Text = text});
        box->SetDialogueScript(lines);
        box->PlayDefaultEnterAnimationsAndStartRollingText();
        // A box that was destroyed also ends the wait; otherwise the routine would hang here with
        // the tutorial active.
        co_await engine::WaitUntil([this] { return !dialogue_.Get() || dialogue_.Get()->IsFinished; });
        DestroyDialogue();
    }
    TutorialHandView* shown = hand_.Get();
    engine::Clickable* target = toggle_.Get();
    if (!target || !shown) {
        // The map went away meanwhile (or the hand could not be made): nothing to point at.
        ZVDebug::LogError("Null error finding difficultyToggleButton in HeroicTutorial tutorial");
        Registry().CompleteTutorial(ID());
        co_return;
    }
    // ClickHere places the hand at the toggle, so the shift of half a unit up has to come after
    // it.
    shown->ClickHere(target->gameObject(), true);
    shown->Translate({0, 0.5f, 0});
    shown->PlayClickHereAnimation();
    toggleClicked_ = target->onClick.Subscribe([this] { ShowFirstTimeDialogue(); });
}

void HeroicTutorial::ShowFirstTimeDialogue() {
    // Dropped first, so that another tap on the toggle cannot open a second alert.
    toggleClicked_.Reset();
    if (TutorialHandView* hand = hand_.Get(); hand && toggle_.Get()) {
        engine::Transform& at = toggle_.Get()->transform();
        const engine::Vec3 p = at.Position();
        // Just the depth is restored; x and y stay as they are now. This has to precede the
        // ClickHere on the alert's button, because the hand remembers the position of its most
        // recent target alone.
        at.SetPosition({p.x, p.y, hand->MostRecentTransformPosition().z});
    }
    TutorialModel& registry = Registry();
    const TutorialID id = ID();
    DialogRequest request;
    request.title = std::string(kAlertTitle);
    request.description = std::string(kAlertText);
    // Captures the registry and the id instead of this, so the alert's callback does not depend on
    // the tutorial object. The registry must outlive the panel.
    request.yes = [&registry, id](PanelScript*) { registry.CompleteTutorial(id); };
    request.makePanelNotExitable = true;
    AlertPanelScript* alert = AlertPanels::CreateAlertPanel(request);
    TutorialHandView* hand = hand_.Get();
    if (!alert || !alert->yesButton || !hand) {
        // No alert to confirm: the lesson has been shown, the tutorial must not hold the game.
        ZVDebug::LogError("Null error finding the heroic alert in HeroicTutorial tutorial");
        registry.CompleteTutorial(id);
        return;
    }
    // The hand moves on to the alert's OK, the one way on.
    hand->Deactivate();
    hand->ClickHere(alert->yesButton->gameObject(), false);
    hand->PlayClickHereAnimation();
}

TutorialHandView* HeroicTutorial::Hand() const { return hand_.Get(); }

// Runs after the guide's lines and again from CleanUp; the emptied handle turns the second call
// into a no-op.
void HeroicTutorial::DestroyDialogue() {
    if (Tutorials::DialogSystemScript* box = dialogue_.Get()) {
        box->PlayDefaultExitAnimations({});
        engine::Destroy(box->gameObject());
    }
    dialogue_ = {};
}

void HeroicTutorial::DestroyHand() {
    if (TutorialHandView* hand = hand_.Get()) hand->gameObject().world().Destroy(&hand->gameObject());
    hand_ = {};
}

void HeroicTutorial::Complete() { ZVDebug::Log("[" + ZVTool::GetEnumString(ID()) + " tutorial] completed"); }

void HeroicTutorial::CleanUp() {
    DestroyHand();
    DestroyDialogue();
    // The bar is moved after ActivateTutorial, so while the status is still Incomplete there is no
    // depth of this tutorial's to restore.
    if (Status != TutorialStatus::Incomplete)
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();
    gameLoaded_.Reset();
    stateChanged_.Reset();
    toggleClicked_.Reset();
    // The routine's wait captures this, so it must not be resumed after the clean-up.
    if (routine_.IsValid()) engine::RoutineScheduler::Current().Stop(routine_);
    routine_ = {};
}
