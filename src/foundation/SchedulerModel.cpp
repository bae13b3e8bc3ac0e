/*
 * Keeps requests in a map by id and derives a single timer from the earliest time among them.
 * Registering an earlier request re-arms that timer; a timer firing or a return to the foreground
 * leads to CallRelevantCallbacks, which takes out what is due, recomputes nextTrigger from the
 * rest, runs the actions and arms again.
 */
#include "src/foundation/SchedulerModel.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVTime.h"

int SchedulerModel::RegisterCallback(const DateTimeOffset& time, Action triggeredEvent) {
    if (!triggeredEvent) throw std::invalid_argument("Got null value when none expected.");
    const int id = GetNextId();
    callbackRequests[id] = CallbackRequest{time, std::move(triggeredEvent)};
    // A later request needs no new timer, since the pass that runs at nextTrigger picks it up when
    // it rescans the map.
    if (time < nextTrigger) {
        nextTrigger = time;
        SetupNextTrigger();
    }
    return id;
}

// nextTrigger may now name a removed request; the pass it causes finds nothing due for it and
// computes the next time afresh.
bool SchedulerModel::DeregisterCallback(int id) { return callbackRequests.erase(id) > 0; }

// Ids start at 1 and wrap to 0 after INT_MAX, skipping those still pending, so -1 is never issued
// and can mean "no request".
int SchedulerModel::GetNextId() {
    do {
        lastId = lastId == INT_MAX ? 0 : lastId + 1;
    } while (callbackRequests.contains(lastId));
    return lastId;
}

void SchedulerModel::SetupNextTrigger() {
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    if (nextTrigger <= now) {
        CallRelevantCallbacks();
        return;
    }
    CancelTimer();
    const double seconds = std::chrono::duration<double>(nextTrigger - now).count();
    timer_ = Invoke([this] { CallRelevantCallbacks(); }, seconds);
}

void SchedulerModel::CallRelevantCallbacks() {
    // Reset before the scan, which lowers it to the earliest request left, so an action that
    // registers compares against an up-to-date value.
    nextTrigger = DateTimeOffset::MaxValue();
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();

    std::vector<CallbackRequest> due;
    for (auto it = callbackRequests.begin(); it != callbackRequests.end();) {
        if (it->second.Time > now) {
            nextTrigger = std::min(nextTrigger, it->second.Time);
            ++it;
            continue;
        }
        // Out of the map before anything runs: the actions may change the map.
        due.push_back(std::move(it->second));
        it = callbackRequests.erase(it);
    }

    // After a long pause, requests for 10:00 and 10:05 run in that order; equal times keep the
    // map's id order.
    std::stable_sort(due.begin(), due.end(),
                     [](const CallbackRequest& a, const CallbackRequest& b) { return a.Time < b.Time; });
    // An action that throws ends the pass; the requests after it were removed already.
    for (CallbackRequest& request : due) request.TriggeredEvent();

    // If a remaining request fell due while the actions ran, this starts another pass instead of a
    // timer.
    if (nextTrigger != DateTimeOffset::MaxValue()) SetupNextTrigger();
}

void SchedulerModel::CancelTimer() {
    if (timer_.IsValid()) StopRoutine(timer_);
    timer_ = {};
}

void SchedulerModel::OnApplicationPause(bool paused) {
    if (!paused) OnReturnToForeground();
}

void SchedulerModel::OnApplicationFocus(bool focused) {
    if (focused) OnReturnToForeground();
}

void SchedulerModel::OnReturnToForeground() {
    if (!GameSpine::isGameLoaded() || GameSpine::isGameQuitting()) return;
    CancelTimer();
    CallRelevantCallbacks();
}
