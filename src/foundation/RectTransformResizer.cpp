/*
 * Fits a rectangle to an orthographic camera's view. Awake and SetTargetCamera both store a camera
 * and end in Resize, which returns early while either handle is empty.
 */
#include "src/foundation/RectTransformResizer.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/ZVToolScreen.h"

void RectTransformResizer::Awake() {
    if (!rectTransform) rectTransform = engine::Handle<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>());
    targetCamera = engine::Handle<engine::Camera>(ZVTool::GetHUDCamera());
    Resize();
}

void RectTransformResizer::SetTargetCamera(engine::Camera* camera) {
    targetCamera = engine::Handle<engine::Camera>(camera);
    Resize();
}

void RectTransformResizer::Resize() {
    engine::Camera* camera = targetCamera.Get();
    engine::RectTransform* rect = rectTransform.Get();
    if (!camera || !rect) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // orthographicSize is half the view's height: size 5 at aspect 1.5 gives 15 by 10.
    float h = 2 * camera->orthographicSize;
    if (!UseSafeArea) {
        rect->SetSizeDelta({h * camera->Aspect(), h});
        return;
    }
    engine::Rect safe = ZVTool::GetSafeArea(camera);
    engine::Vec2 mid = safe.Center();
    // Taking off the camera's position leaves the safe centre's offset from the view's centre.
    engine::Vec2 target = (camera->ScreenToWorldPoint({mid.x, mid.y, 0}) - camera->transform().Position()).xy();
    // The rectangle owns its local x and y: move it through its anchored position.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + target - transform().LocalPosition().xy());
    // Each side shrinks by its safe share of pixels: 900 of 1000 turns 15 into 13.5.
    rect->SetSizeDelta({h * camera->Aspect() * safe.width / float(camera->PixelWidth()),
                        h * safe.height / float(camera->PixelHeight())});
}
