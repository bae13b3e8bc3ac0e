// A whole battle of a built-in stage, headless, from the start of the battle to the hand-over
// of its end parameters: the turn loop, the balls and their physics, the enemies' turns and
// the end, with shots fired through injected touches as in the full-battle test. The start-up
// of the game before the battle is not timed. The counter is simulated frames per second of
// wall time (at 60 simulated frames a second, 60 is real time).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameParameterTags.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// One stage of each kind: a single designed wave, a random wave, and two designed waves.
constexpr std::array<const char*, 3> kStages = {"Area00Stage03", "Area00Stage07", "Area01Stage09"};
constexpr int64_t kFrameCap = 100000;

void Battle(benchmark::State& state) {
    const std::string stage = kStages[size_t(state.range(0))];
    state.SetLabel(stage);
    engine::Log::SetEcho(false);
    double frames = 0, seconds = 0, turns = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        testsupport::TempFolder folder;
        engine::DataFolder::SetPath(folder.Path());
        {
            testsupport::GameRun run;
            run.engine.gameplayRandom().Seed(seed);
            run.engine.RunFrames(2);  // loading, then the menu
            GameController* spine = GameController::instance();
            if (!spine) {
                state.SkipWithError("the game did not start");
                break;
            }
            bool ended = false;
            spine->StartCoreGame(stage, 1, fullbattle::FirstHeroes(), GameType::Offline, true,
                                 [&](const engine::Dictionary& end) {
                                     ended = true;
                                     turns += ZVTool::GetValueOrDefault(GameParameterTags::Turn, end, 0);
                                 },
                                 nullptr);
            fullbattle::ScriptedShooter shooter(seed++);
            const auto start = std::chrono::steady_clock::now();
            const int64_t played = fullbattle::PlayUntil(run.engine, shooter, kFrameCap, [&] { return ended; });
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(elapsed);
            if (!ended) state.SkipWithError("the battle did not end");
            frames += double(played);
            seconds += elapsed;
        }
    }
    engine::DataFolder::SetPath({});
    engine::Log::SetEcho(true);
    state.counters["sim_frames_per_s"] = seconds > 0 ? frames / seconds : 0;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}

}  // namespace

// The argument picks the stage of kStages; each iteration is one battle with its own seed.
BENCHMARK(Battle)->DenseRange(0, int(kStages.size()) - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
