#pragma once
// The phase dispatcher: battle work that must not all run at once when a battle event is
// raised, but one piece after another in a fixed order, with the battle waiting until the last
// piece is done (a multi-turn skill striking again each player turn, a passive answering every
// completed active skill). Such work is done by phase listeners; a dispatcher calls the
// listeners of one phase one at a time, lowest priority first (equal priorities in the order
// they joined), waits for each to report completion before it calls the next, and holds one
// battle wait handle from the start of the activation to its end, so the battle's next barrier
// waits for the whole chain.
//
// The walk is a chain of callbacks: a report resumes it inside the reporting call, and a
// report made inside PhaseActivation continues it at once. Listeners may join and leave at
// any time; while an activation runs (Waiting) changes are held back and applied at its end,
// removals first, so a walk always sees its set unchanged. A newer activation of the same
// dispatcher first lets a waiting one carry on as if its listener had reported, then drops
// what is left of it. Listeners are held weakly: one destroyed without leaving is skipped.
//
// The dispatchers are run-long parts of the controller's machinery (TurnPhaseController.h)
// that forget every listener, and drop their battle-event subscriptions, when a battle ends
// (OnGameEnd). A phase's battle event is subscribed only while the phase has listeners.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/InterfaceHandle.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

class ActiveSkill;
class HeroScript;

/// The phases of both dispatchers and the battle events that start them: PlayerTurnStart
/// (OnTurnStartPlayer), PlayerTurnEnd (OnTurnEndPlayer), EnemyTurnStart (OnTurnStartEnemy),
/// EnemyTurnEnd (OnTurnEndEnemy), TurnEnd (OnTurnEnd); SkillComplete (OnActiveSkillComplete).
ZV_ENUM(TurnPhases, int, PlayerTurnStart = 0, PlayerTurnEnd = 1, EnemyTurnStart = 2, EnemyTurnEnd = 3,
        TurnEnd = 4, SkillComplete = 5)

/// What an activation hands its listeners: for SkillComplete the hero and the active skill
/// that completed; empty for the turn phases.
struct PhaseExtraParams {
    engine::Handle<HeroScript> Hero;
    engine::Handle<ActiveSkill> Skill;
};

/// A phase listener. After PhaseActivation it reports completion once, at once or later,
/// through PhaseCompleted on the same dispatcher, or leaves the phase.
template <class TPhaseEnum>
class IPhaseListener {
public:
    virtual ~IPhaseListener() = default;
    /// The phases it joins when registered without naming any; nullopt: none at all.
    virtual std::optional<std::vector<TPhaseEnum>> PhasesToActivateOn() = 0;
    /// Its turn in an activation of `phase` has come.
    virtual void PhaseActivation(TPhaseEnum phase, const PhaseExtraParams& extraParams) = 0;
};

/// A listener with its own priority per phase (lower runs first); others run at -1. The
/// priority is read as the listener joins a phase.
template <class TPhaseEnum>
class IPriorityPhaseListener : public IPhaseListener<TPhaseEnum> {
public:
    virtual int GetPriorityForPhase(TPhaseEnum phaseEnum) = 0;
};

/// What hero skills that listen to turn phases implement.
class IHeroSkillPhaseListener : public IPhaseListener<TurnPhases> {};

/// Marks a listener class (and every class derived from it) for PhaseControlResolver.
class AutoRegisterToPhaseController {};

enum class PhaseControllerState { Stopped = 0, Waiting = 1 };

template <class TPhaseController, class TPhaseEnum>
class PhaseController : public engine::Component {
public:
    using Listener = IPhaseListener<TPhaseEnum>;
    using Phases = std::vector<TPhaseEnum>;

