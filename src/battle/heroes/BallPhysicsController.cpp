#include "src/battle/heroes/BallPhysicsController.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallScript.h"

void BallPhysicsController::Update() {
    if (GameController::gameState() == GameState::CoreGame) SimulatePhysicsUpdate(engine::Time::Current().DeltaTime());
}

void BallPhysicsController::SimulatePhysicsUpdate(float deltaTime) {
    CoreGameController* coreGameController = CoreGameController::instance();
    if (!coreGameController) return;  // the game is quitting
    const engine::HandleList<BallScript>& allBalls = coreGameController->State().AllBalls;
    allBalls.CopyLiveTo(stepBalls);
    for (BallScript* ball : stepBalls)
        if (!ball->IsDestroyed) ball->Physics()->SyncOrigin();
    float remaining = coreGameController->State().ballSimSpeed * deltaTime;
    while (remaining > 0 && !allBalls.Empty()) {
        // The sub-step ends when the first ball in time reaches its next contact or its launch
        // point: by time, not distance, since balls fly at their heroes' own speeds. Targets
        // are refreshed first, so a ball just launched or whose target died counts too; the
        // time counts the global speed factor, which every ball's step applies. A tie goes to
        // the first in list order. The sub-step walks a copy: contacts may add or remove balls
        // meanwhile.
        allBalls.CopyLiveTo(stepBalls);
        // Read once a sub-step: a change that its contacts make applies from the next one.
        const float speedFactor = coreGameController->State().ballSpeedMultiplier;
        const BallPhysics* first = nullptr;
        float firstTime = 0;
        for (BallScript* ball : stepBalls) {
            BallPhysics* physics = ball->Physics();
            assert(physics && "a ball without its mover");
            if (ball->IsDestroyed || physics->velocity.LengthSquared() == 0) continue;
            physics->RefreshTarget();
            if (ball->IsDestroyed) continue;
            const float time = physics->TimeToNextEvent(speedFactor);
            if (!first || time < firstTime) {
                first = physics;
                firstTime = time;
            }
        }
        float dt = deltaTime;
        if (first) dt = std::clamp(firstTime, std::numeric_limits<float>::min(), remaining);
        // A sub-step too small to shorten the frame would repeat forever: take the rest.
        if (remaining - dt == remaining) dt = remaining;

        for (BallScript* ball : stepBalls)
            if (!ball->IsDestroyed) ball->Physics()->SimulatePhysics(dt, speedFactor);
        remaining -= dt;
    }
}
