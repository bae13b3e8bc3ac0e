#pragma once
// HTTP and HTTPS requests on one worker thread; replies handed to the main thread in Pump().
//
// The worker drives every transfer at once through libcurl's multi interface, so one slow
// reply holds up no other. A finished reply waits in a queue, the only state both threads
// touch (under one mutex), until the main thread calls Pump(), which runs its callback.
// So a callback never runs on the worker, nor inside Send or Cancel. A callback that throws
// is logged as an exception and Pump goes on with the next.
//
// The client object belongs to the thread that made it, the main thread: call Send, Cancel,
// CancelAll and Pump, and destroy it, from there only.
//
// Peers are always TLS-verified. Only http and https are spoken. Redirects are never followed:
// a 3xx reaches the callback as the reply it is, Location header included, so that no
// request's headers travel to a host or a scheme its sender did not name.
//
// Deadlines: a request with a deadline is cancelled by the first Pump that finds the client's
// clock past it, and its callback runs there with HttpError::Timeout. The clock is the system
// clock unless SetClock gave another (the engine gives its own UTC source, so that a virtual
// clock governs deadlines too).
//
// Cancelling: the callback of a cancelled request runs exactly once, on the next Pump, with
// HttpError::Cancelled, even when its reply had already arrived; the reply is dropped.
// Destroying the client drops every callback that has not run yet, without calling it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpTypes.h"

namespace engine {

/// Names one sent request; ids are never 0 and never reused by a client.
using HttpRequestId = uint64_t;

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// Starts nothing: the first Send loads libcurl (once per process, CurlLibrary) and the
    /// worker thread; without libcurl every request fails with its reason on the next Pump.
    HttpClient();
    /// Aborts the transfers in flight and joins the worker; callbacks that have not run never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Hands the request to the worker and returns at once; `callback` runs in a later Pump.
    HttpRequestId Send(HttpRequest request, Callback callback);
    /// Cancels a request whose callback has not run: it runs on the next Pump with Cancelled.
    /// Returns false, and does nothing, for an unknown id or one whose callback already ran.
    bool Cancel(HttpRequestId id);
    /// Cancels, as Cancel does, every request whose callback has not run; they run in send order.
    void CancelAll();
    /// Cancels the requests past their deadline, then runs the callbacks of cancelled
    /// requests and of replies that arrived; O(pending requests).
    void Pump();
    /// The clock that deadlines are read on; an empty function restores the system clock.
    void SetClock(std::function<std::chrono::system_clock::time_point()> clock) { clock_ = std::move(clock); }

private:
    struct Worker;
    struct Pending {
        Callback callback;
        std::string what;  // "METHOD url", for the Cancelled message
        std::optional<std::chrono::system_clock::time_point> deadline;
    };

    std::thread::id owner_;
    std::unique_ptr<Worker> worker_;
    std::map<HttpRequestId, Pending> pending_;              // sent, callback not run, not cancelled
    std::vector<std::pair<HttpRequestId, Pending>> cancelled_;  // called on the next Pump
    HttpRequestId nextId_ = 1;
    std::function<std::chrono::system_clock::time_point()> clock_;
};

}  // namespace engine
