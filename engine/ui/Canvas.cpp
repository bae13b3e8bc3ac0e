/*
 * Sizes and places a root canvas from the screen and its camera. Fit takes the camera from
 * TargetCamera and the scale from ScaleFactor, then writes the local scale and the rectangle.
 */
#include "engine/ui/Canvas.h"

#include <cassert>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::EnlistInWorld() { gameObject().world().Registry<Canvas>().Add(*this); }

Camera* Canvas::TargetCamera() const {
    if (Camera* camera = worldCamera.Get()) return camera;
    return Camera::Main();
}

float Canvas::ScaleFactor() const {
    assert(referenceResolution.x > 0 && referenceResolution.y > 0 && "a canvas needs a positive reference resolution");
    // On a 2160x1920 screen with a 1080x1920 reference, the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    float byWidth = std::log2(float(Screen::Width()) / referenceResolution.x);
    float byHeight = std::log2(float(Screen::Height()) / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::Fit() {
    Transform* parent = transform().Parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) return;  // nested: sorting only
    assert(!parent && "a root canvas must be a root object");
    Camera* camera = TargetCamera();
    // Without a camera the previous scale and rectangle stay as they are.
    if (!camera) return;
    float scale = ScaleFactor();
    float unit = scale / camera->PixelsPerUnit();  // world units per canvas unit
    Transform& t = transform();
    t.SetLocalScale({unit, unit, 1});
    RectTransform& rect = RectTransform::On(gameObject());
    Vec2 size{float(Screen::Width()) / scale, float(Screen::Height()) / scale};
    Vec3 centre = camera->transform().Position();
    // Writing only on a difference leaves the rectangle untouched in frames where neither screen
    // nor camera changed.
    if (!(rect.SizeDelta() == size)) rect.SetSizeDelta(size);
    if (!(rect.AnchoredPosition() == centre.xy())) rect.SetAnchoredPosition(centre.xy());
}

}  // namespace engine
