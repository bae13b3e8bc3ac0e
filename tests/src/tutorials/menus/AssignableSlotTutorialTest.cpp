// The assignable slot lessons on the team selection: their start at the unlock level, the
// guide's lines around the slot and the first choice, and the order of the twins.

#include <gtest/gtest.h>

#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/model/PlayerModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/ui/TutorialTargets.h"
#include "tests/src/tutorials/menus/MenuTutorialFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Opens the first stage's team selection at chosen player levels and follows the skill and trait
// lessons through the hand's target, the dialogue's current line and the registry's status. A test
// first raises the level, since the lessons are looked for as the selection opens, then clicks
// each target once the hand has reached it. The skill lesson moves to its second line on the
// slot's tap alone, while the trait lesson has a line between the slot and the choice that the
// player must tap past.
class AssignableSlots : public menututorials::MenuTutorialTest {
protected:
    void RaisePlayerLevel(int level) {
        // Adds just the XP missing from the current level, one level a turn: with 100 required and
        // 30 held it adds 70. The maximum level also ends the loop, and the assertion then reports
        // a target that lies beyond it.
        PlayerModel* player = PlayerModel::instance();
        while (player->Level() < level && !player->IsMaxLevel()) player->AddXP(player->GetCurrentRequiredXP() - player->XP());
        ASSERT_GE(player->Level(), level);
        CloseAll();
    }
    Tutorials::DialogSystemScript* Dialogue() {
        // Gives null when no dialogue box is in the world, which is how the failed lesson shows
        // that its guide is gone. Tests that read the current line first wait for the hand, when
        // the lesson is under way.
        auto boxes = engine::World::Current().FindObjectsOfType<Tutorials::DialogSystemScript>();
        return boxes.empty() ? nullptr : boxes.front();
    }
    /// Taps through the lines that wait for a tap until `done` holds.
    template <typename Condition>
    bool TapLinesUntil(Condition done) {
        // The condition is tested before each tap, so no line is tapped away once it holds. The
        // false at the end keeps the wait going until StepUntil gives up.
        return StepUntil([&] {
            if (done()) return true;
            if (engine::Clickable* area = Tutorials::DialogSystemScript::ShownClickArea()) area->Click();
            return false;
        });
    }
};

