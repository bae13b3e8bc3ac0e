#pragma once
// A configured server that does not keep what a call changes says so: a 404 whose "_error"
// is named "NotServed" (the developer server answers every route it lacks so). The player's
// own state then stays the client's: the call is answered by the offline rules, in the frame
// the server's refusal arrives, as without a server. Every other reply passes unchanged, so a
// server that serves everything never meets the offline rules.

#include <memory>
#include <string_view>

#include "src/net/IBackend.h"

class NotServedFallback final : public IBackend {
public:
    /// The error name of a server's "not served here".
    static constexpr std::string_view kNotServed = "NotServed";

    explicit NotServedFallback(std::shared_ptr<IBackend> server) : server_(std::move(server)) {}
    /// Sends through the server; a "NotServed" reply is replaced by the offline answer to the
    /// call's path (whose reply names that path, not the server's address). O(body) more.
    void Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>& headers,
              HttpVerb method, const engine::Dictionary* data, engine::Value parcel) override;
    /// Whether `reply` is a server's "not served here".
    static bool IsNotServed(const ServerResponse& reply);

private:
    std::shared_ptr<IBackend> server_;
};
