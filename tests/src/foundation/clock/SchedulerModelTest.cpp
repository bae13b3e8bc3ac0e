/*
 * Drives the scheduler with a device clock that the test controls, and checks when, in what order
 * and in which frame its actions run. Frames advance both the clock and the scheduler's timer,
 * while the fixture can also freeze the clock or jump it ahead without running a frame. Actions
 * log their name and frame number, so a test can tell a run inside a call from one made by a later
 * frame. Pending requests are observed through DeregisterCallback and NextTrigger.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "src/app/GameController.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ZVTime.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono;
using engine::UtcTime;

// RunSeconds turns seconds into frames with this rate, so it has to match the engine's frame step.
constexpr int kFramesPerSecond = 60;

/// A headless engine whose device clock follows game time (or stands still while frozen)
/// and jumps when the game spends time in the background.
class SchedulerTest : public testing::Test {
protected:
    SchedulerTest() {
        GameController::isGameQuitting() = false;
        GameController::isGameLoaded() = true;
        // The clock source is installed before the scheduler is first asked for, so the scheduler
        // never sees another clock in these tests.
        engine.time().SetUtcSource([this] { return DeviceNow(); });
        scheduler = SchedulerModel::instance();
    }
    ~SchedulerTest() override {
        GameController::isGameLoaded() = false;
        // A destructor body runs before the members are destroyed, so the instances are reset
        // while the engine still exists.
        InstanceManager::Reset();
    }

    UtcTime DeviceNow() {
        auto running = frozen ? frozenAt : round<UtcTime::duration>(duration<double>(engine.time().UnscaledTime()));
        // Device time is the start, plus time spent away, plus time covered by frames. After a 25
        // s absence and 2 s of frames it reads 09:00:27.
        return start + away + running;
    }
    DateTimeOffset In(double seconds) {
        // Counts from the clock's present reading, so the same argument gives a later moment once
        // frames have run, but the same moment while frozen.
        return ZVTime::CurrentTimeUTC() + round<TimeSpan>(duration<double>(seconds));
    }
    void Freeze() {
        frozen = true;
        frozenAt = round<UtcTime::duration>(duration<double>(engine.time().UnscaledTime()));
    }
    /// The game goes to the background for `span` of device time and comes back.
    void Background(UtcTime::duration span) {
        engine.SetPaused(true);
        // The clock jumps between pause and resume and no frame runs, so the timer makes no
        // progress. Whatever runs in here was started by the return itself.
        away += span;
        engine.SetPaused(false);
    }
    // Adding 0.5 before the cast rounds to the nearest frame, as a product that falls just short
    // of a whole number would otherwise lose one. 1.9 s gives 114 frames.
    void RunSeconds(double seconds) { engine.RunFrames(int64_t(seconds * kFramesPerSecond + 0.5)); }
    /// An action that records `name` and the frame it ran in.
    SchedulerModel::Action Record(std::string name) {
        // The name is copied into the action because the action may run long after Record has
        // returned.
        return [this, name] {
            ran.push_back(name);
            frames.push_back(engine.time().FrameCount());
        };
    }

    engine::Engine engine;
    UtcTime start = sys_days(year(2026) / 3 / 14) + hours(9);
    UtcTime::duration away{};
    bool frozen = false;
    UtcTime::duration frozenAt{};
    SchedulerModel* scheduler = nullptr;
    std::vector<std::string> ran;
    std::vector<int64_t> frames;
};

TEST_F(SchedulerTest, RequestNotLaterThanNowRunsInsideTheCall) {
    const struct {
        const char* name;
        double secondsFromNow;
    } cases[] = {{"an hour ago", -3600}, {"a second ago", -1}, {"now", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        const int id = scheduler->RegisterCallback(In(c.secondsFromNow), Record(c.name));
        // The action has finished before RegisterCallback returns, so code in an action cannot
        // count on the caller having stored the id yet.
        EXPECT_EQ(ran, std::vector<std::string>{c.name}) << "ran before the id came back";
        EXPECT_FALSE(scheduler->DeregisterCallback(id)) << "a request that ran is no longer pending";
        EXPECT_EQ(scheduler->NextTrigger(), DateTimeOffset::MaxValue()) << "nothing left to arm";
    }
}

TEST_F(SchedulerTest, FutureRequestRunsWhenTheClockReachesItsTime) {
    const int id = scheduler->RegisterCallback(In(2), Record("later"));
    EXPECT_TRUE(ran.empty());
    RunSeconds(1.9);
    EXPECT_TRUE(ran.empty()) << "not before its time";
    RunSeconds(0.2);
    EXPECT_EQ(ran, std::vector<std::string>{"later"});
    EXPECT_FALSE(scheduler->DeregisterCallback(id));
}

TEST_F(SchedulerTest, TwoRequestsForTheSameMomentRunInOnePass) {
    const DateTimeOffset moment = In(3);
    // Declared ahead of the first action, which captures it by reference and reads the id assigned
    // only after that action was registered.
    int second = 0;
    // Starts as true so that the final check fails if the first action never runs.
    bool secondWasPendingWhenFirstRan = true;
    scheduler->RegisterCallback(moment, [&] {
        Record("first")();
        // Both due requests left the map before either ran.
        secondWasPendingWhenFirstRan = scheduler->DeregisterCallback(second);
    });
    second = scheduler->RegisterCallback(moment, Record("second"));

    RunSeconds(3.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"})) << "equal times keep their order";
    // An assertion that stops the test, because the next line indexes both entries.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]) << "in the same frame";
    EXPECT_FALSE(secondWasPendingWhenFirstRan);
}

TEST_F(SchedulerTest, DueCheckFollowsTheClockNotTheTimer) {
    // The clock stands still while game time runs: the timer fires, finds nothing due and
    // re-arms; only the clock reaching the time lets the request run.
    Freeze();
    scheduler->RegisterCallback(In(1), Record("clocked"));
    RunSeconds(5);
    EXPECT_TRUE(ran.empty());
    // The clock is frozen, so In(1) names the same moment as it did at registration although 5 s
    // of frames have passed.
    EXPECT_EQ(scheduler->NextTrigger(), In(1)) << "still armed for it";

    frozen = false;
    // Takes the frozen span, about 5 s, off the offset so the clock carries on from where it
    // stopped. Without this it would leap past the due time at once and the 1.1 s run would prove
    // nothing.
    away -= round<UtcTime::duration>(duration<double>(engine.time().UnscaledTime())) - frozenAt;
    RunSeconds(1.1);
    EXPECT_EQ(ran, std::vector<std::string>{"clocked"});
}

TEST_F(SchedulerTest, DeregisteredRequestNeverRuns) {
    const int kept = scheduler->RegisterCallback(In(2), Record("kept"));
    // The dropped request is the earlier of the two, so the kept one must still run after the
    // request at the head has gone.
    const int dropped = scheduler->RegisterCallback(In(1), Record("dropped"));
    EXPECT_NE(kept, dropped);
    EXPECT_TRUE(scheduler->DeregisterCallback(dropped));
    EXPECT_FALSE(scheduler->DeregisterCallback(dropped)) << "only once";
    RunSeconds(2.1);
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

TEST_F(SchedulerTest, RequestRegisteredForThePastFromAnActionRunsInANestedPass) {
    scheduler->RegisterCallback(In(1), [&] {
        Record("outer")();
        // This request is already due, so it runs inside RegisterCallback, between the two records
        // of the action that is still running.
        scheduler->RegisterCallback(In(-5), Record("nested"));
        Record("outer done")();
    });
    RunSeconds(1.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "nested", "outer done"}));
}

TEST_F(SchedulerTest, ReturnFromBackgroundRunsWhatCameDueEarliestFirst) {
    // Registered out of time order, so the expected order can only come from sorting by due time.
    scheduler->RegisterCallback(In(20), Record("+20"));
    scheduler->RegisterCallback(In(10), Record("+10"));
    scheduler->RegisterCallback(In(30), Record("+30"));

    Background(seconds(25));
    EXPECT_EQ(ran, (std::vector<std::string>{"+10", "+20"})) << "inside the return, in time order";
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]);

    // The clock stands at 25 s after the return; 5.1 s more takes it just past the request at 30
    // s.
    RunSeconds(5.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"+10", "+20", "+30"})) << "the timer was re-armed for the rest";
}

TEST_F(SchedulerTest, RegainedFocusRunsWhatCameDue) {
    scheduler->RegisterCallback(In(10), Record("due"));
    // Losing focus does not pause the engine here, so this exercises the focus route separately
    // from the pause route.
    engine.SetFocused(false);
    away += seconds(60);
    engine.SetFocused(true);
    EXPECT_EQ(ran, std::vector<std::string>{"due"});
}

TEST_F(SchedulerTest, ReturnFromBackgroundBeforeTheGameLoadedWaitsForTheTimer) {
    GameController::isGameLoaded() = false;
    scheduler->RegisterCallback(In(10), Record("due"));
    Background(seconds(60));
    EXPECT_TRUE(ran.empty());
    // The device clock passed the due time long ago, yet the action still waits out the 10 s of
    // game time its timer was armed for.
    RunSeconds(10.1);
    EXPECT_EQ(ran, std::vector<std::string>{"due"}) << "the armed timer still runs it";
}

TEST_F(SchedulerTest, ThrowingActionEndsItsPassAndTheRestAreGone) {
    testsupport::LogCapture log;
    scheduler->RegisterCallback(In(10), [] { throw std::runtime_error("action failed"); });
    const int after = scheduler->RegisterCallback(In(20), Record("after"));
    const int later = scheduler->RegisterCallback(In(100), Record("later"));

    // At 30 s the first two requests are due and the one at 100 s is not. The due ones leave the
    // pending set together, so the exception costs the second its run.
    Background(seconds(30));
    EXPECT_TRUE(ran.empty()) << "the pass stopped at the throwing action";
    EXPECT_TRUE(log.Contains("action failed")) << "the exception reaches the engine log";
    EXPECT_FALSE(scheduler->DeregisterCallback(after)) << "removed before the pass ran";
    EXPECT_TRUE(scheduler->DeregisterCallback(later)) << "a request not yet due stays";
}

TEST_F(SchedulerTest, EmptyActionIsRefused) {
    try {
        scheduler->RegisterCallback(In(1), nullptr);
        FAIL() << "an empty action must be refused";
    } catch (const std::invalid_argument& refused) {
        EXPECT_STREQ(refused.what(), "Got null value when none expected.");
    }
    EXPECT_EQ(scheduler->NextTrigger(), DateTimeOffset::MaxValue()) << "nothing was stored";
}

}  // namespace
