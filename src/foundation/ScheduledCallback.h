#pragma once
// One pending wall-clock callback of a view (SchedulerModel). A new request replaces
// the pending one and the owner's end cancels it, so a view redrawn many times holds at most
// one request, and none outlives it.
//
// A moment that is never reached (DateTimeOffset::MaxValue) is not registered. A moment not
// later than now is moved one second ahead: the scheduler would run it inside the call, and a
// redraw that schedules itself at the instant it reads as current would never return.

#include <chrono>

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ZVTime.h"

class ScheduledCallback {
public:
    ScheduledCallback() = default;
    ScheduledCallback(const ScheduledCallback&) = delete;
    ScheduledCallback& operator=(const ScheduledCallback&) = delete;
    ~ScheduledCallback() { Cancel(); }

    /// Cancels the pending request and schedules `action` at `time`. O(log n).
    void Replace(const DateTimeOffset& time, SchedulerModel::Action action) {
        Cancel();
        SchedulerModel* scheduler = SchedulerModel::instance();
        if (!scheduler || !action || time == DateTimeOffset::MaxValue()) return;
        const DateTimeOffset soonest = ZVTime::CurrentTimeUTC() + std::chrono::seconds(1);
        id = scheduler->RegisterCallback(time < soonest ? soonest : time, std::move(action));
    }
    void Cancel() {
        if (id == -1) return;
        if (SchedulerModel* scheduler = SchedulerModel::instance()) scheduler->DeregisterCallback(id);
        id = -1;
    }

private:
    int id = -1;
};
