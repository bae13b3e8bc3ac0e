// The turn and skill phase dispatchers on the real start-up: the order of equal and priority
// listeners, reports now and later under one wait handle, changes held back while waiting,
// the binding of phases to battle events, a newer activation over a waiting one, and the end
// of a battle.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/TweenHelpers.h"
#include "tests/src/battle/controller/ControllerFixture.h"

namespace {

using Phases = std::vector<TurnPhases>;

/// A listener that writes its name into a shared log when called and then does what the test
/// says (by default it reports at once).
template <class Interface>
class Recorder : public engine::Component, public Interface {
public:
    std::optional<Phases> PhasesToActivateOn() override { return phases; }
    void PhaseActivation(TurnPhases phase, const PhaseExtraParams& extraParams) override {
        // Written before anything is reported, because a report may call the next listener at once
        // and the log has to keep the order of the calls.
        log->push_back(name);
        // Copied, since the tests look at the parameters after the call has returned.
        lastParams = extraParams;
        lastPhase = phase;
        // Without a callback the listener reports to the turn dispatcher, so one that joins the
        // skill dispatcher needs a callback of its own.
        if (onActivation)
            onActivation(*this);
        else
            CoreGameController::instance()->Machinery().TurnPhases()->PhaseCompleted(this);
    }

    std::string name;
    // Not owned; Make points it at the fixture's `calls`, so all listeners of a test share one
    // order.
    std::vector<std::string>* log = nullptr;
    // The phase that RaiseTurnStart sets off. A test that wants other phases changes this before
    // it registers the listener.
    std::optional<Phases> phases = Phases{TurnPhases::PlayerTurnStart};
    std::function<void(Recorder&)> onActivation;
    PhaseExtraParams lastParams;
    std::optional<TurnPhases> lastPhase;
};

using PlainListener = Recorder<IPhaseListener<TurnPhases>>;

// Lower numbers are called first.
class PriorityListener : public Recorder<IPriorityPhaseListener<TurnPhases>> {
public:
    int GetPriorityForPhase(TurnPhases) override { return priority; }
    // The rank that listeners without a priority have as well: one left at -1 takes its place
    // among them by joining order.
    int priority = -1;
};

class MarkedListener : public PlainListener, public AutoRegisterToPhaseController {};
// Shows that the mark is inherited and need not be on the class itself.
class DerivedMarkedListener : public MarkedListener {};

// Does nothing when activated; the tests need only two distinct skills to tell one completion from
// another.
class TestSkill : public ActiveSkill {
    void Activate() override {}
};

class PhaseDispatch : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this stops the
        // set-up before it uses a controller that may not be there.
        ASSERT_FALSE(HasFatalFailure());
        turns = CoreGameController::instance()->Machinery().TurnPhases();
        skills = CoreGameController::instance()->Machinery().SkillPhases();
        ASSERT_NE(turns, nullptr);
        ASSERT_NE(skills, nullptr);
    }

    template <class T = PlainListener>
    T* Make(const std::string& name) {
        // Each listener sits on a game object of its own, so a test can destroy one without
        // touching the others.
        T* listener = engine::GameObject::Create(name)->AddComponent<T>();
        listener->name = name;
        listener->log = &calls;
        return listener;
    }
    /// A listener that reports only when the test calls Report(listener).
    template <class T = PlainListener>
    T* MakeLate(const std::string& name) {
        T* listener = Make<T>(name);
        // An empty function and not a null one: with null the listener would report at once. The
        // parameter is `auto&` because the recorder's type depends on its interface.
        listener->onActivation = [](auto&) {};
        return listener;
    }
    template <class T>
    void Report(T* listener) {
        // For the turn dispatcher only; the skill tests report to theirs directly.
        turns->PhaseCompleted(listener);
    }
    void RaiseTurnStart() { CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer); }

    TurnPhaseController* turns = nullptr;
    SkillPhaseController* skills = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PhaseDispatch, EqualListenersRunInJoiningOrderAndPrioritiesLowestFirst) {
    for (const char* name : {"A", "B", "C"}) turns->RegisterPhaseListener(Make(name));
    auto* d = Make<PriorityListener>("D");
    d->priority = -5;
    turns->RegisterPhaseListener(d);
    // E joins before F but has the higher number, so it has to come last. Sorted, the priorities
    // are D at -5, then A, B, C and F at -1, then E at 0.
    auto* e = Make<PriorityListener>("E");
    e->priority = 0;
    turns->RegisterPhaseListener(e);
    auto* f = Make<PriorityListener>("F");
    f->priority = -1;
    turns->RegisterPhaseListener(f);

    RaiseTurnStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"D", "A", "B", "C", "F", "E"}))
        << "an equal newcomer goes after every listener of its priority";
    EXPECT_EQ(turns->State(), PhaseControllerState::Stopped);
    EXPECT_EQ(controller->PendingWaitCount(), 0u) << "all reported at once: the handle is taken and released";
}

