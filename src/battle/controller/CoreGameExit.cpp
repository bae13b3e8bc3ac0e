// Leaving a battle: the exit behind the closed screen transition, the clean-up that tears the
// battle down, and the restart of the same battle.
//
// The exit is the controller's untagged routine, so the clean-up it leads to (which stops the
// battle's "CoreGame" routines) does not stop it half-way; the clean-up itself ends in the
// session's end, the one tear-down of a battle.

#include <utility>

#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"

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
    if (state_.GameType == ::GameType::Simulation) OnSimulatorEnd();
}

void CoreGameController::LeaveBehindClosedScreen() {
    FireEvent(events_.OnGameEnd);
    // A copy: the completion may start the next battle, which replaces the parameters.
    const engine::Dictionary finalParameters = state_.gameParameters;
    CleanUp();
    InvokeCompletion(finalParameters);
    TransitionAnimation::PlayOpenAnimation();
}

void CoreGameController::CleanUp() {
    state_.IsCoreGameCleaningUp = true;
    Targeting::ResetTargetChangeSkillList(this);
    DestroyAllCoreGamePanels();
    ScreenBlocker::Remove(state_.screenBlockerId);
    state_.screenBlockerId = -1;
    // The gauntlet stage effects are cleaned up here. // waits: GauntletStageEffectsController
    EndSession();
}

void CoreGameController::RestartGame() {
    engine::Dictionary parameters = startParameters;
    CompletionAction onComplete = startCompletion;
    CleanUp();
    StartGame(parameters, std::move(onComplete));
}
