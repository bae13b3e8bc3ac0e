// A whole battle of a built-in stage, headless, from the start of the battle to the hand-over
// of its end parameters: the turn loop, the balls and their physics, the enemies' turns and
// the end, with shots fired through injected touches as in the full-battle test. The start-up
// of the game before the battle is not timed. Every iteration of a stage plays the same battle
// (one fixed seed), so runs of any length time the same work. The counters: x_real_time is
// simulated game seconds per second of wall time (1 is real time), us_per_frame the wall time
// of one simulated frame; x_real_time_cpu is the same ratio over the process's processor time
// during the battles: on a machine whose cores are all taken, a battle waits for one and its
// wall time grows, while its processor time moves far less. The data folder is in memory where
// the system has a memory file system (/dev/shm): a battle saves, each save syncs its files and
// the folder to disk, and how long a disk takes for that is not the simulation measured here.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// One stage of each kind: a single designed wave, a random wave, two designed waves, a long
// heroic stage; then every area's boss stage and the stage with the most enemies of the data
// (103), the heaviest battles there are.
constexpr std::array<const char*, 9> kStages = {"Area00Stage03", "Area00Stage07", "Area01Stage09",
                                                "Area02Heroic04", "Area00Stage09", "Area02Stage09",
                                                "Area03Stage09", "Area04Stage09", "Area04Heroic08"};
constexpr int64_t kFrameCap = 100000;
constexpr uint64_t kSeed = 1;

std::filesystem::path DataRoot() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void Battle(benchmark::State& state) {
    const std::string stage = kStages[size_t(state.range(0))];
    state.SetLabel(stage);
    engine::Log::SetEcho(false);
    double frames = 0, seconds = 0, cpuSeconds = 0, gameSeconds = 0, turns = 0;
    for (auto _ : state) {
        testsupport::TempFolder folder(DataRoot());
        engine::DataFolder::SetPath(folder.Path());
        {
            testsupport::GameRun run;
            run.engine.gameplayRandom().Seed(kSeed);
            run.engine.RunFrames(2);  // loading, then the menu
            GameController* spine = GameController::instance();
            if (!spine) {
                state.SkipWithError("the game did not start");
                break;
            }
            bool ended = false;
            BattleStarters::StartCoreGame(*spine, {.stage = StageRef::Design(stage),
                                                   .enemyBaseLevel = 1,
                                                   .team = fullbattle::FirstHeroes(),
                                                   .gameType = GameType::Offline,
                                                   .onComplete = [&](const engine::Dictionary& end) {
                                                       ended = true;
                                                       turns += ZVTool::GetValueOrDefault(GameParameterTags::Turn, end, 0);
                                                   }});
            fullbattle::ScriptedShooter shooter(kSeed);
            const double cpuStart = ProcessCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            const int64_t played = fullbattle::PlayUntil(run.engine, shooter, kFrameCap, [&] { return ended; });
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpuSeconds += ProcessCpuSeconds() - cpuStart;
            state.SetIterationTime(elapsed);
            if (!ended) state.SkipWithError("the battle did not end");
            frames += double(played);
            gameSeconds += double(played) * run.engine.config().frameSeconds;
            seconds += elapsed;
        }
    }
    engine::DataFolder::SetPath({});
    engine::Log::SetEcho(true);
    state.counters["x_real_time"] = seconds > 0 ? gameSeconds / seconds : 0;
    state.counters["x_real_time_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / frames : 0;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}

}  // namespace

// The argument picks the stage of kStages; each iteration is one battle of that stage, seeded alike.
BENCHMARK(Battle)->DenseRange(0, int(kStages.size()) - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
