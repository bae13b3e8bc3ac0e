#pragma once
// What the developer options share: they start their run once the game has loaded (after
// the first GameLoadedDelegate, never again after a restart).

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

namespace DeveloperStart {

/// A persistent object named `name` (it survives the scene loads of start-up). O(1).
engine::GameObject* CreatePersistentObject(std::string_view name);
/// Runs `start` once, at the spine's first GameLoadedDelegate; the subscription stops it
/// when it goes. Without a spine it logs that `who` has no game to start in. O(1).
engine::Subscription RunOnceGameLoaded(std::string_view who, std::function<void()> start);

}  // namespace DeveloperStart
