#include "engine/time/Time.h"

#include <algorithm>

#include "engine/app/Engine.h"

namespace engine {

Time& Time::Current() { return Engine::Current().time(); }

int Time::BeginFrame(double realSeconds) {
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    frameDelta_ = deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // A small tolerance keeps 1/60-second frames on a 1/60 step from skipping a step to rounding.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < 8) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0;
    return steps;
}

void Time::BeginFixedStep() {
    deltaTime_ = fixedDeltaTime_;
}

void Time::EndFixedSteps() { deltaTime_ = frameDelta_; }

}  // namespace engine