TEST_F(PhaseDispatch, MembershipGoesByIdentity) {
    PlainListener* a = Make("A");
    PlainListener* b = Make("B");
    PlainListener* c = Make("C");
    for (PlainListener* listener : {a, b, c}) turns->RegisterPhaseListener(listener);
    // A second registration changes nothing: A is called once and keeps its place.
    turns->RegisterPhaseListener(a);
    turns->RemovePhaseListener(b);
    RaiseTurnStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));

    calls.clear();
    // Activated directly, without an event, to reach a phase that nobody has joined; no wait
    // handle may be left behind.
    turns->ActivatePhase(TurnPhases::TurnEnd);
    EXPECT_TRUE(calls.empty()) << "a phase without listeners does nothing";
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    // C is never removed from the dispatcher, only destroyed. The step lets the destruction take
    // effect before the next activation.
    engine::Destroy(&c->gameObject());
    engine_.Step();
    RaiseTurnStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"})) << "a destroyed listener is skipped";
}

TEST_F(PhaseDispatch, ALateReportHoldsTheBarrierAndResumesTheWalkInsideTheReport) {
    PlainListener* slow = MakeLate("slow");
    PlainListener* next = Make("next");
    turns->RegisterPhaseListener(slow);
    turns->RegisterPhaseListener(next);
    // -1 stands for a barrier that has not ended yet; the wait below watches for a time of 0 or
    // more.
    double barrierEnded = -1;
    // The lambda captures nothing and takes what it needs as parameters. Parameters are copied
    // into the coroutine's frame, while captures would live in the lambda object, which is gone
    // after this statement although the routine goes on.
    controller->StartRoutine([](CoreGameController* battle, double* ended) -> engine::Routine {
        // The event comes first so that the chain already holds its wait handle when the barrier
        // starts waiting.
        CoreGameController::FireEvent(battle->Events().OnTurnStartPlayer);
        co_await battle->WaitForAll(CoreGameController::MAX_WAIT_TIME);
        *ended = Now();
    }(controller, &barrierEnded));
    EXPECT_EQ(calls, std::vector<std::string>{"slow"});
    EXPECT_EQ(turns->State(), PhaseControllerState::Waiting);
    EXPECT_EQ(controller->PendingWaitCount(), 1u) << "one handle for the whole chain";

    PlainListener* newcomer = Make("newcomer");
    // Joins while the dispatcher is waiting, so the change is held back until the present
    // activation is over.
    turns->RegisterPhaseListener(newcomer);
    const double reportAt = Now() + 1;
    ZVTool::ScheduleCallback(1, [&] { Report(slow); });
    RunUntil([&] { return barrierEnded >= 0; }, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"slow", "next"})) << "the newcomer waits for a later activation";
    // The report comes a second after the start and `next` answers at once, so the barrier should
    // end right then: not before, and within half a second.
    EXPECT_GE(barrierEnded, reportAt - 1e-6) << "the barrier waited for the report";
    EXPECT_LT(barrierEnded, reportAt + 0.5);
    EXPECT_EQ(turns->State(), PhaseControllerState::Stopped);

    calls.clear();
    RaiseTurnStart();
    // `slow` still does not answer by itself; this one report carries the walk through `next` and
    // on to the newcomer, which is now a member.
    Report(slow);
    EXPECT_EQ(calls, (std::vector<std::string>{"slow", "next", "newcomer"}));
}

