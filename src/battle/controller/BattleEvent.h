#pragma once
// One event of the battle's hub: an engine::Event whose subscriptions made while a battle runs
// belong to that battle.
//
// The hub outlives every battle, and an ended battle's tree goes only at the end of the frame,
// so a battle restarted in the frame the last one ended would otherwise be heard by the ended
// battle's objects (an enemy of the old board hearing the new OnTurnEnd). A subscription made
// while battle N runs carries N, and is called only while N is the newest battle: it hears its
// own battle to its hand-over and nothing after the next battle begins. A subscription made
// while no battle runs (a run-long listener as it wakes: the HUD, the statistics, the phase
// dispatchers, the controller's own handlers), or inside a BattleEventGate::RunLong, hears every
// battle. A run-long listener that takes a battle's events at its OnNewGame takes them again at
// the next one's.

#include <cstdint>
#include <utility>

#include "engine/core/Event.h"

/// Which battle runs, for the hub's events: the controller marks each battle's begin and end.
class BattleEventGate {
public:
    /// While one lives, the subscriptions made hear every battle, as if no battle ran: a
    /// run-long listener that wakes inside a battle opens one (the HUD, while its bar shows and
    /// the bar's widgets wake, in the first battle).
    class RunLong {
    public:
        explicit RunLong(BattleEventGate& gate) : gate_(gate) { ++gate_.runLong_; }
        ~RunLong() { --gate_.runLong_; }
        RunLong(const RunLong&) = delete;
        RunLong& operator=(const RunLong&) = delete;

    private:
        BattleEventGate& gate_;
    };

    /// Battle `serial` (non-zero, rising) begins: earlier battles' subscriptions fall silent.
    void Begin(uint64_t serial) { running_ = newest_ = serial; }
    /// The running battle ended: subscriptions made from now on hear every battle.
    void End() { running_ = 0; }
    /// The battle a subscription made now belongs to; 0 while no battle runs or in a RunLong.
    uint64_t Running() const { return runLong_ > 0 ? 0 : running_; }
    /// True while a subscription made in `battle` may be called.
    bool Hears(uint64_t battle) const { return battle == 0 || battle == newest_; }

private:
    uint64_t running_ = 0;
    uint64_t newest_ = 0;
    int runLong_ = 0;
};

template <class... Args>
class BattleEvent : public engine::Event<Args...> {
public:
    using Handler = typename engine::Event<Args...>::Handler;

    explicit BattleEvent(const BattleEventGate& gate) : gate_(gate) {}

    /// Adds a handler for as long as the returned handle lives; one added while a battle runs
    /// is called only until the next battle begins.
    [[nodiscard]] engine::Subscription Subscribe(Handler handler) {
        const uint64_t battle = gate_.Running();
        if (battle == 0) return engine::Event<Args...>::Subscribe(std::move(handler));
        return engine::Event<Args...>::Subscribe(
            [&gate = gate_, battle, handler = std::move(handler)](Args... args) {
                if (gate.Hears(battle)) handler(std::forward<Args>(args)...);
            });
    }

private:
    const BattleEventGate& gate_;
};
