/*
 * Turns the children of a group into sizes it reports upwards and into positions and sizes it
 * writes downwards. The rebuilder finishes x (axis 0) before it starts y (axis 1), and for each
 * axis it calls CalculateLayoutInputs children first, then SetLayout parents first, so a height
 * may depend on a width already set. The x input step stores the child list that the later steps
 * of the pass reuse. The groups place children through SetChildAlongAxis, while the fitter resizes
 * its own rectangle.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// --- LayoutGroup ------------------------------------------------------------------------

RectTransform& LayoutGroup::Rect() const { return RectTransform::On(gameObject()); }

void LayoutGroup::SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::OnEnable() { SetDirty(); }

// Marks the rectangle directly, without the active check in SetDirty. It looks the RectTransform
// up because Rect() would add one where it is absent.
void LayoutGroup::OnDisable() {
    // The parent's layout may have counted this group's sizes.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

std::vector<RectTransform*> LayoutGroup::CurrentChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        // A child waiting for destruction can still be in the hierarchy; skipping it closes its
        // slot already.
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) continue;
        auto* rect = object.GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IgnoresLayout(*rect)) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::CollectChildren() {
    rectChildren_ = CurrentChildren();
}

void LayoutGroup::LateUpdate() {
    // Order counts as well, so swapping two siblings queues a rebuild.
    if (CurrentChildren() != rectChildren_) SetDirty();  // compared by address only
}

float LayoutGroup::AlignmentFraction(int axis) const {
    int index = int(childAlignment);
    // The enum runs row by row through a 3 by 3 table: MiddleRight is 5, so x gives 5 % 3 = 2, or
    // 1.0, and y gives 5 / 3 = 1, or 0.5.
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

void LayoutGroup::SetReported(int axis, float min, float preferred, float flexible) {
    min_[axis] = min;
    // Keeps preferred at or above min, so a min of 80 with a preferred of 50 reports 80 for both.
    preferred_[axis] = std::max(min, preferred);
    flexible_[axis] = flexible;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    float available = Axis(Rect().Size(), axis);
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float start = axis == 0 ? padding.left : padding.top;
    // `required` excludes the padding. With width 200, padding 10 on both sides, 100 required and
    // centring, the start is 10 + (200 - 100 - 20) * 0.5 = 50. If the children need more than
    // there is, the free space is negative and centred children stick out on both sides.
    return start + (available - required - pad) * AlignmentFraction(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    // Children hang from the upper-left corner, so positions count rightwards and downwards.
    Vec2 anchor = child.AnchorMin();
    if (axis == 0)
        anchor.x = 0;
    else
        anchor.y = 1;
    Vec2 anchorMax = child.AnchorMax();
    if (axis == 0)
        anchorMax.x = 0;
    else
        anchorMax.y = 1;
    // Skipped when nothing changes, since SetAnchors lays the child out again. It comes before the
    // size because the size is converted to a sizeDelta using the current anchors.
    if (!(anchor == child.AnchorMin()) || !(anchorMax == child.AnchorMax())) child.SetAnchors(anchor, anchorMax);
    if (size >= 0) child.SetSizeWithCurrentAnchors(axis, size);
    // Read only now, as the new anchors and size can both change it.
    float actual = Axis(child.Size(), axis);
    Vec2 p = child.AnchoredPosition();
    if (axis == 0)
        p.x = pos + actual * child.Pivot().x;
    else
        p.y = -(pos + actual * (1 - child.Pivot().y));
    // The anchored position locates the pivot, not the edge. At pos 10, a width of 100 with pivot
    // x 0.5 gives x = 60; a height of 40 with pivot y 0.25, counted from the bottom, gives y =
    // -(10 + 30) = -40.
    child.SetAnchoredPosition(p);
}

// --- HorizontalOrVerticalLayoutGroup -----------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min,
                                                 float& pref, float& flex) const {
    if (control) {
        min = LayoutUtility::MinSize(child, axis);
        pref = LayoutUtility::PreferredSize(child, axis);
        flex = LayoutUtility::FlexibleSize(child, axis);
    } else {
        // With min equal to preferred, an uncontrolled child's slot does not shrink when space is
        // short.
        min = pref = Axis(child.Size(), axis);
        flex = 0;
    }
    // Raises only weights below 1: a child with 0 joins in sharing free space, one with 3 keeps
    // its 3.
    if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputs(int axis) {
    if (axis == 0) CollectChildren();
    // True when `axis` is the one the children are lined up on; sizes add up there, while across
    // it the largest child decides.
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    for (RectTransform* child : rectChildren_) {
        float min, pref, flex;
        ChildSizes(*child, axis, control, expand, min, pref, flex);
        if (along) {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        } else {
            totalMin = std::max(totalMin, min + pad);
            totalPref = std::max(totalPref, pref + pad);
            totalFlex = std::max(totalFlex, flex);
        }
    }
    // The loop adds a gap after each child, one too many. Padding of 20 in total, spacing 5 and
    // preferred sizes 50 and 30 give 20 + 55 + 35 - 5 = 105. An empty group has no gap to take
    // back and reports its padding alone.
    if (along && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    SetReported(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float size = Axis(Rect().Size(), axis);
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();

    if (!along) {
        float inner = size - pad;
        for (RectTransform* child : rectChildren_) {
            float min, pref, flex;
            ChildSizes(*child, axis, control, expand, min, pref, flex);
            float required = flex > 0 ? std::max(inner, min) : std::clamp(inner, min, pref);
            SetChildAlongAxis(*child, axis, StartOffset(axis, required), control ? required : -1);
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float perFlex = 0, minToPref = 1;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        // Nobody takes the surplus, so the whole row or column is aligned. The reported size
        // includes the padding, which StartOffset subtracts itself, hence the `- pad`.
        if (FlexibleSize(axis) == 0)
            pos = StartOffset(axis, PreferredSize(axis) - pad);
        else
            perFlex = surplus / FlexibleSize(axis);
    } else if (surplus < 0) {
        // Too little room moves each child the same fraction from preferred towards min: size 150
        // between min 100 and preferred 200 gives 0.5. The first test avoids dividing by zero, and
        // below the min total the fraction stays 0, so children overflow.
        minToPref = PreferredSize(axis) <= MinSize(axis) ? 0 : std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : rectChildren_) {
        float min, pref, flex;
        ChildSizes(*child, axis, control, expand, min, pref, flex);
        // With a surplus of 100 and weights 1 and 3, perFlex is 25 and the children gain 25 and
        // 75.
        float slot = min + (pref - min) * minToPref + flex * perFlex;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, slot);
        } else {
            // The child keeps its size and is aligned within its slot: 50 centred in 80 moves by
            // 15.
            float offset = (slot - Axis(child->Size(), axis)) * AlignmentFraction(axis);
            SetChildAlongAxis(*child, axis, pos + offset, -1);
        }
        pos += slot + spacing;
    }
}

// --- GridLayoutGroup ---------------------------------------------------------------------

int GridLayoutGroup::ColumnCount() const {
    int n = int(rectChildren_.size());
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return count;
        // Rounds up, so 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        case Constraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible: break;
    }
    float width = Rect().Size().x - padding.Horizontal();
    // Columns have one gap fewer than cells, so adding a gap to the width makes it divide evenly:
    // width 320, cells of 100 and gaps of 10 give 330 / 110 = 3. The small addend keeps rounding
    // errors from losing a column that just fits.
    int fit = int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    // Even a rectangle narrower than a cell gets one column, which also keeps callers from
    // dividing by zero.
    return std::max(1, fit);
}

int GridLayoutGroup::RowCount() const {
    int n = int(rectChildren_.size());
    if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
    int columns = ColumnCount();
    return (n + columns - 1) / columns;
}

void GridLayoutGroup::CalculateLayoutInputs(int axis) {
    if (axis == 0) {
        CollectChildren();
        int n = int(rectChildren_.size());
        int minColumns = 1, prefColumns = 1;
        if (constraint == Constraint::Flexible) {
            // The final width is unknown at this point, so the preferred width assumes a nearly
            // square grid: 7 children ask for 3 columns.
            prefColumns = std::max(1, int(std::ceil(std::sqrt(float(n)))));
        } else {
            minColumns = prefColumns = ColumnCount();
        }
        auto width = [&](int columns) {
            return padding.Horizontal() + cellSize.x * columns + spacing.x * (columns - 1);
        };
        SetReported(0, width(minColumns), width(prefColumns), 0);
    } else {
        // The width was set in the x pass, so a flexible grid counts its rows from the real column
        // count.
        int rows = RowCount();
        float height = padding.Vertical() + cellSize.y * rows + spacing.y * std::max(0, rows - 1);
        SetReported(1, height, height, 0);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    int n = int(rectChildren_.size());
    if (n == 0) return;
    int columns = ColumnCount();
    // Only occupied columns count for the alignment: two children in a grid five columns wide are
    // centred as a block of two.
    int used = axis == 0 ? std::min(columns, n) : (n + columns - 1) / columns;
    float cell = Axis(cellSize, axis), gap = Axis(spacing, axis);
    float start = StartOffset(axis, cell * used + gap * (used - 1));
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 5 lands in column 2 and row 1, both counted from 0.
        int index = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(*rectChildren_[size_t(i)], axis, start + index * (cell + gap), cell);
    }
}

// --- ContentSizeFitter -------------------------------------------------------------------

void ContentSizeFitter::SetLayout(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    // Leaves this axis as it is, for example to a parent group.
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rect = RectTransform::On(gameObject());
    float size = fit == FitMode::MinSize ? LayoutUtility::MinSize(rect, axis) : LayoutUtility::PreferredSize(rect, axis);
    // The rebuilder runs this before the groups on the same object, so they arrange their children
    // in the fitted size.
    rect.SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetDirty() {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
