#pragma once
// One HTTPS request of the real transport over the engine's HTTP client, and what its answer
// becomes: a ServerResponse, or 599 "Request timed out" once ServerVarsModel's
// ServerRequestsTimeout has passed since it was sent. The time-out is enforced, not only
// judged: the request carries a deadline on the engine's UTC clock, so a hung connection is
// cancelled at the time-out and can never hold the call queue (and with it the saves).
//
// POST and PUT send the body map as JSON (the literal null without one) with
// "content-type: application/json; charset=UTF-8"; other methods send no body at all.
// Log lines mask every secret and identifier (SensitiveData::ForLog).
//
// A reply body is read up to kMaxReplyBytes (8 MiB, many times the largest real reply): a
// longer one ends the transfer and becomes a malformed reply. The headers that identify the
// player (SensitiveData::IsSensitiveKey: "player_id", "session_token", "sync_hash") go only
// over https, or plain http to the loopback host; elsewhere they are left out and that is logged.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "src/net/IBackend.h"

class ServerRequest : public std::enable_shared_from_this<ServerRequest> {
public:
    static constexpr std::string_view SLOW_INTERNET_FLAG = "SlowInternetFlag";
    static constexpr double SLOW_INTERNET_MIN_DELAY = 1.0;
    static constexpr double SLOW_INTERNET_MAX_DELAY = 5.0;
    static constexpr std::string_view kTimedOut = "Request timed out";
    /// The most of a reply body that is read.
    static constexpr size_t kMaxReplyBytes = size_t(8) << 20;

    /// Stores the four values; sends nothing.
    ServerRequest(std::string url, std::optional<ServerHeaders> headers, HttpVerb method,
                  std::optional<engine::Dictionary> data);

    /// Makes a request, sends it and returns it (the HTTP client keeps it alive meanwhile).
    static std::shared_ptr<ServerRequest> QuickSend(ServerResponseCallback requestFinishedCallback,
                                                    const std::string& url, const std::optional<ServerHeaders>& headers,
                                                    HttpVerb method, const engine::Dictionary* data,
                                                    engine::Value parcel);
    /// Sends the request; `requestFinishedCallback` (when given) runs exactly once with the
    /// reply, in a later frame. Logs the reply, as an error when it is not a success.
    void Send(ServerResponseCallback requestFinishedCallback, engine::Value parcel);
    /// Sets one body value, making the body first when there is none.
    void SetData(const std::string& key, engine::Value value);

    const std::string& Url() const { return url_; }
    HttpVerb Method() const { return method_; }
    /// "[ServerRequest -> url: ..., headers: {...}, method: ..., data: ...]", masked.
    std::string ToString() const;

    /// The slow-internet switch: stored as the preference SLOW_INTERNET_FLAG; requests are
    /// never delayed by it (only a test build would).
    static void EmulateSlowInternet(bool isEnabled);
    static bool IsSlowInternetEnabled();

private:
    engine::HttpRequest BuildRequest() const;
    /// True when the request carries the player's headers to a channel that may not carry them.
    bool LeavesOutPlayerHeaders() const;

    std::string url_;
    std::optional<ServerHeaders> headers_;
    HttpVerb method_;
    std::optional<engine::Dictionary> data_;
    bool sent_ = false;
};
