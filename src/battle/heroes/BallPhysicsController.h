#pragma once
// Drives every ball of the battle once per frame. The frame is cut into sub-steps that end
// at the next contact of any ball, the first in time (each ball flies at its own speed), and
// every ball advances by the same time in each,
// so contacts are handled in time order across balls, and every event a contact raises has
// run before any ball moves on. A frame with k contacts costs about k sub-steps.
//
// A component singleton: it runs from its Update, and only while the application is in the
// battle state.

#include <vector>

#include "src/foundation/Singleton.h"

class BallScript;

class BallPhysicsController : public MonoSingleton<BallPhysicsController> {
public:
    /// One frame of every ball of the battle's AllBalls, deltaTime times the battle's
    /// ballSimSpeed seconds. O(sub-steps * balls).
    void SimulatePhysicsUpdate(float deltaTime);

protected:
    void Update() override;

private:
    /// The balls of the current sub-step (kept to reuse its storage).
    std::vector<BallScript*> stepBalls;
};
