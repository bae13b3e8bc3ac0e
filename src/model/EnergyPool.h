#pragma once
// One of the player's three energy pools (normal, legendary-hero event, holiday event).
//
// A pool refills one unit per interval of wall-clock time up to its maximum, on a schedule
// anchored to a recharge start time that the server also knows: the next tick is always the
// start plus one interval, and a refill moves the start on by whole intervals, so catching
// up after a pause keeps the server's phase. Rewards may lift a pool above its maximum;
// the refill then simply waits. The server's value wins over the client's own sum, and a
// disagreement of more than ENERGY_DESYNC_TOLERANCE units is logged.
//
// The refill timer is a routine on real (unscaled) time owned by the player model's
// component: the refill follows the wall clock, so a sped-up or paused battle must not move
// it. It only runs while the application is in front; the return to the front catches up.

#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/model/Item.h"
#include "src/model/ItemManifest.h"

class EnergyPool {
public:
    /// What tells one pool from the others: its item type and its texts and keys.
    struct Kind {
        ItemType itemType;
        /// The pool's name in the desync message.
        std::string_view label;
        /// Its value in the server's "player" record.
        std::string_view serverValueKey;
        /// Its recharge start in the server's "player" record and in a spent item's model object.
        std::string_view rechargeStartKey;
        /// The tag of its refill routine.
        std::string_view timerName;
    };
    static constexpr int ENERGY_DESYNC_TOLERANCE = 1;

    /// `intervalMinutes` is the tunable the pool reads on every use (a document may replace it);
    /// `changed` is the model's change event of this pool; the refill routine runs on `owner`.
    EnergyPool(const Kind& kind, const float& intervalMinutes, engine::Event<const ItemManifest&>& changed,
               engine::Component& owner)
        : kind_(kind), intervalMinutes_(intervalMinutes), changed_(changed), owner_(owner) {}
    EnergyPool(const EnergyPool&) = delete;
    EnergyPool& operator=(const EnergyPool&) = delete;

    const Kind& GetKind() const { return kind_; }
    int Current() const { return current_; }
    /// Sets the count from a save or a sync: no event, no timer change; negative reads 0.
    void Restore(int value) { current_ = value < 0 ? 0 : value; }
    /// The refill stops at this count.
    int maximum = 0;
    /// The count an event's energy is reset to (event pools only).
    int base = 0;

    /// Minutes per refilled unit; not valid (the pool does not refill) unless positive.
    double IntervalMinutes() const { return intervalMinutes_; }
    const DateTimeOffset& RechargeStartTime() const { return rechargeStartTime_; }
    /// Sets the anchor of the schedule; the next tick becomes `start` plus one interval.
    void SetRechargeStartTime(const DateTimeOffset& start);
    /// The next tick.
    const DateTimeOffset& RechargeEndTime() const { return rechargeEndTime_; }
    /// Next tick minus the server-corrected now; negative once the tick is overdue.
    TimeSpan TimeUntilNextTick() const;
    bool IsTimerRunning() const { return isTimerRunning_; }

    /// The item form of Add: the server's new count from the item's data ("updated_amount")
    /// and its recharge start from the model object, each defaulting to the client's own.
    std::optional<ItemManifest> AddItem(const Item& item);
    std::optional<ItemManifest> SpendItem(const Item& item);
    /// Adds `amount` and takes the server's value and start when given; a negative amount is
    /// refused (logged, nothing changes, nothing returned).
    std::optional<ItemManifest> Add(int amount, std::optional<int> serverUpdatedValue = std::nullopt,
                                    std::optional<DateTimeOffset> rechargeStartTime = std::nullopt);
    /// Spends `amount` in the same way; the count never goes below 0.
    std::optional<ItemManifest> Spend(int amount, std::optional<int> serverUpdatedValue = std::nullopt,
                                      std::optional<DateTimeOffset> rechargeStartTime = std::nullopt);
    /// Takes the server's value: the manifest's change is the one the client asked for (a
    /// desync is absorbed into its old value); a new start moves the schedule and re-arms the
    /// timer. The change event is raised only when the manifest shows a change.
    ItemManifest Validate(int updatedClientValue, int updatedServerValue, const DateTimeOffset& rechargeStartTime);

    /// Starts the refill timer when the pool is below its maximum (re-arms it when `force`),
    /// stops it when the pool is full.
    void ChangeUpdateState(bool force);
    /// The refill step: adds one unit per whole interval since the next tick fell due, up to
    /// the deficit, and moves the schedule on by as many intervals; then updates the timer.
    void Increment();
    /// Back in front: catches up a tick that fell due while away, then re-arms the timer.
    void CatchUpAfterBackground();
    /// Sets the count to the base: no event, no timer change.
    void ResetToBase() { current_ = base; }

private:
    engine::Routine RefillTimer();
    /// True for a positive interval; warns once per pool otherwise.
    bool HasValidInterval() const;
    /// The recharge start in the item's model object, else the held one.
    DateTimeOffset RechargeStartOf(const Item& item) const;
    void StopTimer();

    Kind kind_;
    const float& intervalMinutes_;
    engine::Event<const ItemManifest&>& changed_;
    engine::Component& owner_;
    int current_ = 0;
    DateTimeOffset rechargeStartTime_;
    DateTimeOffset rechargeEndTime_;
    bool isTimerRunning_ = false;
    mutable bool intervalWarned_ = false;
    engine::RoutineHandle timer_;
};
