#pragma once
// A UI item that reacts to taps: `onClick` is raised when a touch begins on it and ends on
// it (moving off and back on in between still counts).
//
// The item's area is its RectTransform's world rectangle, or, without one, its Collider2D on
// the same object. The UISystem routes touches to the topmost item under the finger, so an
// item above another takes the tap from it. A non-interactable item still takes the tap,
// so it blocks what lies below, but raises nothing; a disabled one, or one on an inactive
// object, is not there for taps at all. Under a RectMask, only the part inside the mask
// is hit.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Clickable : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Clickable;
    Clickable() : Component(kKind) {}
    /// When false, taps are swallowed without raising onClick.
    bool interactable = true;

    /// Raised once per completed tap.
    Event<> onClick;

    /// True when `worldPoint` lies in the item's area and inside every mask above it.
    /// O(depth) with a rectangle, plus one collider query otherwise.
    bool HitTest(Vec2 worldPoint) const;

    /// Raises onClick as a tap would, when interactable and active; false otherwise.
    bool Click();
};

}  // namespace engine
