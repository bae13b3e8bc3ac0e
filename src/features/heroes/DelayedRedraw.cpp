/*
 * Merges redraw requests into one routine at the end of the frame, or into one wait for the menu.
 */
#include "src/features/heroes/DelayedRedraw.h"

#include "engine/scene/Component.h"
#include "src/app/GameController.h"

void DelayedRedraw::Request(engine::Component& owner) {
    if (GameController::gameState() != GameState::Menu) {
        GameController* spine = GameController::instance();
        // A wait already under way covers later requests, so five requests during a battle still
        // lead to one redraw.
        if (stateChanged_.IsActive() || !spine) return;
        stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this, &owner](GameState state) {
            if (state != GameState::Menu) return;
            stateChanged_.Reset();
            Request(owner);
        });
        return;
    }
    // Stopping the previous routine is what keeps several requests in a frame down to one redraw.
    owner.StopRoutine(routine_);
    // The object is passed as a parameter because a coroutine keeps its parameters, while captures
    // would vanish with the temporary lambda.
    routine_ = owner.StartRoutine(
        [](DelayedRedraw* self) -> engine::Routine {
            co_await engine::WaitEndOfFrame();
            self->redraw_();
        }(this),
        name_);
}
