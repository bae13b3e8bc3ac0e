#include "src/battle/controller/CoreGameController.h"

#include "src/foundation/ZVDebug.h"

void CoreGameController::StartGame(const engine::Dictionary& parameters, CompletionAction) {
    ZVDebug::Log("[CoreGameController] StartGame");
    CoreGameController* controller = instance();
    if (!controller) return;  // the game is quitting
    controller->gameParameters_ = parameters;
    ZVDebug::LogWarning(
        "[CoreGameController] StartGame => battles are not available in this build; the game stays in the menu");
}
