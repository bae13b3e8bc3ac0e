#pragma once
// Calls actions at moments of the server-corrected clock (ZVTime::CurrentTimeUTC) rather
// than after delays of game time: daily refreshes, free chests, event states, polling.
//
// All pending requests sit in one map and a single engine timer is armed for the earliest.
// The timer counts game time, so a slowed game delays it, but whether a request is due is
// always decided by the clock: a timer that fires early finds nothing due and re-arms. A
// return from the background runs whatever came due while the game was away at once.
// Due requests leave the map before any of them runs, so an action may register or
// deregister requests freely, and one registered for the past from inside an action runs
// in a nested pass at once.

#include <functional>
#include <map>

#include "engine/routine/Routine.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/Singleton.h"

class SchedulerModel : public MonoSingleton<SchedulerModel> {
public:
    using Action = std::function<void()>;

    struct CallbackRequest {
        DateTimeOffset Time;  ///< compared as an instant
        Action TriggeredEvent;
    };

    /// Schedules `triggeredEvent` at `time` and returns the request's id. A time not later
    /// than now runs the action (and any other due request) before this returns. Throws
    /// std::invalid_argument for an empty action. O(log n), plus the run when due.
    int RegisterCallback(const DateTimeOffset& time, Action triggeredEvent);
    /// Removes a pending request; false when no pending request has that id (it ran, was
    /// removed before, or never existed). The armed timer is left alone. O(log n).
    bool DeregisterCallback(int id);

    /// The earliest pending time the timer is armed for; MaxValue when nothing is armed.
    const DateTimeOffset& NextTrigger() const { return nextTrigger; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    int GetNextId();
    void SetupNextTrigger();
    void CallRelevantCallbacks();
    void CancelTimer();
    /// The return from the background: the due requests run at once, the timer is re-armed.
    void OnReturnToForeground();

    std::map<int, CallbackRequest> callbackRequests;
    DateTimeOffset nextTrigger = DateTimeOffset::MaxValue();
    int lastId = 0;
    engine::RoutineHandle timer_;
};
