#pragma once
// A double pulse of an object's scale now and then, to catch the eye: the menus' badges pulse
// at high priority, effect templates on their own. Pulses fall on the whole multiples of a
// period of game time (Time::GameTime, shared by every component), so every such pulse on
// screen beats together whenever its component was made.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// A double pulse of the scale (1 -> 1.3 p -> 1 -> 1.15 p -> 1, 0.15 s each, quadratic
/// ease-out) at every whole multiple of pulseFrequency seconds of game time.
class SparsePulseScript : public engine::Component {
public:
    static constexpr float StepTime = 0.15f;
    float pulseFrequency = 5.5f, pulseScaler = 1;

    /// The first whole multiple of `period` at or after `now`.
    static double NextPulseTime(double now, float period);
    /// One double pulse now, replacing one still running.
    void ApplyPulse();
    double NextPulse() const { return nextPulseTime_; }

protected:
    void Start() override;
    void Update() override;

private:
    double nextPulseTime_ = 0;
    engine::RoutineHandle pulse_;
};
