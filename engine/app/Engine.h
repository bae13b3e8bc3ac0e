#pragma once
// The engine: owns the world, the scenes, time, routines and the platform services, and runs
// the frame.
//
// One frame: input (platform events, HTTP replies), the physics transform sync, fixed steps
// (FixedUpdate and fixed-step routines), Update of every component, tweens, routines, the
// late segment (LateUpdate and late routines), end-of-frame routines, end-of-frame
// destruction and any pending scene load, then drawing.
// Headless, every frame advances the virtual clock by the same step, so a run is repeatable.
//
// With quitOnSignals, SIGINT and SIGTERM only set a flag; the next frame sees it and quits as a
// window close does, with 128 + the signal's number, so the game's own quit path runs in both
// modes. The handler is one-shot: a second signal ends the process at once.

#include "engine/core/CurrentInstance.h"
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/storage/DevicePreferences.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UISystem.h"

namespace engine {

struct EngineConfig {
    bool headless = true;          ///< no window; time advances by frameSeconds per frame
    int width = 540;               ///< window or virtual screen size in pixels (portrait)
    int height = 960;
    double frameSeconds = 1.0 / 60.0;  ///< the virtual frame step when headless
    uint64_t seed = 0;             ///< seeds the gameplay and cosmetic generators
    bool quitOnSignals = false;    ///< SIGINT and SIGTERM quit at the next frame (the program's engine)
    std::string title = "Brackenfall";
};

class Engine : public CurrentInstance<Engine> {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return physics_; }
    Input& input() { return input_; }
    TweenEngine& tweens() { return tweens_; }
    Renderer& renderer() { return renderer_; }
    HttpClient& http() { return http_; }
    UISystem& ui() { return ui_; }
    /// The mixer; silent (no device) when headless or when no audio device opens.
    AudioMixer& audio() { return audio_; }
    /// Why the window could not be opened or would not be seen (the engine then runs
    /// headless), or empty. Not logged: the caller says it.
    const std::string& WindowError() const { return windowError_; }
    /// The generator for everything that changes the outcome of play.
    Random& gameplayRandom() { return gameplayRandom_; }
    /// The generator for looks and sounds only, so that they never shift gameplay draws.
    Random& cosmeticRandom() { return cosmeticRandom_; }

    /// Runs one whole frame.
    void Step();
    /// Runs `frames` frames (or fewer if quit is requested).
    void RunFrames(int64_t frames);
    /// Runs frames until quit is requested (or `maxFrames` ran, when not negative); returns
    /// the exit code given to Quit.
    int Run(int64_t maxFrames = -1);

    /// Asks the loop to stop after the current frame; components get OnApplicationQuit.
    void Quit(int exitCode = 0);
    bool IsQuitRequested() const { return quitRequested_; }
    /// The exit code given to the first Quit; 0 before.
    int ExitCode() const { return exitCode_; }

    /// The status a run ended by `signalNumber` quits with.
    static constexpr int SignalExitCode(int signalNumber) { return 128 + signalNumber; }

    /// Tells every component that the application went to or came back from the background.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

private:
    double NextFrameSeconds();
    void QuitIfSignalled();
    std::unique_ptr<RenderBackend> MakeBackend();
    std::unique_ptr<AudioOutput> MakeAudioOutput() const;

    EngineConfig config_;
    // The run's state (RunState::Current()) and preferences (Preferences::Default(), flushed
    // when the engine ends). First, so they go last: components still use them as the world
    // is cleared.
    RunState runState_;
    DevicePreferences preferences_;
    Time time_;
    Random gameplayRandom_;
    Random cosmeticRandom_;
    RoutineScheduler routines_;
    TweenEngine tweens_;
    PhysicsWorld physics_;
    Input input_;
    HttpClient http_;
    std::string windowError_;
    Renderer renderer_;
    AudioMixer audio_;
    double audioTime_ = 0;  // the unscaled time the audio clock was last moved to
    World world_;
    SceneManager scenes_;
    UISystem ui_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool firstFrame_ = true;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