TEST_F(AssignableSlots, BelowTheUnlockLevelATeamSelectionStartsNeitherLesson) {
    // Guards the premise: if the starting level already reached the unlock, the checks below would
    // be about another case.
    ASSERT_LT(PlayerModel::instance()->Level(), PlayerModel::instance()->GetAssignableSkillsUnlockLevel());
    ASSERT_NE(OpenFirstStage(), nullptr);
    EXPECT_EQ(StatusOf(TutorialID::AssignableSkill), TutorialStatus::Incomplete);
    EXPECT_EQ(StatusOf(TutorialID::AssignableTrait), TutorialStatus::Incomplete);
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

TEST_F(AssignableSlots, TheSkillLessonPointsAtTheSlotThenAtTheFirstChoiceAndEndsWithTheGuide) {
    const PlayerModel* player = PlayerModel::instance();
    // The higher of the two unlock levels opens both slots: with unlocks at 5 and 8, the player is
    // raised to 8.
    RaisePlayerLevel(std::max(player->GetAssignableSkillsUnlockLevel(), player->GetAssignableTraitsUnlockLevel()));
    ASSERT_NE(OpenFirstStage(), nullptr);
    // Both slots are open: the skill lesson, registered first, takes this opening.
    EXPECT_EQ(StatusOf(TutorialID::AssignableSkill), TutorialStatus::Active);
    EXPECT_EQ(StatusOf(TutorialID::AssignableTrait), TutorialStatus::Incomplete);
    ASSERT_TRUE(HandAt(&TutorialTargets::AssignableSkillSlot));
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(Dialogue()->CurrentLine()->Text, "TUTORIAL_ASSIGNABLE_SKILL_1");
    EXPECT_TRUE(Dialogue()->WaitForResume);  // taps do not pass the first line
    TutorialTargets::AssignableSkillSlot()->Click();
    // The lookup function is passed, not its result, because the choice need not exist yet right
    // after the slot's click.
    ASSERT_TRUE(HandAt(&TutorialTargets::FirstAssignableChoice));
    EXPECT_EQ(Dialogue()->CurrentLine()->Text, "TUTORIAL_ASSIGNABLE_SKILL_2");
    TutorialTargets::FirstAssignableChoice()->Click();
    // Making the choice is not the end by itself; the guide's remaining lines are tapped through
    // before the status is expected to turn Completed.
    ASSERT_TRUE(TapLinesUntil([&] { return StatusOf(TutorialID::AssignableSkill) == TutorialStatus::Completed; }));
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

TEST_F(AssignableSlots, ASkillPanelThatNeverOpensEndsTheLessonWithALogLine) {
    RaisePlayerLevel(PlayerModel::instance()->GetAssignableSkillsUnlockLevel());
    ASSERT_NE(OpenFirstStage(), nullptr);
    ASSERT_TRUE(HandAt(&TutorialTargets::AssignableSkillSlot));
    // Capturing begins only here, so the line found below was logged after the slot was pointed
    // at.
    testsupport::LogCapture log;
    // The slot's tap comes, but what it opens is closed at once.
    TutorialTargets::AssignableSkillSlot()->Click();
    CloseAll(true);
    // Waits for the lesson to leave Active, not for Incomplete, so a lesson that wrongly completed
    // is reported by the next check at once instead of running out the wait.
    ASSERT_TRUE(StepUntil([&] { return StatusOf(TutorialID::AssignableSkill) != TutorialStatus::Active; }));
    EXPECT_EQ(StatusOf(TutorialID::AssignableSkill), TutorialStatus::Incomplete);
    EXPECT_TRUE(log.Contains("HeroSkillInfoPanel failed to correctly initialize during Assignable Skill Tutorial"));
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_EQ(Dialogue(), nullptr);
}

TEST_F(AssignableSlots, TheTraitLessonPointsAtTheChoiceOnlyOnceThePlayerHasReadOnToItsThirdLine) {
    RaisePlayerLevel(PlayerModel::instance()->GetAssignableTraitsUnlockLevel());
    // The skill lesson would otherwise take this opening if its slot is open at this level too, as
    // only one lesson starts per opening.
    Registry().SkipTutorial(TutorialID::AssignableSkill);  // learned at an earlier level
    ASSERT_NE(OpenFirstStage(), nullptr);
    EXPECT_EQ(StatusOf(TutorialID::AssignableTrait), TutorialStatus::Active);
    ASSERT_TRUE(HandAt(&TutorialTargets::AssignableTraitSlot));
    EXPECT_EQ(Dialogue()->CurrentLine()->Text, "TUTORIAL_ASSIGNABLE_TRAIT_1");
    TutorialTargets::AssignableTraitSlot()->Click();
    ASSERT_TRUE(StepUntil([&] { return TutorialTargets::FirstAssignableChoice() != nullptr; }));
    // The choice is already on screen, so these frames give the hand time to point at it too
    // early; checking at once would prove nothing.
    run->engine.RunFrames(120);  // the second line waits for the player's tap
    EXPECT_EQ(Dialogue()->CurrentLine()->Text, "TUTORIAL_ASSIGNABLE_TRAIT_2");
    EXPECT_NE(TutorialHandView::ShownTarget(), &TutorialTargets::FirstAssignableChoice()->gameObject());
    ASSERT_TRUE(TapLinesUntil([] {
        // The choice is looked up anew at each check and tested for null first, since its game
        // object is dereferenced right after.
        return TutorialTargets::FirstAssignableChoice() &&
               TutorialHandView::ShownTarget() == &TutorialTargets::FirstAssignableChoice()->gameObject();
    }));
    EXPECT_EQ(Dialogue()->CurrentLine()->Text, "TUTORIAL_ASSIGNABLE_TRAIT_3");
    TutorialTargets::FirstAssignableChoice()->Click();
    ASSERT_TRUE(TapLinesUntil([&] { return StatusOf(TutorialID::AssignableTrait) == TutorialStatus::Completed; }));
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

}  // namespace
