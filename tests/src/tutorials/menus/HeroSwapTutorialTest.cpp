// The hero swap lesson on a campaign stage's team selection: when it starts, its two targets,
// and a lesson ended some other way while the player was at it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TeamModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/menus/HeroSwapTutorial.h"
#include "src/ui/TutorialTargets.h"
#include "tests/src/tutorials/menus/MenuTutorialFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class HeroSwap : public menututorials::MenuTutorialTest {
protected:
    void SetUp() override {
        MenuTutorialTest::SetUp();
        ASSERT_EQ(Status(), TutorialStatus::Incomplete);
        ASSERT_TRUE(Registry().GetTutorial(TutorialID::HeroSwap)->WasInit);
    }
    TutorialStatus Status() { return StatusOf(TutorialID::HeroSwap); }
    /// The player owns `count` heroes that can all play (a team takes one leader: the others
    /// are not made usable by a second one), the first MaxHerosPerTeam of them in the team.
    void OwnHeroes(int count) {
        HeroModel* heroes = HeroModel::instance();
        std::vector<Team::HeroPtr> team;
        int owned = 0;
        bool leader = false;
        for (HeroData* hero : heroes->GetAllHeroes()) {
            if (owned == count) break;
            if (hero->IsLeader() && std::exchange(leader, true)) continue;
            if (!hero->IsUnlocked()) hero->SetStars(hero->GetUnlockStar());
            if (int(team.size()) < ServerVarsModel::MaxHerosPerTeam) team.push_back(heroes->GetSharedHeroData(hero->id()));
            ++owned;
        }
        ASSERT_EQ(owned, count);
        TeamModel::instance()->GetOrCreateTeam("Default")->SetHeroes(team);
    }
};

TEST_F(HeroSwap, OnlyAFullTeamWithAHeroToSpareStartsIt) {
    const int slots = ServerVarsModel::MaxHerosPerTeam;
    OwnHeroes(slots);
    ASSERT_NE(OpenFirstStage(), nullptr);
    EXPECT_EQ(Status(), TutorialStatus::Incomplete) << "as many heroes as slots";
    CloseAll();
    OwnHeroes(slots + 1);
    ASSERT_NE(OpenFirstStage(), nullptr);
    EXPECT_EQ(Status(), TutorialStatus::Active);
}

TEST_F(HeroSwap, TheHandPointsAtTheSpareHeroThenAtTheUpgradeButtonAndTheLessonCompletes) {
    OwnHeroes(ServerVarsModel::MaxHerosPerTeam + 1);
    ASSERT_NE(OpenFirstStage(), nullptr);
    ASSERT_TRUE(HandAt(&TutorialTargets::TeamSelectAvailableHeroCard));
    // Only the pointed target moves the lesson on.
    TutorialTargets::TeamSelectUpgradeButton()->Click();
    run->engine.RunFrames(5);
    CloseAll(true);  // what the upgrade button opened
    ASSERT_NE(TutorialTargets::TeamSelectAvailableHeroCard(), nullptr);
    EXPECT_EQ(TutorialHandView::ShownTarget(), &TutorialTargets::TeamSelectAvailableHeroCard()->gameObject());
    TutorialTargets::TeamSelectAvailableHeroCard()->Click();
    ASSERT_TRUE(HandAt(&TutorialTargets::TeamSelectUpgradeButton));
    EXPECT_EQ(Status(), TutorialStatus::Active);
    TutorialTargets::TeamSelectUpgradeButton()->Click();
    ASSERT_TRUE(StepUntil([&] { return Status() == TutorialStatus::Completed; }));
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

TEST_F(HeroSwap, ALessonEndedWhileThePlayerIsAtItIsNotCompletedByItsLastStep) {
    OwnHeroes(ServerVarsModel::MaxHerosPerTeam + 1);
    ASSERT_NE(OpenFirstStage(), nullptr);
    ASSERT_TRUE(HandAt(&TutorialTargets::TeamSelectAvailableHeroCard));
    TutorialTargets::TeamSelectAvailableHeroCard()->Click();
    ASSERT_TRUE(HandAt(&TutorialTargets::TeamSelectUpgradeButton));
    Registry().DeactivateTutorialStatus(TutorialID::HeroSwap);
    Registry().ResetTutorial(TutorialID::HeroSwap);
    testsupport::LogCapture log;
    TutorialTargets::TeamSelectUpgradeButton()->Click();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Tutorial<HeroSwap> is not active"); }));
    EXPECT_EQ(Status(), TutorialStatus::Incomplete);
    run->engine.RunFrames(5);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

// The lesson runs again at the next full team selection either way; only a card gone from a
// team selection still open is a fault worth the error.
TEST_F(HeroSwap, ATeamSelectionLeftBeforeTheTapEndsTheLessonQuietlyAMissingCardWithTheError) {
    const struct {
        const char* what;
        bool closePanel;  ///< else the card alone is hidden
        bool logsError;
    } cases[] = {{"the player left the team selection", true, false}, {"the card went from the open panel", false, true}};
    OwnHeroes(ServerVarsModel::MaxHerosPerTeam + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenFirstStage(), nullptr);
        ASSERT_TRUE(HandAt(&TutorialTargets::TeamSelectAvailableHeroCard));
        testsupport::LogCapture log;
        if (c.closePanel) CloseAll();
        else TutorialTargets::TeamSelectAvailableHeroCard()->gameObject().SetActive(false);
        ASSERT_TRUE(StepUntil([&] { return Status() == TutorialStatus::Incomplete; }));
        EXPECT_EQ(log.Contains(HeroSwapTutorial::NO_CARD), c.logsError);
        EXPECT_FALSE(Registry().ATutorialIsActive());
        run->engine.RunFrames(5);
        EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
        CloseAll();
    }
    ASSERT_NE(OpenFirstStage(), nullptr);
    EXPECT_EQ(Status(), TutorialStatus::Active) << "the next full team selection starts it again";
}

}  // namespace
