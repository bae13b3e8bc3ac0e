#pragma once
// The way to the camera that draws the interface by its object's name: the camera of the scene
// object named "HUDCamera" (the HUD root makes it, and holds it as HUD::HUDCam). Asking before
// the HUD exists is harmless and gives none.

namespace engine {
class Camera;
}

class HUDCamera {
public:
    /// The name of the object that carries the HUD camera.
    static constexpr const char* ObjectName = "HUDCamera";

    /// The HUD camera, or null while no object of that name with a camera exists. A search of
    /// the world by name: the HUD's own HUDCam is the way for code that holds the HUD.
    static engine::Camera* camera();
};
