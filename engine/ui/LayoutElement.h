#pragma once
// What a rectangle tells the layout about itself, and the component that states it.
//
// Every axis (0 = width, 1 = height) has a minimum, a preferred and a flexible size. A
// rectangle's sizes come from the ILayoutElement components on its object (layout groups
// report their children, a LayoutElement states fixed values): of the sources that set a
// value (>= 0), the one of highest priority wins, and among equals the largest. A rectangle
// with no source has minimum 0, preferred 0 and flexible 0; the preferred size is never
// below the minimum.

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

/// A source of layout sizes. Values below 0 mean "not set by this source".
class ILayoutElement {
public:
    /// Every implementer is a component made with this kind.
    static constexpr ComponentKind kKind = ComponentKind::Layout;
    virtual ~ILayoutElement() = default;
    /// Called children first before the sizes of `axis` are read, so a source can add up
    /// its children.
    virtual void CalculateLayoutInputs(int /*axis*/) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const { return 1; }
};

/// Something that sets rectangles (its children's or its own) from layout sizes.
class ILayoutController {
public:
    /// Every implementer is a component made with this kind.
    static constexpr ComponentKind kKind = ComponentKind::Layout;
    virtual ~ILayoutController() = default;
    /// Sets the sizes and positions along `axis`; called parents first, x before y.
    virtual void SetLayout(int axis) = 0;
};

/// Reads the combined layout sizes of a rectangle.
struct LayoutUtility {
    /// O(components on the rectangle's object) each.
    static float MinSize(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    /// True when a LayoutElement on the object asks layout groups to pass it over.
    static bool IgnoresLayout(const RectTransform& rect);
};

/// Fixed layout sizes for its rectangle; -1 leaves a value to the other sources.
class LayoutElement : public Component, public ILayoutElement {
public:
    LayoutElement() : Component(kKind) {}

    bool ignoreLayout = false;  ///< parent layout groups neither place nor count this one
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    /// Queues a layout rebuild; call after changing a value.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace engine
