#pragma once
// Four black boxes just outside the play area, so that a screen of another shape than the
// game's shows black beyond the board rather than whatever lies there. The boxes are made in
// their places, and the component puts them back there when it first runs.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BlackBox : public engine::Component {
public:
    /// Local places of the boxes' centres.
    static constexpr engine::Vec3 kTop{0, 11.7f, 0}, kBottom{0, -11.7f, 0}, kLeft{-7.2f, 0, 0}, kRight{7.2f, 0, 0};

    engine::Handle<engine::GameObject> TopBox, BottomBox, LeftBox, RightBox;

    /// The frame of the play scene: an object holding the component and its four boxes, each a
    /// black sprite wide and tall enough to cover the screen's edge beyond the play area.
    static BlackBox* Build();

protected:
    void Start() override;
};
