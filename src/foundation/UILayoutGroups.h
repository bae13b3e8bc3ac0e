#pragma once
// Layout components of the game's templates, over the engine's layout groups: a table
// whose cells fill the width, a layout element that reports one child's sizes, and a
// container that splits its area evenly among its children.

#include "engine/core/Event.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVEnum.h"

namespace UI {

/// A grid with a fixed column count whose cells share the width (and the height, or keep
/// an aspect).
class TableLayoutGroup : public engine::GridLayoutGroup {
public:
    ZV_NESTED_ENUM(RowSizeType, int, Dynamic = 0, Aspect = 1)

    RowSizeType m_RowSizing = RowSizeType::Dynamic;
    float m_Aspect = 1;

    /// Rows the children take: at least 1. O(children) before the first pass, else O(1).
    int GetRowCount() const;
    /// Sets the cell size from the rectangle, padding, spacing and row count.
    void SetCellSize();

    void SetLayout(int axis) override;

protected:
    void OnEnable() override;
};

/// Reports the layout sizes of one child, plus padding, as its own.
class WrapChildLayout : public engine::Component, public engine::ILayoutElement {
public:
    WrapChildLayout() : engine::Component(kKind) {}

    engine::Handle<engine::RectTransform> targetChild;
    bool fitWidth = true, fitHeight = true;
    float paddingHorizontal = 0, paddingVertical = 0;
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;

    /// Queues a layout rebuild; during a rebuild it waits for the end of the frame.
    void SetDirty();

    void CalculateLayoutInputs(int axis) override;
    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription ownResize_, childResize_;
};

/// Gives each child an equal slice of the area, side by side or stacked from the bottom.
class SpaceChildrenLayoutContainer : public engine::Component {
public:
    bool fillVertically = false;
    float padding = 0;
    int numberChildren = -1;

    /// Anchors child i of n to the i-th slice, `padding` in from the slice's long edges.
    void SetPositions();

protected:
    void OnEnable() override { SetPositions(); }
    void Update() override;
};

}  // namespace UI
