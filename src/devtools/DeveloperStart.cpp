/*
 * Gives the developer runs an object that outlives scene changes and a start that fires on the
 * first game load only.
 */
#include "src/devtools/DeveloperStart.h"

#include <memory>
#include <string>

#include "src/app/GameController.h"
#include "src/foundation/ZVDebug.h"

namespace DeveloperStart {

engine::GameObject* CreatePersistentObject(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name));
    object->DontDestroyOnLoad();
    return object;
}

engine::Subscription RunOnceGameLoaded(std::string_view who, std::function<void()> start) {
    GameController* spine = GameController::instance();
    if (!spine) {
        ZVDebug::LogError("[" + std::string(who) + "] No game to start in");
        return {};
    }
    // The flag lives inside the mutable lambda, so each subscription counts for itself, and it is
    // set before the call so that a load signalled during start cannot run it again.
    return spine->GameLoadedDelegate.Subscribe([started = false, start = std::move(start)]() mutable {
        if (started) return;
        started = true;
        start();
    });
}

}  // namespace DeveloperStart
