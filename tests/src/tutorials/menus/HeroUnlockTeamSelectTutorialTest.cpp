// The team selection's one-step lesson on a hero just unlocked: nothing starts it, so it is
// activated here as an outside caller would; its hand points at the first hero card not in the
// team, and a missing panel or card ends it with its log line, back to Incomplete.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/model/HeroModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/menus/HeroUnlockTeamSelectTutorial.h"
#include "src/ui/TutorialTargets.h"
#include "tests/src/tutorials/menus/MenuTutorialFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class HeroUnlockTeamSelect : public menututorials::MenuTutorialTest {
protected:
    TutorialStatus Status() { return StatusOf(TutorialID::HeroUnlockTeamSelect); }
    /// The player owns Hero02 beside the starting hero; the team holds only the starting hero.
    void OwnASecondHero() {
        HeroData& hero = *HeroModel::instance()->GetHeroData("Hero02");
        hero.SetStars(hero.GetUnlockStar());
        // The guided unlock's skip, which owning a second hero sets off, is undone: the lesson
        // is under test here.
        Registry().ResetTutorial(TutorialID::HeroUnlockTeamSelect);
    }
    void Activate() {
        Registry().ActivateTutorial(TutorialID::HeroUnlockTeamSelect);
        run->engine.RunFrames(3);
    }
};

TEST_F(HeroUnlockTeamSelect, NothingStartsItAndItsOneStepPointsAtTheSpareHero) {
    EXPECT_TRUE(Registry().GetTutorial(TutorialID::HeroUnlockTeamSelect)->WasInit);
    OwnASecondHero();
    ASSERT_NE(OpenFirstStage(), nullptr);
    run->engine.RunFrames(30);
    EXPECT_EQ(Status(), TutorialStatus::Incomplete) << "a team selection does not start it";
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);

    Activate();
    ASSERT_TRUE(HandAt(&TutorialTargets::TeamSelectAvailableHeroCard));
    EXPECT_EQ(Status(), TutorialStatus::Active);
    TutorialTargets::TeamSelectAvailableHeroCard()->Click();
    ASSERT_TRUE(StepUntil([&] { return Status() == TutorialStatus::Completed; }));
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    EXPECT_EQ(TutorialTargets::TeamSelectAvailableHeroCard(), nullptr) << "the card's own tap put the hero in a slot";
}

TEST_F(HeroUnlockTeamSelect, AMissingPanelOrCardEndsItWithItsLineBackToIncomplete) {
    struct Case {
        const char* name;
        bool teamSelectionOpen;
        const char* line;
    };
    const Case cases[] = {
        {"no team selection open", false, HeroUnlockTeamSelectTutorial::NO_PANEL},
        // The only hero is in the team: no card to point at.
        {"every hero in the team", true, HeroUnlockTeamSelectTutorial::NO_CARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAll();
        if (c.teamSelectionOpen) {
            ASSERT_NE(OpenFirstStage(), nullptr);
        }
        testsupport::LogCapture log;
        Activate();
        ASSERT_TRUE(StepUntil([&] { return log.Contains(c.line); }));
        run->engine.RunFrames(3);
        EXPECT_EQ(Status(), TutorialStatus::Incomplete);
        EXPECT_FALSE(Registry().ATutorialIsActive()) << "it holds no other tutorial back";
        EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    }
}

}  // namespace
