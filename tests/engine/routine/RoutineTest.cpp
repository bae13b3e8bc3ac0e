/*
 * Drives the coroutine scheduler frame by frame through an Engine and checks when a routine
 * resumes and when it ends. Start runs a routine at once up to its first wait; from then on Step
 * and RunFrames resume it in the passes of a frame, whose place among the update hooks is read
 * from the order of entries in a shared log. A routine ends by finishing, by an exception, by Stop
 * or StopTag, or when its owner is destroyed or becomes inactive. Where nothing may survive, the
 * tests check that Count() is zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct Owner : Component {};

// A coroutine's parameters are copied into its frame, so the pointer stays usable across the wait,
// but the variable it points to must outlive the routine.
Routine WaitThenMark(double seconds, int64_t* resumedAt) {
    co_await WaitSeconds(seconds);
    *resumedAt = Time::Current().FrameCount();
}

struct ScaleCase {
    float scale;
    int64_t framesToResume;  // at 60 frames per second of real time
};

class RoutineTimeScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineTimeScale, WaitOfHalfAGameSecondResumesAtTheRightFrame) {
    Engine engine;
    engine.time().SetTimeScale(GetParam().scale);
    engine.Step();  // the routine starts inside a running game, at frame 1
    int64_t resumedAt = -1;
    engine.routines().Start(WaitThenMark(0.5, &resumedAt));
    // One frame short of the target the wait must still hold, and the Step after it must end it.
    // At scale 1 that is 29 frames, then a resume in frame 1 + 30 = 31.
    engine.RunFrames(GetParam().framesToResume - 1);
    EXPECT_EQ(resumedAt, -1);
    engine.Step();
    EXPECT_EQ(resumedAt, 1 + GetParam().framesToResume);
}

// Half a game second takes 0.5 / scale real seconds: at 60 frames per second that is 30 frames at
// scale 1, 60 at 0.5 and 15 at 2.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         testing::Values(ScaleCase{1.0f, 30}, ScaleCase{0.5f, 60}, ScaleCase{2.0f, 15}));

TEST(Routine, RealSecondsIgnoreTheTimeScale) {
    Engine engine;
    engine.time().SetTimeScale(0.25f);
    bool done = false;
    // The last argument selects real time: 0.5 seconds are 30 frames here, where game time at
    // scale 0.25 would need 120.
    engine.routines().Delay(0.5, [&] { done = true; }, nullptr, true);
    engine.RunFrames(29);
    EXPECT_FALSE(done);
    engine.Step();
    EXPECT_TRUE(done);
}

TEST(Routine, FirstStepRunsAtOnceAndNestedRoutinesRunInline) {
    Engine engine;
    std::vector<std::string> log;
    // The captures live in the lambda object and not in the coroutine's frame, so such a lambda is
    // a named local that has to live for as long as its routine may resume.
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await WaitFrames(1);
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        log.push_back("parent start");
        co_await child();
        log.push_back("parent after child");
    };
    RoutineHandle h = engine.routines().Start(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(engine.routines().IsRunning(h));
    // The child's end resumes the parent in the same step, with no frame lost between them.
    engine.Step();
    EXPECT_EQ(log.back(), "parent after child");
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST(Routine, ConditionFramesAndOtherRoutineWaits) {
    Engine engine;
    bool flag = false;
    std::vector<std::string> log;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        log.push_back("flag");
    };
    RoutineHandle w = engine.routines().Start(waiter());
    auto follower = [&](RoutineHandle other) -> Routine {
        co_await WaitFor(other);
        log.push_back("followed");
        co_await WaitFrames(3);
        log.push_back("three frames");
    };
    engine.routines().Start(follower(w));
    engine.RunFrames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Step();
    // One step carries both: the waiter ends and the follower, started after it, goes on in the
    // same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"flag", "followed"}));
    // WaitFrames(3) counts from the step that logged "followed": two more frames are too few, the
    // third resumes it.
    engine.RunFrames(2);
    EXPECT_EQ(log.size(), 2u);
    engine.Step();
    EXPECT_EQ(log.back(), "three frames");
}

TEST(Routine, EndOfFrameRunsAfterLateUpdate) {
    Engine engine;
    std::vector<std::string> log;
    struct Late : Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late update"); }
    };
    GameObject::Create("L")->AddComponent<Late>()->log = &log;
    auto r = [&]() -> Routine {
        co_await WaitEndOfFrame();
        log.push_back("end of frame");
    };
    engine.routines().Start(r());
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late update", "end of frame"}));
}

TEST(Routine, StopByHandleTagAllAndFromInside) {
    Engine engine;
    int ticks = 0;
    // Counts before it waits, so each of the three starts adds a tick at once and before is 3
    // below.
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await WaitFrames(1);
        }
    };
    RoutineHandle a = engine.routines().Start(forever(), nullptr, "CoreGame");
    RoutineHandle b = engine.routines().Start(forever(), nullptr, "CoreGame");
    RoutineHandle c = engine.routines().Start(forever(), nullptr, "Menu");
    engine.routines().Stop(c);
    EXPECT_FALSE(engine.routines().IsRunning(c));
    engine.routines().StopTag("CoreGame");
    EXPECT_FALSE(engine.routines().IsRunning(a));
    EXPECT_FALSE(engine.routines().IsRunning(b));
    int before = ticks;
    engine.RunFrames(3);
    EXPECT_EQ(ticks, before);

    auto selfStopping = [&]() -> Routine {
        // This runs inside Start, on the routine that carries the tag: the stop does not cut the
        // current step short, but the wait below is not returned from, so ticks grows by one and
        // not by two.
        RoutineScheduler::Current().StopTag("self");
        ++ticks;  // a stop from inside takes effect at the next suspension
        co_await WaitFrames(1);
        ++ticks;
    };
    engine.routines().Start(selfStopping(), nullptr, "self");
    engine.RunFrames(2);
    EXPECT_EQ(ticks, before + 1);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routine, RoutinesEndWithTheirOwner) {
    Engine engine;
    int ticks = 0;
    // Counts after the wait, so a tick means that a pass resumed it.
    auto forever = [&]() -> Routine {
        for (;;) {
            co_await WaitFrames(1);
            ++ticks;
        }
    };
    GameObject* go = GameObject::Create("Owner");
    auto* owner = go->AddComponent<Owner>();
    owner->StartRoutine(forever());
    bool delayed = false;
    // 0.1 seconds are 6 frames at 60 per second; one has passed when the object is deactivated,
    // and the ten after it would be more than enough for the call.
    owner->Invoke([&] { delayed = true; }, 0.1);
    engine.Step();
    EXPECT_EQ(ticks, 1);

    go->SetActive(false);
    engine.RunFrames(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(delayed) << "a delayed call dies with its owner's activity";

    // Activating the object again must not revive what ended: ticks stays 1 through the frames
    // below, in which the old routine would have counted, and the new one goes with its owner
    // before its first pass.
    go->SetActive(true);
    owner->StartRoutine(forever());
    Destroy(go);
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// What an earlier routine of the same pass does to a later routine's owner.
struct OwnerChange {
    const char* name;
    void (*apply)(GameObject& parent, GameObject& child, Owner& owner);
};

class RoutineOwnerChange : public testing::TestWithParam<OwnerChange> {};

TEST_P(RoutineOwnerChange, EndsTheOwnersRoutineInThatSamePass) {
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    auto* owner = child->AddComponent<Owner>();
    // Stands outside the parent's tree, so none of the changes ends the routine that makes them.
    auto* bystander = GameObject::Create("Bystander")->AddComponent<Owner>();
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            co_await WaitFrames(1);
            ++ticks;
        }
    };
    auto changeThenEnd = [&]() -> Routine {
        co_await WaitFrames(1);
        GetParam().apply(*parent, *child, *owner);
    };
    engine.RunFrames(2);  // the owners have been running for a while: their routines were seen live
    // Started first, so it resumes first: both routines are due in the same pass, and the owner's
    // must be dropped there before it adds a tick.
    bystander->StartRoutine(changeThenEnd());
    owner->StartRoutine(forever());
    engine.Step();
    EXPECT_EQ(ticks, 0) << GetParam().name;
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 0) << GetParam().name;
    EXPECT_EQ(engine.routines().Count(), 0u) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineOwnerChange,
    testing::Values(OwnerChange{"parent deactivated", [](GameObject& p, GameObject&, Owner&) { p.SetActive(false); }},
                    OwnerChange{"object deactivated", [](GameObject&, GameObject& c, Owner&) { c.SetActive(false); }},
                    OwnerChange{"moved under an inactive object",
                                [](GameObject&, GameObject& c, Owner&) {
                                    GameObject* inactive = GameObject::Create("Inactive");
                                    inactive->SetActive(false);
                                    // The child is not deactivated itself; it is inactive through
                                    // its new parent, which must end the routine just the same.
                                    c.transform().SetParent(&inactive->transform());
                                }},
                    OwnerChange{"owner destroyed", [](GameObject&, GameObject&, Owner& o) { Destroy(&o); }},
                    OwnerChange{"parent destroyed", [](GameObject& p, GameObject&, Owner&) { Destroy(&p); }}),
    [](const testing::TestParamInfo<OwnerChange>& info) {
        // GoogleTest accepts letters, digits and underscores in the names of parameterized cases,
        // so the spaces are replaced.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A pass skips its walk while nothing changed since a pass that changed nothing: a change made
// by a hook between passes, after many such quiet frames, still ends the owner's routine in the
// very next pass, as a walk of every routine in every pass did.
struct QuietChange {
    const char* name;
    FrameHook hook;  // the hook that makes the change, just before its frame's pass
    void (*apply)(GameObject& object, Owner& owner);
};

class RoutineQuietPass : public testing::TestWithParam<QuietChange> {};

TEST_P(RoutineQuietPass, AChangeByAHookEndsTheRoutineInTheNextPass) {
    Engine engine;
    std::vector<std::string> log;
    struct Hooks : Component {
        std::vector<std::string>* log = nullptr;
        const QuietChange* change = nullptr;
        GameObject* object = nullptr;
        Owner* owner = nullptr;
        bool armed = false;
        // Logs the hook's name first, then makes the change once, in the hook the case names.
        // "changed" goes in after the change, so an end that happened during it would stand before
        // that entry, and a late one behind the next hook's name.
        void Act(FrameHook hook, const char* name) {
            log->push_back(name);
            if (!armed || hook != change->hook) return;
            armed = false;
            change->apply(*object, *owner);
            log->push_back("changed");
        }
        void FixedUpdate() override { Act(FrameHook::FixedUpdate, "fixed update"); }
        void Update() override { Act(FrameHook::Update, "update"); }
        void LateUpdate() override { Act(FrameHook::LateUpdate, "late update"); }
    };
    struct OnEnd {
        std::vector<std::string>* log;
        // Runs when the coroutine's frame is destroyed, so it records the end of a routine that is
        // not resumed again.
        ~OnEnd() { log->push_back("ended"); }
    };
    GameObject* object = GameObject::Create("Owner");
    auto* owner = object->AddComponent<Owner>();
    auto* hooks = GameObject::Create("Hooks")->AddComponent<Hooks>();
    hooks->log = &log;
    hooks->change = &GetParam();
    hooks->object = object;
    hooks->owner = owner;
    auto waitLong = [&]() -> Routine {
        OnEnd guard{&log};
        // 100 seconds are 6000 frames, far more than the 15 run here, so the wait cannot end by
        // itself.
        co_await WaitSeconds(100);
    };
    owner->StartRoutine(waitLong());
    engine.RunFrames(10);  // quiet: the one routine waits, nothing changes
    hooks->armed = true;
    engine.RunFrames(5);
    const auto changed = std::find(log.begin(), log.end(), "changed");
    ASSERT_NE(changed, log.end()) << GetParam().name;
    ASSERT_NE(changed + 1, log.end()) << GetParam().name;
    EXPECT_EQ(*(changed + 1), "ended") << GetParam().name << ": the pass right after the hook ends it";
    EXPECT_EQ(engine.routines().Count(), 0u) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineQuietPass,
    testing::Values(
        QuietChange{"deactivated in fixed update", FrameHook::FixedUpdate,
                    [](GameObject& o, Owner&) { o.SetActive(false); }},
        QuietChange{"deactivated in update", FrameHook::Update, [](GameObject& o, Owner&) { o.SetActive(false); }},
        QuietChange{"deactivated in late update", FrameHook::LateUpdate,
                    [](GameObject& o, Owner&) { o.SetActive(false); }},
        QuietChange{"owner destroyed in fixed update", FrameHook::FixedUpdate,
                    [](GameObject&, Owner& owner) { Destroy(&owner); }},
        QuietChange{"object destroyed in late update", FrameHook::LateUpdate,
                    [](GameObject& o, Owner&) { Destroy(&o); }}),
    [](const testing::TestParamInfo<QuietChange>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// After quiet frames, a routine started by a hook still resumes in the first pass it waits for.
TEST(Routine, ARoutineStartedAfterQuietFramesResumesInItsFirstPass) {
    Engine engine;
    std::vector<std::string> log;
    struct Starter : Component {
        std::vector<std::string>* log = nullptr;
        bool armed = false;
        // Static, with the log as a parameter: the pointer is copied into the frame, so the
        // routine does not depend on the component.
        static Routine EndOfFrame(std::vector<std::string>* log) {
            co_await WaitEndOfFrame();
            log->push_back("end of frame");
        }
        static Routine FixedStep(std::vector<std::string>* log) {
            co_await WaitFixedStep();
            log->push_back("fixed step");
        }
        static Routine Late(std::vector<std::string>* log) {
            co_await WaitFrames(1);
            log->push_back("late segment");
        }
        void FixedUpdate() override { log->push_back("fixed update"); }
        void Update() override {
            if (!armed) return;
            // Cleared before the starts, so they happen in one frame alone. Each Start runs to the
            // first wait and logs nothing, so the entries that follow show which pass resumed the
            // routine.
            armed = false;
            log->push_back("started");
            RoutineScheduler::Current().Start(EndOfFrame(log));
            RoutineScheduler::Current().Start(FixedStep(log));
            // Started in the late segment, so its frame wait is resumed by the late pass.
            RoutineScheduler::Current().Start(Late(log), nullptr, {}, RoutineSegment::Late);
        }
        void LateUpdate() override { log->push_back("late update"); }
    };
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    starter->log = &log;
    // Keeps one routine waiting through the quiet frames; it is also the one still counted at the
    // end.
    auto waitLong = []() -> Routine { co_await WaitSeconds(100); };
    engine.routines().Start(waitLong());
    engine.RunFrames(10);
    log.clear();
    starter->armed = true;
    engine.RunFrames(5);
    // This frame: its late update, then the end of the frame; the next: the first fixed step
    // resumes the fixed-step routine and the late pass the late one.
    auto at = [&](const std::string& entry) { return std::find(log.begin(), log.end(), entry) - log.begin(); };
    // The lambda gives log.size() for an entry that is absent, so this checks that the start took
    // place.
    ASSERT_LT(at("started"), long(log.size()));
    EXPECT_EQ(at("end of frame"), at("started") + 2) << testing::PrintToString(log);
    // The search begins at the end of the frame, so a fixed update from before the start is
    // skipped.
    const auto firstFixed = std::find(log.begin() + at("end of frame"), log.end(), "fixed update");
    ASSERT_NE(firstFixed, log.end());
    EXPECT_EQ(firstFixed - log.begin() + 1, at("fixed step")) << testing::PrintToString(log);
    EXPECT_GT(at("late segment"), at("fixed step"));
    EXPECT_EQ(log[size_t(at("late segment")) - 1], "late update") << testing::PrintToString(log);
    EXPECT_EQ(engine.routines().Count(), 1u);
}

TEST(Routine, ARoutineStartedOnAnInactiveOwnerGoesNoFurtherThanItsFirstStep) {
    Engine engine;
    GameObject* go = GameObject::Create("Owner");
    auto* owner = go->AddComponent<Owner>();
    engine.RunFrames(2);
    go->SetActive(false);
    engine.RunFrames(2);
    int steps = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await WaitFrames(1);
        }
    };
    // The first step runs inside StartRoutine even though the owner is inactive, which makes steps
    // 1; the frames after it drop the routine instead of resuming it.
    owner->StartRoutine(counting());
    engine.RunFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routine, ExceptionEndsTheRoutineAndReachesTheLog) {
    Engine engine;
    testsupport::LogCapture capture;
    auto inner = []() -> Routine {
        co_await WaitFrames(1);
        throw std::runtime_error("routine failed");
    };
    // The exception leaves inner through this co_await and, uncaught here too, reaches the
    // scheduler, which logs it once and not once for each level.
    auto outer = [&]() -> Routine { co_await inner(); };
    RoutineHandle h = engine.routines().Start(outer(), nullptr, "CoreGame");
    engine.Step();
    EXPECT_FALSE(engine.routines().IsRunning(h));
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].level, LogLevel::Exception);
    EXPECT_EQ(capture.messages[0].text, "routine failed");
}

// ---- routines that return a result --------------------------------------------------------

TEST(RoutineOf, AwaitingGivesTheResultOnceTheRoutineEndsThroughTwoLevels) {
    Engine engine;
    std::vector<std::string> log;
    // The innermost routine waits before it answers; the middle one adds to the answer.
    auto count = [&](int frames) -> RoutineOf<int> {
        co_await WaitFrames(frames);
        co_return frames * 10;
    };
    auto doubled = [&]() -> RoutineOf<std::string> {
        const int first = co_await count(2);
        const int second = co_await count(1);
        co_return std::to_string(first) + "+" + std::to_string(second);
    };
    auto immediate = []() -> RoutineOf<int> { co_return 7; };
    auto outer = [&]() -> Routine {
        log.push_back(co_await doubled());
        // One that answers without waiting answers in the same step.
        log.push_back(std::to_string(co_await immediate()));
    };
    RoutineHandle h = engine.routines().Start(outer());
    // count(2) ends in the second frame and count(1) starts in that same step, so the result needs
    // 2 + 1 = 3 frames; 2 * 10 and 1 * 10 give "20+10".
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty()) << "no result before the routine ends";
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"20+10", "7"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST(RoutineOf, AnExceptionReachesTheAwaitingRoutineInsteadOfAResult) {
    Engine engine;
    testsupport::LogCapture capture;
    auto failing = []() -> RoutineOf<bool> {
        co_await WaitFrames(1);
        throw std::runtime_error("no answer");
    };
    std::string caught;
    auto outer = [&]() -> Routine {
        try {
            (void)co_await failing();
            // Reached only if the await returned normally, which would mean that the exception was
            // lost.
            caught = "a result";
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    RoutineHandle h = engine.routines().Start(outer());
    engine.Step();
    EXPECT_EQ(caught, "no answer");
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_TRUE(capture.messages.empty()) << "caught by the awaiting routine, not logged";
}

TEST(RoutineOf, StoppingTheAwaitingRoutineEndsTheWaitingOneWithItAndNothingIsAnswered) {
    Engine engine;
    // The waiting routine's frame holds a guard: its end is seen by the count.
    struct Guard {
        int* ended;
        // Destroying a suspended coroutine destroys the locals in its frame, so the guard counts
        // an end that comes without a resume.
        ~Guard() { ++*ended; }
    };
    int ended = 0;
    bool answered = false;
    auto slow = [&]() -> RoutineOf<bool> {
        Guard guard{&ended};
        co_await WaitFrames(100);
        co_return true;
    };
    auto outer = [&]() -> Routine { answered = co_await slow(); };
    GameObject* object = GameObject::Create("Owner");
    Owner* owner = object->AddComponent<Owner>();
    RoutineHandle h = owner->StartRoutine(outer());
    engine.RunFrames(3);
    // Every way the outer routine can end while the inner one waits.
    engine.routines().Stop(h);
    // Checked with no frame in between: Stop has to destroy both frames at once.
    EXPECT_EQ(ended, 1) << "the inner frame goes with the outer one";
    owner->StartRoutine(outer());
    Destroy(*object);
    engine.RunFrames(2);
    EXPECT_EQ(ended, 2) << "and with its owner";
    // More than the 100 frames slow waits for, so an inner routine that had survived would have
    // answered by now.
    engine.RunFrames(120);
    EXPECT_FALSE(answered);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

}  // namespace
