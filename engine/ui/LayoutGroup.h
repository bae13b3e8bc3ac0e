#pragma once
// Layout groups: components that place and size the child rectangles of their rectangle.
//
// A group lays out its active children that have a RectTransform and do not ignore layout,
// in sibling order, inside its rectangle less the padding. It reports the sizes its
// children need (so groups nest and a ContentSizeFitter can fit a group). A group notices
// children that come, go, switch on or off or change size, and queues its own rebuild; a
// change of its settings needs SetDirty().

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;

/// Space kept free inside a rectangle's edges.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
};

/// Where children that do not fill the rectangle sit in it.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    static constexpr ComponentKind kKind = ComponentKind::Layout;
    LayoutGroup() : Component(kKind) {}

    RectOffset padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    /// Queues a rebuild of this group's layout; call after changing a setting. O(depth).
    void SetDirty();
    /// The children laid out by the last pass (or collected for the last size report).
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

    float MinSize(int axis) const override { return min_[axis]; }
    float PreferredSize(int axis) const override { return preferred_[axis]; }
    float FlexibleSize(int axis) const override { return flexible_[axis]; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Queues a rebuild when the laid-out children changed since the last pass. O(children).
    void LateUpdate() override;

    RectTransform& Rect() const;
    /// Refreshes RectChildren() from the hierarchy. O(children).
    void CollectChildren();
    std::vector<RectTransform*> CurrentChildren() const;
    /// The fraction (0 start, 0.5 middle, 1 end) of free space put before the children
    /// along `axis`; y counts from the top.
    float AlignmentFraction(int axis) const;
    /// Stores the sizes this group reports along `axis`.
    void SetReported(int axis, float min, float preferred, float flexible);
    /// Places `child` along `axis` with its start edge at `pos` from the rectangle's start
    /// (left or top) and, when `size` >= 0, sets its size. Anchors the child to the start.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    /// Free space before the children along `axis` when they need `required` of `available`.
    float StartOffset(int axis, float required) const;

    std::vector<RectTransform*> rectChildren_;

private:
    float min_[2]{}, preferred_[2]{}, flexible_[2]{};
};

/// Lays children out in one row (horizontal) or one column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;  ///< set the children's sizes from their layout sizes
    bool childForceExpandWidth = true, childForceExpandHeight = true;  ///< let children take free space

    void CalculateLayoutInputs(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    // The sizes of one child along `axis` as this group sees them.
    void ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& pref, float& flex) const;
    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Lays children out in cells of one size, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  ///< columns or rows for the fixed constraints (at least 1)

    void CalculateLayoutInputs(int axis) override;
    void SetLayout(int axis) override;

    /// Columns and rows the children take at the current rectangle size.
    int ColumnCount() const;
    int RowCount() const;
};

/// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    ContentSizeFitter() : Component(kKind) {}

    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace engine
