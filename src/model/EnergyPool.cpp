/*
 * Keeps the amount of one energy pool and refills it over time. Add and Spend both end in
 * Validate, where the server's amount wins over the client's, a changed recharge start restarts
 * the timer, and listeners hear of the change. The timer routine sleeps until the next tick and
 * calls Increment, which grants the units that are due through Add. ChangeUpdateState decides
 * whether the timer runs: only below the maximum and with a positive interval.
 */
#include "src/model/EnergyPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerCurrencies.h"

namespace {

using Minutes = std::chrono::duration<double, std::ratio<60>>;

TimeSpan MinutesSpan(double minutes) { return std::chrono::duration_cast<TimeSpan>(Minutes(minutes)); }

/// A sum of a count and a change, held within the int range.
int ClampedSum(int64_t value) {
    // Callers widen to 64 bits before they add, so the sum cannot overflow before it is clamped:
    // 2147483647 + 1 gives 2147483647.
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Start and end are set together. The end is stored with the interval of this moment, and a later
// interval does not move it until the start is set again.
void EnergyPool::SetRechargeStartTime(const DateTimeOffset& start) {
    rechargeStartTime_ = start;
    rechargeEndTime_ = start + MinutesSpan(IntervalMinutes());
}

// Zero or negative once the tick is due; Increment uses the negative part to count missed ticks.
TimeSpan EnergyPool::TimeUntilNextTick() const { return rechargeEndTime_ - ZVTime::CurrentTimeUTC(); }

// Falling back to the current start makes Validate see no change, so the timer is not restarted.
DateTimeOffset EnergyPool::RechargeStartOf(const Item& item) const {
    const engine::Dictionary* modelObject = item.ModelObjectOrNull();
    return modelObject ? ZVTime::ParseDateTimeOffset(kind_.rechargeStartKey, *modelObject, rechargeStartTime_)
                       : rechargeStartTime_;
}

std::optional<ItemManifest> EnergyPool::AddItem(const Item& item) {
    // When the item carries no updated amount, the client's own sum stands in for it and Validate
    // finds no desync.
    int ownSum = ClampedSum(int64_t(current_) + item.amount);
    return Add(item.amount, ZVTool::GetValueOrDefault<int>(BaseItem::UPDATED_AMOUNT, item.data, ownSum),
               RechargeStartOf(item));
}

std::optional<ItemManifest> EnergyPool::SpendItem(const Item& item) {
    int ownSum = std::max(0, ClampedSum(int64_t(current_) - item.amount));
    return Spend(item.amount, ZVTool::GetValueOrDefault<int>(BaseItem::UPDATED_AMOUNT, item.data, ownSum),
                 RechargeStartOf(item));
}

std::optional<ItemManifest> EnergyPool::Add(int amount, std::optional<int> serverUpdatedValue,
                                            std::optional<DateTimeOffset> rechargeStartTime) {
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    int clientValue = ClampedSum(int64_t(current_) + amount);
    return Validate(clientValue, serverUpdatedValue.value_or(clientValue), rechargeStartTime.value_or(rechargeStartTime_));
}

std::optional<ItemManifest> EnergyPool::Spend(int amount, std::optional<int> serverUpdatedValue,
                                              std::optional<DateTimeOffset> rechargeStartTime) {
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    // May be negative here: the validation takes the server's value and then floors it at 0.
    int clientValue = ClampedSum(int64_t(current_) - amount);
    return Validate(clientValue, serverUpdatedValue.value_or(clientValue), rechargeStartTime.value_or(rechargeStartTime_));
}

ItemManifest EnergyPool::Validate(int updatedClientValue, int updatedServerValue, const DateTimeOffset& rechargeStartTime) {
    int64_t old = current_;
    // With 10 held, a spend of 4 and a server amount of 5, the client expects 6 and the difference
    // is 1. The old amount becomes 9, so the manifest reads 9 to 5, a change of 4. Differences
    // within the tolerance are corrected without a log entry.
    if (updatedClientValue != updatedServerValue) {
        int64_t diff = int64_t(updatedClientValue) - updatedServerValue;
        if (std::abs(diff) > ENERGY_DESYNC_TOLERANCE)
            ZVDebug::LogError(ZVTool::Format("{0} desync on server and client.  Client expected {1} but server has {2}.",
                                             kind_.label, updatedClientValue, updatedServerValue));
        // The manifest then shows the change the client asked for; the desync goes into `old`.
        old -= diff;
    }
    current_ = std::max(0, updatedServerValue);
    // This follows the new amount because ChangeUpdateState compares it with the maximum. The
    // restart is forced since a running timer is still waiting for the old end.
    if (rechargeStartTime != rechargeStartTime_) {
        SetRechargeStartTime(rechargeStartTime);
        ChangeUpdateState(true);
    }
    ItemManifest manifest(ClampedSum(old), current_, kind_.itemType);
    // Raised last, so listeners find the amount and the recharge times already updated.
    if (old != current_) changed_.Invoke(manifest);
    return manifest;
}

// An interval of 0 would make the timer loop without waiting and Increment divide by zero. The
// warning is given once per pool, as this is asked repeatedly.
bool EnergyPool::HasValidInterval() const {
    if (IntervalMinutes() > 0) return true;
    if (!intervalWarned_) {
        intervalWarned_ = true;
        engine::Log::Warning(std::string(kind_.label) + " has no positive refill interval; it does not refill");
    }
    return false;
}

void EnergyPool::ChangeUpdateState(bool force) {
    if (current_ < maximum && HasValidInterval()) {
        if (force || !isTimerRunning_) {
            // Stopping comes before the flag is set, because StopTimer clears it.
            StopTimer();
            isTimerRunning_ = true;
            timer_ = owner_.StartRoutine(RefillTimer(), std::string(kind_.timerName));
        }
    } else if (isTimerRunning_) {
        StopTimer();
    }
}

void EnergyPool::StopTimer() {
    if (timer_.IsValid()) owner_.StopRoutine(timer_);
    timer_ = {};
    isTimerRunning_ = false;
}

engine::Routine EnergyPool::RefillTimer() {
    // Each wait is measured from the wall clock's next tick, so a timer that wakes early
    // waits out the rest instead of granting a unit before it is due.
    for (;;) {
        double seconds = std::chrono::duration<double>(TimeUntilNextTick()).count();
        co_await engine::WaitRealSeconds(std::max(0.0, seconds));
        // The loop has no exit of its own: when the pool is full, Increment stops this routine
        // through ChangeUpdateState.
        Increment();
    }
}

void EnergyPool::Increment() {
    if (current_ < maximum && HasValidInterval()) {
        double interval = IntervalMinutes();
        // With an interval of 5 minutes and a tick 12 minutes overdue, this is -12, and 12 / 5 + 1
        // = 3.4 gives 3 units. A tick due exactly now gives 1. The cap at the maximum is applied
        // before the cast, so a very long absence still fits.
        double untilTick = Minutes(TimeUntilNextTick()).count();
        // One unit for the tick that fell due and one per whole interval since; none before.
        int64_t ticks = untilTick > 0 ? 0 : int64_t(std::min(-untilTick / interval + 1, double(maximum)));
        // No more than the free room is granted: 28 of 30 with 3 ticks due gives 2.
        int n = int(std::min<int64_t>(std::max(0, maximum - current_), ticks));
        if (n > 0) {
            // The start moves by whole intervals, so time already waited towards the next unit is
            // kept: 12 minutes overdue at 5 minutes leaves 3 to go. It moves before Add, which
            // then passes on an unchanged start and does not force a restart.
            SetRechargeStartTime(rechargeStartTime_ + MinutesSpan(interval * n));
            Add(n);
        }
    }
    ChangeUpdateState(false);
}

void EnergyPool::CatchUpAfterBackground() {
    if (TimeUntilNextTick() <= TimeSpan::zero() && isTimerRunning_) Increment();
    // Forced, because the sleeping routine worked out its wait before the pause; a new one
    // measures it from the current time.
    ChangeUpdateState(true);
}
