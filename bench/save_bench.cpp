// One save of the game on disk, from the call to its return: the models' state captured,
// enciphered and written through temporary files, each synced, renamed, and the data folder
// synced. The data folder is a fresh one under the system's temporary folder, which is meant
// to be on a disk (not /dev/shm as the battle bench's): what a save waits for is that disk.
// A bench model of the game category changes before every save that is to write, as a
// player's progress does; the rest of the state stays. The counters give the disk writes of
// one save (fsyncs of files and of the folder, renames). SaveCipher times the save's cipher
// alone, the largest part of a save's processor time.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/crypto/DesCbc.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "src/foundation/ISavable.h"
#include "src/app/SaveModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

/// Progress that changes between the saves that are to write.
class BenchProgress : public ISavableGame {
public:
    void Save(SaveDict<ISavableGame>& saveDict) override { saveDict.Set("Count", count); }
    void Load(const SaveDict<ISavableGame>& saveDict) override { count = saveDict.GetValueOrDefault<int>("Count", 0); }
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "BenchProgress"; }

    int count = 0;
};

enum class Change { Nothing, Game, GameAtStageEnd };

// range(0): what changed before each save (Change).
void SaveOnDisk(benchmark::State& state) {
    const auto change = Change(state.range(0));
    state.SetLabel(change == Change::Nothing ? "nothing changed"
                   : change == Change::Game  ? "the game changed"
                                             : "the game changed, at a stage's end");
    engine::Log::SetEcho(false);
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    {
        testsupport::GameRun run;
        BenchProgress progress;
        run.engine.RunFrames(120);  // loaded, on the menu, the start's saves made
        if (SaveModel::Save() != SaveModel::SaveOutcome::Written) state.SkipWithError("the game does not save");
        const engine::DiskWrites before = engine::Files::Written();
        for (auto _ : state) {
            if (change != Change::Nothing) ++progress.count;
            if (change == Change::GameAtStageEnd) SaveModel::BackUpAtNextSave();
            benchmark::DoNotOptimize(SaveModel::Save());
        }
        const engine::DiskWrites made = engine::Files::Written() - before;
        const auto perSave = [&](uint64_t count) {
            return benchmark::Counter(double(count), benchmark::Counter::kAvgIterations);
        };
        state.counters["fsyncs"] = perSave(made.Syncs());
        state.counters["renames"] = perSave(made.renames);
    }
    engine::DataFolder::SetPath({});
    engine::Log::SetEcho(true);
}
BENCHMARK(SaveOnDisk)
    ->Arg(int(Change::Nothing))
    ->Arg(int(Change::Game))
    ->Arg(int(Change::GameAtStageEnd))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

enum class Direction { Encipher, Decipher };

// range(0): Direction. 46 KB, the size of a played game's save file: CBC encipher goes block
// after block, each waiting for the one before; decipher runs blocks side by side.
void SaveCipher(benchmark::State& state) {
    const auto direction = Direction(state.range(0));
    state.SetLabel(direction == Direction::Encipher ? "encipher" : "decipher");
    engine::Bytes text(46 * 1024);
    for (size_t i = 0; i < text.size(); ++i) text[i] = uint8_t(' ' + i * 7 % 90);
    const engine::Bytes key(engine::DesCbc::kKeySize, 0x5A), iv(engine::DesCbc::kIvSize, 0x3C);
    const engine::Bytes cipher = engine::DesCbc::Encrypt(text, key, iv).Value();
    for (auto _ : state) {
        if (direction == Direction::Encipher)
            benchmark::DoNotOptimize(engine::DesCbc::Encrypt(text, key, iv));
        else
            benchmark::DoNotOptimize(engine::DesCbc::Decrypt(cipher, key, iv));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(SaveCipher)->Arg(int(Direction::Encipher))->Arg(int(Direction::Decipher))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
