// A start and a quit of the game that change nothing leave the data folder as it was: no save
// file, backup, login or preference is written again, read from the engine's count of fsyncs
// and renames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "src/app/GameController.h"
#include "src/model/PlayerModel.h"
#include "tests/support/DiskWrites.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DiskWrites;
using engine::Files;

/// Past the start's delayed saves (a second after the models load).
constexpr int kFrames = 180;

struct RunWrites {
    DiskWrites start;  // from the engine's creation to the menu, its delayed saves made
    DiskWrites quit;   // the quit, and the preferences flushed as the engine's end does
};

/// `play` runs on the menu, before the quit.
RunWrites PlayAndQuit(const std::function<void()>& play = [] {}) {
    RunWrites writes;
    testsupport::GameRun run;
    for (int frame = 0; frame < kFrames; ++frame) run.engine.Step();
    EXPECT_TRUE(GameController::isGameLoaded());
    play();
    writes.start = Files::Written();
    run.engine.Quit();
    EXPECT_TRUE(engine::Preferences::Default().Flush());
    writes.quit = Files::Written() - writes.start;
    return writes;
}

TEST(StartDiskWrites, AStartAndAQuitThatChangeNothingWriteNothing) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    const RunWrites first = PlayAndQuit();
    EXPECT_GT(first.start.renames, 0u) << "a first start writes its files";
    // The first start saves again once the store has seeded its ledger, after its backup was
    // made: the next start's first save brings the backup up to the main file, once.
    const RunWrites second = PlayAndQuit();
    EXPECT_LE(second.start.renames, 1u) << "at most the backup";
    EXPECT_EQ(second.quit, DiskWrites{});

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 3));
        const RunWrites again = PlayAndQuit();
        EXPECT_EQ(again.start, DiskWrites{}) << "the data folder's write probe syncs nothing";
        EXPECT_EQ(again.start.renames, 0u);
        EXPECT_EQ(again.quit, DiskWrites{});
    }
    const RunWrites changed = PlayAndQuit([] { PlayerModel::instance()->UpdatePlayerNameUI("Tamer"); });
    EXPECT_EQ(changed.quit, (DiskWrites{1, 1, 1})) << "the quit writes the progress made since the last save";
    PlayAndQuit([] { EXPECT_EQ(PlayerModel::instance()->PlayerName(), "Tamer"); });
    engine::DataFolder::SetPath({});
}

}  // namespace
