#pragma once
// Swings its object's local scale about `offset` on a sine of game time once started: with the
// defaults between 0.93 and 1.07, about every 1.26 s.

#include "engine/scene/Component.h"

class PulseScaleScript : public engine::Component {
public:
    bool startPulse = false;
    double startPulseTime = 0;  ///< game seconds when the pulse began
    float duration = 5;         ///< the pulse's angular speed in radians per second
    float amplitude = 0.07f;
    float offset = 1;

    /// From now on, every frame, the local scale is (1, 1, 1) x (offset + amplitude x
    /// sin((time - start) x duration)).
    void StartPulse();
    /// Stops the pulse and sets the local scale to (1, 1, 1).
    void ResetScale();

protected:
    void Update() override;
};
