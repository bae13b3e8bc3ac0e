// A component that sleeps for a hook leaves the hook's pass until it wakes; the calls it then
// gets are the ones it would have had listed all along: in scan order, in the pass under way
// when it wakes before its turn, in the next one when its turn was passed, never twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Logs each Update as "<name>"; runs `duringUpdate` once. While not busy, an Update puts it to
// sleep for the hook, as an idle effect does.
class Sleeper : public Component {
public:
    Sleeper(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    std::function<void()> duringUpdate;
    bool busy = true;

    void Give() {
        busy = true;
        SetHookAwake(FrameHook::Update, true);
    }

protected:
    void Update() override {
        calls_.push_back(name_);
        if (auto run = std::exchange(duringUpdate, nullptr)) run();
        if (!busy) SetHookAwake(FrameHook::Update, false);
    }

private:
    Calls& calls_;
    std::string name_;
};

struct Board {
    Engine engine;
    Calls calls;
    Sleeper* a = Make("a");
    Sleeper* s = Make("s");
    Sleeper* b = Make("b");

    Sleeper* Make(const char* name) { return GameObject::Create(name)->AddComponent<Sleeper>(calls, name); }
    /// Two frames; `s` has nothing to do in the second and falls asleep in its call.
    Calls PutSToSleep() {
        Step();
        s->busy = false;
        return Step();
    }
    Calls Step() {
        calls.clear();
        engine.Step();
        return calls;
    }
};

TEST(SleepingHooks, ASleeperIsLeftOutUntilWokenAndThenCalledInScanOrder) {
    Board board;
    EXPECT_EQ(board.PutSToSleep(), (Calls{"a", "s", "b"})) << "it falls asleep in its own call";
    EXPECT_EQ(board.Step(), (Calls{"a", "b"}));
    EXPECT_TRUE(board.s->HookAsleep(FrameHook::Update));
    board.s->Give();
    EXPECT_EQ(board.Step(), (Calls{"a", "s", "b"}));
}

// What wakes it during the pass: an earlier component (its turn is ahead), a later one (its turn
// was passed), or one that puts it to sleep and wakes it again before its turn.
TEST(SleepingHooks, AWakeDuringThePassKeepsTheCallsOfAComponentThatStayedListed) {
    struct Case {
        const char* what;
        bool byEarlier;
        bool sleepFirst;
        Calls thisFrame, nextFrame;
    };
    const Case cases[] = {
        {"woken before its turn", true, false, {"a", "s", "b"}, {"a", "s", "b"}},
        {"woken after its turn", false, false, {"a", "b"}, {"a", "s", "b"}},
        {"slept and woken before its turn", true, true, {"a", "s", "b"}, {"a", "s", "b"}},
    };
    for (const Case& c : cases) {
        Board board;
        board.PutSToSleep();
        ASSERT_TRUE(board.s->HookAsleep(FrameHook::Update)) << c.what;
        Sleeper* waker = c.byEarlier ? board.a : board.b;
        Sleeper* sleeper = board.s;
        const bool sleepFirst = c.sleepFirst;
        waker->duringUpdate = [sleeper, sleepFirst] {
            if (sleepFirst) sleeper->SetHookAwake(FrameHook::Update, false);
            sleeper->Give();
        };
        EXPECT_EQ(board.Step(), c.thisFrame) << c.what;
        EXPECT_EQ(board.Step(), c.nextFrame) << c.what;
    }
}

// A wake lets in only what the pass's copy would have held: a component enabled as the pass
// began (also when it was switched off and on since), not one enabled during the pass.
TEST(SleepingHooks, AWakeDuringThePassLetsInOnlyWhatWasEnabledAsThePassBegan) {
    struct Case {
        const char* what;
        bool disabledBefore;  // off as the pass begins, switched on by `a`
        Calls thisFrame;
    };
    const Case cases[] = {
        {"enabled during the pass, then woken", true, {"a", "b"}},
        {"switched off and on during the pass, then woken", false, {"a", "s", "b"}},
    };
    for (const Case& c : cases) {
        Board board;
        board.PutSToSleep();
        ASSERT_TRUE(board.s->HookAsleep(FrameHook::Update)) << c.what;
        Sleeper* sleeper = board.s;
        if (c.disabledBefore) sleeper->SetEnabled(false);
        board.a->duringUpdate = [sleeper] {
            sleeper->SetEnabled(false);
            sleeper->SetEnabled(true);
            sleeper->Give();
        };
        EXPECT_EQ(board.Step(), c.thisFrame) << c.what;
        EXPECT_EQ(board.Step(), (Calls{"a", "s", "b"})) << c.what;
    }
}

TEST(SleepingHooks, ACallAlreadyDueInThePassStaysWhenItFallsAsleepBeforeItsTurn) {
    Board board;
    board.Step();
    Sleeper* sleeper = board.s;
    board.a->duringUpdate = [sleeper] {
        sleeper->busy = false;
        sleeper->SetHookAwake(FrameHook::Update, false);
    };
    EXPECT_EQ(board.Step(), (Calls{"a", "s", "b"})) << "the pass walks the copy it took";
    EXPECT_EQ(board.Step(), (Calls{"a", "b"}));
}

TEST(SleepingHooks, SleepOutlastsDisablingAndAWakeWhileDisabledWaitsForTheEnabling) {
    Board board;
    board.PutSToSleep();
    board.s->SetEnabled(false);
    board.s->SetEnabled(true);
    EXPECT_EQ(board.Step(), (Calls{"a", "b"})) << "still asleep after it was enabled again";

    board.s->SetEnabled(false);
    board.s->Give();
    EXPECT_EQ(board.Step(), (Calls{"a", "b"}));
    board.s->gameObject().SetActive(false);
    board.s->SetEnabled(true);
    EXPECT_EQ(board.Step(), (Calls{"a", "b"})) << "enabled on an inactive object";
    board.s->gameObject().SetActive(true);
    EXPECT_EQ(board.Step(), (Calls{"a", "s", "b"}));
}

}  // namespace
