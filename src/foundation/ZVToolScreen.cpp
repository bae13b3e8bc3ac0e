/*
 * Fits orthographic cameras to the screen's aspect, works out the safe band in pixels, carries
 * points from one camera to another and tests touches against the HUD. Sizing and band both branch
 * on ZVConst::SCREEN_TARGET_ASPECT, so they change over at the same screen shape. The HUD camera
 * is reached through a function pointer installed at run time; until then GetHUDCamera gives null
 * and IsTouchingHUD answers false.
 */
#include "src/foundation/ZVToolScreen.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/foundation/ZVConst.h"

namespace {

// The design's visible height and width in world units (1920 and 1080 pixels).
constexpr float kDesignHeightUnits = float(ZVConst::SCREEN_MIN_HEIGHT) / float(ZVConst::PIXELS_PER_UNIT);
constexpr float kDesignWidthUnits = float(ZVConst::SCREEN_MIN_WIDTH) / float(ZVConst::PIXELS_PER_UNIT);
// The safe band: at most this many heights wide on wide screens, widths tall on tall ones.
constexpr float kWidestBandPerHeight = 0.75f;
constexpr float kTallestBandPerWidth = 2.1666667f;

}  // namespace

namespace ZVTool {

void ResizeAllCameras() {
    // Disabled cameras are passed over, so one that is enabled later needs its own ResizeCamera
    // call.
    for (engine::Camera* camera : engine::World::Current().FindObjectsOfType<engine::Camera>())
        if (camera->Enabled()) ResizeCamera(camera);
}

void ResizeCamera(engine::Camera* camera) {
    if (!camera) return;
    const float aspect = camera->Aspect();
    // The orthographic size is half the visible height, and the visible width is 2 x size x
    // aspect; dividing by 2 x aspect therefore pins the width. At 1080 x 2400 (aspect 0.45) the
    // half height is 1080 / 0.9 = 1200 pixels' worth, which shows the full 1080 across. At exactly
    // 9:16 both branches give 960.
    camera->orthographicSize =
        aspect >= ZVConst::SCREEN_TARGET_ASPECT ? kDesignHeightUnits / 2 : kDesignWidthUnits / (2 * aspect);
}

engine::Rect GetSafeArea(const engine::Camera* targetCamera) {
    const engine::Rect s = engine::Screen::SafeArea();
    const engine::Camera* camera = targetCamera ? targetCamera : engine::Camera::Main();
    const float width = float(camera ? camera->PixelWidth() : engine::Screen::Width());
    const float height = float(camera ? camera->PixelHeight() : engine::Screen::Height());

    // On a 2000 x 1600 screen that is safe throughout, the centre is 1000 and half the band 600,
    // giving 400 to 1600. Edges are cut to whole pixels before the subtraction, so the width is
    // whole too.
    if (width / height >= ZVConst::SCREEN_TARGET_ASPECT) {
        const float centre = width / 2, half = height * kWidestBandPerHeight / 2;
        const float left = float(int(std::max(s.x, centre - half)));
        const float right = float(int(std::min(centre + half, s.x + s.width)));
        return {left, s.y, right - left, s.height};
    }
    // The same along the height: 1080 x 2400 gives a centre of 1200 and a half band of 1170, so 30
    // to 2370 before the safe area clips it.
    const float centre = height / 2, half = width * kTallestBandPerWidth / 2;
    const float bottom = float(int(std::max(s.y, centre - half)));
    const float top = float(int(std::min(centre + half, s.y + s.height)));
    return {s.x, bottom, s.width, top - bottom};
}

engine::Vec3 ConvertCameraPosition(engine::Vec3 sourcePos, const engine::Camera& sourceCamera,
                                   const engine::Camera& destCamera) {
    engine::Vec3 world = destCamera.ScreenToWorldPoint(sourceCamera.WorldToScreenPoint(sourcePos));
    // The trip through screen space leaves a depth that belongs to the destination camera, so the
    // source's z is put back.
    world.z = sourcePos.z;
    return world;
}

}  // namespace ZVTool

namespace ZVTool {

namespace {
engine::Camera* (*hudCameraLookup)() = nullptr;
}  // namespace

engine::Camera* GetHUDCamera() { return hudCameraLookup ? hudCameraLookup() : nullptr; }

void SetHUDCameraLookup(engine::Camera* (*lookup)()) { hudCameraLookup = lookup; }

bool IsTouchingHUD(engine::Vec3 position) {
    const engine::Camera* hudCamera = GetHUDCamera();
    if (!hudCamera) return false;
    const engine::Vec3 origin{position.x, position.y, position.z + hudCamera->transform().Position().z};
    // Both layers are in the mask so that a LAYER_HUD collider can be the one picked and turn the
    // answer to false. With the scroll layer alone, the ray would ignore whatever covers it.
    const uint32_t layers = (1u << ZVConst::LAYER_HUD) | (1u << ZVConst::LAYER_HORIZONTAL_SCROLL);
    const engine::Collider2D* hit = engine::PhysicsWorld::Current().PickRay(origin, layers);
    return hit && hit->gameObject().Layer() == ZVConst::LAYER_HORIZONTAL_SCROLL;
}

}  // namespace ZVTool
