// The finding-runes walk: its choice of hero and rune, the walk a player follows from the hero
// tab towards a battle for that rune (opening the rune finder on the way does not skip it), and
// an activation with nothing to find.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/heroes/FindingRunesTutorial.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/TutorialTargets.h"
#include "tests/src/tutorials/PastTheOpening.h"
#include "tests/support/LogCapture.h"

namespace {

using Tutorials::FindingRunesTutorial;

constexpr int kFrameCap = 3000;

class FindingRunes : public tutorialtest::PastTheOpening {
public:
    FindingRunes() : PastTheOpening({TutorialID::FindingRunes}) {}
    static TutorialModel& Registry() { return TutorialModel::OfRun(); }
    static TutorialStatus Status() { return Registry().GetTutorial(TutorialID::FindingRunes)->Status; }
    static FindingRunesTutorial& Walk() {
        return *dynamic_cast<FindingRunesTutorial*>(Registry().GetTutorial(TutorialID::FindingRunes));
    }
    static HeroData& FirstHero() { return *HeroModel::instance()->GetAllUnlockedHeroes().front(); }
    bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameCap && !done(); ++frame) Engine().Step();
        return done();
    }
    /// Taps what the hand points at until `done`; the names tapped, in order.
    std::vector<std::string> FollowUntil(const std::function<bool()>& done) {
        std::vector<std::string> tapped;
        for (int frame = 0; frame < kFrameCap && !done(); ++frame) {
            engine::GameObject* target = TutorialHandView::ShownTarget();
            engine::Clickable* button = target ? target->GetComponent<engine::Clickable>() : nullptr;
            if (button && button->Click()) tapped.push_back(target->Name());
            Engine().RunFrames(4);
        }
        return tapped;
    }
};

// The shipped campaign gives runes only as first-time rewards: no stage drops one again, so the
// choice finds no hero and the walk, given its hero and rune, ends at the finder, which lists no
// stage row for it. Every step before it leads the player on, and the finder does not skip it.
TEST_F(FindingRunes, NoCampaignStageFarmsARuneSoTheChoiceFindsNothing) {
    const HeroData& hero = FirstHero();
    std::string rune = "unchanged";
    EXPECT_EQ(FindingRunesTutorial::FindHeroForRuneTutorial(rune), nullptr);
    EXPECT_TRUE(rune.empty());
    for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot)
        EXPECT_FALSE(FindingRunesTutorial::RuneIsAvailableInCampaign(hero.GetRuneRequirement(slot))) << slot;
}

TEST_F(FindingRunes, APlayerFollowsTheWalkFromTheHeroTabToTheRuneFinder) {
    const std::string rune = FirstHero().GetRuneRequirement(0);
    ASSERT_FALSE(rune.empty());
    Walk().SetTarget(FirstHero().id(), rune);
    testsupport::LogCapture log;
    Registry().ActivateTutorial(TutorialID::FindingRunes);
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() != nullptr; }));
    EXPECT_EQ(Status(), TutorialStatus::Active);
    EXPECT_FLOAT_EQ(TopPlayerBarScript::OfHUD()->transform().Position().z, FindingRunesTutorial::kTopBarZ);

    const std::vector<std::string> tapped = FollowUntil([] { return Status() != TutorialStatus::Active; });
    // The hero tab, the hero's card, the rune's slot, the rune panel's find button.
    ASSERT_EQ(tapped.size(), 4u);
    EXPECT_EQ(tapped[0], "TabHero");
    EXPECT_EQ(tapped[1], "Hero" + FirstHero().id());
    EXPECT_EQ(tapped[3], "FindButton");
    EXPECT_NE(TutorialTargets::RewardFindPanel(), nullptr) << "the finder is open";
    EXPECT_TRUE(log.Contains("No unlocked stages available in FindingRunes tutorial"));
    EXPECT_EQ(Status(), TutorialStatus::Incomplete) << "ended by its missing row, not skipped by the finder";
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_FLOAT_EQ(TopPlayerBarScript::OfHUD()->transform().Position().z, -90);
}

TEST_F(FindingRunes, NothingToFindEndsTheWalkWithItsLineBackToIncomplete) {
    testsupport::LogCapture log;
    Registry().ActivateTutorial(TutorialID::FindingRunes);
    Engine().RunFrames(5);
    EXPECT_TRUE(log.Contains("Null error finding heroWithRuneToBeFoundListItem in FindingRunesTutorial tutorial"));
    EXPECT_EQ(Status(), TutorialStatus::Incomplete);
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

}  // namespace
