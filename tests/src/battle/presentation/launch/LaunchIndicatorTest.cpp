// The launch point's display through a real shot: the counter counts the balls out and back
// in, the launch ball shrinks with each launch, and the display hides when the battle ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/presentation/LaunchIndicator.h"
#include "tests/src/battle/turn/TurnFixture.h"
#include "tests/support/Require.h"

namespace launchtest {
namespace {

// Fires real shots in a started battle and reads the counter text and the launch ball's scale as
// the balls leave. The two shot tests subscribe to OnBallsReady before touching the screen, and
// inside that handler hook the BallShotDelegate of each live ball, so one sample is taken per
// launch. The handles are kept in the fixture's hooks so that they outlive the callback that made
// them. A test that uses LaunchBallShare has to record baseScale before the shot.
class LaunchIndicatorTest : public turntest::TurnFixture {
protected:
    LaunchIndicator& Display() {
        LaunchIndicator* display = firing->launcherGO ? firing->launcherGO->GetComponent<LaunchIndicator>() : nullptr;
        return testsupport::Require(display, "the launch indicator has no display");
    }
    std::string Counter() { return Display().ballCounterText->text; }
    float LaunchBallShare() {
        // The share is relative to baseScale, so 1 is the resting size and 0.5 is half of it.
        // baseScale starts at 0, which makes the result meaningless until a test has set it.
        return Display().launchIndicatorBall->transform().LocalScale().x / baseScale;
    }
    float baseScale = 0;
    std::vector<engine::Subscription> hooks;
};

TEST_F(LaunchIndicatorTest, TheCounterCountsTheBallsOutAndBackIn) {
    StartBattle();
    SpawnEnemy(0, 8);  // keeps the wave going
    const int total = LaunchIndicator::GetTotalBallCount(controller);
    // With more than two balls the first and last samples differ, and there are counts in between.
    ASSERT_GT(total, 2);
    EXPECT_EQ(Counter(), std::to_string(total));
    baseScale = Display().launchIndicatorBall->transform().LocalScale().x;

    std::vector<std::string> counts;
    engine::Subscription watch = controller->Events().OnBallsReady.Subscribe([&] {
        for (BallScript* ball : controller->State().AllBalls.Live())
            hooks.push_back(ball->BallShotDelegate.Subscribe([&](BallScript*) {
                counts.push_back(Counter());  // the display's own handler ran first
            }));
    });
    Touch(controller->LaunchPos() + engine::Vec2{1, 4}, 0.5);
    RunUntil([&] { return Saw("OnBallsReturned"); }, 30);

    // One sample per ball; this has to hold before counts[0] and counts.back() are read.
    ASSERT_EQ(counts.size(), size_t(total));
    EXPECT_EQ(counts[0], std::to_string(total - 1));
    EXPECT_EQ(counts.back(), "") << "no ball left to fire reads as an empty counter";
    EXPECT_EQ(Counter(), std::to_string(total)) << "all back: the total again";
    RunSeconds(0.2);
    EXPECT_NEAR(LaunchBallShare(), 1, 1e-4f) << "full size for the next shot";
    EXPECT_FALSE(Display().landingIndicatorBall->ActiveSelf());
}

TEST_F(LaunchIndicatorTest, TheLaunchBallShrinksByTheShareOfBallsLeft) {
    StartBattle();
    SpawnEnemy(0, 8);
    const int total = LaunchIndicator::GetTotalBallCount(controller);
    baseScale = Display().launchIndicatorBall->transform().LocalScale().x;
    // Each launch sets the ball at once to the share before it and tweens it to the share after.
    std::vector<float> shares;
    engine::Subscription watch = controller->Events().OnBallsReady.Subscribe([&] {
        for (BallScript* ball : controller->State().AllBalls.Live())
            hooks.push_back(ball->BallShotDelegate.Subscribe([&](BallScript*) { shares.push_back(LaunchBallShare()); }));
    });
    Touch(controller->LaunchPos() + engine::Vec2{1, 4}, 0.5);
    // Stops at the last launch and does not wait for the balls to return, because their return
    // brings the ball back to full size.
    RunUntil([&] { return shares.size() >= size_t(total); }, 10);
    ASSERT_EQ(shares.size(), size_t(total));
    // With 4 balls the samples would be 1, 0.75, 0.5 and 0.25: sample i is taken with i balls
    // already gone.
    for (int i = 0; i < total; ++i) EXPECT_NEAR(shares[size_t(i)], float(total - i) / float(total), 1e-4f) << i;
    // The last launch still has to tween from 1/total down to nothing, so the wait is one tween
    // plus a little slack.
    RunSeconds(LaunchIndicator::SCALE_TIME + 0.02);
    EXPECT_LT(LaunchBallShare(), 0.01f) << "all launched: no ball left at the launch point";
}

TEST_F(LaunchIndicatorTest, LeavingTheBattleHidesTheDisplay) {
    StartBattle();
    EXPECT_TRUE(Display().launchIndicatorBall->ActiveSelf());
    // No frame runs between this call and the checks, so the display has to hide within the state
    // change itself.
    Spine().ChangeGameState(GameState::Menu);
    EXPECT_FALSE(Display().launchIndicatorBall->ActiveSelf());
    EXPECT_FALSE(Display().ballCounterText->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace launchtest
