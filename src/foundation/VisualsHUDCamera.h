#pragma once
// The one place the visual components ask for the HUD camera.

namespace engine {
class Camera;
}

/// The camera the visual components take when none is set on them. It answers
/// ZVTool::GetHUDCamera once that exists; until then nothing, and the components wait for a
/// camera to be set.
engine::Camera* VisualsHUDCamera();
