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

class Transform;

class RectMask : public Component {
public:
    /// The world rectangle this mask keeps drawings in. O(1).
    Rect ClipRect() const;

    /// The intersection of the masks above `t` (itself included), or nothing without one.
    /// O(depth).
    static std::optional<Rect> ClipAbove(const Transform& t);

protected:
    void EnlistInWorld() final;
};

}  // namespace engine
