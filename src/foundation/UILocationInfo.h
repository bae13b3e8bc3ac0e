#pragma once
// Where a UI element sits when moved in and when moved out: positions in half-frame units
// (-1 to 1 from edge to edge) of its parent's box, or of the screen's safe area seen by its
// camera, placed by a chosen anchor point of its own box.

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(UIAnchor, int, TopLeft = -4, TopCenter = -3, TopRight = -2, CenterLeft = -1, Center = 0, CenterRight = 1,
        BottomLeft = 2, BottomCenter = 3, BottomRight = 4)

class UILocationInfo : public engine::Component {
public:
    engine::Vec2 Pos_IN, Pos_OUT;
    UIAnchor anchor = UIAnchor::Center;
    engine::Ease easeInAnimation = engine::Ease::Spring, easeOutAnimation = engine::Ease::Spring;
    float animDuration = 0.5f;
    bool defaultIn = true;
    bool isIn = false;
    engine::Handle<engine::Camera> targetCamera;

    /// The world position for the in or out placement; the current position when there is
    /// neither a parent box nor a camera. O(depth).
    engine::Vec3 GetBakedPosition(bool in) const;
    void SetIsIn(bool in) { isIn = in; }
    /// Moves the object to its current placement.
    void Reposition();
    /// The point of the object's own box named by `anchor`, from the object; (0, 0) without
    /// a box. O(1).
    engine::Vec2 AnchorOffset() const;

protected:
    void Awake() override;
    void Start() override { Reposition(); }
};
