#include "src/battle/controller/CoreGameUtilities.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/ZVToolGeometry.h"

namespace CoreGameUtilities {

engine::GameObject* SpawnParticleSystemInCoreGame(const std::string& path, engine::Vec3 position,
                                                  float autoDestroyTime, std::function<void()> callbackAction,
                                                  float scaleX, float scaleY, engine::Transform* parent) {
    if (!parent) {
        CoreGameController* controller = CoreGameController::instance();
        if (!controller || !controller->CoreGameGO) {
            if (callbackAction) callbackAction();
            return nullptr;
        }
        parent = &controller->CoreGameGO->transform();
    }
    return ZVTool::SpawnParticleSystem(path, position, autoDestroyTime, std::move(callbackAction), scaleX, scaleY,
                                       parent);
}

}  // namespace CoreGameUtilities
