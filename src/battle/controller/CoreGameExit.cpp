// Leaving a battle: the exit behind the closed screen transition, the early exit, the work
// left for the menu, the clean-up that tears the battle down with the panels opened in it,
// and the restart of the same battle.
//
// The exit is the controller's untagged routine, so the clean-up it leads to (which stops the
// battle's "CoreGame" routines) does not stop it half-way; the clean-up itself ends in the
// session's end, the one tear-down of a battle.

#include <utility>

#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/BattleSeeds.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameGauntlet.h"
#include "src/battle/controller/CoreGameResult.h"
#include "src/battle/controller/CoreGameSimulation.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/ui/PanelScript.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/TweenHelpers.h"

void CoreGameController::ExitCoreGame() {
    // Not tagged "CoreGame": the clean-up it leads to stops the battle's routines.
    // The flags below are those of the run's transition, made with it if it is not there yet.
    TransitionAnimation::instance();
    StartRoutine([](CoreGameController* self) -> engine::Routine {
        // A transition still moving (the opening onto this battle) would refuse the close.
        while (TransitionAnimation::IsScreenMoving()) co_await engine::WaitFrames(1);
        // Only this battle is left: a battle started meanwhile (by a test, a restart) stays.
        auto leave = [self = engine::Handle<CoreGameController>(self), battle = self->BattleSerial()] {
            if (self && self->IsCurrentBattle(battle)) self->LeaveBehindClosedScreen();
        };
        if (TransitionAnimation::IsScreenClosed() || !TransitionAnimation::PlayCloseAnimation(leave)) leave();
    }(this));
    // Its results are written while the screen closes.
    if (CoreGameSimulation* simulation = session_->Simulation()) simulation->OnSimulatorEnd();
}

void CoreGameController::LeaveBehindClosedScreen() {
    FireEvent(events_.OnGameEnd);
    // A copy: the completion may start the next battle, which replaces the parameters.
    const engine::Dictionary finalParameters = Record().gameParameters;
    CleanUp();
    InvokeCompletion(finalParameters);
    TransitionAnimation::PlayOpenAnimation();
}

void CoreGameController::CleanUp() {
    Record().IsCoreGameCleaningUp = true;
    Targeting::ResetTargetChangeSkillList(this);
    DestroyAllCoreGamePanels();
    ScreenBlocker::Remove(Record().screenBlockerId);
    Record().screenBlockerId = -1;
    if (CoreGameGauntlet* gauntlet = session_->Gauntlet()) gauntlet->CleanUp();
    EndSession();
}

void CoreGameController::RestartGame() {
    // A retry is a new battle of the same stage and team: it draws a seed of its own (logged as
    // every battle's is), so a lost battle is not the same battle again.
    BattleParameters parameters = startParameters;
    parameters.seed = BattleSeeds::OfRun().Next();
    CompletionAction onComplete = startCompletion;
    CleanUp();
    StartGame(parameters, std::move(onComplete));
}

// ---- the early exit and the return to the menu ---------------------------------------------

namespace {
/// Seconds before the save the return to the menu asks for.
constexpr double kMenuSaveDelay = 1;
}  // namespace

void CoreGameController::ExitEarly(ResultEnum result) {
    if (CoreGameResult* screen = session_->Result())
        screen->ExitEarly(result);
    else
        RunOnceInMenu({});
    ExitCoreGame();
}

void CoreGameController::RunOnceInMenu(std::function<void()> onMenu) {
    GameController* spine = GameController::instance();
    if (!spine) return;
    menuHandler = spine->GameStateChangedDelegate.Subscribe([this, onMenu = std::move(onMenu)](GameState state) {
        if (state != GameState::Menu) return;
        menuHandler.Reset();
        ZVTool::ScheduleSave(kMenuSaveDelay);
        if (onMenu) onMenu();
    });
}

// ---- battle panels ------------------------------------------------------------------------

void CoreGameController::ToggleRegisterCoreGamePanel(PanelScript* panelScript, bool register_) {
    if (!panelScript || GameController::gameState() != GameState::CoreGame) return;
    if (register_)
        Record().allPanels.Add(panelScript);
    else
        Record().allPanels.Remove(panelScript);
}

void CoreGameController::DestroyAllCoreGamePanels() {
    // After an exception the error panel must stay.
    if (SaveModel::ExceptionFound() || GameController::gameState() != GameState::CoreGame) return;
    for (PanelScript* panel : Record().allPanels.Live()) panel->DestroyPanel();
    Record().allPanels.Clear();
}

void CoreGameController::ReleaseScreenBlocker() {
    if (Record().screenBlockerId == -1) return;
    ScreenBlocker::Remove(Record().screenBlockerId);
    Record().screenBlockerId = -1;
}
