// A callback that throws, of every kind the engine dispatches: the exception reaches the log
// with a context naming what threw, the rest of the same dispatch still runs, the frame ends
// and the next one runs.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Clickable.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

[[noreturn]] void Boom() { throw std::runtime_error("boom"); }

// A callback that throws the first time it runs only, so that a repeated one is reported once.
std::function<void()> BoomOnce() {
    // std::exchange sets the flag before the throw: the first call reads false and throws, the
    // second reads true and returns.
    return [thrown = false]() mutable {
        if (!std::exchange(thrown, true)) Boom();
    };
}

// Counts the frames whose Update ran.
struct Ticker : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Runs the given calls from its life cycle.
struct Hooks : Component {
    std::function<void()> awake, enable, destroy;
    void Awake() override {
        // Calling an empty std::function throws std::bad_function_call, which would add an
        // exception of its own to the log, so a hook left unset is skipped.
        if (awake) awake();
    }
    void OnEnable() override {
        if (enable) enable();
    }
    void OnDestroy() override {
        if (destroy) destroy();
    }
};

class CallbackGuard;

struct GuardCase {
    const char* name;
    const char* context;  // a part of the exception line's context
    int siblings;         // callbacks of the same dispatch (or of the thrower's own run) that must still run
    std::function<void(CallbackGuard&)> arm;  // makes the throwing callback and its siblings, and runs them
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

// The using-declarations are public so that the arm lambdas, which are not members, can reach the
// scene's helpers.
class CallbackGuard : public uitest::UiScene, public testing::WithParamInterface<GuardCase> {
public:
    using UiScene::Box;
    using UiScene::engine;
    using UiScene::Frame;
    using UiScene::Tap;

