#pragma once
// Everyone's way to the camera that draws the interface: the camera of the scene object named
// "HUDCamera" (the HUD root makes it). It is looked up on first use and again on every use
// while none is known, so asking before the HUD exists is harmless; the camera found is kept
// as a weak handle, so one that goes is looked up anew.

#include "engine/scene/Object.h"
#include "src/foundation/Singleton.h"

namespace engine {
class Camera;
}

class HUDCamera : public Singleton<HUDCamera> {
public:
    /// The name of the object that carries the HUD camera.
    static constexpr const char* ObjectName = "HUDCamera";

    /// The HUD camera, or null while no object of that name with a camera exists (or while
    /// the game quits). O(1) once found; a search of the world by name while unknown.
    static engine::Camera* camera();

private:
    engine::Handle<engine::Camera> _camera;
};
