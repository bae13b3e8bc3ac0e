/*
 * Hands each battle frame's delta time to the kept BallEventFrame, together with the battle this
 * component belongs to.
 */
#include "src/battle/heroes/BallPhysicsController.h"

#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"

// The state check sits here, so a direct SimulatePhysicsUpdate call skips it.
void BallPhysicsController::Update() {
    if (GameController::gameState() == GameState::CoreGame) SimulatePhysicsUpdate(engine::Time::Current().DeltaTime());
}

void BallPhysicsController::SimulatePhysicsUpdate(float deltaTime) {
    CoreGameController* coreGameController = BattleLink::Of(*this);
    if (!coreGameController) return;  // made outside the controller's machinery
    frame.Run(*coreGameController, deltaTime);
}
