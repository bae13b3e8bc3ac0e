#pragma once
// The one entry of the tutorial battles: starts one of the four from the menus as a Tutorial
// battle (CoreGameTutorialMode.h) of its board with the first starting hero, whose script is
// the battle's steps (TutorialGameController.h). The battle goes as every battle goes: behind
// the closing screen, its tree, routines and subscriptions with it.

#include <functional>

#include "engine/core/Value.h"
#include "src/model/tutorial/TutorialID.h"
#include "src/tutorials/battle/TutorialGameController.h"

class GameController;

namespace Tutorials {

/// Told once the tutorial battle has been left (behind the closed screen, the menus back):
/// whether its script completed the lesson (false for a battle left early or refused).
using TutorialBattleDone = std::function<void(bool completed)>;

/// Starts the battle of tutorial `id` (CoreGame1 to CoreGame4) on the board `parameters` name
/// as "StageID"; `completed` hears the lesson's completion as the script reaches it (the
/// registry's CompleteTutorial), `done` the battle's end. False, logged, for another tutorial,
/// a missing stage or no starting hero; the start itself is refused as every battle's is while
/// another runs.
bool StartTutorialBattle(GameController& spine, TutorialID id, const engine::Dictionary& parameters,
                         TutorialGameController::Completed completed, TutorialBattleDone done);

}  // namespace Tutorials
