#pragma once
// The transport behind the request layer: one call in, one reply out. ServerAPI reaches the
// network only through the backend it holds, so a run without a server swaps in one that
// answers locally (OfflineBackend) and the rest of the request layer runs unchanged.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/net/HttpTypes.h"
#include "src/foundation/HttpVerb.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(BackendService, int, Api = 0, Chat = 1, Tournament = 2)

/// Request headers in sending order; an empty value is sent as an empty header.
using ServerHeaders = std::vector<engine::HttpHeader>;

class IBackend {
public:
    virtual ~IBackend() = default;
    /// Sends one request to the full `url` and, once it is over, invokes `callback` (when
    /// given) exactly once with the reply, on the main thread. `headers` and `data` may be
    /// absent; `parcel` comes back in the reply unchanged.
    virtual void Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>& headers,
                      HttpVerb method, const engine::Dictionary* data, engine::Value parcel) = 0;
};
