// What the first real battle teaches a player who skipped the opening: the aiming hands from
// the first player turn to the first shot, then the first hero's skill button and the enemy
// the skill is aimed at; and that lessons which can no longer be finished end at once.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/app/ABTestingModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/menus/FirstBattleLessons.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using Step = FirstBattleLessons::Step;

// NearestToMiddle returns an index into the cells it is given, or -1 when there are none. The
// column distance decides first and the row distance only breaks ties: for {2,9} and {4,6} both
// columns are 1 from column 3, and the rows are 4 and 1 from row 5, so index 1 wins.
TEST(FirstBattleTarget, TheSkillIsAimedAtTheEnemyNearestTheMiddleColumnThenRow) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;  // (column, row)
        int chosen;
    };
    // A board of 7 columns and 10 rows: the middle is column 3, row 5.
    const Case cases[] = {
        {"none", {}, -1},
        {"one", {{0, 0}}, 0},
        {"the middle column wins over the middle row", {{1, 5}, {3, 9}}, 1},
        {"a tie in columns goes to the nearer row", {{2, 9}, {4, 6}}, 1},
        {"either side of the middle is as near", {{2, 5}, {4, 5}}, 0},
        {"a full tie keeps the query's order", {{3, 2}, {3, 8}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstBattleLessons::NearestToMiddle(c.cells, 7, 10), c.chosen) << c.what;
}

/// A campaign battle at its first player turn, with the lessons listening from before it.
class FirstBattleLessonsTest : public testing::Test {
protected:
    // An upper bound for the waits on a condition: 3000 frames, or 50 seconds at the 60 frames a
    // second that Seconds() counts with. Running out fails the assertion instead of hanging the
    // test.
    static constexpr int kFrameCap = 3000;

    // The order matters: the data path is redirected before the run exists, the A/B group is set
    // before the battle is created, and the lessons are created only once the battle has a session
    // and a first turn.
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace(true, testsupport::GameRun::Tutorials::On);
        ABTestingModel::instance()->OpeningSequenceAbTestGroup = ABTestingModel::OpeningSequenceAbTestGroups::NoOpeningSequence;
        DeveloperBattle::Create({.stageId = "Area01Stage02", .team = {"Hero09", "Hero01"}});
        ASSERT_TRUE(run->StepUntil(
            [] {
                // The controller and its session are tested before State() is read, because this
                // condition is polled from the first frames, when either may not exist yet.
                const CoreGameController* battle = CoreGameController::instance();
                return battle && battle->Session() && battle->State().Turn >= 1 && DeveloperBattle::AimerIsReady();
            },
            kFrameCap));
        // ShownTarget() is static, so the hand of another active tutorial would be taken for the
        // lessons' own. Whatever is active by now is skipped first.
        for (const auto& tutorial : TutorialModel::OfRun().AllTutorials())
            if (tutorial->Status == TutorialStatus::Active) TutorialModel::OfRun().SkipTutorial(tutorial->ID());
        battle = CoreGameController::instance();
        button = battle->Machinery().Hud()->GetHeroSkillButton(0);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->Hero(), nullptr);
        // Each ending adds its reason to the list, so the tests can check both how often the
        // lessons ended and why.
        lessons = FirstBattleLessons::Create(*battle, [this](const std::string& why) { ended.push_back(why); });
        // The wait above already ran past the start of the first turn, before these lessons
        // existed. The event is raised again by hand to take them to the aiming step.
        battle->Events().OnTurnStartPlayer.Invoke();
        ASSERT_EQ(lessons->CurrentStep(), Step::Aiming);
    }
    // The run is destroyed while the data path still points at the temporary folder; only then is
    // the path cleared. The raw pointers below must not be used after this.
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    void Touch(TouchType type) { battle->Machinery().Touches()->CoreTouchEvent.Invoke(0, type, {0, 0}, nullptr, nullptr, nullptr); }
    // Converts to whole frames at 60 a second, dropping any fraction: 0.3 gives 18 frames.
    void Seconds(double seconds) { run->engine.RunFrames(int(seconds * 60)); }
    void Screenshot(const char* name) {
        auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath(name));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    // A null hand counts as not shown, and so does one whose parent is inactive.
    static bool Shown(const TutorialHandView* hand) { return hand && hand->gameObject().ActiveInHierarchy(); }
    // A skill is usable only when it is off cooldown and the player's charge covers its mana cost,
    // so both are set; the 5 on top keeps the charge clear of the limit.
    void ChargeTheSkill() {
        ActiveSkill* skill = button->Skill();
        skill->SetCooldownsToZero();
        battle->State().Player->SetCurrentCharge(skill->ManaCost + 5);
        ASSERT_TRUE(skill->CanUseActiveSkill());
    }
    /// Fires the first shot and readies the next with the skill charged: the hand at the button.
    void OnToTheButton() {
        battle->Events().OnPreBallsLaunched.Invoke({0, 1});
        // The charge has to be in place before OnReadyToFire, since that is when the lessons look
        // at the skill; without it they stay at WaitingForSkill.
        ChargeTheSkill();
        battle->Events().OnReadyToFire.Invoke();
        ASSERT_EQ(lessons->CurrentStep(), Step::SkillButton);
        // The step changes within the event, but the hand may need some frames to reach the
        // button, hence the wait.
        ASSERT_TRUE(run->StepUntil([&] { return TutorialHandView::ShownTarget() == &button->gameObject(); }, kFrameCap));
    }

