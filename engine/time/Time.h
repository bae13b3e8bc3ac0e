#pragma once
// Game time of one engine: scaled and unscaled clocks, the frame count, the fixed step and
// an injectable UTC clock.
//
// The frame loop advances it once per frame, by a fixed virtual step when headless (so a
// run is repeatable) or by the measured real time in a window. Accumulated times are
// doubles so that long runs do not drift; per-frame deltas are floats.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

class Time {
public:
    /// The time of the running engine.
    static Time& Current();

    /// Scaled seconds of the last frame.
    float DeltaTime() const { return float(deltaTime_); }
    /// Real seconds of the last frame (after the maximum-delta clamp).
    float UnscaledDeltaTime() const { return float(unscaledDeltaTime_); }
    /// Scaled seconds since start.
    double GameTime() const { return time_; }
    /// Unscaled seconds since start.
    double UnscaledTime() const { return unscaledTime_; }
    /// Frames begun since start (the first frame is 1).
    int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return float(timeScale_); }
    /// Sets the factor between real and game time; negative values become 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Game seconds of one fixed (physics) step.
    float FixedDeltaTime() const { return float(fixedDeltaTime_); }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0 ? seconds : fixedDeltaTime_; }
    /// The longest real delta a frame may take (a stalled frame is clamped to this).
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    /// The current UTC time: the system clock unless a source was injected.
    UtcTime UtcNow() const { return utcSource_ ? utcSource_() : std::chrono::system_clock::now(); }
    /// Replaces the UTC source (tests); an empty function restores the system clock.
    void SetUtcSource(std::function<UtcTime()> source) { utcSource_ = std::move(source); }

    /// Starts a frame that lasted `realSeconds`; returns how many fixed steps are due.
    int BeginFrame(double realSeconds);
    /// Marks one fixed step as done; while it runs, DeltaTime() reads the fixed delta.
    void BeginFixedStep();
    void EndFixedSteps();

private:
    double deltaTime_ = 0, unscaledDeltaTime_ = 0, frameDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    double fixedAccumulator_ = 0;
    double timeScale_ = 1;
    double fixedDeltaTime_ = 0.02;
    double maximumDeltaTime_ = 1.0 / 3.0;
    int64_t frameCount_ = 0;
    std::function<UtcTime()> utcSource_;
};

}  // namespace engine
