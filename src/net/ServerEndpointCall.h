#pragma once
// How the endpoint catalogue sends its rows: queued (restarting the game when the connection
// stays lost, or not) or at once.

#include "src/net/ServerAPI.h"

namespace ServerEndpoint {

// Body keys that several groups send.
inline constexpr const char* kHcToSpend = "HC_to_spend";
inline constexpr const char* kFromAd = "from_ad";
inline constexpr const char* kEventId = "event_id";

inline void Queued(ServerAPI::Callback callback, const std::string& path, HttpVerb method,
                   const engine::Dictionary* body, BackendService service = BackendService::Api) {
    ServerAPI::CallEndpoint(std::move(callback), path, method, body, {}, service, ServerAPI::Delivery::Queued);
}
inline void QueuedNoRestart(ServerAPI::Callback callback, const std::string& path, HttpVerb method,
                            const engine::Dictionary* body, BackendService service = BackendService::Api) {
    ServerAPI::CallEndpoint(std::move(callback), path, method, body, {}, service, ServerAPI::Delivery::QueuedNoRestart);
}
inline void Direct(ServerAPI::Callback callback, const std::string& path, HttpVerb method,
                   const engine::Dictionary* body, BackendService service = BackendService::Api) {
    ServerAPI::CallEndpoint(std::move(callback), path, method, body, {}, service, ServerAPI::Delivery::Direct);
}

/// `segment` percent-encoded as one URL path segment or query value (letters, digits and
/// "-._~" pass unchanged).
std::string Encoded(std::string_view segment);

}  // namespace ServerEndpoint
