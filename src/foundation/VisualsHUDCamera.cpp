#include "src/foundation/VisualsHUDCamera.h"

// The HUD camera belongs to the HUD root, which comes with the battle presentation; its
// accessor ZVTool::GetHUDCamera is not in the tree yet.
engine::Camera* VisualsHUDCamera() { return nullptr; }
