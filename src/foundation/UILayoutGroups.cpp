/*
 * Sizes and places UI rectangles in three ways: a grid derives its cell size from its own
 * rectangle, an element republishes the sizes of one child, and a container spreads its children
 * over equal anchor slices. The grid fits its cells on the horizontal pass, before the base class
 * lays out that axis. The wrapping element refreshes its size fields when asked for layout inputs,
 * and its resize subscriptions request a new pass. The slicing container takes no part in those
 * passes: it sets anchors when enabled and when its child count changes.
 */
#include "src/foundation/UILayoutGroups.h"

#include <algorithm>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace UI {

// --- TableLayoutGroup ----------------------------------------------------------------

void TableLayoutGroup::OnEnable() {
    constraint = Constraint::FixedColumnCount;
    GridLayoutGroup::OnEnable();
}

int TableLayoutGroup::GetRowCount() const {
    // An empty list may just mean that no layout pass has collected the children yet, so they are
    // then counted directly, leaving out those that ask to be ignored.
    int n = int(RectChildren().size());
    if (n == 0) {
        for (engine::Transform* child : transform().Children()) {
            auto* element = child->gameObject().GetComponent<engine::LayoutElement>();
            if (!element || !element->ignoreLayout) ++n;
        }
    }
    int columns = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. No children would give 0,
    // which is raised to 1 because SetCellSize divides by the result.
    return std::max(1, (n + columns - 1) / columns);
}

void TableLayoutGroup::SetCellSize() {
    engine::Vec2 size = Rect().Size();
    int columns = std::max(1, constraintCount);
    int rows = GetRowCount();
    // Padding and the gaps between columns come off first: 340 wide with 10 padding on both sides,
    // 10 spacing and 3 columns leaves 300, so 100 per cell.
    float width = (size.x - padding.left - padding.right - spacing.x * float(columns - 1)) / float(columns);
    float height = m_RowSizing == RowSizeType::Aspect
                       ? m_Aspect * width
                       : (size.y - padding.top - padding.bottom - spacing.y * float(rows - 1)) / float(rows);
    cellSize = {width, height};
}

void TableLayoutGroup::SetLayout(int axis) {
    // One call sets both width and height, so the vertical pass reuses the size found here.
    if (axis == 0) SetCellSize();
    GridLayoutGroup::SetLayout(axis);
}

// --- WrapChildLayout -----------------------------------------------------------------

void WrapChildLayout::CalculateLayoutInputs(int axis) {
    engine::RectTransform* child = targetChild.Get();
    bool fit = axis == 0 ? fitWidth : fitHeight;
    float pad = axis == 0 ? paddingHorizontal : paddingVertical;
    // With fitting off or no child, -1 is written back, so sizes from an earlier pass do not
    // linger.
    float min = -1, preferred = -1, flexible = -1;
    if (fit && child) {
        min = engine::LayoutUtility::MinSize(*child, axis) + pad;
        preferred = engine::LayoutUtility::PreferredSize(*child, axis) + pad;
        flexible = engine::LayoutUtility::FlexibleSize(*child, axis);
    }
    (axis == 0 ? minWidth : minHeight) = min;
    (axis == 0 ? preferredWidth : preferredHeight) = preferred;
    (axis == 0 ? flexibleWidth : flexibleHeight) = flexible;
}

void WrapChildLayout::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    if (!engine::LayoutRebuilder::IsRebuilding()) {
        engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
        return;
    }
    // The rectangle may be destroyed before the frame ends, so the routine holds a handle and
    // resolves it after waiting. It is passed as a parameter because a coroutine keeps its
    // parameters, while a capture would die with the temporary lambda.
    engine::Handle<engine::RectTransform> handle(rect);
    StartRoutine([](engine::Handle<engine::RectTransform> h) -> engine::Routine {
        co_await engine::WaitEndOfFrame();
        if (auto* r = h.Get()) engine::LayoutRebuilder::MarkLayoutForRebuild(*r);
    }(handle));
}

void WrapChildLayout::OnEnable() {
    // Own and child size changes both change what this element reports.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        ownResize_ = rect->onResize.Subscribe([this] { SetDirty(); });
    if (auto* child = targetChild.Get()) childResize_ = child->onResize.Subscribe([this] { SetDirty(); });
    SetDirty();
}

void WrapChildLayout::OnDisable() {
    ownResize_.Reset();
    childResize_.Reset();
    // Marked directly, since SetDirty does nothing for a component that is not active and enabled.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// --- SpaceChildrenLayoutContainer ----------------------------------------------------

void SpaceChildrenLayoutContainer::SetPositions() {
    int n = transform().ChildCount();
    for (int i = 0; i < n; ++i) {
        auto* rect = transform().GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // Child 1 of 4 spans 0.25 to 0.5. A child without a rectangle is skipped but its slice
        // stays empty.
        float from = float(i) / float(n), to = float(i + 1) / float(n);
        if (fillVertically) {
            rect->SetAnchors({0, from}, {1, to});
            rect->SetOffsetMin({0, padding});
            rect->SetOffsetMax({0, -padding});
        } else {
            rect->SetAnchors({from, 0}, {to, 1});
            rect->SetOffsetMin({padding, 0});
            rect->SetOffsetMax({-padding, 0});
        }
    }
}

void SpaceChildrenLayoutContainer::Update() {
    // Just the count is compared, so after reordering children or changing padding, SetPositions
    // has to be called by hand.
    int count = transform().ChildCount();
    if (count == numberChildren) return;
    numberChildren = count;
    SetPositions();
}

}  // namespace UI
