/*
 * Forwards each transport call unchanged to ServerRequest::QuickSend, moving the callback and
 * parcel on and keeping no state of its own.
 */
#include "src/net/ServerBackend.h"

#include "src/net/ServerRequest.h"

void ServerBackend::Call(ServerResponseCallback callback, const std::string& url,
                         const std::optional<ServerHeaders>& headers, HttpVerb method, const engine::Dictionary* data,
                         engine::Value parcel) {
    ServerRequest::QuickSend(std::move(callback), url, headers, method, data, std::move(parcel));
}
