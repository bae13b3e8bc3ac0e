/*
 * Runs a new player's two tournament lessons as chains of event subscriptions and routines. In
 * both, Init waits for the game's load, the load handler skips the lesson for a player with
 * history, and StartCheck decides whether the lesson can begin. The first lesson alternates:
 * StartTutorial speaks and points, the tab and entry callbacks move the hand on, and ResumeRoutine
 * finishes at the battle button. The second is a single routine. Each object holds its scene
 * objects by handle and retests them after every wait, because they can go away meanwhile; CleanUp
 * drops whatever is still held.
 */
#include "src/tutorials/modes/TournamentTutorials.h"

#include "engine/core/RunState.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/model/TournamentData.h"
#include "src/model/TournamentModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "src/ui/PanelModel.h"
#include "src/ui/SubMenuLauncher.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TournamentTexts.h"
#include "src/ui/TutorialTargets.h"

namespace {

/// The tournament on offer, or null.
const TournamentData* OfferedTournament() {
    const TournamentModel* model = TournamentModel::instance();
    return model && model->IsTournamentAvailable() ? model->CurrentTournamentData() : nullptr;
}

// False also when there is no tournament model, so a missing model does not skip a lesson.
bool HasHistory() {
    const TournamentModel* model = TournamentModel::instance();
    return model && model->HasTournamentHistory;
}

/// Puts what the hand brought forward back at its depth, and parks the hand.
void PutBack(TutorialHandView* hand, engine::GameObject* target) {
    if (!hand) return;
    // Only the object the hand is pointing at now has a remembered depth to return to. With
    // another target, or none, the hand is just parked. Only z is restored, so an object that has
    // since moved in x or y, such as a scrolled list entry, stays where it is.
    if (target && hand->Target() == target) {
        const engine::Vec3 p = target->transform().Position();
        target->transform().SetPosition({p.x, p.y, hand->MostRecentTransformPosition().z});
    }
    hand->Deactivate();
}

// The handle is emptied at once, so tests of it read as "no hand" straight away and a second call
// does nothing.
void DestroyHand(engine::Handle<TutorialHandView>& hand) {
    if (TutorialHandView* shown = hand.Get()) engine::Destroy(shown->gameObject());
    hand = {};
}

}  // namespace

// ---- before the first entry ---------------------------------------------------------------

void TournamentPreGameTutorial::Init() {
    Tutorial::Init();
    if (Status == TutorialStatus::Completed || !engine::RunState::HasCurrent()) return;
    if (GameController* spine = GameController::instance())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
}

// Runs once per load. The subscription to tournament updates is made before the direct check, so
// the lesson can start from a tournament already on offer or from one that appears later.
void TournamentPreGameTutorial::GameLoadedHandler() {
    gameLoaded_.Reset();
    if (HasHistory()) {
        Registry().SkipTutorial(ID());
        return;
    }
    if (TournamentModel* model = TournamentModel::instance())
        updated_ = model->TournamentUpdated.Subscribe([this] { StartCheck(); });
    StartCheck();
}

// Can be called on every tournament update, so it must not start a second walk. A running routine
// stops it here, and so does an active lesson whose routine has ended while the hand waits for a
// tap. Outside the menus it only subscribes and leaves the start to the change of state.
void TournamentPreGameTutorial::StartCheck() {
    if (Status == TutorialStatus::Completed || !OfferedTournament()) return;
    engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Current();
    if (routine_.IsValid() && scheduler.IsRunning(routine_)) return;
    if (Status == TutorialStatus::Active && Registry().ATutorialIsActive()) return;  // on its way
    stateChanged_.Reset();  // never waiting twice for the menus
    if (GameController::gameState() == GameState::Menu) {
        routine_ = scheduler.Start(StartTutorial());
        return;
    }
    if (GameController* spine = GameController::instance())
        stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            if (state != GameState::Menu) return;
            stateChanged_.Reset();
            routine_ = engine::RoutineScheduler::Current().Start(StartTutorial());
        });
}

