#pragma once
// Drives every ball of the battle once per frame (BallEventFrame.h): the frame is cut into
// sub-steps that end at the next event of any ball, the first in time (each ball flies at its
// own speed), and every ball advances by the same time in each, so contacts are handled in
// time order across balls, and every event a contact raises has run before any ball moves on.
// Balls with nothing to do but fly are carried between their events, so a frame costs about
// its events, not its balls times its sub-steps.
//
// A component singleton: it runs from its Update, and only while the application is in the
// battle state.

#include "src/battle/heroes/BallEventFrame.h"
#include "engine/scene/Component.h"

class BallPhysicsController : public engine::Component {
public:
    /// One frame of every ball of the battle's AllBalls, deltaTime times the battle's
    /// ballSimSpeed seconds. O(events * log balls + balls).
    void SimulatePhysicsUpdate(float deltaTime);

protected:
    void Update() override;

private:
    /// The frame's working state (kept to reuse its storage).
    BallEventFrame frame;
};
