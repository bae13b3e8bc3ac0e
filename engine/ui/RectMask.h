#pragma once
// Clips what its subtree draws to its rectangle (the world bounds of its RectTransform).
//
// Masks nest: a drawing under two masks is kept inside both. The UISystem hands every
// render component its clip once per frame, before drawing, and taps on clickables are
// only taken inside the masks above them.

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class Transform;

class RectMask : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::RectMask;
    RectMask() : Component(kKind) {}
    /// The world rectangle this mask keeps drawings in. O(1).
    Rect ClipRect() const;

    /// The intersection of the masks above `t` (itself included), or nothing without one.
    /// O(depth), and the masks' rectangles.
    static std::optional<Rect> ClipAbove(const Transform& t);
    /// `clip` narrowed by the enabled masks on `object`, in their order on it. O(1) for an
    /// object without a mask.
    static std::optional<Rect> Narrow(const std::optional<Rect>& clip, const GameObject& object);
    /// True when an enabled mask sits on an ancestor: this one clips inside that one's walk.
    /// O(depth).
    bool UnderAnother() const;

protected:
    void EnlistInWorld() final;
};

}  // namespace engine