public:
    // Declared before the run so that it is destroyed after it. These members are public because
    // the case table's lambdas reach them through a reference to the fixture.
    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    CoreGameController* battle = nullptr;
    HeroActiveSkillButtonScript* button = nullptr;
    FirstBattleLessons* lessons = nullptr;
    // The reasons the lessons gave on ending; an empty string means they were finished as taught.
    std::vector<std::string> ended;
};

TEST_F(FirstBattleLessonsTest, TheAimingHandsHideUnderAFingerAndComeBackHalfASecondAfterItLifts) {
    TutorialHandView* aiming = lessons->AimingHand();
    TutorialHandView* preview = lessons->PreviewHand();
    ASSERT_TRUE(Shown(aiming) && Shown(preview));
    EXPECT_EQ(aiming->CurrentAnimation(), TutorialHandAnimation::AimerHandPoint);
    EXPECT_EQ(preview->CurrentAnimation(), TutorialHandAnimation::AimerArrowPoint);
    EXPECT_FLOAT_EQ(aiming->CoreGameDarkScreen()->transform().Position().z, -25);
    const engine::Vec3 at = aiming->transform().Position();
    EXPECT_FLOAT_EQ(preview->transform().Position().x, at.x);
    EXPECT_FLOAT_EQ(preview->transform().Position().y, at.y);
    Seconds(0.4);
    Screenshot("first_battle_aiming_lesson.png");

    Touch(TouchType::Began);
    EXPECT_FALSE(Shown(aiming) || Shown(preview)) << "a finger on the screen hides both";
    Touch(TouchType::Ended);
    // 18 of the 30 frames in the half second: still hidden. The 21 frames that follow make 39,
    // past the delay.
    Seconds(0.3);
    EXPECT_FALSE(Shown(aiming));
    Seconds(0.35);
    EXPECT_TRUE(Shown(aiming) && Shown(preview)) << "back half a second after the lift";
    EXPECT_EQ(aiming->CurrentAnimation(), TutorialHandAnimation::AimerHandPoint);
    // A new touch inside the half second keeps them away.
    Touch(TouchType::Began);
    Touch(TouchType::Ended);
    Seconds(0.3);
    Touch(TouchType::Began);
    // By now 48 frames have passed since the lift, so the hands would be back if the second touch
    // had not called off their return.
    Seconds(0.5);
    EXPECT_FALSE(Shown(aiming));

    battle->Events().OnPreBallsLaunched.Invoke({0, 1});
    EXPECT_EQ(lessons->CurrentStep(), Step::WaitingForSkill);
    run->engine.Step();
    EXPECT_EQ(lessons->AimingHand(), nullptr);
    EXPECT_EQ(lessons->PreviewHand(), nullptr);
    // The first shot finishes only the aiming half; the skill half is still to come, so no ending
    // is reported.
    EXPECT_TRUE(ended.empty());
}

