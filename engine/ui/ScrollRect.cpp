/*
 * Scrolls a content rectangle by measuring it and the viewport in the viewport's local space,
 * working out a permitted shift there, and converting that shift to the content's parent space
 * before writing the anchored position. No scroll state is kept: each read or move measures again.
 * Drag and SetNormalizedPosition both end in MoveContent, which alone moves the content and raises
 * the event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Extents& out) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    out.view = view->LocalRect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Opposite corners are enough for the extents; min and abs keep the size positive when the
    // content is mirrored against the view.
    Vec3 lo = view->transform().InverseTransformPoint(corners[0]);
    Vec3 hi = view->transform().InverseTransformPoint(corners[2]);
    out.content = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Extents e;
    if (!Measure(e)) return {};
    float hiddenX = e.content.width - e.view.width, hiddenY = e.content.height - e.view.height;
    // With the view at x 0, width 100, and the content at x -50, width 300, 200 units are hidden
    // and x reads 50 / 200 = 0.25.
    return {hiddenX > 0 ? (e.view.x - e.content.x) / hiddenX : 0, hiddenY > 0 ? (e.view.y - e.content.y) / hiddenY : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Extents e;
    if (!Measure(e)) return;
    Vec2 move;
    float hiddenX = e.content.width - e.view.width, hiddenY = e.content.height - e.view.height;
    // The inverse of the reading: 0.25 of 200 hidden units puts the content's edge at -50, and the
    // move is the way there from where it is now.
    if (hiddenX > 0) move.x = (e.view.x - std::clamp(position.x, 0.0f, 1.0f) * hiddenX) - e.content.x;
    if (hiddenY > 0) move.y = (e.view.y - std::clamp(position.y, 0.0f, 1.0f) * hiddenY) - e.content.y;
    MoveContent(move);
}

void ScrollRect::Drag(Vec2 worldDelta) {
    RectTransform* view = ViewRect();
    Extents e;
    if (!view || !Measure(e)) return;
    Transform& vt = view->transform();
    // Subtracting the transformed origin cancels the view's translation, so the delta keeps just
    // its rotation and scale.
    Vec3 origin = vt.InverseTransformPoint({0, 0, 0});
    Vec2 local = (vt.InverseTransformPoint({worldDelta, 0}) - origin).xy();
    if (!horizontal) local.x = 0;
    if (!vertical) local.y = 0;
    // Keep the content covering the viewport: its left/bottom edge at most at the view's,
    // its right/top edge at least at the view's.
    auto clampAxis = [](float delta, float viewMin, float viewSize, float contentMin, float contentSize) {
        if (contentSize <= viewSize) return 0.0f;
        float lo = (viewMin + viewSize) - (contentMin + contentSize);  // most negative allowed
        float hi = viewMin - contentMin;                                // most positive allowed
        // View 0..100 and content -50..250 allow -150 to 50, so a drag of 80 moves 50. Widening
        // the range to include 0 keeps the bounds ordered, as std::clamp requires, and lets
        // content that starts out of range stay put instead of jumping.
        return std::clamp(delta, std::min(lo, 0.0f), std::max(hi, 0.0f));
    };
    local.x = clampAxis(local.x, e.view.x, e.view.width, e.content.x, e.content.width);
    local.y = clampAxis(local.y, e.view.y, e.view.height, e.content.y, e.content.height);
    MoveContent(local);
}

void ScrollRect::MoveContent(Vec2 local) {
    // A zero move raises no event. Callers have measured first, so content and view both exist
    // below.
    if (local == Vec2{}) return;
    RectTransform* c = content.Get();
    RectTransform* view = ViewRect();
    // The delta in the content's parent space, where its anchored position lives.
    Vec3 worldA = view->transform().TransformPoint({0, 0, 0});
    Vec3 worldB = view->transform().TransformPoint({local, 0});
    Vec2 inParent = local;
    if (Transform* parent = c->transform().Parent())
        inParent = (parent->InverseTransformPoint(worldB) - parent->InverseTransformPoint(worldA)).xy();
    c->SetAnchoredPosition(c->AnchoredPosition() + inParent);
    onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace engine
