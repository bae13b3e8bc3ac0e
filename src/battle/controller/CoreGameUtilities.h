#pragma once
// Small services that battle code of every subsystem shares. Everything spawned here belongs
// to the current battle (it hangs under the battle root unless a parent is given), so it goes
// with the battle.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace CoreGameUtilities {

/// The effect from `path` at `position`, scaled (scaleX, scaleY, 1), under `parent` or the
/// battle root; with `autoDestroyTime` above 0 it goes that long after its first frame and
/// `callbackAction` runs then. Without a parent and a battle root, or with a missing template,
/// nothing is spawned and `callbackAction` runs at once, so no caller waits for it in vain.
engine::GameObject* SpawnParticleSystemInCoreGame(const std::string& path, engine::Vec3 position,
                                                  float autoDestroyTime = 2,
                                                  std::function<void()> callbackAction = {}, float scaleX = 1,
                                                  float scaleY = 1, engine::Transform* parent = nullptr);

}  // namespace CoreGameUtilities