engine::Routine TournamentPreGameTutorial::StartTutorial() {
    TutorialModel& registry = Registry();
    // Checked again because the wait for the menus may have been long: the offer can have ended or
    // another lesson begun.
    if (registry.ATutorialIsActive() || !OfferedTournament()) co_return;  // the next event tries again
    // A player already registered has no use for this lesson, so it is skipped rather than
    // retried.
    if (OfferedTournament()->State() != TournamentState::NotRegistered) {
        registry.SkipTutorial(ID());
        co_return;
    }
    // kLine1 is a constant holding only the key, so the filled-in text lives in a member that
    // outlasts this routine and is put into a copy of the line below.
    line1_ = LocalizationModel::GetFormattedString(kLine1.Text, TournamentTexts::GetLocalizedTournamentDays());
    // Nothing is awaited between the check for another active lesson and this call, so no other
    // routine can become active in between.
    registry.ActivateTutorial(ID());
    if (PanelModel* panels = PanelModel::instance()) panels->CloseAllActivePanels();
    TabMenu* tabs = TabMenu::instance();
    if (tabs) tabs->SubMenus().MoveOutAllEventTabs();
    // Updates are not needed during the walk; EndUnfinished subscribes again if the walk fails.
    updated_.Reset();
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (!hand || !tabs || !tabs->Button(Tab::Event)) {
        EndUnfinished("Null error finding the hand or the Event TabScript");
        co_return;
    }
    hand_ = engine::Handle<TutorialHandView>(hand);
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->MoveDarkScreen(kDarkScreenZ);
    hand->SetDarkScreenVisible(false);
    co_await engine::WaitFrames(1);
    co_await engine::WaitUntil(MenuTutorials::ScreenIsFree);
    // Without a dialogue box the walk goes on, with the hand alone.
    if (Tutorials::DialogSystemScript* box = Tutorials::DialogSystemScript::CreateDialogueSystem()) {
        dialogue_ = engine::Handle<Tutorials::DialogSystemScript>(box);
        Tutorials::TutorialDialogueScript first = kLine1;
        first.Text = line1_;
        box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaCenterLeft);
        box->SetDialogueScript({first, kLine2});
        box->PlayDefaultEnterAnimationsAndStartRollingText();
        co_await engine::WaitFrames(1);
        // Waits for the text to stop rolling, not for the script to finish: the second line is
        // left for ResumeRoutine, which calls Resume after the entry is tapped.
        co_await engine::WaitUntil([this] { return !dialogue_ || !dialogue_->IsRolling(); });
    }
    tabChanged_ = tabs->OnTabChangedDelegate.Subscribe([this](Tab tab) { OnTabChanged(tab); });
    // No change event would come for a tab that is already open, so the handler is called
    // directly. tab_ is still empty then, and PutBack merely parks the hand.
    if (tabs->currentTab == Tab::Event) {
        OnTabChanged(Tab::Event);  // already there: on to the entry
        co_return;
    }
    engine::GameObject& tab = tabs->Button(Tab::Event)->gameObject();
    tab_ = engine::Handle<engine::GameObject>(&tab);
    if (TutorialHandView* shown = hand_.Get()) {
        shown->ClickHere(tab, true);
        shown->Translate({0, 1, 0});
        shown->PlayClickHereAnimation();
    }
}

// Changes to other tabs are ignored and the subscription kept, so the hand goes on pointing until
// the Event tab opens.
void TournamentPreGameTutorial::OnTabChanged(Tab tab) {
    if (tab != Tab::Event) return;
    PutBack(hand_.Get(), tab_.Get());
    tabChanged_.Reset();
    engine::Clickable* button = TutorialTargets::TournamentEntryButton();
    TutorialHandView* hand = hand_.Get();
    if (!button || !hand) {
        // A list without the entry must not leave the lesson waiting.
        ZVDebug::LogError("Null error finding tournamentButton in TournamentPreGame tutorial");
        // Completed, not reset, so this lesson does not return; a missing battle button instead
        // goes through EndUnfinished, which allows another try.
        Registry().CompleteTutorial(ID());
        return;
    }
    engine::GameObject& entry = button->gameObject();
    entry_ = engine::Handle<engine::GameObject>(&entry);
    // Scrolling comes before ClickHere, so the hand is placed where the entry ends up and not
    // where it was.
    if (engine::ScrollRect* list = entry.GetComponentInParent<engine::ScrollRect>())
        ZVTool::ScrollToObject(&entry, list, list->content.Get(), nullptr, {.forceRebuild = true});
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->ClickHere(entry, true);
    hand->Rotate(180);
    hand->PlayClickHereAnimation();
    if (Tutorials::DialogSystemScript* box = dialogue_.Get())
        box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaBottomRight);
    entryClicked_ = button->onClick.Subscribe([this] { OnEntryClicked(); });
}