TEST_F(FirstBattleLessonsTest, TheSkillLessonWaitsForAChargePointsAtTheButtonThenTheTargetAndEndsOnAnySkillUsed) {
    battle->Events().OnPreBallsLaunched.Invoke({0, 1});
    battle->State().Player->SetCurrentCharge(0);
    battle->Events().OnReadyToFire.Invoke();
    EXPECT_EQ(lessons->CurrentStep(), Step::WaitingForSkill) << "not charged: the player shoots on";
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    ChargeTheSkill();
    battle->Events().OnReadyToFire.Invoke();
    ASSERT_EQ(lessons->CurrentStep(), Step::SkillButton);
    ASSERT_TRUE(run->StepUntil([&] { return TutorialHandView::ShownTarget() == &button->gameObject(); }, kFrameCap));
    EXPECT_TRUE(button->isMarkedForTutorialUse);
    EXPECT_FALSE(battle->Machinery().Firing()->AimerCanAim) << "the aimer is off while the hand points";
    Seconds(0.3);
    Screenshot("first_battle_skill_button.png");

    button->OnButtonClicked.Invoke();
    ASSERT_EQ(lessons->CurrentStep(), Step::SkillTarget);
    EnemyScript* target = lessons->Target();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(TutorialHandView::ShownTarget(), &target->gameObject());
    // The target is checked again after the wait, so a hand that showed only briefly would fail.
    Seconds(3);  // past the stage's name banner
    EXPECT_EQ(TutorialHandView::ShownTarget(), &target->gameObject());
    Screenshot("first_battle_skill_target.png");
    // A cancelled pick: back to the button.
    battle->Events().OnActiveSkillCancelled.Invoke(button->Hero(), button->Skill());
    EXPECT_EQ(lessons->CurrentStep(), Step::SkillButton);
    ASSERT_TRUE(run->StepUntil([&] { return TutorialHandView::ShownTarget() == &button->gameObject(); }, kFrameCap));
    button->OnButtonClicked.Invoke();
    ASSERT_EQ(lessons->CurrentStep(), Step::SkillTarget);

    battle->Events().OnActiveSkillUsed.Invoke(button->Hero(), button->Skill());
    // Comparing the whole list proves a single ending, with the empty reason.
    ASSERT_EQ(ended, std::vector<std::string>{""}) << "taught";
    EXPECT_EQ(lessons->CurrentStep(), Step::Done);
    // Ending the lessons must undo what pointing at the button changed: the button's mark and the
    // switched-off aimer.
    EXPECT_FALSE(button->isMarkedForTutorialUse);
    EXPECT_TRUE(battle->Machinery().Firing()->AimerCanAim);
    run->engine.Step();
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

TEST_F(FirstBattleLessonsTest, LessonsThatCanNoLongerBeFinishedEndWithTheirReason) {
    struct Case {
        const char* why;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument.
        void (*cause)(FirstBattleLessonsTest&);
    };
    const Case cases[] = {
        {"the skill cannot be used", [](FirstBattleLessonsTest& t) { t.battle->State().Player->SetCurrentCharge(0); }},
        {"the hero is dead", [](FirstBattleLessonsTest& t) { t.button->Hero()->SetCurrentHP(0); }},
        {"the battle is over", [](FirstBattleLessonsTest& t) { t.battle->EndSession(); }},
    };
    // The cases share one battle, so ending the session has to come last: nothing could be taught
    // after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (lessons->CurrentStep() == Step::Done) {  // fresh lessons for the next case
            HeroScript* hero = button->Hero();
            // Only the dead hero needs mending here; the emptied charge is refilled on the way to
            // the button.
            if (hero && hero->IsDead()) hero->SetCurrentHP(hero->MaxHP());
            // A reason left from the previous case would satisfy the wait below at once.
            ended.clear();
            lessons = FirstBattleLessons::Create(*battle, [this](const std::string& why) { ended.push_back(why); });
            battle->Events().OnTurnStartPlayer.Invoke();
        }
        OnToTheButton();
        // Capturing starts just before the cause, so the line found belongs to this case's ending.
        testsupport::LogCapture log;
        c.cause(*this);
        ASSERT_TRUE(run->StepUntil([&] { return !ended.empty(); }, kFrameCap));
        EXPECT_EQ(ended, std::vector<std::string>{c.why});
        EXPECT_TRUE(log.Contains(std::string("Tutorial<InitialBattle> ends its battle lessons: ") + c.why));
        EXPECT_FALSE(button->isMarkedForTutorialUse);
        run->engine.Step();
        EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    }
}

}  // namespace
