/*
 * Runs PulseScaleScript for whole frames of a chosen length and compares the object's scale with
 * offset + amplitude * sin(duration * seconds since StartPulse). StartPulse sets the zero of that
 * time, and ResetScale ends the motion at a scale of one.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/PulseScaleScript.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr double kPi = std::numbers::pi;

struct PulseCase {
    const char* name;
    // `duration` multiplies the time, so a larger value pulses faster. With 5 and frames of pi/20
    // seconds, two frames give an angle of 5 * pi/10 = pi/2, the peak: 1 + 0.07 = 1.07.
    float offset, amplitude, duration;
    double frameSeconds;
    // `framesBefore` run ahead of StartPulse and must not count. With 3 before and 2 after,
    // counting from zero would give sin(5pi/4), a scale of about 0.95 instead of 1.07.
    int framesBefore, framesPulsing;
    float expected;
};

// Frame lengths are chosen so that the pulse's angle lands on a peak or a trough.
const PulseCase kPulseCases[] = {
    {"defaults, a quarter swing", 1, 0.07f, 5, kPi / 20, 0, 2, 1.07f},
    {"defaults, three quarters", 1, 0.07f, 5, kPi / 20, 0, 6, 0.93f},
    {"counted from the start, not from zero", 1, 0.07f, 5, kPi / 20, 3, 2, 1.07f},
    {"own offset, amplitude and speed", 2, 0.5f, float(kPi), 0.25, 0, 2, 2.5f},
    {"a half swing is back at the offset", 1, 0.07f, 5, kPi / 20, 1, 4, 1},
};

TEST(PulseScale, TheScaleFollowsTheSineOfTheTimeSinceTheStart) {
    for (const PulseCase& c : kPulseCases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine(engine::EngineConfig{.frameSeconds = c.frameSeconds});
        auto* pulse = GameObject::Create("Square")->AddComponent<PulseScaleScript>();
        pulse->offset = c.offset;
        pulse->amplitude = c.amplitude;
        pulse->duration = c.duration;
        engine.RunFrames(c.framesBefore);
        pulse->StartPulse();
        engine.RunFrames(c.framesPulsing);
        const Vec3 scale = pulse->transform().LocalScale();
        EXPECT_NEAR(scale.x, c.expected, 1e-4);
        EXPECT_NEAR(scale.y, c.expected, 1e-4);
        EXPECT_NEAR(scale.z, c.expected, 1e-4);
        // Clears the singletons while this case's engine is still alive, before the next case
        // builds its own.
        InstanceManager::Reset();
    }
}

TEST(PulseScale, NothingMovesBeforeTheStartAndResettingStopsAtOne) {
    engine::Engine engine(engine::EngineConfig{.frameSeconds = kPi / 20});
    auto* pulse = GameObject::Create("Square")->AddComponent<PulseScaleScript>();
    // A starting scale other than one shows up a script that writes the scale before it is
    // started.
    pulse->transform().SetLocalScale({0.5f, 0.5f, 1});
    engine.RunFrames(3);
    EXPECT_EQ(pulse->transform().LocalScale(), (Vec3{0.5f, 0.5f, 1})) << "not started";

    pulse->StartPulse();
    engine.RunFrames(2);
    EXPECT_NEAR(pulse->transform().LocalScale().x, 1.07f, 1e-4);
    pulse->ResetScale();
    EXPECT_EQ(pulse->transform().LocalScale(), Vec3::One());
    // Five frames after StartPulse, a pulse still running would stand near 0.95, so an exact one
    // proves that it stopped.
    engine.RunFrames(3);
    EXPECT_EQ(pulse->transform().LocalScale(), Vec3::One()) << "stopped";
    InstanceManager::Reset();
}

}  // namespace
