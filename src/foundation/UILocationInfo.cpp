/*
 * Turns a placement given in half-frame units into a world position and moves the object there.
 * The frame is the parent's box if it has one, else the camera's safe area. Awake picks the camera
 * and the initial state, which Start then applies through Reposition; later, SetIsIn stores the
 * state without moving anything until Reposition is called.
 */
#include "src/foundation/UILocationInfo.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVToolScreen.h"

namespace {
struct Frame {
    engine::Vec2 centre, half;
};
}  // namespace

void UILocationInfo::Awake() {
    if (!targetCamera) targetCamera = engine::Handle<engine::Camera>(ZVTool::GetHUDCamera());
    isIn = defaultIn;
}

void UILocationInfo::Reposition() { transform().SetPosition(GetBakedPosition(isIn)); }

engine::Vec2 UILocationInfo::AnchorOffset() const {
    const auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    if (!box) return {};
    // Anchors run -4..4 row by row from the top left: column and row from that.
    int index = int(anchor) + 4;
    // TopRight (-2) gives index 2, so column 2 and row 0, hence (1, 1); BottomLeft (2) gives index
    // 6, hence (-1, -1).
    float sx = float(index % 3 - 1), sy = float(1 - index / 3);
    engine::Vec2 size = box->Size();
    return box->Offset() + engine::Vec2{sx * size.x / 2, sy * size.y / 2};
}

engine::Vec3 UILocationInfo::GetBakedPosition(bool in) const {
    engine::Vec3 current = transform().Position();
    Frame frame;
    const engine::Transform* parent = transform().Parent();
    const auto* parentBox = parent ? parent->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
    if (parentBox) {
        frame = {parent->Position().xy() + parentBox->Offset(), parentBox->Size() / 2};
    } else if (const engine::Camera* camera = targetCamera.Get()) {
        engine::Rect safe = ZVTool::GetSafeArea(camera);
        engine::Vec2 mid = safe.Center();
        float size = camera->orthographicSize;
        // The view is 2 * size high, so half the safe height in world units is height / 2 * 2 *
        // size / pixels, and the twos cancel.
        frame = {camera->ScreenToWorldPoint({mid.x, mid.y, 0}).xy(),
                 {safe.width * size * camera->Aspect() / float(camera->PixelWidth()),
                  safe.height * size / float(camera->PixelHeight())}};
    } else {
        return current;
    }
    engine::Vec2 p = in ? Pos_IN : Pos_OUT;
    engine::Vec2 anchorOffset = AnchorOffset();
    // Subtracting the anchor offset puts the anchor point, not the origin, on the target: with
    // centre 0, half 5, p.x 1 and an offset of 1, the object lands at x = 4 and its right edge at
    // 5.
    return {frame.centre.x + frame.half.x * p.x - anchorOffset.x, frame.centre.y + frame.half.y * p.y - anchorOffset.y,
            current.z};
}
