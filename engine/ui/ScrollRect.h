#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, kept within it.
//
// The normalized position says which part of the content shows: x 0 = its left edge at
// the viewport's left, 1 = its right edge at the viewport's right; y 0 = the bottom edge
// at the bottom, 1 = the top edge at the top. Along an axis where the content is no
// larger than the viewport, it does not move and reads 0. A drag that begins on the
// viewport (or on a clickable inside it) and travels farther than the drag threshold
// scrolls and takes the touch from the clickable; under a canvas or not, the drag is
// measured through the camera that shows the view (see UISystem). Put a RectMask on the
// viewport to clip.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::ScrollRect;
    ScrollRect() : Component(kKind) {}
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  ///< none: this object's own rectangle
    bool horizontal = true, vertical = true;

    /// Raised with the normalized position whenever the content moved.
    Event<Vec2> onValueChanged;

    /// O(1) each.
    Vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// Moves the content; values are clamped to 0..1.
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

    /// Moves the content by a world-space delta along the enabled axes, clamped. O(1).
    void Drag(Vec2 worldDelta);

    /// The viewport's rectangle (the viewport, else this object's); nullptr without either.
    RectTransform* ViewRect() const;

private:
    struct Extents {
        Rect view, content;  // both in the viewport's local space
    };
    bool Measure(Extents& out) const;
    // Moves the content by `local`, given in the viewport's local space.
    void MoveContent(Vec2 local);
};

}  // namespace engine
