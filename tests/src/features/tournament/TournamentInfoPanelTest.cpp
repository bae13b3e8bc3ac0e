// The tournament's rules panel as the player reads it: each stage type's scoring in its own
// section, the start days in the other, and the ways out closing it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/tournament/TournamentInfoPanel.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentStageInfo.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

// Opens the rules panel for made-up stages and reads its texts back. Stage fills in the same
// scoring values whatever the type, so a line that is absent from the panel is absent because of
// the stage's type and not for want of a value. Open creates the panel and lets its animation run,
// so the tests hold a panel that is ready to be read or tapped. Each pass closes its panel again
// before the next one opens.
class RulesPanel : public paneltest::InTheMenus {
protected:
    static TournamentStageInfo Stage(TournamentType type) {
        TournamentStageInfo stage;
        stage.Type = type;
        stage.BoardClearScoreValue = 500;
        stage.TurnScoreValue = 20;
        stage.EnemyComboInterval = 3;
        stage.EnemyComboMultiplier = 1.25f;
        stage.EnemyId = "Skeleton";
        stage.TargetedEnemyMultiplier = 2.5f;
        return stage;
    }
    TournamentInfoPanel* Open(const TournamentStageInfo& stage) {
        TournamentInfoPanel* panel = TournamentPanels::CreateTournamentInfoPanel(stage);
        Engine().RunFrames(20);  // the opening animation
        return panel;
    }
};

TEST_F(RulesPanel, EachStageTypeScoresInTheScoringSectionAndTheDaysInTheScheduleSection) {
    // The indices count from Monday as 0, so 1, 3, 5 and 6 read as Tuesday, Thursday, Saturday and
    // Sunday; with other days the schedule text would differ for no fault of the panel.
    ASSERT_EQ(ServerVarsModel::TournamentWeekDays, (std::vector<int>{1, 3, 5, 6})) << "the days the texts below name";
    // The multiplier grows by addition and not by powers: two intervals of 3 kills give 2 x 1.25 =
    // 2.5, where squaring would give 1.5625.
    const std::string combos = "Every 3 kills in one turn multiply the score by 1.25; 6 kills by 2.5.";
    const struct {
        TournamentType type;
        std::string scoring;
    } cases[] = {
        {TournamentType::Survival, "Clearing the board: 500 points\nEach turn survived: 20 points\n" + combos},
        {TournamentType::KillEnemy,
         "Clearing the board: 500 points\n" + combos + "\nEach Skeleton destroyed scores 2.5 times its points."},
        {TournamentType::KillAllEnemies, "Clearing the board: 500 points\n" + combos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        TournamentInfoPanel* panel = Open(Stage(c.type));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->title->text(), "Tournament rules");
        EXPECT_EQ(panel->scoringBody->text(), c.scoring);
        EXPECT_EQ(panel->scheduleBody->text(), "Tournaments start on Tuesday, Thursday, Saturday, Sunday.");
        if (c.type == TournamentType::KillEnemy) {
            EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-rules.png")).Ok());
        }
        // Closed and given 15 frames to go, so the next stage type's panel opens alone.
        panel->DestroyPanel();
        Engine().RunFrames(15);
    }
}

TEST_F(RulesPanel, TheOkButtonTheSmallCloseButtonAndTheBackKeyCloseIt) {
    const std::function<void(TournamentInfoPanel&)> ways[] = {
        [this](TournamentInfoPanel& panel) { Tap(*panel.closePanelUiItems.front()); },
        [this](TournamentInfoPanel& panel) { Tap(*panel.smallCloseButton); },
        [this](TournamentInfoPanel&) { PressBack(); },
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        TournamentInfoPanel* panel = Open(Stage(TournamentType::Survival));
        // Being in front now is what makes the null after the way out prove that this way closed
        // it.
        ASSERT_EQ(Front<TournamentInfoPanel>(), panel);
        ways[i](*panel);
        Engine().RunFrames(15);
        EXPECT_EQ(Front<TournamentInfoPanel>(), nullptr);
    }
}

}  // namespace
