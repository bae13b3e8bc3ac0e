#pragma once
// The ball's looks turned along its flight: every frame that the mover's velocity has changed,
// the view's up axis is pointed along it. A ball that stops keeps the heading it had.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BallPhysics;

class BallView : public engine::Component {
public:
    /// Smaller changes of the velocity (squared) leave the view as it is.
    static constexpr float MinTurnSquared = 1e-10f;

    /// The ball's mover; without one the view stays as it is.
    engine::Handle<BallPhysics> physics;

    /// The velocity the view followed last; (0, 0) before the first change.
    engine::Vec2 LastDir() const { return lastDir_; }

protected:
    void Update() override;

private:
    engine::Vec2 lastDir_{0, 0};
};
