/*
 * Computes the scale afresh from the time since StartPulse, so frame rate does not alter the swing
 * and a repeated start restarts its phase.
 */
#include "src/ui/PulseScaleScript.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void PulseScaleScript::StartPulse() {
    startPulse = true;
    startPulseTime = engine::Time::Current().GameTime();
}

void PulseScaleScript::ResetScale() {
    startPulse = false;
    transform().SetLocalScale(engine::Vec3::One());
}

void PulseScaleScript::Update() {
    if (!startPulse) return;
    const double elapsed = engine::Time::Current().GameTime() - startPulseTime;
    // With the defaults the factor starts at 1 and peaks at 1.07 after about 0.31 s.
    const float factor = offset + amplitude * float(std::sin(elapsed * duration));
    transform().SetLocalScale(engine::Vec3::One() * factor);
}
