// One frame of a busy world: 10,000 objects with a component each and 10,000 routines.
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override {
        // Scaled by the frame's time, so a frame of 1/60 s adds 1.5 and the turn rate doesn't
        // depend on frame length.
        angle += 90 * engine::Time::Current().DeltaTime();
        transform().SetLocalRotation(angle);
    }
};

engine::Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        // The endless loop hands control back only here; without the wait, the frame resuming it
        // would never finish.
        co_await engine::WaitFrames(1);
    }
}

void BM_FrameWith10kObjectsAnd10kRoutines(benchmark::State& state) {
    engine::Engine engine;
    int ticks = 0;
    for (int i = 0; i < 10000; ++i) {
        auto* go = engine::GameObject::Create("Object");
        auto* spinner = go->AddComponent<Spinner>();
        spinner->StartRoutine(Ticker(&ticks));
    }
    // Untimed, so work that only the first frame does stays out of the measurement.
    engine.Step();
    for (auto _ : state) engine.Step();
    benchmark::DoNotOptimize(ticks);
    // One item is a whole frame, so items per second reads as frames per second, not objects.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith10kObjectsAnd10kRoutines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