    /// A callback that counts as a sibling that ran.
    std::function<void()> Sibling() {
        // Counts every run, and the test compares for equality, so a sibling that runs twice fails
        // as surely as one that is skipped.
        return [this] { ++siblings; };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    testsupport::LogCapture log;
    int siblings = 0;
    std::vector<Subscription> subscriptions;
    Event<int> signal;
    Ticker* ticker = PersistentTicker();

private:
    // Kept across the scene load of one case.
    static Ticker* PersistentTicker() {
        GameObject* object = GameObject::Create("Ticker");
        // The test reads the raw ticker pointer after arm, so SceneBuilder's load must not destroy
        // its object.
        object->DontDestroyOnLoad();
        return object->AddComponent<Ticker>();
    }
};

// Two value tweens of a tenth of a second; the first has the throwing callback.
void TwoTweens(CallbackGuard& t, const std::function<void(TweenHandle&)>& armFirst) {
    TweenEngine& tweens = t.engine.tweens();
    // The sibling is set before armFirst runs, so TweenComplete can put Boom in its place: that
    // case expects 1, from the second tween alone, while TweenStart and TweenUpdate expect 2, as
    // the tween that threw must still complete.
    TweenHandle first = tweens.ValueTo(0, 1, 0.1f, [](float) {}).SetId("fader").OnComplete(t.Sibling());
    armFirst(first);
    tweens.ValueTo(0, 1, 0.1f, [](float) {}).OnComplete(t.Sibling());
    t.Frames(12);
}

// Takes both functions by value: a coroutine keeps its own copies of its parameters, while
// references to the caller's temporaries would dangle once it suspends.
Routine WaitOn(std::function<bool()> condition, std::function<void()> then) {
    auto wait = WaitUntil(std::move(condition));
    co_await wait;
    then();
}

const GuardCase kCases[] = {
    {"EventHandler", "event handler", 1,
     [](CallbackGuard& t) {
         // The thrower is subscribed ahead of the sibling, so that in subscription order the
         // sibling comes after the exception.
         t.subscriptions.push_back(t.signal.Subscribe([](int) { Boom(); }));
         t.subscriptions.push_back(t.signal.Subscribe([&t](int) { ++t.siblings; }));
         t.signal.Invoke(1);
     }},
    {"ClickHandler", "Button", 1,
     [](CallbackGuard& t) {
         auto* button = t.Box("Button", {100, 100}).gameObject().AddComponent<Clickable>();
         t.subscriptions.push_back(button->onClick.Subscribe(Boom));
         t.subscriptions.push_back(button->onClick.Subscribe(t.Sibling()));
         t.Tap({0, 0}, {0, 0});
     }},
    {"TweenStart", "fader", 2, [](CallbackGuard& t) { TwoTweens(t, [](TweenHandle& h) { h.OnStart(Boom); }); }},
    {"TweenUpdate", "fader", 2, [](CallbackGuard& t) { TwoTweens(t, [](TweenHandle& h) { h.OnUpdate(BoomOnce()); }); }},
    {"TweenComplete", "fader", 1, [](CallbackGuard& t) { TwoTweens(t, [](TweenHandle& h) { h.OnComplete(Boom); }); }},
    {"TweenSetter", "fader", 2,
     [](CallbackGuard& t) {
         TweenEngine& tweens = t.engine.tweens();
         // A setter is called again as the value moves, and the test allows one exception in all,
         // hence BoomOnce. Both tweens must still complete, which makes 2.
         tweens.ValueTo(0, 1, 0.1f, [once = BoomOnce()](float) { once(); }).SetId("fader").OnComplete(t.Sibling());
         tweens.ValueTo(0, 1, 0.1f, [](float) {}).OnComplete(t.Sibling());
         t.Frames(12);
     }},
    {"DelayedCall", "Owner", 1,
     [](CallbackGuard& t) {
         auto* owner = GameObject::Create("Owner")->AddComponent<Ticker>();
         // Equal delays make both calls due together, with the thrower queued first.
         owner->Invoke(Boom, 0.1);
         owner->Invoke(t.Sibling(), 0.1);
         t.Frames(8);
     }},
    {"ScheduledCall", "alarm", 1,
     [](CallbackGuard& t) {
         t.engine.routines().Delay(0.1, Boom, nullptr, true, "alarm");
         t.engine.routines().Delay(0.1, t.Sibling(), nullptr, true);
         t.Frames(8);
     }},
    {"WaitCondition", "watch", 1,
     [](CallbackGuard& t) {
         RoutineScheduler& routines = t.engine.routines();
         // The explicit bool is needed, since a body that only calls Boom would deduce void. The
         // empty second function adds nothing to the count, so the 1 comes from the routine
         // started next.
         routines.Start(WaitOn([]() -> bool { Boom(); }, [] {}), nullptr, "watch");
         routines.Start(WaitOn([] { return true; }, t.Sibling()));
         t.Frames(2);
         EXPECT_EQ(routines.Count(), 0u) << "the routine whose condition threw has ended";
     }},
    {"AwakeDuringActivation", "First", 1,
     [](CallbackGuard& t) {
         GameObject* holder = GameObject::Create("Holder");
         // Deactivated before the children are made, so their hooks can be filled in before Awake
         // runs; the one SetActive(true) below then wakes both.
         holder->SetActive(false);
         GameObject* first = GameObject::Create("First", &holder->transform());
         GameObject* second = GameObject::Create("Second", &holder->transform());
         first->AddComponent<Hooks>()->awake = Boom;
         second->AddComponent<Hooks>()->enable = t.Sibling();
         holder->SetActive(true);
         EXPECT_TRUE(first->ActiveInHierarchy() && second->ActiveInHierarchy()) << "the activation reached every child";
         t.Frame();
     }},
    {"OnDestroy", "First", 1,
     [](CallbackGuard& t) {
         GameObject* first = GameObject::Create("First");
         GameObject* second = GameObject::Create("Second");
         first->AddComponent<Hooks>()->destroy = Boom;
         second->AddComponent<Hooks>()->destroy = t.Sibling();
         // Taken while the object lives, since the raw pointer can't be used after the frame that
         // destroys it.
         Handle<GameObject> firstHandle = first->handle();
         Destroy(first);
         Destroy(second);
         t.Frame();
         EXPECT_FALSE(firstHandle) << "the object whose OnDestroy threw is gone all the same";
     }},
    {"SceneBuilder", "Broken", 1,
     [](CallbackGuard& t) {
         t.engine.scenes().Register("Broken", Boom);
         // OnSceneLoaded passes a string, which Sibling() has no parameter for. Counting here
         // shows that the load is still announced after the builder threw.
         auto loaded = [&t](const std::string&) { ++t.siblings; };
         t.subscriptions.push_back(t.engine.scenes().OnSceneLoaded.Subscribe(loaded));
         t.engine.scenes().LoadScene("Broken");
         t.Frame();
     }},
};

TEST_P(CallbackGuard, ThrowingCallbackIsLoggedAndTheDispatchAndTheFramesGoOn) {
    GetParam().arm(*this);

    EXPECT_EQ(siblings, GetParam().siblings) << "the other callbacks of the dispatch ran";
    auto exceptions = log.OfLevel(LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].text, "boom");
    EXPECT_NE(exceptions[0].context.find(GetParam().context), std::string::npos) << exceptions[0].context;

    // Read after arm, as the cases run differing numbers of frames; if it stands at 12, two more
    // frames must make it 14.
    int updates = ticker->updates;
    Frames(2);
    EXPECT_EQ(ticker->updates, updates + 2) << "the frames after it run whole";
    EXPECT_EQ(log.OfLevel(LogLevel::Exception).size(), 1u) << "reported once";
}

// The name becomes the test's suffix, so it must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CallbackGuard, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

}  // namespace