void TournamentPreGameTutorial::OnEntryClicked() {
    entryClicked_.Reset();
    PutBack(hand_.Get(), entry_.Get());
    // StartTutorial has already returned by the time the entry is tapped, so routine_ can take the
    // new routine and CleanUp still stops the one that is running.
    routine_ = engine::RoutineScheduler::Current().Start(ResumeRoutine());
}

engine::Routine TournamentPreGameTutorial::ResumeRoutine() {
    if (TutorialHandView* hand = hand_.Get())
        if (const PanelModel* panels = PanelModel::instance()) hand->MoveDarkScreen(panels->GetCurrentPanelZ() - 5);
    if (Tutorials::DialogSystemScript* box = dialogue_.Get()) box->Resume();
    co_await engine::WaitFrames(1);
    co_await engine::WaitUntil([this] { return !dialogue_ || dialogue_->IsFinished; });
    DestroyDialogue();
    // Looked up only after the guide has finished, so it reflects whether the leaderboard is still
    // there at that moment.
    engine::Clickable* battle = TutorialTargets::TournamentBattleButton();
    TutorialHandView* hand = hand_.Get();
    if (!battle || !hand) {
        EndUnfinished("Null error finding the leaderboard's battleButton");
        co_return;
    }
    battle_ = engine::Handle<engine::GameObject>(&battle->gameObject());
    hand->ClickHere(battle->gameObject(), true);
    hand->Translate({0, 0.5f, 0});
    hand->PlayClickHereAnimation();
    battleClicked_ = battle->onClick.Subscribe([this] {
        battleClicked_.Reset();
        // The position is read from the hand, so this must come before the hand is destroyed.
        // Unlike PutBack, it restores x and y as well as the depth.
        if (TutorialHandView* shown = hand_.Get(); shown && battle_)
            battle_->transform().SetPosition(shown->MostRecentTransformPosition());
        DestroyHand(hand_);
        Registry().CompleteTutorial(ID());
    });
    // The leaderboard closed another way: the lesson ends, to run again at the next start.
    co_await engine::WaitUntil([this] { return !battle_ || !battle_->ActiveInHierarchy() || !hand_; });
    // After a tap on the battle button hand_ is already empty, so the wait ends and nothing more
    // happens. If the leaderboard closes first, hand_ is still set and the lesson is still active,
    // so it ends unfinished.
    if (hand_ && Status == TutorialStatus::Active) EndUnfinished("The leaderboard closed before its battle");
}

// The order matters: CleanUp drops updated_, so the new subscription has to come last. Through it,
// a later tournament update runs the start check again.
void TournamentPreGameTutorial::EndUnfinished(const std::string& why) {
    ZVDebug::LogError(why + " in TournamentPreGame tutorial: the lesson ends, to run again at the next start");
    CleanUp();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
    if (TournamentModel* model = TournamentModel::instance())
        updated_ = model->TournamentUpdated.Subscribe([this] { StartCheck(); });
}

// Emptying the handle also ends the waits that test for a missing dialogue, and makes a repeated
// call harmless.
void TournamentPreGameTutorial::DestroyDialogue() {
    if (Tutorials::DialogSystemScript* box = dialogue_.Get()) {
        box->PlayDefaultExitAnimations({});
        engine::Destroy(box->gameObject());
    }
    dialogue_ = {};
}

void TournamentPreGameTutorial::Complete() { ZVDebug::Log("[TournamentPreGame tutorial] completed"); }

// Works at any stage of the walk and more than once, since each step accepts an empty handle or
// subscription.
void TournamentPreGameTutorial::CleanUp() {
    DestroyHand(hand_);
    DestroyDialogue();
    gameLoaded_.Reset();
    updated_.Reset();
    stateChanged_.Reset();
    tabChanged_.Reset();
    entryClicked_.Reset();
    battleClicked_.Reset();
    if (routine_.IsValid()) engine::RoutineScheduler::Current().Stop(routine_);
    routine_ = {};
    tab_ = {};
    entry_ = {};
    battle_ = {};
}

