/*
 * Plays turns of a real battle and checks the order of the turn events, where balls start and fly,
 * the shot budgets, the ball speed and the turns that end without a shot. A test that shoots
 * starts a battle, spawns an enemy so the board is not clear, touches the screen and steps the
 * engine until an event or state appears. The fixture's recorder fills events and launchVectors
 * from OnNewGame on and does not empty them between battles. The waits are given a time limit, so
 * a missing event ends in a failed check rather than a hang.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/battle/board/StageScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/ZVConst.h"
#include "tests/src/battle/turn/TurnFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using turntest::Events;
using turntest::TurnFixture;

class TurnLoop : public TurnFixture {};

/// An active skill that does nothing when used: only its cooldown is read.
class IdleSkill : public ActiveSkill {
    void Activate() override {}
};

TEST_F(TurnLoop, AShotFromInjectedTouchesRaisesTheTurnEventsInOrder) {
    StartBattle();
    SpawnEnemy(0, 8);  // keeps the wave going
    EXPECT_EQ(controller->State().Turn, 1);
    EXPECT_TRUE(controller->State().HasEnabledAimer);
    EXPECT_EQ(events, (Events{"OnTurnStartPlayer", "OnReadyToFire"})) << "the first turn waits for the shot";

    // Once the opening camera move is over, a finger held still stays over one world point.
    RunSeconds(CoreGameController::introTime);
    const engine::Vec2 launch = controller->LaunchPos();
    const engine::Vec2 finger = launch + engine::Vec2{1, 4};
    Touch(finger, 0.5);
    // Touch steps one more frame after the finger lifts, and the shot has to be registered by
    // then. Without a shot the wait below would only use up its 30 seconds.
    ASSERT_TRUE(controller->State().HasFired);
    RunUntil([&] { return Saw("OnTurnEnd"); }, 30);

    const Events expected{"OnTurnStartPlayer", "OnReadyToFire",   "OnPreBallsLaunched", "OnBallsReady",
                          "OnBallsLaunched",   "OnFirstBallDestroyed", "OnBallsReturned", "OnObjectAction",
                          "OnTurnEndPlayer",   "OnTurnStartEnemy", "OnTurnEndEnemy",    "OnTurnEnd"};
    // Events of the next turn may already be recorded, so only the first twelve are compared. The
    // size check keeps the end iterator below inside the list.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(Events(events.begin(), events.begin() + long(expected.size())), expected);
    ASSERT_EQ(launchVectors.size(), 1u);
    // finger - launch is {1, 4}, so the expected unit vector is about (0.2425, 0.9701).
    const engine::Vec2 toward = (finger - launch).Normalized();
    EXPECT_NEAR(launchVectors[0].x, toward.x, 1e-4) << "the balls fly toward the finger";
    EXPECT_NEAR(launchVectors[0].y, toward.y, 1e-4);
    EXPECT_TRUE(controller->State().AllBalls.Empty());
    EXPECT_FALSE(controller->State().AreBallsActive);

    // The turn loop goes on: the next turn launches from where the first ball came back.
    RunUntil([&] { return controller->State().Turn == 2 && controller->State().HasEnabledAimer; }, 10);
    // Repeats part of the wait's condition, so running out of time shows up as a failed check.
    EXPECT_EQ(controller->State().Turn, 2);
    EXPECT_EQ(controller->LaunchPos(), controller->NextLaunchPos());
}

TEST_F(TurnLoop, ReturnedBallSetsTheNextLaunchColumnWithinTheBoard) {
    StartBattle();
    SpawnEnemy(0, 8);
    std::vector<engine::Vec2> moves;
    // Subscribed after the battle has started, so moves holds only what this shot causes.
    engine::Subscription moved = controller->Events().OnFiringPositionChanged.Subscribe([&](engine::Vec2 p) { moves.push_back(p); });
    const engine::Vec2 launch = controller->LaunchPos();
    Touch(launch + engine::Vec2{2, 3}, 0.5);
    RunUntil([&] { return Saw("OnTurnEndPlayer"); }, 30);

    ASSERT_EQ(moves.size(), 1u) << "only the first returned ball moves the launch point";
    const engine::Rect bounds = controller->State().CurrentStageBounds;
    // The reported x is rounded to its nearest column and compared with itself, so it passes only
    // if it was already on a column or at the clamped edge. An x of 1.3 would give round(4.3) - 3
    // = 1 and fail.
    const float column = std::round(moves[0].x + 3.0f) - 3.0f;  // cell centres at -3 + c
    // The clamp keeps the ball's centre one radius away from either side wall, so an outer column
    // can move inward.
    EXPECT_NEAR(moves[0].x, std::clamp(column, bounds.x + BallScript::Radius(), bounds.x + bounds.width - BallScript::Radius()), 1e-4);
    EXPECT_EQ(moves[0].y, launch.y) << "the height stays";
    EXPECT_EQ(controller->LaunchPos(), launch) << "the launch point changes only at the turn end";
}

TEST_F(TurnLoop, TheBallsOfAShotStartSpacedBackAlongTheAim) {
    StartBattle();
    SpawnEnemy(0, 8);
    std::vector<engine::Vec3> starts;
    // Positions are read inside the event, at the moment of launch; after RunUntil returns, the
    // balls may already have moved.
    engine::Subscription launched = controller->Events().OnBallsLaunched.Subscribe([&](engine::Vec2) {
        for (BallScript* ball : controller->BallsToLaunch()) starts.push_back(ball->transform().Position());
    });
    Touch(controller->LaunchPos() + engine::Vec2{-1, 4}, 0.5);
    RunUntil([&] { return !starts.empty(); }, 2);

    // With a single ball only k = 0 would be checked, where the offset is zero and the spacing
    // plays no part.
    ASSERT_GE(starts.size(), 2u);
    const BallScript* first = controller->BallsToLaunch().front();
    const engine::Vec2 v = launchVectors.at(0);
    // The distance a ball covers between two launches. With a speed of 10 and a delay of 0.1, for
    // example, it is 1 unit, and the third ball (k = 2) starts 2 units behind the launch point.
    const float step = first->LaunchSpeed * first->LaunchDelay;
    for (size_t k = 0; k < starts.size(); ++k) {
        SCOPED_TRACE(k);
        const engine::Vec2 expected = controller->LaunchPos() - v * (step * float(k));
        EXPECT_NEAR(starts[k].x, expected.x, 1e-3);
        EXPECT_NEAR(starts[k].y, expected.y, 1e-3);
    }
}

TEST_F(TurnLoop, BoardClearedWhileAimingEndsTheTurnWithoutItsShotEvents) {
    StartBattle();
    EnemyScript* last = SpawnEnemy(0, 8);
    RunSeconds(0.3);
    ASSERT_TRUE(firing->AimerCanAim);
    // The enemy dies while the aimer still waits for a touch, so the turn has to end with no ball
    // ever launched.
    last->Kill(controller->GetCoreGameSource());
    RunSeconds(0.15);

    EXPECT_FALSE(firing->AimerCanAim) << "the aimer is disabled within the poll interval";
    EXPECT_FALSE(Saw("OnBallsReturned"));
    EXPECT_FALSE(Saw("OnTurnEndPlayer"));
    EXPECT_FALSE(Saw("OnTurnStartEnemy")) << "the enemy turn is skipped";
    EXPECT_TRUE(Saw("OnTurnEnd"));
    EXPECT_TRUE(Saw("OnWaveCompleted"));
}

TEST_F(TurnLoop, ShotBudgetsAreTheEnemyRowsLeftPlusOne) {
    // A battle of a design alone: a campaign battle names its stage, whose star table rules.
    engine::Dictionary design = Parameters("Test_Stage");
    design.Set(GameParameterTags::GameTypeTag, static_cast<int>(GameType::Offline));
    StartBattle(design);
    // A negative count is taken as zero, so the expected budget is at least 1; with 4 rows left it
    // is 5. The default of -1 used below can therefore not pass for a real budget.
    const int rowsLeft = std::max(controller->State().CurrentStage->Generator()->RowsEnemiesRemainingCount(), 0);
    EXPECT_EQ(controller->State().ShotsFor3Stars, rowsLeft + 1);
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::TotalShotsFor3Stars, -1), rowsLeft + 1);
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::TotalShotsFor2Stars, -1), rowsLeft + 1);

    // Budgets the parameters already hold are kept.
    Spine().ChangeGameState(GameState::Menu);
    engine::Dictionary parameters = Parameters("Test_Stage");
    parameters.Set(GameParameterTags::TotalShotsFor3Stars, 9);
    StartBattle(parameters);
    EXPECT_EQ(controller->GetGameParameter(GameParameterTags::TotalShotsFor3Stars, -1), 9);
}

TEST_F(TurnLoop, TurnEndsCountWhileThePrimarySkillStaysReady) {
    ActiveSkill& skill = *engine::GameObject::Create("Skill")->AddComponent<IdleSkill>();
    BattleStateEditor::Of(*controller).primaryActiveSkill = &skill;
    // Each call stands for one turn end, so no battle has to be played.
    for (int i = 0; i < 3; ++i) controller->UpdateSkillUsage();
    EXPECT_EQ(controller->State().turnsNoPrimarySkillUsed, 3);
    // A running cooldown is the sign that the skill was used, and it sets the count back to 0 at
    // the next update.
    skill.SetCurrentCooldown(2);  // used
    controller->UpdateSkillUsage();
    EXPECT_EQ(controller->State().turnsNoPrimarySkillUsed, 0);
    BattleStateEditor::Of(*controller).primaryActiveSkill = nullptr;
    controller->UpdateSkillUsage();
    EXPECT_EQ(controller->State().turnsNoPrimarySkillUsed, 0) << "no primary skill counts nothing";
}

TEST_F(TurnLoop, BallSpeedRampsFromOneToThreeAfterTheWait) {
    controller->StartBallSpeedUpTimer();
    const double start = Now();
    struct Case {
        double at;
        float multiplier;
    };
    const double wait = ServerVarsModel::TimeToSpeedUp;
    // The times count from the end of the wait. A rise of 1 in 1.5 s would reach about 3.67 after
    // 4 s if it went on, so the last case also checks the upper limit of 3.
    for (const Case& c : {Case{wait - 0.5, 1.0f}, Case{wait + 1.5, 2.0f}, Case{wait + 4.0, 3.0f}}) {
        // The case times are measured from start, so the time already run is taken off: from the
        // first case to the second only 2 s remain.
        RunSeconds(start + c.at - Now());
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(BallPhysics::GlobalSpeedMult(controller), c.multiplier, 0.05f);
    }
    controller->ResetBallSpeed();
    EXPECT_EQ(BallPhysics::GlobalSpeedMult(controller), 1.0f);
}

TEST_F(TurnLoop, ASplitShotFansEvenlyAndLaunchesOneDelayApart) {
    engine::Dictionary parameters = Parameters("Test_Stage");
    parameters.Set("heroes", engine::List{engine::Value::FromObject(Hero("Hero01"))});
    StartBattle(parameters);
    SpawnEnemy(0, 8);
    // Four balls over the 360 degrees from -90 to 270 stand 90 apart: -90, 0, 90 and 180. The end
    // angle gets no ball, as 270 points the same way as -90.
    controller->LaunchAdditionalBalls(4, {0, 0}, -90, 270, {.allowNegative = true, .evenlySpacedAngles = true});
    // Held as a copy, so the four pointers and their order stay fixed while the launches go on.
    const std::vector<BallScript*> balls = controller->BallsToLaunch2();
    ASSERT_EQ(balls.size(), 4u);

    const double start = Now();
    // -1 marks a ball not launched yet; 0 is a valid time for the first one.
    std::vector<double> launchedAt(balls.size(), -1);
    std::vector<engine::Vec2> directions(balls.size());
    // Ends when no -1 is left or after one second, so a ball that never launches fails the time
    // check below.
    while (Now() < start + 1 && std::find(launchedAt.begin(), launchedAt.end(), -1.0) != launchedAt.end()) {
        // A waiting ball is parked at the off-screen x, so the first frame that finds it elsewhere
        // is taken as its launch.
        for (size_t i = 0; i < balls.size(); ++i)
            if (launchedAt[i] < 0 && balls[i]->transform().Position().x != ZVConst::POS_OFF_SCREEN.x) {
                launchedAt[i] = Now() - start;
                directions[i] = balls[i]->Velocity().Normalized();
            }
        engine_.Step();
    }
    const float delay = balls[0]->LaunchDelay;
    const float degrees[] = {-90, 0, 90, 180};
    for (size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(i);
        // The tolerance is one and a half frames at 60 frames a second, 0.025 s, because launches
        // are noticed only once per frame.
        EXPECT_NEAR(launchedAt[i], delay * float(i), 1.5 / 60) << "one LaunchDelay apart, whatever delayMult says";
        const float radians = degrees[i] * 3.14159265f / 180;
        EXPECT_NEAR(directions[i].x, std::cos(radians), 0.05);
        EXPECT_NEAR(directions[i].y, std::sin(radians), 0.05);
    }
}

TEST_F(TurnLoop, ABattleStartedOverARunningOneKeepsOnlyItsOwnTurns) {
    StartBattle();
    SpawnEnemy(0, 8);
    // No shot was fired in the first battle, so the launches counted at the end can come only from
    // the touch below. A turn loop surviving from the first battle would raise the counts above 1.
    Spine().ChangeGameState(GameState::Menu);
    StartBattle();
    SpawnEnemy(0, 8);
    EXPECT_EQ(controller->State().Turn, 1);
    Touch(controller->LaunchPos() + engine::Vec2{1, 4}, 0.5);
    RunUntil([&] { return Saw("OnTurnEndPlayer"); }, 30);
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnBallsLaunched"), 1) << "one shot, launched once";
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnTurnEndPlayer"), 1);
}

TEST_F(TurnLoop, ATeamWithoutBallsPassesItsTurnThroughEveryShotEventOnce) {
    std::vector<engine::Vec2> preLaunch;
    engine::Subscription noBalls = Spine().GameStateChangedDelegate.Subscribe([this](GameState state) {
        if (state != GameState::CoreGame) return;
        // The large negative bonus takes away the starting balls of every hero before the first
        // turn.
        for (HeroScript* hero : controller->AllHeroes()) hero->AddBonus(BonusType::StartingBalls, -100);
    });
    // The fixture's recorder notes this event's name but drops its vector, so the test collects it
    // itself.
    engine::Subscription pre = controller->Events().OnPreBallsLaunched.Subscribe([&](engine::Vec2 v) { preLaunch.push_back(v); });
    StartBattle();
    SpawnEnemy(0, 8);
    RunUntil([&] { return Saw("OnTurnEndPlayer"); }, 10);

    // No touch is made: the turn passes by itself. The list lacks OnFirstBallDestroyed, since
    // there is no ball to come back.
    const Events expected{"OnTurnStartPlayer", "OnReadyToFire", "OnPreBallsLaunched", "OnBallsReady",
                          "OnBallsLaunched",   "OnBallsReturned", "OnObjectAction",   "OnTurnEndPlayer"};
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(Events(events.begin(), events.begin() + long(expected.size())), expected);
    EXPECT_EQ(launchVectors.at(0), engine::Vec2{});
    EXPECT_EQ(preLaunch.at(0), engine::Vec2{});
    EXPECT_FALSE(controller->State().HasEnabledAimer) << "no aimer for a team without balls";
    EXPECT_FALSE(firing->AimerCanAim);
}

}  // namespace