TEST_F(PhaseDispatch, LeavingWhileAwaitedCountsAsReportingAndTakesEffectAtTheEnd) {
    PlainListener* leaver = Make("leaver");
    // It leaves and never reports. If leaving did not count as a report, the walk would stop here
    // and `after` would not be called.
    leaver->onActivation = [this](PlainListener& self) { turns->RemovePhaseListener(&self); };
    PlainListener* after = Make("after");
    turns->RegisterPhaseListener(leaver);
    turns->RegisterPhaseListener(after);
    RaiseTurnStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"leaver", "after"}));
    calls.clear();
    RaiseTurnStart();
    EXPECT_EQ(calls, std::vector<std::string>{"after"});

    // Leaving and joining again during one activation: a member afterwards.
    calls.clear();
    // The removal serves as the report, and the registration that follows wins when the held
    // changes are applied, so the listener stays a member.
    after->onActivation = [this](PlainListener& self) {
        turns->RemovePhaseListener(&self);
        turns->RegisterPhaseListener(&self);
    };
    RaiseTurnStart();
    // Back to plain reporting for the second activation, whose entry in the log shows that it is
    // still registered.
    after->onActivation = nullptr;
    RaiseTurnStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "after"}));
}

TEST_F(PhaseDispatch, APhaseIsBoundToItsEventOnlyWhileItHasListeners) {
    // Other parts of the battle may listen to this event too, so the count is compared with its
    // starting value and not with 0 and 1.
    const size_t before = controller->Events().OnTurnStartPlayer.Count();
    PlainListener* only = Make("only");
    turns->RegisterPhaseListener(only);
    EXPECT_EQ(controller->Events().OnTurnStartPlayer.Count(), before + 1);
    turns->RemovePhaseListener(only);
    EXPECT_EQ(controller->Events().OnTurnStartPlayer.Count(), before) << "the last listener left";
    RaiseTurnStart();
    EXPECT_TRUE(calls.empty());

    turns->RegisterPhaseListener(only);
    RaiseTurnStart();
    EXPECT_EQ(calls, std::vector<std::string>{"only"}) << "a newcomer binds it again";

    PlainListener* other = Make("other");
    // One listener with two phases, each bound to its own battle event; `only` belongs to neither,
    // so both new entries come from `other`.
    other->phases = Phases{TurnPhases::EnemyTurnEnd, TurnPhases::TurnEnd};
    turns->RegisterPhaseListener(other);
    CoreGameController::FireEvent(controller->Events().OnTurnEndEnemy);
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_EQ(calls, (std::vector<std::string>{"only", "other", "other"}));

    PlainListener* none = Make("none");
    // Joining and leaving without any phases must pass quietly, with no call and no exception.
    none->phases = std::nullopt;
    turns->RegisterPhaseListener(none);
    turns->RemovePhaseListener(none);
    EXPECT_EQ(calls.size(), 3u) << "no phases of its own: nothing happens";
}

TEST_F(PhaseDispatch, EachDispatcherRefusesThePhasesOfTheOther) {
    PlainListener* listener = Make("wrong");
    try {
        // The phases passed here take the place of the listener's own PlayerTurnStart, so it is
        // SkillComplete that is refused. The exception is caught by hand because its text is
        // checked as well.
        turns->RegisterPhaseListener(listener, {TurnPhases::SkillComplete});
        ADD_FAILURE() << "the turn dispatcher took SkillComplete";
    } catch (const std::out_of_range& refused) {
        EXPECT_NE(std::string(refused.what()).find("Invalid phase SkillComplete was passed."), std::string::npos);
    }
    // The same refusal the other way round.
    EXPECT_THROW(skills->RegisterPhaseListener(listener, {TurnPhases::TurnEnd}), std::out_of_range);
}

