#include "engine/scene/SceneManager.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered", "SceneManager");
        return false;
    }
    pending_ = name;
    return true;
}

void SceneManager::ProcessPendingLoad(World& world) {
    if (!pending_) return;
    std::string name = *pending_;
    pending_.reset();
    world.DestroyNonPersistent();
    world.FlushDestroyed();
    active_ = name;
    auto builder = builders_.at(name);  // a copy: the builder may register scenes
    // A builder that throws leaves what it made so far; the load completes all the same.
    Guarded([&] { return "scene '" + name + "'"; }, builder);
    OnSceneLoaded.Invoke(name);
}

}  // namespace engine
