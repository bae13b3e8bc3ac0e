/*
 * Wraps the caller's callback so that a call the server refuses as not served can be answered
 * again by OfflineBackend from the path, body and parcel kept with it.
 */
#include "src/net/NotServedFallback.h"

#include <optional>

#include "src/foundation/ZVDebug.h"
#include "src/net/OfflineBackend.h"
#include "src/net/ServerSettings.h"

bool NotServedFallback::IsNotServed(const ServerResponse& reply) {
    // Both parts are needed: a 404 with another error name is the server's own answer and passes
    // through.
    return reply.StatusCode == 404 && reply.ErrorCode().ErrorName() == kNotServed;
}

void NotServedFallback::Call(ServerResponseCallback callback, const std::string& url,
                             const std::optional<ServerHeaders>& headers, HttpVerb method,
                             const engine::Dictionary* data, engine::Value parcel) {
    // Copied because the caller's pointer may no longer be valid when the reply arrives.
    std::optional<engine::Dictionary> body = data ? std::optional<engine::Dictionary>(*data) : std::nullopt;
    std::string path = url;
    if (const std::string& root = ServerSettings::Root(); !root.empty() && path.starts_with(root))
        path.erase(0, root.size());
    server_->Call(
        [callback = std::move(callback), path = std::move(path), method, body = std::move(body),
         parcel](const ServerResponse& reply) {
            if (!IsNotServed(reply)) {
                if (callback) callback(reply);
                return;
            }
            // Made even without a callback, since answering also keeps the offline records.
            ServerResponse answer = OfflineBackend::Answer(path, method, body ? &*body : nullptr, parcel);
            ZVDebug::Log("[NotServedFallback] " + answer.ToString());
            if (callback) callback(answer);
        },
        url, headers, method, data, std::move(parcel));
}
