// The first real battle's guidance in the running game: from the opening's end through the
// guide's lines, the map's first stage and the team selection into the battle, and what
// happens when a target goes before the player taps it.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Clickable.h"
#include "src/app/ABTestingModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/tutorials/menus/FirstBattleLessons.h"
#include "src/tutorials/menus/InitialBattleTutorial.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/model/PlayerModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/ui/TutorialTargets.h"
#include "tests/src/tutorials/menus/MenuTutorialFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class FirstBattleGuidance : public menututorials::MenuTutorialTest {
protected:
    void SetUp() override {
        MenuTutorialTest::SetUp();
        PlayerModel::instance()->UpdatePlayerNameUI("Rowan");
        ASSERT_EQ(Status(), TutorialStatus::Incomplete);
    }
    /// The opening's end, then the menus as the game comes back to them after it. Its first
    /// battle completes the scripted ones unplayed; a save from before the registry told a
    /// played tutorial from a skipped one counts them as played.
    void EndTheOpening(bool fromAnOlderSave) {
        Registry().CompleteTutorial(TutorialID::CoreGame1, true);
        if (fromAnOlderSave) {
            SaveDict<ISavableGame> saved;
            Registry().Save(saved);
            saved.Remove(TutorialModel::SKIPPED_KEY);
            Registry().Load(saved);
        }
        GameController::instance()->GameLoadedDelegate.Invoke();
        ASSERT_EQ(Status(), TutorialStatus::Active);
        EXPECT_TRUE(Registry().IsCoreGameTutorialActive());
    }
    /// Reads the guide, taps the first stage and the team selection's button: the battle begins.
    void IntoTheFirstBattle() {
        ASSERT_TRUE(ReadTheGuide());
        ASSERT_TRUE(TutorialTargets::FirstStageBattleButton()->Click());
        ASSERT_TRUE(HandAt(&TutorialTargets::TeamSelectButton));
        ASSERT_TRUE(TutorialTargets::TeamSelectButton()->Click());
    }
    TutorialStatus Status() { return StatusOf(TutorialID::InitialBattle); }
    /// Taps through the guide's lines until the hand points somewhere.
    bool ReadTheGuide() {
        return StepUntil([] {
            if (TutorialHandView::ShownTarget()) return true;
            if (engine::Clickable* area = Tutorials::DialogSystemScript::ShownClickArea()) area->Click();
            return false;
        });
    }
};

TEST_F(FirstBattleGuidance, TheGuideLeadsToTheFirstStageAndTheTeamSelectionAndEndsAsTheBattleBegins) {
    EndTheOpening(true);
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
    EndTheOpening(false);
    ASSERT_TRUE(ReadTheGuide());
    TutorialTargets::FirstStageBattleButton()->Click();
    ASSERT_TRUE(StepUntil([] { return TutorialTargets::TeamSelectButton() && TutorialHandView::ShownTarget(); }));
    testsupport::LogCapture log;
    CloseAll();
    ASSERT_TRUE(StepUntil([&] { return Status() != TutorialStatus::Active; }));
    EXPECT_EQ(Status(), TutorialStatus::Incomplete);
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_TRUE(log.Contains("Null error finding teamSelectPanel in InitialBattle tutorial"));
    run->engine.RunFrames(20);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

// Who is taught to aim and to use a skill in the first battle: whoever did not play the
// opening's scripted battles.
struct Player {
    const char* name;
    bool noOpening;        // the A/B group without the opening
    bool fromAnOlderSave;  // the save holds no skipped marks: the scripted battles count as played
    bool taught;
};

class WhoIsTaught : public FirstBattleGuidance, public testing::WithParamInterface<Player> {};

TEST_P(WhoIsTaught, InTheFirstBattleAndTheLessonsEndWithIt) {
    const Player& player = GetParam();
    EndTheOpening(player.fromAnOlderSave);
    if (player.noOpening)
        ABTestingModel::instance()->OpeningSequenceAbTestGroup = ABTestingModel::OpeningSequenceAbTestGroups::NoOpeningSequence;
    IntoTheFirstBattle();
    const auto& tutorial = dynamic_cast<const InitialBattleTutorial&>(*Registry().GetTutorial(TutorialID::InitialBattle));
    if (!player.taught) {
        ASSERT_TRUE(StepUntil([&] { return Status() == TutorialStatus::Completed; }));
        EXPECT_EQ(tutorial.Lessons(), nullptr);
        EXPECT_FALSE(Registry().ATutorialIsActive());
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return tutorial.Lessons() != nullptr; }));
    EXPECT_EQ(tutorial.Lessons()->CurrentStep(), FirstBattleLessons::Step::WaitingForTurn);
    EXPECT_EQ(Status(), TutorialStatus::Active) << "the battle's lessons are still to come";
    EXPECT_TRUE(Registry().IsCoreGameTutorialActive());
    // A battle left before its first turn ends the lessons: the guidance never waits for a turn
    // that does not come, and the menus are free again.
    testsupport::LogCapture log;
    CoreGameController::instance()->EndSession();
    ASSERT_TRUE(StepUntil([&] { return Status() == TutorialStatus::Completed; }));
    EXPECT_TRUE(log.Contains("Tutorial<InitialBattle> ends its battle lessons: the battle is over"));
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_EQ(tutorial.Lessons(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Players, WhoIsTaught,
                         testing::Values(Player{"WatchedTheOpening", false, false, true},
                                         Player{"WithoutTheOpening", true, true, true},
                                         Player{"PlayedTheScriptedBattles", false, true, false}),
                         [](const testing::TestParamInfo<Player>& info) { return std::string(info.param.name); });

}  // namespace
