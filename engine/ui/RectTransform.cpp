/*
 * Turns anchors, pivot, sizeDelta and anchored position into a local position and a size, and
 * carries changes down the tree. The setters store their values and call Refresh, which always
 * lays out this rectangle; its child rectangles then go through Settle, which lays out again only
 * where the result would differ. The size recorded by the last layout serves that test, the
 * children's parent rectangle and the resize event, while Size() keeps a cache of its own.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Equal bits, not equal values, as the transform compares its own: a layout is kept only
// when redoing it would write the very same bits.
template <class T>
bool SameBits(const T& a, const T& b) {
    // Stricter than == for zeros, as 0 and -0 differ in bits, and looser for NaN, which matches
    // itself when its bits are the same.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

RectTransform& RectTransform::On(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    auto* rect = object.AddComponent<RectTransform>();
    rect->Settle(rect->ParentRect());  // an active object's rectangle was laid out as it woke
    return *rect;
}

void RectTransform::Awake() { Settle(ParentRect()); }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    Refresh();
}

Vec2 RectTransform::OffsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::OffsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    // Read before sizeDelta_ changes, since it depends on it. With pivot 0.5, offsets -40 and 60
    // and a new minimum of -20, the size becomes 80 and the position -20 + 40 = 20, which leaves
    // the maximum at 60.
    Vec2 max = OffsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + Mul(sizeDelta_, pivot_);
    Refresh();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 min = OffsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + Mul(sizeDelta_, pivot_);
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    assert((axis == 0 || axis == 1) && "axis is 0 (x) or 1 (y)");
    Vec2 parent = ParentSize();
    // The anchors already supply part of the size: stretched from 0 to 1 in a parent 300 wide, a
    // size of 280 needs a sizeDelta of -20. With equal anchors, sizeDelta is the size itself.
    if (axis == 0)
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parent.x;
    else
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parent.y;
    Refresh();
}

Vec2 RectTransform::ParentSize() const {
    Rect r = ParentRect();
    return {r.width, r.height};
}

Rect RectTransform::ParentRect() const {
    Transform* parent = transform().Parent();
    if (!parent) return {};
    auto* rect = parent->gameObject().GetComponent<RectTransform>();
    return rect ? rect->LocalRect() : Rect{};
}

Vec2 RectTransform::Size() const {
    const uint64_t version = transform().WorldVersion();
    // On a miss the parent's size is asked for, which may climb further up the chain.
    if (sizeKnown_ && version == sizeVersion_) return size_;
    size_ = Mul(anchorMax_ - anchorMin_, ParentSize()) + sizeDelta_;
    sizeVersion_ = version;
    sizeKnown_ = true;
    return size_;
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::RectInParent() const {
    Rect local = LocalRect();
    // Uses the local position alone; rotation and scale are not applied.
    Vec3 p = transform().LocalPosition();
    return {p.x + local.x, p.y + local.y, local.width, local.height};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = LocalRect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // Starts from a real corner rather than zero, so bounds far from the origin do not stretch to
    // it.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void RectTransform::Refresh() { Layout(ParentRect()); }

RectTransform::Placement RectTransform::PlaceIn(const Rect& parent) const {
    Vec2 parentSize{parent.width, parent.height};
    // Anchors are fractions from the parent's lower-left corner, and the pivot picks the point
    // between them: a parent from x -100, 200 wide, with anchors 0 and 1 and pivot 0.5 gives -100
    // + 200 * 0.5 = 0.
    Vec2 reference = Vec2{parent.x, parent.y} + Mul(parentSize, anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_));
    // The size is Size() as it reads after the layout, without bringing the world position up to date.
    return {reference + anchoredPosition_, Mul(anchorMax_ - anchorMin_, parentSize) + sizeDelta_};
}

void RectTransform::Layout(const Rect& parent) {
    // The transform's version alone would not do: a new sizeDelta can leave the position, which
    // does not depend on it, unchanged.
    sizeKnown_ = false;
    const auto [pivotAt, size] = PlaceIn(parent);
    Transform& t = transform();
    t.SetLocalPosition({pivotAt.x, pivotAt.y, t.LocalPosition().z});

    bool resized = sized_ && !(size == lastSize_);
    // Recorded before the children settle, because SettleChildren builds their parent rectangle
    // from it.
    lastSize_ = size;
    sized_ = true;
    SettleChildren();
    // Comes last, so listeners find the descendants already laid out. During a rebuild the mark is
    // dropped, but onResize is still raised.
    if (resized) {
        LayoutRebuilder::MarkLayoutForRebuild(*this);
        onResize.Invoke();
    }
}

void RectTransform::Settle(const Rect& parent) {
    // Equal bits to what Layout would write and find mean an equal layout.
    const Placement place = PlaceIn(parent);
    // Read back from the transform, so a position written by someone else is noticed and replaced.
    const Vec3 at = transform().LocalPosition();
    if (sized_ && SameBits(place.pivotAt, Vec2{at.x, at.y}) && SameBits(place.size, lastSize_))
        SettleChildren();
    else
        Layout(parent);
}

void RectTransform::SettleChildren() {
    // The rectangle of the last layout: the size it recorded is the one Size() reads.
    const Rect own{-pivot_.x * lastSize_.x, -pivot_.y * lastSize_.y, lastSize_.x, lastSize_.y};
    // Inactive children are settled too; a child without a RectTransform ends the walk on its
    // branch.
    for (Transform* child : transform().Children())
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) rect->Settle(own);
}

}  // namespace engine
