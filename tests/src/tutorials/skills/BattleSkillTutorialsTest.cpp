// The chain-lightning and heal lessons inside a regular battle: when they begin, what the hand
// points at, and that a lesson which can no longer be finished ends instead of holding the
// battle's buttons back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/skills/ChainLightningTutorial.h"
#include "src/tutorials/skills/HealTutorial.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameRun;

TEST(BattleSkillLessons, TheHealLessonWaitsForTheTeamAtThreeQuartersOfItsHP) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> team;
        bool hurt;
    };
    const Case cases[] = {
        {"one hero at half, three whole: 87.5 percent", {{50, 100}, {100, 100}, {100, 100}, {100, 100}}, false},
        {"exactly three quarters", {{50, 100}, {100, 100}}, true},
        {"three quarters of the summed maxima", {{25, 100}, {100, 100}, {100, 100}, {75, 100}}, true},
        {"the sum, not the heroes' shares", {{10, 40}, {290, 360}}, true},  // 300 of 400
        {"just above", {{301, 400}}, false},
        {"no maximum", {{0, 0}, {0, 0}}, false},
        {"nobody", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HealTutorial::TeamIsHurt(c.team), c.hurt) << c.what;
}

TEST(BattleSkillLessons, TheLessonsKeepToTheirStages) {
    struct Case {
        int area, stage;
        bool heal;
    };
    // Area and stage as the player counts them.
    const Case cases[] = {{1, 1, false}, {1, 9, false}, {2, 1, true}, {2, 2, true},
                          {2, 3, false}, {2, 4, true},  {3, 1, true}, {3, 3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(HealTutorial::IsHealStage(c.area, c.stage), c.heal) << c.area << "-" << c.stage;
    EXPECT_TRUE(ChainLightningTutorial::IsActivationRow(7, 4));
    EXPECT_FALSE(ChainLightningTutorial::IsActivationRow(6, 4));
    EXPECT_FALSE(ChainLightningTutorial::IsActivationRow(8, 4));
}

/// A battle of the chain-lightning lesson stage with the chain hero in the first slot.
class ChainLesson : public testing::Test {
protected:
    static constexpr int kFrameCap = 3000;

    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        // With the tutorials on, and the opening left out as its test group says, so that the
        // lesson's battle is the one that starts.
        run.emplace(true, testsupport::GameRun::Tutorials::On);
        ASSERT_NE(ABTestingModel::instance(), nullptr);
        ABTestingModel::instance()->OpeningSequenceAbTestGroup = ABTestingModel::OpeningSequenceAbTestGroups::NoOpeningSequence;
        DeveloperBattle::Create({.stageId = "Area01Stage02", .team = {"Hero09", "Hero01"}});
        ASSERT_TRUE(StepUntil([] {
            const CoreGameController* battle = CoreGameController::instance();
            return battle && battle->Session() && battle->State().Turn >= 1 && DeveloperBattle::AimerIsReady();
        }));
        battle = CoreGameController::instance();
        hero = battle->AllLivingHeroes().front();
        ASSERT_EQ(hero->HeroId(), "Hero09");
        button = battle->Machinery().Hud()->GetHeroSkillButton(hero->HeroId());
        ASSERT_NE(button, nullptr);
        // The first battle's guidance, which follows a left-out opening, is a player's past.
        for (const auto& tutorial : Registry().AllTutorials())
            if (tutorial->Status == TutorialStatus::Active && tutorial->ID() != TutorialID::ChainLightning)
                Registry().SkipTutorial(tutorial->ID());
    }
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    template <typename Condition>
    bool StepUntil(Condition condition) {
        return run->StepUntil(condition, kFrameCap);
    }
    TutorialModel& Registry() { return TutorialModel::OfRun(); }
    TutorialStatus Status() { return Registry().GetTutorial(TutorialID::ChainLightning)->Status; }
    /// The skill ready, as on the lesson's row, and the lesson begun.
    void BeginLesson() {
        ActiveSkill* skill = hero->ActiveSkills().front();
        skill->SetCooldownsToZero();
        battle->State().Player->SetCurrentCharge(skill->ManaCost + 5);
        ASSERT_TRUE(skill->CanUseActiveSkill());
        Registry().ActivateTutorial(TutorialID::ChainLightning);
        ASSERT_EQ(Status(), TutorialStatus::Active);
        ASSERT_TRUE(StepUntil([&] { return TutorialHandView::ShownTarget() == &button->gameObject(); }));
        EXPECT_TRUE(Registry().IsCoreGameTutorialActive());
    }

public:
    testsupport::TempFolder folder;
    std::optional<GameRun> run;
    CoreGameController* battle = nullptr;
    HeroScript* hero = nullptr;
    HeroActiveSkillButtonScript* button = nullptr;
};

TEST_F(ChainLesson, ALessonThatCanNoLongerBeFinishedEndsAndFreesTheBattle) {
    struct Case {
        const char* why;
        void (*cause)(ChainLesson&);
    };
    const Case cases[] = {
        {"the skill cannot be used", [](ChainLesson& t) { t.battle->State().Player->SetCurrentCharge(0); }},
        {"the hero is dead", [](ChainLesson& t) { t.hero->SetCurrentHP(0); }},
        {"the battle is over", [](ChainLesson& t) { t.battle->EndSession(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (hero->IsDead()) {  // a fresh hero for the next case
            hero->SetCurrentHP(hero->MaxHP());
            ASSERT_FALSE(hero->IsDead());
        }
        BeginLesson();
        testsupport::LogCapture log;
        c.cause(*this);
        ASSERT_TRUE(StepUntil([&] { return Status() != TutorialStatus::Active; }));
        EXPECT_EQ(Status(), TutorialStatus::Incomplete);
        EXPECT_FALSE(Registry().ATutorialIsActive());
        EXPECT_FALSE(Registry().IsCoreGameTutorialActive());
        EXPECT_TRUE(log.Contains(std::string("Tutorial<ChainLightning> ends unfinished: ") + c.why));
        run->engine.Step();
        EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    }
}

TEST_F(ChainLesson, TheLessonCompletesWhenTheHeroCastsAndIsSavedAtOnce) {
    BeginLesson();
    button->OnButtonClicked.Invoke();  // the player's press: the hand moves on to the target
    ASSERT_TRUE(StepUntil([&] { return TutorialHandView::ShownTarget() != &button->gameObject(); }));
    EXPECT_EQ(Status(), TutorialStatus::Active);
    // Another hero's skill does not end the lesson; the chain hero's does.
    HeroScript* other = battle->AllLivingHeroes().back();
    battle->Events().OnActiveSkillUsed.Invoke(other, nullptr);
    run->engine.Step();
    run->engine.Step();
    EXPECT_EQ(Status(), TutorialStatus::Active);
    battle->Events().OnActiveSkillUsed.Invoke(hero, hero->ActiveSkills().front());
    ASSERT_TRUE(StepUntil([&] { return Status() == TutorialStatus::Completed; }));
    EXPECT_FALSE(Registry().IsCoreGameTutorialActive());
    // The battle's buttons and aimer are the player's again.
    EXPECT_TRUE(StepUntil([] { return DeveloperBattle::AimerIsReady(); }));
}

TEST_F(ChainLesson, CastingChainLightningUnpromptedSkipsTheLessonForGood) {
    ASSERT_EQ(Status(), TutorialStatus::Incomplete);
    battle->Events().OnActiveSkillUsed.Invoke(hero, hero->ActiveSkills().front());
    EXPECT_EQ(Status(), TutorialStatus::Completed);
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

TEST_F(ChainLesson, AStageStartedAgainBindsTheLessonsListenersOnceNotOnceMore) {
    // The lesson stage (area 2, stage 3) started three times in one run, as a player who plays
    // it again: one row listener and one skill-use listener of each lesson, never one per start.
    battle->Events().OnStageStart.Invoke(2, 3);
    const size_t rows = battle->Events().OnGenerateNextRow.Count();
    const size_t skills = battle->Events().OnActiveSkillUsed.Count();
    for (int again = 0; again < 2; ++again) battle->Events().OnStageStart.Invoke(2, 3);
    EXPECT_EQ(battle->Events().OnGenerateNextRow.Count(), rows);
    EXPECT_EQ(battle->Events().OnActiveSkillUsed.Count(), skills);
    // A heal stage likewise binds the heal lesson's turn listener at most once.
    battle->Events().OnStageStart.Invoke(2, 4);
    const size_t healTurns = battle->Events().OnTurnStartPlayer.Count();
    for (int again = 0; again < 2; ++again) battle->Events().OnStageStart.Invoke(2, 4);
    EXPECT_EQ(battle->Events().OnTurnStartPlayer.Count(), healTurns);
}

}  // namespace
