/*
 * Drives the battle controller's wait barrier on the virtual clock. Wait() puts a handle into a
 * pending table, and a WaitForAll(cap) routine stays suspended until its handles are invoked or
 * the cap has passed; the tests compare the moment it ends with the moment its handles were due. A
 * handle belongs to the barrier started after it was taken, so the order of Wait() and Start()
 * decides who waits for what. The last test leaves barriers aside and checks when FireEvent lets
 * an event through.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using controllertest::ControllerFixture;

class WaitBarrier : public ControllerFixture {
protected:
    /// Raises OnTurnEnd and then runs the barrier with `cap`, as the battle routine does;
    /// records how long after the raise the barrier ended.
    engine::Routine RaiseAndWait(float cap) {
        const double start = Now();
        // The raise comes before the wait because listeners take their handles inside it. A
        // barrier started first would find nothing pending and end at once.
        CoreGameController::FireEvent(controller->Events().OnTurnEnd);
        co_await controller->WaitForAll(cap);
        elapsed = Now() - start;
    }
    // Steps frames for up to a second past the cap, so a barrier that runs to its cap still ends
    // inside the window.
    void Run(float cap) {
        engine::RoutineScheduler::Current().Start(RaiseAndWait(cap));
        RunUntil([&] { return elapsed.has_value(); }, cap + 1.0);
        ASSERT_TRUE(elapsed.has_value()) << "the barrier never ended";
    }

    // Empty until the barrier has ended, which is what Run polls for; a test that runs several
    // barriers resets it before each.
    std::optional<double> elapsed;
};

struct BarrierCase {
    const char* name;
    int handlesTaken;         // by the OnTurnEnd listener; -1: no listener at all
    std::vector<double> invokeAfter;  // seconds after the raise; 0 = inside the handler
    // The bounds allow for polls a tenth of a second apart: a handle invoked at 0.25 s is noticed
    // at 0.3 s, one at 0.42 s at 0.5 s. A frame early and two frames late are tolerated.
    double minEnd, maxEnd;    // the barrier's end, in seconds after the raise
};

TEST_F(WaitBarrier, EndsWhenEveryHandleIsInvokedOrTheCapHasPassed) {
    const double frame = 1.0 / 60.0;
    const BarrierCase cases[] = {
        {"no subscriber: ends on its first step", -1, {}, 0, 0},
        {"a listener that takes no handle", 0, {}, 0, 0},
        {"one handle invoked inside the handler", 1, {0}, 0, 0},
        {"one handle invoked at 0.25 s: the first poll after it", 1, {0.25}, 0.3 - frame, 0.3 + 2 * frame},
        {"two handles, one invoked: the cap", 2, {0.25}, 5.0 - frame, 5.0 + 0.1 + 2 * frame},
        {"two handles, both invoked", 2, {0.05, 0.42}, 0.5 - frame, 0.5 + 2 * frame},
    };
    for (const BarrierCase& c : cases) {
        SCOPED_TRACE(c.name);
        elapsed.reset();
        engine::Subscription listener;
        if (c.handlesTaken >= 0)
            listener = controller->Events().OnTurnEnd.Subscribe([&] {
                for (int i = 0; i < c.handlesTaken; ++i) {
                    CoreGameController::WaitHandle handle = controller->Wait();
                    // A handle without an entry here is taken and never invoked. In the case with
                    // two handles and one time, i = 1 stays pending and holds the barrier until
                    // its 5 s cap.
                    if (size_t(i) >= c.invokeAfter.size()) continue;
                    if (c.invokeAfter[i] == 0)
                        handle();
                    else
                        controller->Invoke(handle, c.invokeAfter[i]);
                }
            });
        Run(CoreGameController::MAX_WAIT_TIME);
        EXPECT_GE(*elapsed, c.minEnd);
        EXPECT_LE(*elapsed, c.maxEnd);
        EXPECT_EQ(controller->PendingWaitCount(), 0u) << "a barrier empties the table when it ends";
    }
}

TEST_F(WaitBarrier, AHandleInvokedAfterItsBarrierEndedChangesNothing) {
    // Declared outside the handler so that the handle outlives the barrier it was taken for.
    CoreGameController::WaitHandle late;
    engine::Subscription listener = controller->Events().OnTurnEnd.Subscribe([&] {
        late = controller->Wait();
        (void)controller->Wait();  // never invoked: the barrier runs to its cap
    });
    Run(1.0f);
    ASSERT_EQ(controller->PendingWaitCount(), 0u);

    CoreGameController::WaitHandle fresh = controller->Wait();
    // Called twice on purpose: if the table were a plain count, either call would take one off and
    // release `fresh`, which has not been invoked yet.
    late();
    late();
    EXPECT_EQ(controller->PendingWaitCount(), 1u) << "the stale handle must not release the new one";
    fresh();
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

TEST_F(WaitBarrier, TwoBarriersAtOnceEachWaitForTheirOwnHandlesOnly) {
    // An enemy's spawn barrier (its handle invoked at 0.5 s, cap 1 s) runs while the turn's
    // barrier waits for a handle invoked at 2 s (cap 5 s). Neither ends the other, and the
    // first to end drops nothing the other still waits for.
    std::optional<double> spawnEnd, turnEnd;
    const double start = Now();
    // The routine reads its captures through this closure after it has been suspended, so the
    // lambda must be a named local that lives until both barriers have ended. `end` is a reference
    // for the same span.
    auto barrier = [&](float cap, std::optional<double>& end) -> engine::Routine {
        co_await controller->WaitForAll(cap);
        end = Now() - start;
    };
    // Take, start, take, start: the first barrier claims turnHandle, and the second finds only
    // spawnHandle left to claim. Taking both handles first would give them to the turn's barrier.
    CoreGameController::WaitHandle turnHandle = controller->Wait();
    engine::RoutineScheduler::Current().Start(barrier(5.0f, turnEnd));
    CoreGameController::WaitHandle spawnHandle = controller->Wait();
    engine::RoutineScheduler::Current().Start(barrier(1.0f, spawnEnd));
    controller->Invoke(spawnHandle, 0.5);
    controller->Invoke(turnHandle, 2.0);
    RunUntil([&] { return spawnEnd && turnEnd; }, 6.0);
    ASSERT_TRUE(spawnEnd && turnEnd);
    // Had this barrier also waited for the turn's handle, it would have ended at its 1 s cap
    // instead of 0.5 s. The tolerance of 0.15 s covers one poll and a few frames.
    EXPECT_NEAR(*spawnEnd, 0.5, 0.15) << "the spawn barrier ends with its own handle";
    EXPECT_NEAR(*turnEnd, 2.0, 0.15) << "the turn barrier waits for its handle, not for the other's";
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

TEST_F(WaitBarrier, ABarrierThatGivesUpDropsOnlyItsOwnHandles) {
    (void)controller->Wait();  // never invoked: the first barrier runs to its cap
    std::optional<double> firstEnd, secondEnd;
    const double start = Now();
    auto barrier = [&](float cap, std::optional<double>& end) -> engine::Routine {
        co_await controller->WaitForAll(cap);
        end = Now() - start;
    };
    engine::RoutineScheduler::Current().Start(barrier(1.0f, firstEnd));
    CoreGameController::WaitHandle later = controller->Wait();
    engine::RoutineScheduler::Current().Start(barrier(5.0f, secondEnd));
    RunUntil([&] { return firstEnd.has_value(); }, 2.0);
    ASSERT_TRUE(firstEnd.has_value());
    EXPECT_NEAR(*firstEnd, 1.0, 0.15);
    EXPECT_EQ(controller->PendingWaitCount(), 1u) << "the second barrier's handle is still pending";
    // The delay counts from now, about 1 s after `start`, so the second barrier is due at about 1
    // + 1 = 2 s, well below its 5 s cap.
    controller->Invoke(later, 1.0);
    RunUntil([&] { return secondEnd.has_value(); }, 6.0);
    ASSERT_TRUE(secondEnd.has_value());
    EXPECT_NEAR(*secondEnd, 2.0, 0.15);
}

TEST_F(WaitBarrier, WaitForAllActionRunsItsActionAfterThePendingHandles) {
    CoreGameController::WaitHandle handle = controller->Wait();
    std::optional<double> doneAt;
    const double start = Now();
    controller->WaitForAllAction([&] { doneAt = Now() - start; });
    EXPECT_FALSE(doneAt.has_value());
    controller->Invoke(handle, 0.5);
    RunUntil([&] { return doneAt.has_value(); }, 6.0);
    ASSERT_TRUE(doneAt.has_value());
    EXPECT_GE(*doneAt, 0.5);
    // 0.65 s is the invocation at 0.5 s, one poll of 0.1 s and three frames.
    EXPECT_LE(*doneAt, 0.65);
}

struct GuardCase {
    const char* name;
    bool quitting;
    bool cleaningUp;
    bool raised;
};

TEST_F(WaitBarrier, FireEventRaisesNothingWhileQuittingOrCleaningUpButADirectRaiseDoes) {
    const GuardCase cases[] = {
        {"a running battle", false, false, true},
        {"the battle being torn down", false, true, false},
        {"the application quitting", true, false, false},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> crits;
        engine::Subscription listener =
            controller->Events().OnBallCrit.Subscribe([&](BallScript*, EnemyScript*, float damage) { crits.push_back(int(damage)); });
        BattleStateEditor::Of(*controller).IsCoreGameCleaningUp = c.cleaningUp;
        GameController::isGameQuitting() = c.quitting;
        // The guarded raise carries 7 and the direct one 9, so the list tells which came through:
        // {7, 9} in a running battle, {9} under either flag.
        CoreGameController::FireEvent(controller->Events().OnBallCrit, nullptr, nullptr, 7.0f);
        controller->Events().OnBallCrit.Invoke(nullptr, nullptr, 9.0f);
        // Both flags are cleared before the check, so the next case and the fixture's tear-down do
        // not run with them set.
        GameController::isGameQuitting() = false;
        BattleStateEditor::Of(*controller).IsCoreGameCleaningUp = false;
        EXPECT_EQ(crits, c.raised ? (std::vector<int>{7, 9}) : (std::vector<int>{9}));
    }
}

}  // namespace
