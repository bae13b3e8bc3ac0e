/*
 * Leads a new player from the menu into the first battle. Init waits for the game to load,
 * GameLoadedHandler then skips the guidance, starts it or waits for the opening to end, and
 * ActivateInMenu holds it until the menu is up. The routine shows the introduction and two taps,
 * then hands over to a hook on the battle's new game event, which either completes the tutorial or
 * creates FirstBattleLessons to do so. Subscriptions, hand, dialogue, routine host and lessons are
 * all members, so CleanUp can stop it at any stage.
 */
#include "src/tutorials/menus/InitialBattleTutorial.h"

#include "engine/core/RunState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/menus/FirstBattleLessons.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "src/ui/TutorialTargets.h"

void InitialBattleTutorial::Init() {
    Tutorial::Init();
    if (Status == TutorialStatus::Completed) return;
    // A registry outside a run of the game (no spine) initializes without its hook.
    if (!engine::RunState::HasCurrent()) return;
    if (GameController* spine = GameController::instance())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
}

// Three outcomes: a completed first stage skips the guidance, a finished opening starts it, and an
// unfinished opening leaves it waiting. Without a campaign model or stage data the first test
// fails and the other two decide.
void InitialBattleTutorial::GameLoadedHandler() {
    gameLoaded_.Reset();
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageData* first = campaign ? campaign->GetStageData(0, 0, 0) : nullptr;
    if (first && first->StageCompleted) {
        Registry().SkipTutorial(ID());
        return;
    }
    if (Registry().IsTutorialComplete(TutorialID::CoreGame1) && Registry().IsTutorialComplete(TutorialID::CoreGame4)) {
        ActivateInMenu();
        return;
    }
    // The opening still to play: its last battle's completion leads here.
    openingDone_ = Registry().TutorialCompleteDelegate.Subscribe([this](Tutorial& completed) {
        // The delegate reports every tutorial's completion, so the subscription stays until the
        // awaited one arrives and is dropped before the activation.
        if (completed.ID() != TutorialID::CoreGame4) return;
        openingDone_.Reset();
        ActivateInMenu();
    });
}

void InitialBattleTutorial::ActivateInMenu() {
    if (GameController::gameState() == GameState::Menu) {
        Registry().ActivateTutorial(ID());
        return;
    }
    if (GameController* spine = GameController::instance())
        stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            // Other states may come before the menu; the hook outlasts them and then goes, so
            // later returns to the menu do not activate the tutorial again.
            if (state != GameState::Menu) return;
            stateChanged_.Reset();
            Registry().ActivateTutorial(ID());
        });
}

void InitialBattleTutorial::Activate() {
    // Asked again while it runs (the opening's end and the menu both lead here): one guidance.
    if (routines_) return;
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (!hand) {
        ZVDebug::LogError("[InitialBattleTutorial] no tutorial hand: the guidance waits for the next start");
        Registry().ResetTutorial(ID());
        return;
    }
    tutorialHand_ = engine::Handle<TutorialHandView>(hand);
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->MoveDarkScreen(DARK_SCREEN_MENU_Z);
    hand->PlayClickHereAnimation();
    routines_ = engine::Handle<TutorialRoutineHost>(TutorialRoutineHost::Create("InitialBattleTutorial"));
    routines_->StartRoutine(TutorialStep());
}