    /// The listener joins each of `phases` (none: those of its PhasesToActivateOn), at once
    /// when Stopped, else at the end of the running activation. O(listeners).
    void RegisterPhaseListener(Listener* listener, const Phases& phases = {}) {
        const std::optional<Phases> asked = PhasesOf(listener, phases);
        if (!asked) return;
        for (TPhaseEnum phase : *asked) addedListeners.push_back({phase, InterfaceHandle<Listener>(listener)});
        if (state_ == PhaseControllerState::Stopped) CheckAndAddListeners();
    }
    /// The listener leaves each of `phases` (none: those of its PhasesToActivateOn), at once
    /// when Stopped, else at the end of the running activation; a listener awaited now counts
    /// as having reported, whichever phases it leaves.
    void RemovePhaseListener(Listener* listener, const Phases& phases = {}) {
        const std::optional<Phases> asked = PhasesOf(listener, phases);
        if (!asked) return;
        for (TPhaseEnum phase : *asked) removedListeners.push_back({phase, InterfaceHandle<Listener>(listener)});
        if (state_ == PhaseControllerState::Stopped) CheckAndRemoveListeners();
        if (state_ == PhaseControllerState::Waiting)
            if (std::shared_ptr<Record> record = RecordOf(listener)) Resolve(record);
    }
    /// The listener's work for the activation in progress is done: the walk goes on inside
    /// this call. Nothing for a listener that is not awaited.
    void PhaseCompleted(Listener* listener) {
        if (std::shared_ptr<Record> record = RecordOf(listener)) Resolve(record);
    }
    /// Calls the phase's listeners in order, each once the one before has reported; returns
    /// when all did or one is being waited for. Nothing for a phase that never had listeners.
    void ActivatePhase(TPhaseEnum controlPhase, const PhaseExtraParams& extraParams = {}) {
        if (!phaseTable.count(controlPhase)) return;
        // An activation still waiting carries on as after a normal report...
        std::vector<std::shared_ptr<Record>> pending;
        for (const auto& [listener, record] : taskCompletionSourceTable) pending.push_back(record);
        for (const std::shared_ptr<Record>& record : pending) Resolve(record);
        const auto set = phaseTable.find(controlPhase);
        if (set == phaseTable.end()) return;  // the battle ended on the way
        // ... and whatever of it still waits is dropped with its wait handle.
        if (currentGameWait) currentGameWait();
        CoreGameController* battle = coreGameController_.Get();
        currentGameWait = battle ? battle->Wait() : CoreGameController::WaitHandle{};
        taskCompletionSourceTable.clear();
        auto activation = std::make_shared<Activation>();
        activation->phase = controlPhase;
        activation->extraParams = extraParams;
        activation->generation = ++generation_;
        for (const Member& member : set->second) activation->listeners.push_back(member.listener);
        Walk(activation);
    }
    /// Forgets everything: listeners, pending changes, the activation in progress (which never
    /// resumes) and its wait handle, which is released.
    void ClearStatus() {
        state_ = PhaseControllerState::Stopped;
        ++generation_;
        if (CoreGameController::WaitHandle held = std::exchange(currentGameWait, {})) held();
        phaseTable.clear();
        addedListeners.clear();
        removedListeners.clear();
        taskCompletionSourceTable.clear();
        phaseHandlers.clear();
    }
    PhaseControllerState State() const { return state_; }

protected:
    void Awake() override {
        if (GameController::isGameLoaded())
            OnGameLoaded();
        else if (GameController* spine = GameController::instance())
            gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    }
    /// The phase got its first listener (again); the dispatchers subscribe its battle event.
    virtual void OnFirstTimePhaseListenerAdded(TPhaseEnum /*phaseEnum*/) {}
    /// The phase lost its last listener; the dispatchers unsubscribe its battle event.
    virtual void OnAllListenersForPhaseRemoved(TPhaseEnum /*phaseEnum*/) {}

    /// The battle controller, stored when the game has loaded.
    CoreGameController* Controller() const { return coreGameController_.Get(); }
    /// The battle-event subscription of each phase that has listeners.
    std::map<TPhaseEnum, engine::Subscription> phaseHandlers;

private:
    struct Pending {
        TPhaseEnum phase;
        InterfaceHandle<Listener> listener;
    };
    struct Member {
        InterfaceHandle<Listener> listener;
        int priority;
    };
    /// One listener's completion in the activation in progress: pending until resolved, and
    /// then it resumes the walk that waits on it.
    struct Record {
        bool resolved = false;
        std::function<void()> resume;
    };
    struct Activation {
        TPhaseEnum phase{};
        PhaseExtraParams extraParams;
        std::vector<InterfaceHandle<Listener>> listeners;  // the set as the walk began
        size_t next = 0;
        uint64_t generation = 0;
    };

    void OnGameLoaded() {
        // The controller whose machinery this is, through the link on the object they share.
        coreGameController_ = engine::Handle<CoreGameController>(BattleLink::Of(*this));
        if (CoreGameController* battle = coreGameController_.Get())
            gameEndSubscription_ = battle->Events().OnGameEnd.Subscribe([this] { ClearStatus(); });
        ClearStatus();
    }

    static std::optional<Phases> PhasesOf(Listener* listener, const Phases& phases) {
        if (!listener) return std::nullopt;
        if (!phases.empty()) return phases;
        return listener->PhasesToActivateOn();
    }
    static int PriorityOf(Listener* listener, TPhaseEnum phase) {
        auto* prioritised = dynamic_cast<IPriorityPhaseListener<TPhaseEnum>*>(listener);
        return prioritised ? prioritised->GetPriorityForPhase(phase) : -1;
    }
    static bool Holds(const std::vector<Member>& set, const Listener* listener) {
        return std::any_of(set.begin(), set.end(), [listener](const Member& m) { return m.listener.Is(listener); });
    }
    static void DropGone(std::vector<Member>& set) {
        std::erase_if(set, [](const Member& m) { return !m.listener.Get(); });
    }