// ---- after the first entry ----------------------------------------------------------------

void TournamentPostGameTutorial::Init() {
    Tutorial::Init();
    if (Status == TutorialStatus::Completed || !engine::RunState::HasCurrent()) return;
    if (GameController* spine = GameController::instance())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
}

void TournamentPostGameTutorial::GameLoadedHandler() {
    gameLoaded_.Reset();
    if (HasHistory()) {
        Registry().SkipTutorial(ID());
        return;
    }
    // This subscription is kept, unlike the first lesson's one-time wait for the menus, so each
    // change of state tries again.
    if (GameController* spine = GameController::instance())
        stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this](GameState) { StartCheck(); });
    StartCheck();
}

void TournamentPostGameTutorial::StartCheck() {
    const TournamentData* tournament = OfferedTournament();
    if (Status == TutorialStatus::Completed || hand_ || !tournament) return;
    // Nothing is decided yet for an unregistered player or outside the menus; a later change of
    // state checks again.
    if (tournament->State() == TournamentState::NotRegistered || GameController::gameState() != GameState::Menu) return;
    // The tournament is closing or over, so advice for a player taking part comes too late and the
    // lesson is skipped for good.
    if (tournament->State() == TournamentState::Finalizing || tournament->State() == TournamentState::Finalized) {
        Registry().SkipTutorial(ID());
        return;
    }
    // A battle button means the leaderboard is already open, so the guide speaks now instead of
    // waiting for a tap on the entry.
    if (TutorialTargets::TournamentBattleButton()) {
        ShowDialogue();
        return;
    }
    // Bound at most once: a later return to the menus replaces the binding.
    entryClicked_.Reset();
    if (engine::Clickable* entry = TutorialTargets::TournamentEntryButton())
        entryClicked_ = entry->onClick.Subscribe([this] { ShowDialogue(); });
}

void TournamentPostGameTutorial::ShowDialogue() {
    entryClicked_.Reset();
    // One lesson at a time: another one running leaves this for the next return to the menus.
    if (Registry().ATutorialIsActive() || hand_) return;
    routine_ = engine::RoutineScheduler::Current().Start(DialogueRoutine());
}

// The hand never points at anything here: it supplies the dark screen, and hand_ being set tells
// StartCheck and ShowDialogue that the lesson is running. If no dialogue box can be made, the
// lesson completes without a word.
engine::Routine TournamentPostGameTutorial::DialogueRoutine() {
    Registry().ActivateTutorial(ID());
    if (TutorialHandView* hand = TutorialHandView::CreateTutorialHand()) {
        hand_ = engine::Handle<TutorialHandView>(hand);
        hand->SetLayer(ZVConst::LAYER_HUD);
        hand->MoveDarkScreen(kDarkScreenZ);
    }
    if (Tutorials::DialogSystemScript* box = Tutorials::DialogSystemScript::CreateDialogueSystem()) {
        dialogue_ = engine::Handle<Tutorials::DialogSystemScript>(box);
        box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaCenterLeft);
        box->SetDialogueScript({kLine1, kLine2});
        box->PlayDefaultEnterAnimationsAndStartRollingText();
        co_await engine::WaitFrames(1);
        co_await engine::WaitUntil([this] { return !dialogue_ || dialogue_->IsFinished; });
        if (Tutorials::DialogSystemScript* shown = dialogue_.Get()) {
            shown->PlayDefaultExitAnimations({});
            engine::Destroy(shown->gameObject());
        }
        dialogue_ = {};
    }
    DestroyHand(hand_);
    Registry().CompleteTutorial(ID());
}

void TournamentPostGameTutorial::Complete() { ZVDebug::Log("[TournamentPostGame tutorial] completed"); }

// The box goes without the exit animation that DialogueRoutine plays at a normal end, and the
// routine is stopped so it cannot go on to complete the lesson.
void TournamentPostGameTutorial::CleanUp() {
    DestroyHand(hand_);
    if (Tutorials::DialogSystemScript* box = dialogue_.Get()) engine::Destroy(box->gameObject());
    dialogue_ = {};
    gameLoaded_.Reset();
    stateChanged_.Reset();
    entryClicked_.Reset();
    if (routine_.IsValid()) engine::RoutineScheduler::Current().Stop(routine_);
    routine_ = {};
}
