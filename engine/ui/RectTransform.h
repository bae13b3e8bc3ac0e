#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Units are the parent's local units (world units under a plain object; a canvas scales its
// tree so that one unit is one reference pixel). The anchors are fractions of the parent's
// rectangle: equal anchors pin the element to a point of the parent, distinct anchors
// stretch it along. The element's size is (anchorMax - anchorMin) * parent size + sizeDelta;
// its pivot (0..1 of its own rectangle) sits at the anchors' reference point plus
// anchoredPosition. The component owns its transform's local x and y: every change of the
// rectangle (or of the parent's) writes them, and z, rotation and scale stay the caller's.
// Changes reach the descendants at once; a parent without a RectTransform counts as a
// rectangle of size zero at its origin.
//
// The walk down a subtree lays out again only a rectangle that was never laid out, or for
// which a layout would write another x or y or find another size than its last (its parent's
// rectangle changed, or someone else moved it); the others keep their bits, as a new layout
// would write the same. A rectangle's own values change only through its setters, which lay it
// out at once.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::RectTransform;
    RectTransform() : Component(kKind) {}
    /// The RectTransform on `object`, added (with the defaults) when it has none.
    static RectTransform& On(GameObject& object);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    /// Sets both anchors at once (one update instead of two).
    void SetAnchors(Vec2 min, Vec2 max);
    /// Moves the pivot; the rectangle moves with it (the anchored position stays).
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    /// The corner offsets from the anchors: lower-left corner minus the anchor minimum's
    /// point, and upper-right corner minus the anchor maximum's point.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    /// Keeps the other corner in place.
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    /// Size along x (axis 0) or y (axis 1) through sizeDelta, keeping the anchors. O(subtree).
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle's size in its own local units. O(1) while neither this rectangle nor its
    /// transform changed (a re-parent or a move up the chain dirties the transform), else
    /// O(depth).
    Vec2 Size() const;
    /// The rectangle in its own local space: its pivot is the origin.
    Rect LocalRect() const;
    /// The rectangle in the parent's local space.
    Rect RectInParent() const;
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    /// The world-space bounds of the four corners (the rectangle itself when unrotated).
    Rect WorldRect() const;

    /// Raised after the rectangle's size changed, by its own change or its parent's.
    Event<> onResize;

    /// Writes the local x and y from the rectangle and brings the descendants along; call it
    /// after re-parenting under another rectangle. O(subtree), a few comparisons for each
    /// descendant whose layout stands.
    void Refresh();

protected:
    void Awake() override;

private:
    Vec2 ParentSize() const;
    Rect ParentRect() const;
    struct Placement {
        Vec2 pivotAt;  // the local x and y
        Vec2 size;
    };
    /// Where and how large a layout in `parent` (the parent's LocalRect) puts this rectangle.
    Placement PlaceIn(const Rect& parent) const;
    /// Lays this rectangle out in `parent` and settles the children.
    void Layout(const Rect& parent);
    /// Lays out again only when the layout would change (see the top), else settles the children.
    void Settle(const Rect& parent);
    /// Settles each child rectangle in this one's rectangle of the last layout.
    void SettleChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    Vec2 lastSize_{};      // size at the last Refresh, for onResize
    bool sized_ = false;   // a first Refresh records the size without raising onResize
    // Size() as last computed, and the transform's world version it was computed at: a
    // parent's rectangle changes only through its Refresh (which refreshes this one) or by
    // moving this transform under another.
    mutable Vec2 size_{};
    mutable uint64_t sizeVersion_ = 0;
    mutable bool sizeKnown_ = false;
};

}  // namespace engine
