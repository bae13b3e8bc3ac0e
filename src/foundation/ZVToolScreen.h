#pragma once
// Fitting the orthographic cameras to a portrait screen of any aspect, the screen band that
// is safe to lay the interface out in, and mapping points between cameras.
//
// The layout is designed for 1080 x 1920 (ZVConst::SCREEN_TARGET_ASPECT, 9:16). At that
// aspect or wider a camera shows the design's full height; on taller screens it keeps the
// design's width instead, so nothing is cut at the sides. The safe band keeps the interface
// from spreading over very wide screens (at most 0.75 x the height wide) or very tall ones
// (at most about 19.5:9 tall), centred on the screen.

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace ZVTool {

/// ResizeCamera for every enabled camera on an active object. O(objects).
void ResizeAllCameras();
/// Sets the camera's orthographic size for its aspect; null is ignored. O(1).
void ResizeCamera(engine::Camera* camera);
/// The screen's safe area in pixels (lower-left origin), clipped to the centred safe band;
/// a null camera means the main camera. O(objects) when it must find the main camera.
engine::Rect GetSafeArea(const engine::Camera* targetCamera = nullptr);
/// The world point of `destCamera` at the screen point where `sourceCamera` sees
/// `sourcePos`, kept at `sourcePos`'s depth. O(depth of the two camera transforms).
engine::Vec3 ConvertCameraPosition(engine::Vec3 sourcePos, const engine::Camera& sourceCamera,
                                   const engine::Camera& destCamera);

/// The camera that draws the HUD (the HUD root's), or none while no HUD root exists. O(1).
engine::Camera* GetHUDCamera();
/// How GetHUDCamera finds it: the HUD (src/battle/presentation), above the utilities,
/// installs the lookup when its code is linked in.
void SetHUDCameraLookup(engine::Camera* (*lookup)());
/// Whether a touch at the world position hits the UI layer under the HUD camera: a ray along
/// +z from the position moved by the HUD camera's z, against the "HUD" and "UI" layers. O(log
/// colliders).
bool IsTouchingHUD(engine::Vec3 position);

}  // namespace ZVTool
