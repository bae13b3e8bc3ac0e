#pragma once
// The real transport: every call is one ServerRequest over the engine's HTTP client.

#include "src/net/IBackend.h"

class ServerBackend : public IBackend {
public:
    /// ServerRequest::QuickSend with the same values.
    void Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>& headers,
              HttpVerb method, const engine::Dictionary* data, engine::Value parcel) override;
};
