/*
 * Keeps one due time and compares it with game time in Update. Start sets that time from
 * NextPulseTime, and once it is past, Update starts the pulse routine. The next time is worked out
 * from the present moment, so multiples missed during a long frame are skipped, not made up.
 */
#include "src/ui/SparsePulseScript.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace {

double Now() { return engine::Time::Current().GameTime(); }

}  // namespace

double SparsePulseScript::NextPulseTime(double now, float period) {
    if (period <= 0) return now;  // a period of 0 would divide by zero: pulse every frame
    // With a period of 5.5, a now of 12 gives ceil(2.18) = 3, so the result is 16.5.
    return double(period) * std::ceil(now / double(period));
}

void SparsePulseScript::Start() { nextPulseTime_ = NextPulseTime(Now(), pulseFrequency); }

void SparsePulseScript::Update() {
    const double now = Now();
    if (now <= nextPulseTime_) return;
    ApplyPulse();
    nextPulseTime_ = NextPulseTime(now, pulseFrequency);
    // Exactly on a multiple the ceiling is the moment itself: the next one is a period on.
    if (nextPulseTime_ <= now) nextPulseTime_ = now + std::max(pulseFrequency, 0.0f);
}

void SparsePulseScript::ApplyPulse() {
    StopRoutine(pulse_);
    // self is a parameter, not a capture: the closure is gone once this statement ends, while the
    // coroutine keeps its parameters across frames.
    pulse_ = StartRoutine([](SparsePulseScript* self) -> engine::Routine {
        engine::Transform& transform = self->transform();
        const float peaks[] = {1.3f * self->pulseScaler, 1, 1.15f * self->pulseScaler, 1};
        float from = 1;
        for (const float to : peaks) {
            for (float elapsed = 0;;) {
                const float t = std::min(elapsed / StepTime, 1.0f);
                const float scale = from + (to - from) * engine::Evaluate(engine::Ease::OutQuad, t);
                transform.SetLocalScale({scale, scale, 1});
                if (t >= 1) break;
                co_await engine::WaitFrames(1);
                elapsed += engine::Time::Current().DeltaTime();
            }
            from = to;
        }
    }(this));
}
