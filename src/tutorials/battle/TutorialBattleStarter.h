#pragma once
// The one entry of the tutorial battles: starts battle 1 to 4 from the menus as a Tutorial
// battle (CoreGameTutorialMode.h) of its board with the first starting hero, whose script is
// the battle's steps (TutorialGameController.h). The battle goes as every battle goes: behind
// the closing screen, its tree, routines and subscriptions with it.

#include <functional>

#include "src/tutorials/battle/TutorialGameController.h"

class GameController;

namespace Tutorials {

/// Told once the tutorial battle has been left (behind the closed screen, the menus back):
/// whether its script completed the lesson (false for a battle left early or refused).
using TutorialBattleDone = std::function<void(bool completed)>;

/// Starts tutorial battle `number` (1 to 4); `completed` hears the lesson's completion as the
/// script reaches it, `done` the battle's end. False, logged, for a number outside 1..4 or
/// without a starting hero; the start itself is refused as every battle's is while another
/// runs.
bool StartTutorialBattle(GameController& spine, int number, TutorialGameController::Completed completed,
                         TutorialBattleDone done);

}  // namespace Tutorials
