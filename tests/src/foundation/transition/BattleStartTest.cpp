/*
 * Checks when a battle is handed to its controller in relation to the screen transition, which
 * closes, lets the hand-over happen and opens again. The hand-over is seen through the log: the
 * fixture counts one particular message and notes the state of the screen in the same moment.
 * SetUp has to register the transition templates and reach the menu before a test calls Start, and
 * the tests then move time forward by running frames.
 */
#include <string>

#include "engine/core/Log.h"
#include "src/foundation/InputBlocker.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/foundation/ScreenTransition.h"
#include "tests/src/model/TeamFixture.h"

namespace {

// Has to match the text logged at the hand-over; with any other wording handedOver would stay at
// 0.
constexpr const char* kHandedOver = "[CoreGameController] StartGame";

/// A started game in the menu, with the transition registered; notes whether the screen was
/// closed when the battle controller took the battle.
class BattleStart : public teamtest::GameFixture {
protected:
    void SetUp() override {
        RegisterTransitionTemplates();
        ReachMenu();
        team = teamModel->GetOrCreateTeam("Default", nullptr);
        watch = engine::Log::OnMessage().Subscribe([this](const engine::LogMessage& m) {
            if (m.text.find(kHandedOver) == std::string::npos) return;
            ++handedOver;
            // Sampled inside the handler because the screen has opened again by the time the test
            // looks at the result.
            closedWhenHandedOver = TransitionAnimation::IsScreenClosed();
        });
    }
    void Start() {
        BattleStarters::StartCoreGame(Spine(), {.stage = StageRef::Design("S1"),
                                                .enemyBaseLevel = 5,
                                                .team = *team,
                                                .gameType = GameType::Simulation,
                                                .onComplete = [](const engine::Dictionary&) {}});
    }

    TeamModel::TeamPtr team;
    int handedOver = 0;
    bool closedWhenHandedOver = false;
    // Declared after the fields its handler writes to, so it is destroyed before them.
    engine::Subscription watch;
};

TEST_F(BattleStart, HandsTheBattleOverBehindTheClosedScreenAndOpensItAgain) {
    Start();
    EXPECT_EQ(handedOver, 0) << "not before the screen has closed";
    EXPECT_TRUE(TransitionAnimation::IsScreenMoving());
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());

    // Has to be long enough for closing, hand-over and opening together, as the checks below
    // expect the transition to be over.
    engine_.RunFrames(100);
    EXPECT_EQ(handedOver, 1);
    EXPECT_TRUE(closedWhenHandedOver);
    EXPECT_FALSE(TransitionAnimation::IsScreenClosed()) << "opened again after the hand-over";
    EXPECT_FALSE(TransitionAnimation::IsScreenMoving());
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
}

TEST_F(BattleStart, ASecondStartDuringTheTransitionIsRefused) {
    Start();
    engine_.RunFrames(10);
    Start();  // a second tap on a start button while the screen closes
    EXPECT_TRUE(log.Contains("[GameController] StartCoreGame => the screen transition is busy; the battle is not started"));
    // Runs past the end of the first transition: a count of 1 shows that the second start was
    // dropped, not queued for later.
    engine_.RunFrames(100);
    EXPECT_EQ(handedOver, 1);
}

TEST_F(BattleStart, AStartInTheFrameTheRunQuitsIsDroppedWithoutAnError) {
    // Quitting comes before Start, which must then report the quit and not a busy transition.
    engine_.Quit();  // as --quit-at-menu quits once the game has loaded, before the first battle
    Start();
    engine_.RunFrames(5);
    EXPECT_TRUE(log.Contains("[GameController] StartCoreGame => the run is quitting; the battle is not started"));
    EXPECT_FALSE(log.Contains("the screen transition is busy"));
    EXPECT_EQ(handedOver, 0);
}

}  // namespace
