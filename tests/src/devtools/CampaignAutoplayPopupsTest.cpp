// The campaign autoplay answers the panels a player would close on the way to a stage: the
// login calendar that opens at the start is claimed and closed, and the road goes on.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/DataFolder.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

/// Far more than the menu's road and a first-area battle take.
constexpr int kFrameCap = 60000;

TEST(CampaignAutoplayPopups, TheLoginCalendarAtTheStartIsClaimedAndClosedAndTheStageIsPlayed) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    std::string out;
    int exitCode = -1;
    bool calendarShown = false;
    bool claimed = false;
    {
        testsupport::GameRun run;
        engine::Subscription unlock;
        engine::Subscription claims;
        // The calendar is due at the start: unlocked from the first level, after the singletons
        // have set the tunables and before the launch panels look.
        GameController* spine = GameController::instance();
        ASSERT_NE(spine, nullptr);
        unlock = spine->SaveLoadedDelegate.Subscribe([&] {
            ServerVarsModel::DailyLoginRewardsUnlockLevel = 1;
            if (DailyLoginRewardsModel* calendar = DailyLoginRewardsModel::instance())
                claims = calendar->OnLoginRewardClaimed.Subscribe([&](const auto&) { claimed = true; });
        });
        CampaignAutoplay::Create({.stages = 1});
        testing::internal::CaptureStdout();
        for (int frame = 0; frame < kFrameCap && !run.engine.IsQuitRequested(); ++frame) {
            run.engine.Step();
            if (PanelModel* panels = PanelModel::instance())
                for (PanelScript* panel : panels->GetAllPanels(true))
                    calendarShown |= dynamic_cast<DailyLoginPanelScript*>(panel) != nullptr;
        }
        out = testing::internal::GetCapturedStdout();
        exitCode = run.engine.ExitCode();
    }
    engine::DataFolder::SetPath({});
    EXPECT_TRUE(calendarShown) << "the fixture did not open the calendar";
    EXPECT_TRUE(claimed) << "the calendar's reward was claimed";
    EXPECT_EQ(exitCode, int(ExitStatus::Done)) << out;
    EXPECT_NE(out.find("\"stage\""), std::string::npos) << "one stage's line: " << out;
}

}  // namespace
