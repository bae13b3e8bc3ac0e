// The first real battle's guidance in the running game: from the opening's end through the
// guide's lines, the map's first stage and the team selection into the battle, and what
// happens when a target goes before the player taps it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/model/PlayerModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TutorialTargets.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameRun;

class FirstBattleGuidance : public testing::Test {
protected:
    static constexpr int kFrameCap = 3000;

    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace(true, GameRun::Tutorials::On);
        ASSERT_TRUE(StepUntil([] { return GameController::gameState() == GameState::Menu; }));
        // Panels that open by themselves on a first start go, as a player would close them.
        run->engine.RunFrames(30);
        if (PanelModel* panels = PanelModel::instance())
            for (PanelScript* panel : panels->GetAllPanels(true)) panel->DestroyPanel();
        run->engine.RunFrames(5);
        PlayerModel::instance()->UpdatePlayerNameUI("Rowan");
        ASSERT_EQ(Status(), TutorialStatus::Incomplete);
        // The opening's end.
        Registry().CompleteTutorial(TutorialID::CoreGame1, true);
        ASSERT_EQ(Status(), TutorialStatus::Active);
        EXPECT_TRUE(Registry().IsCoreGameTutorialActive());
    }
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    template <typename Condition>
    bool StepUntil(Condition condition) {
        for (int frame = 0; frame < kFrameCap; ++frame) {
            if (condition()) return true;
            run->engine.Step();
        }
        return condition();
    }
    TutorialModel& Registry() { return TutorialModel::OfRun(); }
    TutorialStatus Status() { return Registry().GetTutorial(TutorialID::InitialBattle)->Status; }
    /// Taps through the guide's lines until the hand points somewhere.
    bool ReadTheGuide() {
        return StepUntil([] {
            if (TutorialHandView::ShownTarget()) return true;
            if (engine::Clickable* area = Tutorials::DialogSystemScript::ShownClickArea()) area->Click();
            return false;
        });
    }

    testsupport::TempFolder folder;
    std::optional<GameRun> run;
};

TEST_F(FirstBattleGuidance, TheGuideLeadsToTheFirstStageAndTheTeamSelectionAndEndsAsTheBattleBegins) {
    ASSERT_TRUE(ReadTheGuide());
    engine::Clickable* stage = TutorialTargets::FirstStageBattleButton();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(TutorialHandView::ShownTarget(), &stage->gameObject());
    stage->Click();
    ASSERT_TRUE(StepUntil([] {
        engine::Clickable* select = TutorialTargets::TeamSelectButton();
        return select && TutorialHandView::ShownTarget() == &select->gameObject();
    }));
    EXPECT_EQ(Status(), TutorialStatus::Active);
    TutorialTargets::TeamSelectButton()->Click();
    ASSERT_TRUE(StepUntil([&] { return Status() == TutorialStatus::Completed; }));
    EXPECT_FALSE(Registry().ATutorialIsActive());
    // The guidance leaves the player's chosen name alone.
    EXPECT_EQ(PlayerModel::instance()->PlayerName(), "Rowan");
}

TEST_F(FirstBattleGuidance, ATeamSelectionClosedBeforeItsTapEndsTheGuidanceWithALogLine) {
    ASSERT_TRUE(ReadTheGuide());
    TutorialTargets::FirstStageBattleButton()->Click();
    ASSERT_TRUE(StepUntil([] { return TutorialTargets::TeamSelectButton() && TutorialHandView::ShownTarget(); }));
    testsupport::LogCapture log;
    for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true)) panel->DestroyPanel();
    ASSERT_TRUE(StepUntil([&] { return Status() != TutorialStatus::Active; }));
    EXPECT_EQ(Status(), TutorialStatus::Incomplete);
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_TRUE(log.Contains("Null error finding teamSelectPanel in InitialBattle tutorial"));
    run->engine.RunFrames(20);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

}  // namespace