TEST_F(PhaseDispatch, ANewCompletionReleasesTheWaitingOneAndStartsAfresh) {
    // Two skills, so that the parameters show which completion a call belongs to.
    engine::GameObject* owner = engine::GameObject::Create("Skills");
    ActiveSkill* first = owner->AddComponent<TestSkill>();
    ActiveSkill* second = owner->AddComponent<TestSkill>();
    auto* waiting = MakeLate("waiting");
    waiting->phases = Phases{TurnPhases::SkillComplete};
    auto* after = MakeLate("after");
    after->phases = Phases{TurnPhases::SkillComplete};
    skills->RegisterPhaseListener(waiting);
    skills->RegisterPhaseListener(after);

    // `waiting` is called and does not answer, so the walk stops with one handle taken and `after`
    // not yet reached.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, nullptr, first);
    EXPECT_EQ(calls, std::vector<std::string>{"waiting"});
    EXPECT_EQ(waiting->lastParams.Skill.Get(), first);
    EXPECT_EQ(waiting->lastPhase, TurnPhases::SkillComplete);
    EXPECT_EQ(controller->PendingWaitCount(), 1u);

    // The first chain is finished off before the second begins: `waiting` counts as done, `after`
    // is called for the first skill and its answer is not waited for, then `waiting` is called
    // with the second skill.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, nullptr, second);
    EXPECT_EQ(calls, (std::vector<std::string>{"waiting", "after", "waiting"}))
        << "the waiting one counts as done, its activation goes on to the next listener, then the new one starts";
    EXPECT_EQ(waiting->lastParams.Skill.Get(), second);
    EXPECT_EQ(controller->PendingWaitCount(), 1u) << "the earlier handle was released";

    // `after` was last called by the dropped chain, while the new one is still waiting for
    // `waiting`, so this report must not move it on.
    skills->PhaseCompleted(after);
    EXPECT_EQ(calls.size(), 3u) << "a report for a dropped record does nothing";
    // This is the report the new chain waits for, and it leads on to `after`, whose own report
    // then ends the chain.
    skills->PhaseCompleted(waiting);
    EXPECT_EQ(calls, (std::vector<std::string>{"waiting", "after", "waiting", "after"}));
    skills->PhaseCompleted(after);
    EXPECT_EQ(skills->State(), PhaseControllerState::Stopped);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
    EXPECT_TRUE(turns->State() == PhaseControllerState::Stopped) << "the dispatchers never affect each other";
}

TEST_F(PhaseDispatch, TheEndOfABattleForgetsEverything) {
    PlainListener* slow = MakeLate("slow");
    PlainListener* next = Make("next");
    turns->RegisterPhaseListener(slow);
    turns->RegisterPhaseListener(next);
    RaiseTurnStart();
    ASSERT_EQ(controller->PendingWaitCount(), 1u);

    // Comes while `slow` is still awaited: the chain is dropped, its handle released and `next`
    // never called.
    CoreGameController::FireEvent(controller->Events().OnGameEnd);
    EXPECT_EQ(turns->State(), PhaseControllerState::Stopped);
    EXPECT_EQ(controller->PendingWaitCount(), 0u) << "the wait handle is released";
    Report(slow);
    EXPECT_EQ(calls, std::vector<std::string>{"slow"}) << "a later report does nothing";
    // The end also removed the registrations, so the event no longer reaches the listeners
    // although both objects still exist.
    RaiseTurnStart();
    EXPECT_EQ(calls, std::vector<std::string>{"slow"}) << "the listeners of that battle are gone";
}

TEST_F(PhaseDispatch, TheResolverRegistersMarkedListenersWithTheTurnDispatcher) {
    auto* marked = Make<MarkedListener>("marked");
    auto* derived = Make<DerivedMarkedListener>("derived");
    auto* plain = Make("plain");
    auto* forced = Make("forced");
    auto* skillPhase = Make<MarkedListener>("skillPhase");
    // Marked like the others, but for a phase the turn dispatcher does not take; it is kept out of
    // the loop below and tried last.
    skillPhase->phases = Phases{TurnPhases::SkillComplete};
    // With true only marked listeners are registered, so `plain` is passed over without an error.
    for (engine::Object* object : std::vector<engine::Object*>{marked, derived, plain})
        PhaseControlResolver::ResolveToControllers(turns, object, true);
    // With false the mark is not needed, and a listener of the same class as `plain` gets in.
    PhaseControlResolver::ResolveToControllers(turns, forced, false);
    // An object that is no listener at all is ignored, even when no mark is asked for.
    PhaseControlResolver::ResolveToControllers(turns, engine::GameObject::Create("Not a listener"), false);
    RaiseTurnStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"marked", "derived", "forced"}));
    // The mark always leads to the dispatcher that was passed in, so a skill phase ends in that
    // dispatcher's refusal and is not sent on to the other one.
    EXPECT_THROW(PhaseControlResolver::ResolveToControllers(turns, skillPhase, true), std::out_of_range)
        << "never the skill dispatcher";
}

}  // namespace
