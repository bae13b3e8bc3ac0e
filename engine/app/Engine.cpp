#include "engine/app/Engine.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlWindowBackend.h"

namespace engine {

namespace {
// Distinct streams from one seed: the cosmetic one must never replay the gameplay one.
constexpr uint64_t kCosmeticSeedSalt = 0x5DEECE66Dull;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      gameplayRandom_(config_.seed),
      cosmeticRandom_(config_.seed ^ kCosmeticSeedSalt),
      renderer_(MakeBackend()) {
}

std::unique_ptr<RenderBackend> Engine::MakeBackend() {
    if (!config_.headless) {
        auto window = SdlWindowBackend::Open(config_.title, config_.width, config_.height);
        if (window) return std::move(window.Value());
        windowError_ = window.Error();
        Log::Error("Failed to open the window: " + windowError_ + "; running headless", "Engine");
    }
    return std::make_unique<HeadlessBackend>(config_.width, config_.height);
}

Engine::~Engine() {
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