    /// Adds one listener to each phase at once, after the members of its priority and lower.
    void AddPhaseListener(Listener* listener, const Phases& phases) {
        for (TPhaseEnum phase : phases) {
            const int priority = PriorityOf(listener, phase);
            auto found = phaseTable.find(phase);
            if (found == phaseTable.end()) {
                phaseTable[phase].push_back({InterfaceHandle<Listener>(listener), priority});
                OnFirstTimePhaseListenerAdded(phase);
                continue;
            }
            std::vector<Member>& set = found->second;
            DropGone(set);
            if (Holds(set, listener)) continue;
            const auto after =
                std::find_if(set.begin(), set.end(), [priority](const Member& m) { return m.priority > priority; });
            set.insert(after, {InterfaceHandle<Listener>(listener), priority});
            if (set.size() == 1) OnFirstTimePhaseListenerAdded(phase);
        }
    }
    void CheckAndAddListeners() {
        const std::vector<Pending> pending = std::exchange(addedListeners, {});
        for (const Pending& add : pending)
            if (Listener* listener = add.listener.Get()) AddPhaseListener(listener, {add.phase});
    }
    void CheckAndRemoveListeners() {
        const std::vector<Pending> pending = std::exchange(removedListeners, {});
        for (const Pending& removal : pending) {
            auto found = phaseTable.find(removal.phase);
            if (found == phaseTable.end()) continue;
            std::vector<Member>& set = found->second;
            std::erase_if(set, [&](const Member& m) { return m.listener.Is(removal.listener.Get()); });
            DropGone(set);
            if (set.empty()) OnAllListenersForPhaseRemoved(removal.phase);
        }
    }
    bool IsPendingRemoval(TPhaseEnum phase, const Listener* listener) const {
        return std::any_of(removedListeners.begin(), removedListeners.end(),
                           [&](const Pending& p) { return p.phase == phase && p.listener.Is(listener); });
    }
    std::shared_ptr<Record> RecordOf(const Listener* listener) const {
        for (const auto& [member, record] : taskCompletionSourceTable)
            if (member.Is(listener)) return record;
        return nullptr;
    }
    static void Resolve(const std::shared_ptr<Record>& record) {
        if (record->resolved) return;
        record->resolved = true;
        if (std::function<void()> resume = std::exchange(record->resume, {})) resume();
    }

    /// Calls the listeners from `activation->next` on until one must be waited for; a
    /// superseded activation stops where it is.
    void Walk(const std::shared_ptr<Activation>& activation) {
        while (activation->generation == generation_ && activation->next < activation->listeners.size()) {
            Listener* listener = activation->listeners[activation->next++].Get();
            if (!listener || IsPendingRemoval(activation->phase, listener)) continue;
            state_ = PhaseControllerState::Waiting;
            auto record = std::make_shared<Record>();
            std::erase_if(taskCompletionSourceTable,
                          [listener](const auto& entry) { return entry.first.Is(listener); });
            taskCompletionSourceTable.emplace_back(InterfaceHandle<Listener>(listener), record);
            listener->PhaseActivation(activation->phase, activation->extraParams);
            if (record->resolved) continue;
            record->resume = [this, activation] { Walk(activation); };
            return;
        }
        if (activation->generation == generation_) Finish();
    }
    void Finish() {
        if (currentGameWait) currentGameWait();  // the handle stays stored
        state_ = PhaseControllerState::Stopped;
        taskCompletionSourceTable.clear();
        CheckAndRemoveListeners();
        CheckAndAddListeners();
    }

    std::vector<Pending> addedListeners;
    std::map<TPhaseEnum, std::vector<Member>> phaseTable;  // a set stays once made, even empty
    std::vector<Pending> removedListeners;
    std::vector<std::pair<InterfaceHandle<Listener>, std::shared_ptr<Record>>> taskCompletionSourceTable;
    CoreGameController::WaitHandle currentGameWait;
    engine::Handle<CoreGameController> coreGameController_;
    PhaseControllerState state_ = PhaseControllerState::Stopped;
    /// Counts activations (and clears): a walk of an older one never resumes.
    uint64_t generation_ = 0;
    engine::Subscription gameLoadedSubscription_;
    engine::Subscription gameEndSubscription_;
};
