/*
 * Feeds touches straight into FiringScript and moves the clock by frames, then checks its status
 * and the vector it hands to the fire action. The first fixture covers aiming by hand without a
 * started battle: hold time, drag length, the ring of recent vectors, snapping and the recall
 * swipe. The later ones start a battle and check what else drives the aimer, namely the best shot,
 * skill events, the hint aimer and the sound of the turn start. Frames run at 60 a second, so
 * frame counts between touches stand for times and matter as much as the positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/Templates.h"
#include "src/app/ABTestingModel.h"
#include "src/battle/heroes/HintAimerVisuals.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "tests/src/battle/turn/TurnFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using Status = FiringScript::FiringStatus;
using turntest::TurnFixture;

// The aimer's place for the FiringInput tests. Finger-style aims are measured from here, while
// pull-both drags are measured from where the finger went down.
constexpr engine::Vec2 kAimer{0, -6};

/// aiming by hand: touches go straight to the handler, the clock moves frame by frame.
class FiringInput : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        ASSERT_EQ(PanelModel::instance()->ActivePanelCount(), 0) << "no panel takes the touches";
        firing->UpdateFiringPosition(kAimer);
        // The heights between which a touch may aim. The upper limit itself is outside: a touch at
        // y = 7 is ignored in the last test of this fixture.
        firing->minLaunchYPos = -8;
        firing->maxLaunchYPos = 7;
        // Shots are recorded here and launch no balls, so a test can count them and read their
        // direction.
        firing->SetFireAction([this](engine::Vec2 v) { fired.push_back(v); });
    }
    void Down(engine::Vec2 p) { firing->HandleTouch(0, TouchType::Began, p); }
    void Move(engine::Vec2 p) { firing->HandleTouch(0, TouchType::Moved, p); }
    void Up(engine::Vec2 p) { firing->HandleTouch(0, TouchType::Ended, p); }
    void Frames(int n) { engine_.RunFrames(n); }
    /// The single fire direction, normalised.
    engine::Vec2 Shot() const {
        // An ASSERT cannot be used in a function that returns a value, so a missing shot is
        // reported here and a zero vector returned, which then fails the direction check too.
        EXPECT_EQ(fired.size(), 1u);
        return fired.empty() ? engine::Vec2{} : fired[0].Normalized();
    }
    static void ExpectDirection(engine::Vec2 actual, engine::Vec2 expected) {
        // Callers may pass a vector of any length but zero: (1, 2) is compared as about (0.447,
        // 0.894).
        expected = expected.Normalized();
        EXPECT_NEAR(actual.x, expected.x, 1e-4);
        EXPECT_NEAR(actual.y, expected.y, 1e-4);
    }

    std::vector<engine::Vec2> fired;
};

// At 60 frames a second, 7 frames are 0.117 s and cancel, while 8 are 0.133 s and fire. The aim is
// valid in all four cases, so the hold time alone decides.
TEST_F(FiringInput, AReleaseWithin012SecondsCancelsEvenAValidAim) {
    OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
    struct Case {
        int framesHeld;
        bool fires;
    };
    for (const Case c : {Case{6, false}, Case{7, false}, Case{8, true}, Case{30, true}}) {
        SCOPED_TRACE(c.framesHeld);
        fired.clear();
        // A case that fired leaves AimerCanAim false. Setting the action again is the one call
        // between two cases that can turn aiming back on, so the next Down would be ignored
        // without it.
        firing->SetFireAction([this](engine::Vec2 v) { fired.push_back(v); });
        const engine::Vec2 start{0, 0};
        Down(start);
        Frames(2);
        Move(start + engine::Vec2{1, 2});
        ASSERT_EQ(firing->currentFiringStatus, Status::AimerReadyToFire);
        // Two frames have already passed before the move, so the hold adds up to framesHeld.
        Frames(c.framesHeld - 2);
        Up(start + engine::Vec2{1, 2});
        EXPECT_EQ(fired.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(firing->currentFiringStatus, c.fires ? Status::AimerReleased : Status::AimerCanceled);
        EXPECT_EQ(firing->AimerCanAim, !c.fires) << "a cancel lets the player aim again";
    }
}

// Guards the precision of the time comparison: with the limit rounded to a float, this hold would
// count as long enough and fire.
TEST_F(FiringInput, AReleaseAHairShortOf012SecondsStillCancels) {
    OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
    const engine::Vec2 start{0, 0};
    const double began = engine_.time().GameTime();
    Down(start);
    Frames(2);
    Move(start + engine::Vec2{1, 2});
    ASSERT_EQ(firing->currentFiringStatus, Status::AimerReadyToFire);
    // The clock moves to 0.1199999999 s after the touch: longer than the float 0.12f, shorter than 0.12.
    engine_.time().BeginFrame(began + 0.1199999999 - engine_.time().GameTime());
    Up(start + engine::Vec2{1, 2});
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerCanceled);
}

TEST_F(FiringInput, PullBothIsReadyOnlyPastADragOfOneUnit) {
    // The tutorial battle aims with this aimer too: a drag of 1.00 never readies it, 1.01 does.
    OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
    struct Case {
        float length;
        Status status;
    };
    for (const Case c : {Case{1.0f, Status::AimerActivated}, Case{1.01f, Status::AimerReadyToFire}}) {
        SCOPED_TRACE(c.length);
        Down({0, 0});
        Frames(2);
        Move({0, c.length});
        EXPECT_EQ(firing->currentFiringStatus, c.status);
        Up({0, c.length});  // within 0.12 s: cancelled, nothing fired
    }
    EXPECT_TRUE(fired.empty());
}

// The shot points upward whichever way the finger went: a drag downward is reversed, a drag upward
// is kept. After that a slope that is too flat is raised to the smallest one allowed.
TEST_F(FiringInput, PullBothFiresAlongTheDragEitherWay) {
    OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
    struct Case {
        const char* name;
        engine::Vec2 offset;  // finger minus start
        engine::Vec2 direction;
    };
    const float drag = ServerVarsModel::MinAimerDragAngle;
    // In the third case the drag (3, -0.1) is reversed to (-3, 0.1), a slope of 0.033. Its x stays
    // and its y becomes 3 times the smallest slope. The fourth drag is that same vector already,
    // so both expect one direction.
    const Case cases[] = {
        {"dragged up", {1, 2}, {1, 2}},
        {"dragged down", {-1, -2}, {1, 2}},
        {"flat drag down is raised to the drag angle", {3, -0.1f}, {-3, 3 * drag}},
        {"flat drag up is raised too", {-3, 0.1f}, {-3, 3 * drag}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        firing->SetFireAction([this](engine::Vec2 v) { fired.push_back(v); });
        Down({0, 0});
        Frames(2);
        Move(c.offset);
        Frames(10);
        Up(c.offset);
        ExpectDirection(Shot(), c.direction);
    }
}

TEST_F(FiringInput, PullBothHorizontalOrShortDragIsNeverValid) {
    OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
    // The first drag is long enough but goes neither up nor down, so there is no side to fire to.
    // The second is about 0.71 long, short of the one unit needed.
    for (const engine::Vec2 offset : {engine::Vec2{3, 0}, engine::Vec2{0.5f, 0.5f}}) {
        Down({0, 0});
        Frames(2);
        Move(offset);
        EXPECT_EQ(firing->currentFiringStatus, Status::AimerActivated);
        // Now 12 frames or 0.2 s after the touch, so the cancel comes from the invalid aim and not
        // from an early release.
        Frames(10);
        Up(offset);
        EXPECT_EQ(firing->currentFiringStatus, Status::AimerCanceled);
    }
    EXPECT_TRUE(fired.empty());
}

// Uses the style the fixture starts with, where the shot goes from the aimer toward the finger.
// One touch goes through too early, ready, too low and ready again without being lifted.
TEST_F(FiringInput, FingerStyleWaitsAndClampsBelowTheAimer) {
    const engine::Vec2 above = kAimer + engine::Vec2{1, 3};
    Down(above);
    Frames(6);  // 0.1 s: too early
    Move(above);
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerActivated);
    // 14 frames in all, about 0.23 s. The finger has not moved, so time alone makes the same
    // position valid.
    Frames(8);
    Move(above);
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerReadyToFire);
    // More than MinAimerVisibleOffsetY below the aimer: not valid.
    Frames(2);
    Move(kAimer + engine::Vec2{1, -ServerVarsModel::MinAimerVisibleOffsetY - 0.1f});
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerActivated);
    // Just below the aimer: the flattest slope toward the finger's side.
    const engine::Vec2 below = kAimer + engine::Vec2{2, -0.2f};
    Frames(2);
    Move(below);
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerReadyToFire);
    Up(below);
    // The finger is at (2, -0.2) from the aimer. Its x is kept and the y is replaced by 2 times
    // the smallest slope, so the shot still goes up and to the right.
    ExpectDirection(Shot(), {2, 2 * ServerVarsModel::MinAimerDragAngle});
}

TEST_F(FiringInput, TheShotFollowsTheRingNotTheLastFingerPosition) {
    OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
    struct Case {
        int moves;
        int followed;  // the newest before the ring wraps, else four registrations before it
    };
    for (const Case c : {Case{3, 2}, Case{5, 0}, Case{7, 2}}) {
        SCOPED_TRACE(c.moves);
        fired.clear();
        firing->SetFireAction([this](engine::Vec2 v) { fired.push_back(v); });
        Down({0, 0});
        // The x tells the moves apart: move 0 is (-3, 3), move 2 is (-1, 3) and move 4 is (1, 3).
        // The y of 3 keeps all of them long enough to be valid.
        auto offset = [](int i) { return engine::Vec2{float(i) - 3, 3}; };
        for (int i = 0; i < c.moves; ++i) {
            Frames(2);  // more than FIRE_VECTOR_GAP apart
            Move(offset(i));
        }
        Frames(10);
        Up(offset(c.moves - 1));
        // With five moves the finger ends at (1, 3), but the shot goes along move 0, (-3, 3). With
        // three moves the ring has not wrapped and the shot follows the last one.
        ExpectDirection(Shot(), offset(c.followed));
    }
}

TEST_F(FiringInput, VectorsOfferedWithinTheGapAreDropped) {
    OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
    Down({0, 0});
    Frames(2);
    Move({1, 2});
    Move({-1, 2});  // the same frame: dropped
    Frames(10);
    // The release position differs from the recorded vector as well, so this also shows that
    // lifting the finger does not add a vector of its own.
    Up({-1, 2});
    ExpectDirection(Shot(), {1, 2});
}

TEST_F(FiringInput, AimsWithinTheSnapToleranceTakeTheSnapDirection) {
    const engine::Vec2 snap = kAimer + engine::Vec2{1, 5};
    firing->SetSnapPosition(snap, FiringScript::SNAP_THRESHOLD_MAG);
    // The counters come before the subscriptions that write to them, so they are destroyed after
    // them.
    int entered = 0, exited = 0;
    engine::Subscription in = firing->SnapEnteredDelegate.Subscribe([&] { ++entered; });
    engine::Subscription out = firing->SnapExitDelegate.Subscribe([&] { ++exited; });
    // About half a degree off the snap direction as seen from the aimer, which is within the
    // tolerance.
    const engine::Vec2 near = kAimer + engine::Vec2{1.05f, 5};
    Down(near);
    Frames(15);
    Move(near);
    Frames(2);
    // A second update inside the tolerance, which must not count as another entry.
    Move(near);
    EXPECT_EQ(entered, 1) << "once per entry";
    Frames(2);
    Move(kAimer + engine::Vec2{-3, 2});
    EXPECT_EQ(exited, 1);
    Frames(2);
    Move(near);
    EXPECT_EQ(entered, 2);
    Up(near);
    ExpectDirection(Shot(), snap - kAimer);  // toward the snap point
}

TEST_F(FiringInput, ASwipeDownRecallsTheBallsOnlyWhenBegunAfterTheLaunch) {
    // Puts a ball into the battle by hand: made from its template and added to AllBalls, without a
    // launch.
    auto flyingBall = [&] {
        engine::GameObject* object = engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath));
        BallScript* ball = object->GetComponent<BallScript>();
        BattleStateEditor::Of(*controller).AllBalls.Add(ball);
        return ball;
    };
    // Stands in for a launch: the aimer is off, the balls count as live, and the start time is
    // now. The swipes below are timed against that start.
    firing->DisableAimer();
    firing->ballsLive = true;
    firing->ballsLiveStartTime = float(Now());
    BallScript* ball = flyingBall();

    firing->HandleTouch(0, TouchType::Began, {0, 2});  // 0 s after the launch
    // The move comes half a second after the launch and goes 6 units down, far enough to recall.
    // It is the time the touch began that rules it out.
    Frames(30);
    firing->HandleTouch(0, TouchType::Moved, {0, -4});
    EXPECT_FALSE(ball->IsDestroyed) << "a swipe begun within 0.1 s never recalls";

    firing->HandleTouch(0, TouchType::Began, {0, 2});  // 0.5 s after the launch
    // 2.5 units down from where the touch began is too short; the next move, at 3.5 units, recalls
    // within the same touch.
    firing->HandleTouch(0, TouchType::Moved, {0, -0.5f});
    EXPECT_FALSE(ball->IsDestroyed) << "not far enough";
    firing->HandleTouch(0, TouchType::Moved, {0, -1.5f});
    EXPECT_TRUE(ball->IsDestroyed);
    EXPECT_TRUE(controller->State().AllBalls.Empty());
}

TEST_F(FiringInput, TouchesOutsideTheAreaOrBeforeAimingAreIgnored) {
    firing->HandleTouch(0, TouchType::Began, {0, 7});  // at the top bar: outside
    EXPECT_EQ(firing->currentFiringStatus, Status::None);
    firing->DisableAimer();
    Down({0, 0});
    EXPECT_EQ(firing->currentFiringStatus, Status::None) << "no aiming while the aimer is off";
}

// ---- the hint aimer's best shot ----------------------------------------------------------

class BestShot : public TurnFixture {};

// No enemy is placed, so the test checks the range a shot may lie in and not one exact direction.
// Angles run from 0 on the right to 180 on the left.
TEST_F(BestShot, StaysBetweenTheFlattestSlopesAndAwayFromANearWall) {
    StartBattle();
    const float a0 = ServerVarsModel::MinAimerDragAngle * 57.29578f;
    const engine::Rect bounds = controller->State().CurrentStageBounds;
    const float y = controller->LaunchPos().y;
    struct Case {
        const char* name;
        float x;
        float low, high;
    };
    const float halfWidth = bounds.width / 2;
    // Close to a wall the half of the range facing it is left out: near the right wall the shot
    // must lie between 90 degrees and the flattest slope to the left.
    const Case cases[] = {
        {"centre", 0, a0, 180 - a0},
        {"near the right wall", halfWidth - 0.3f, 90, 180 - a0},
        {"near the left wall", -halfWidth + 0.3f, a0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        firing->UpdateFiringPosition({c.x, y});
        const engine::Vec2 shot = firing->GetBestShot();
        const float degrees = std::atan2(shot.y, shot.x) * 57.29578f;
        EXPECT_GE(degrees, c.low - 1e-3f);
        EXPECT_LE(degrees, c.high + 1e-3f);
        EXPECT_NEAR(shot.Length(), 1, 1e-4);
    }
}

}  // namespace

namespace {

// ---- the aimer around skills --------------------------------------------------------------

class AimerAroundSkills : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        StartBattle();
        SpawnEnemy(0, 8);
        hero = controller->AllHeroes().at(0);
    }
    HeroScript* hero = nullptr;
};

// Events are fired by hand, so no skill runs. The pause lies between 0.05 s, when the aimer is
// still off, and 0.15 s, when it is on.
TEST_F(AimerAroundSkills, AnEndedSkillEnablesTheAimerAfterAPause) {
    CoreGameController::FireEvent(controller->Events().OnTargetingStarted, hero, nullptr);
    EXPECT_FALSE(firing->AimerCanAim) << "targeting takes the touches";
    CoreGameController::FireEvent(controller->Events().OnActiveSkillCancelled, hero, nullptr);
    RunSeconds(0.05);
    EXPECT_FALSE(firing->AimerCanAim);
    RunSeconds(0.1);
    EXPECT_TRUE(firing->AimerCanAim);

    // A disable in the pause stops the pending enable.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, nullptr);
    firing->DisableAimer();
    RunSeconds(0.3);
    EXPECT_FALSE(firing->AimerCanAim);

    // No enable while another skill is targeting.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, nullptr);
    // Set after the skill's end was announced, so the test fails if targeting is looked at then
    // and not when the pause is over.
    BattleStateEditor::Of(*controller).IsTargetingActive = true;
    RunSeconds(0.3);
    EXPECT_FALSE(firing->AimerCanAim);
}

TEST_F(AimerAroundSkills, APersistentEffectHoldsTheAimerWhileItRuns) {
    CoreGameController::FireEvent(controller->Events().OnHeroSkillPersistentEffectStart, hero, nullptr);
    EXPECT_FALSE(firing->AimerCanAim);
    // Unlike the end of an active skill, this enables the aimer at once; no time passes before the
    // check.
    CoreGameController::FireEvent(controller->Events().OnHeroSkillPersistentEffectComplete, hero, nullptr);
    EXPECT_TRUE(firing->AimerCanAim) << "the player turn waits for its shot";

    BattleStateEditor::Of(*controller).HasFired = true;
    // The event above switched the aimer on, so it is put off by hand first. Otherwise the last
    // check could not tell whether the event had enabled it again.
    firing->DisableAimer();
    CoreGameController::FireEvent(controller->Events().OnHeroSkillPersistentEffectComplete, hero, nullptr);
    EXPECT_FALSE(firing->AimerCanAim) << "not after the shot";
}

}  // namespace

namespace {

class HintAimer : public TurnFixture {
protected:
    void TearDown() override {
        // The model is a shared instance that outlives the test, so the group is set back or later
        // tests would run with the hint aimer on.
        ABTestingModel::instance()->HintAimerTestGroup = ABTestingModel::HintAimerTestGroups::Control;
        TurnFixture::TearDown();
    }
    bool ArrowShown() const { return firing->hintAimer->arrow->gameObject().ActiveInHierarchy(); }
};

TEST_F(HintAimer, ShowsTheBestShotAfterItsDelayAndGoesWithTheShot) {
    using State = FiringScript::HintAimerStates;
    // Has to be set before StartBattle, since the hint is started when the turn starts.
    ABTestingModel::instance()->HintAimerTestGroup = ABTestingModel::HintAimerTestGroups::Enabled;
    StartBattle();
    SpawnEnemy(0, 8);
    ASSERT_NE(firing->hintAimer, nullptr);
    EXPECT_EQ(firing->hintAimerState, State::Started) << "started by the turn start";
    EXPECT_FALSE(ArrowShown());

    RunSeconds(FiringScript::HINT_AIMER_INITIAL_DELAY + 0.05);
    EXPECT_TRUE(ArrowShown());
    const engine::Vec2 shot = firing->recommendedShotVector;
    EXPECT_NEAR(shot.Length(), 1, 1e-4);
    // The arrow points up at rotation 0, so 90 is taken off the shot's angle: a shot straight up,
    // (0, 1), gives 90 - 90 = 0.
    EXPECT_NEAR(firing->hintAimer->transform().Rotation(), std::atan2(shot.y, shot.x) * 57.29578f - 90, 1e-3);
    EXPECT_EQ(firing->hintAimerState, State::Started);
    // The state stays at Started through both the delay and the fade-in, and changes to Active
    // once the arrow is fully shown.
    RunSeconds(FiringScript::HINT_AIMER_FADE_IN_TIME);
    EXPECT_EQ(firing->hintAimerState, State::Active);

    Touch(controller->LaunchPos() + engine::Vec2{1, 4}, 0.5);
    RunUntil([&] { return Saw("OnBallsReady"); }, 2);
    EXPECT_EQ(firing->hintAimerState, State::Ready);
    EXPECT_FALSE(ArrowShown());
}

}  // namespace

namespace {

class TurnStartSound : public turntest::TurnFixture {};

TEST_F(TurnStartSound, ThePlayerTurnStartsWithItsSound) {
    AudioController* audio = AudioController::instance();
    ASSERT_NE(audio, nullptr);
    // Plays another sound first, to show that sounds work in this setup. Without it, a missing
    // turn sound could just mean that nothing plays at all.
    ASSERT_TRUE(AudioManager::PlayOneSound(SoundEnum::TapButton1)) << "the game's sounds play here";
    // Checked before the battle starts, so that finding the sound afterwards can be put down to
    // the turn.
    EXPECT_FALSE(audio->activeSoundEnums.contains(SoundEnum::PlayerTurnStart));
    StartBattle();  // returns in the frame the first player turn began
    EXPECT_TRUE(audio->activeSoundEnums.contains(SoundEnum::PlayerTurnStart));
}

}  // namespace
