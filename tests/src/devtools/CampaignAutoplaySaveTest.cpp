// The campaign autoplay reports a stage only once its progress is on disk: when the disk fills
// during a battle, the stage's line is not printed and the run exits with 6. A stage played
// from the map back to the map costs the disk at most two saves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/devtools/CampaignAutoplay.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

/// Far more than the menu's road and a first-area battle take.
constexpr int kFrameCap = 60000;

TEST(CampaignAutoplaySave, AStageWhoseSaveFailsIsNotReportedAndTheRunExitsSix) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    std::string out;
    int exitCode = -1;
    {
        testsupport::LogCapture log;
        testsupport::GameRun run;
        CampaignAutoplay::Create({.stages = 2});
        testing::internal::CaptureStdout();
        std::optional<testsupport::FileSizeLimit> diskFull;
        for (int frame = 0; frame < kFrameCap && !run.engine.IsQuitRequested(); ++frame) {
            run.engine.Step();
            // The battle's own start has saved; from here on the disk takes nothing more.
            if (!diskFull && GameController::gameState() == GameState::CoreGame) diskFull.emplace(1);
        }
        out = testing::internal::GetCapturedStdout();
        exitCode = run.engine.ExitCode();
        EXPECT_TRUE(diskFull.has_value()) << "no battle started";
        EXPECT_TRUE(log.Contains("Failed to serialize"));
    }
    engine::DataFolder::SetPath({});
    EXPECT_EQ(exitCode, int(ExitStatus::DataFolderUnusable));
    EXPECT_EQ(out, "") << "a stage that was not saved is not reported";
}

TEST(CampaignAutoplaySave, AStageFromTheMapBackToTheMapWritesAtMostTwoSaves) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    constexpr int kStages = 2;
    // The data folder's syncs (one a save that wrote) counted up to the last menu frame before
    // each battle, and at the end.
    std::vector<uint64_t> atStageStarts;
    uint64_t atEnd = 0;
    {
        testsupport::GameRun run;
        CampaignAutoplay::Create({.stages = kStages});
        testing::internal::CaptureStdout();
        uint64_t inMenu = 0;
        bool inBattle = false;
        for (int frame = 0; frame < kFrameCap && !run.engine.IsQuitRequested(); ++frame) {
            run.engine.Step();
            const bool battle = GameController::gameState() == GameState::CoreGame;
            if (battle && !inBattle) atStageStarts.push_back(inMenu);
            inBattle = battle;
            if (!battle) inMenu = engine::Files::Written().folderSyncs;
        }
        atEnd = engine::Files::Written().folderSyncs;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(run.engine.ExitCode(), 0) << out;
    }
    engine::DataFolder::SetPath({});
    ASSERT_EQ(atStageStarts.size(), size_t(kStages));
    atStageStarts.push_back(atEnd);
    for (size_t stage = 0; stage < kStages; ++stage)
        EXPECT_LE(atStageStarts[stage + 1] - atStageStarts[stage], 2u) << "stage " << stage;
}

}  // namespace
