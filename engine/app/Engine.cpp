#include "engine/app/Engine.h"

#include <array>
#include <cassert>
#include <csignal>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlWindowBackend.h"

namespace engine {

namespace {
// Distinct streams from one seed: the cosmetic one must never replay the gameplay one.
constexpr uint64_t kCosmeticSeedSalt = 0x5DEECE66Dull;

// ---- quitting on signals ----------------------------------------------------------------
// A handler may only set a flag: the frame loop reads it and quits on the main thread.

struct QuitSignal {
    int number;
    const char* name;
};
constexpr std::array<QuitSignal, 2> kQuitSignals{{{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}}};

/// The signal that asked to quit, 0 for none.
volatile std::sig_atomic_t quitSignal = 0;
/// The actions in place before the engine's (SDL's, when a window is open), put back when it goes.
std::array<struct sigaction, kQuitSignals.size()> previousActions;

void RecordQuitSignal(int number) { quitSignal = number; }

void InstallQuitHandlers() {
    quitSignal = 0;
    struct sigaction action {};
    action.sa_handler = RecordQuitSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: a second signal finds the default action and ends a run that does not stop.
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i].number, &action, &previousActions[i]);
}

void RestoreSignalHandlers() {
    for (size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i].number, &previousActions[i], nullptr);
    quitSignal = 0;
}

const char* SignalName(int number) {
    for (const QuitSignal& signal : kQuitSignals)
        if (signal.number == number) return signal.name;
    return "a signal";
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      gameplayRandom_(config_.seed),
      cosmeticRandom_(config_.seed ^ kCosmeticSeedSalt),
      renderer_(MakeBackend()),
      audio_(MakeAudioOutput()) {
    // After the window backend: SDL installs its own handlers when it starts, and ours replace them.
    if (config_.quitOnSignals) InstallQuitHandlers();
    // Request deadlines follow the engine's UTC clock, which a test may drive virtually.
    http_.SetClock([this] { return time_.UtcNow(); });
    renderer_.SetBeforeRecord([this] { ui_.ApplyMasks(); });
}

std::unique_ptr<RenderBackend> Engine::MakeBackend() {
    if (!config_.headless) {
        auto window = SdlWindowBackend::Open(config_.title, config_.width, config_.height);
        if (window) return std::move(window.Value());
        windowError_ = window.Error();
    }
    return std::make_unique<HeadlessBackend>(config_.width, config_.height);
}

std::unique_ptr<AudioOutput> Engine::MakeAudioOutput() const {
    if (config_.headless) return nullptr;
    std::string error;
    auto output = OpenSdlAudioOutput(error);
    if (!output) Log::Warning("no audio device (" + error + "): playing silently", "Engine");
    return output;
}

Engine::~Engine() {
    if (config_.quitOnSignals) RestoreSignalHandlers();
    // Components may stop routines as they go: clear the world while everything is alive.
    world_.Clear();
    routines_.StopAll();
}



double Engine::NextFrameSeconds() {
    if (config_.headless) return config_.frameSeconds;
    auto now = std::chrono::steady_clock::now();
    double seconds = firstFrame_ ? config_.frameSeconds : std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    firstFrame_ = false;
    return seconds;
}

void Engine::Step() {
    int fixedSteps = time_.BeginFrame(NextFrameSeconds());

    input_.BeginFrame();
    renderer_.Backend().PollEvents(input_);
    if (input_.QuitRequested()) Quit();
    QuitIfSignalled();
    if (input_.FocusChanged()) SetFocused(input_.HasFocus());
    http_.Pump();

    // Colliders moved since the last frame are seen by this frame's queries.
    physics_.SyncTransforms();
    // Clicks are handled before Update, so their handlers see the same frame as every Update.
    ui_.RouteTouches();

    for (int i = 0; i < fixedSteps; ++i) {
        time_.BeginFixedStep();
        world_.RunFixedUpdate();
        routines_.RunFixedStep();
    }
    time_.EndFixedSteps();

    // The audio clock runs on unscaled time: music keeps its beat whatever the time scale.
    audio_.Advance(time_.UnscaledTime() - audioTime_);
    audioTime_ = time_.UnscaledTime();

    world_.RunUpdate();
    tweens_.Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
    routines_.RunSegment(RoutineSegment::Update);

    world_.RunLateUpdate();
    routines_.RunSegment(RoutineSegment::Late);

    routines_.RunEndOfFrame();
    world_.FlushDestroyed();
    scenes_.ProcessPendingLoad(world_);

    ui_.RebuildLayouts();
    renderer_.Render();
}

void Engine::QuitIfSignalled() {
    const int number = quitSignal;
    if (!config_.quitOnSignals || number == 0 || quitRequested_) return;
    Log::Info(std::string(SignalName(number)) + ": quitting", "Engine");
    Quit(SignalExitCode(number));
}

void Engine::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !quitRequested_; ++i) Step();
}

int Engine::Run(int64_t maxFrames) {
    for (int64_t i = 0; !quitRequested_ && (maxFrames < 0 || i < maxFrames); ++i) Step();
    return exitCode_;
}

void Engine::Quit(int exitCode) {
    if (quitRequested_) return;
    quitRequested_ = true;
    exitCode_ = exitCode;
    world_.BroadcastQuit();
}

void Engine::SetPaused(bool paused) { world_.BroadcastPause(paused); }
void Engine::SetFocused(bool focused) { world_.BroadcastFocus(focused); }

}  // namespace engine
