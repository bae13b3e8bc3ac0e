#pragma once
// The fixtures' hand on a battle's values: a test that sets up a moment of a battle (a board
// without a stage design, a turn number, a ball in flight) writes the controller's record
// directly, which the game's own classes only read (CoreGameController::State()).

#include "src/battle/controller/CoreGameController.h"

struct BattleStateEditor {
    static BattleState& Of(CoreGameController& controller) { return controller.Record(); }
};