// Ends before the tutorial does: after the second tap only the newGame_ hook, or the lessons it
// creates, can complete it. A box that cannot be created merely drops the introduction.
engine::Routine InitialBattleTutorial::TutorialStep() {
    co_await engine::WaitFrames(1);
    ServerAPI::Analytics::SetMilestone("TutorialB1_GameLoad");
    // The introduction waits until the screen transition has come to rest.
    co_await engine::WaitWhile([] { return TransitionAnimation::IsScreenMoving(); });

    // The guide's introduction.
    if (Tutorials::DialogSystemScript* box = Tutorials::DialogSystemScript::CreateDialogueSystem()) {
        dialogueSystem_ = engine::Handle<Tutorials::DialogSystemScript>(box);
        box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaCenterMiddle);
        box->SetDialogueScript({intro1, intro2, intro3});
        box->PlayDefaultEnterAnimationsAndStartRollingText();
        // The handle is tested too, so a box destroyed from elsewhere ends the wait instead of
        // holding the routine for good.
        co_await engine::WaitWhile([this] { return dialogueSystem_ && !dialogueSystem_->IsFinished; });
        if (Tutorials::DialogSystemScript* shown = dialogueSystem_.Get()) {
            shown->PlayDefaultExitAnimations({});
            engine::Destroy(shown->gameObject());
        }
        dialogueSystem_ = {};
    }

    bool tapped = co_await MenuTutorials::ClickStep(tutorialHand_, &TutorialTargets::FirstStageBattleButton, 180);
    if (!tapped) {
        EndUnfinished("Null error finding stageOne in initialBattleTutorial");
        co_return;
    }
    ServerAPI::Analytics::SetMilestone("TutorialB2_EnteredTeamSelect");

    // The same hand serves both taps; only its dark screen moves, to the depth meant for the team
    // selection.
    if (TutorialHandView* hand = tutorialHand_.Get()) hand->MoveDarkScreen(DARK_SCREEN_TEAM_SELECT_Z);
    tapped = co_await MenuTutorials::ClickStep(tutorialHand_, &TutorialTargets::TeamSelectButton, 0);
    if (!tapped) {
        EndUnfinished("Null error finding teamSelectPanel in InitialBattle tutorial");
        co_return;
    }

    // Nothing more is to be tapped, so the screen is lit again while the battle is being built;
    // the hand object stays until the new game event or CleanUp.
    if (TutorialHandView* hand = tutorialHand_.Get()) hand->RemoveDarkScreen();
    // A player who played the opening's scripted battles has learned to aim and to use a skill:
    // the guidance ends as the first battle is built. One who skipped them learns both in that
    // battle. The controller lives for the run and raises the event itself.
    if (CoreGameController* battle = CoreGameController::instance())
        newGame_ = battle->Events().OnNewGame.Subscribe([this, battle] {
            // One battle only: a later new game must not complete the tutorial again or create
            // second lessons.
            newGame_.Reset();
            ServerAPI::Analytics::SetMilestone("TutorialB3_EnteredStage");
            if (!ToBeTaughtInTheBattle()) {
                Registry().CompleteTutorial(ID(), false);
                return;
            }
            // The menu's hand goes before the lessons create hands of their own.
            if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
            tutorialHand_ = {};
            // Finished once, taught or not: the battle goes on, and the lessons never come back.
            lessons_ = engine::Handle<FirstBattleLessons>(
                FirstBattleLessons::Create(*battle, [this](const std::string&) { Registry().CompleteTutorial(ID(), false); }));
        });
}

// A player in the group without an opening is taught in any case. For the others one skipped
// battle of the two is enough, since both lessons are given together. Without the model the skip
// test alone decides.
bool InitialBattleTutorial::ToBeTaughtInTheBattle() const {
    const ABTestingModel* groups = ABTestingModel::instance();
    if (groups && groups->OpeningSequenceAbTestGroup == ABTestingModel::OpeningSequenceAbTestGroups::NoOpeningSequence)
        return true;
    // The aiming and the skill battles: completed with the opening's first, they never ran.
    return Registry().WasSkipped(TutorialID::CoreGame2) || Registry().WasSkipped(TutorialID::CoreGame3);
}

// CleanUp comes first so that no hook or routine of this attempt is left when the registry sets
// the tutorial back for another start.
void InitialBattleTutorial::EndUnfinished(const char* why) {
    ZVDebug::LogError(std::string(why) + ": the guidance ends, to run again at the next start");
    CleanUp();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
}

// Serves every stage, as empty handles and subscriptions are passed over. The hooks go first
// because their handlers could activate the tutorial or create lessons anew.
void InitialBattleTutorial::CleanUp() {
    gameLoaded_.Reset();
    openingDone_.Reset();
    stateChanged_.Reset();
    newGame_.Reset();
    if (Tutorials::DialogSystemScript* box = dialogueSystem_.Get()) engine::Destroy(box->gameObject());
    dialogueSystem_ = {};
    if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
    tutorialHand_ = {};
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    routines_ = {};
    // Destroying the lessons makes them give back the aimer and the skill button without calling
    // their callback, so this does not complete the tutorial.
    if (FirstBattleLessons* lessons = lessons_.Get()) engine::Destroy(lessons->gameObject());
    lessons_ = {};
}
