#pragma once
// A canned transport for development: it answers a few API paths from fixed tables, at once
// and before Call returns, and every other URL with status 200 and no data. Nothing in the
// game installs it (ServerAPI::ChangeProvider would); the game's own offline transport is
// OfflineBackend.

#include <functional>
#include <map>
#include <string>

#include "src/foundation/ZVEnum.h"
#include "src/net/IBackend.h"

/// One canned reply: its status and a maker of fresh data.
struct MockServerResponse {
    int StatusCode = 200;
    std::function<engine::Dictionary()> Callback;
};

class MockBackend : public IBackend {
public:
    ZV_NESTED_ENUM(ResponseCondition, int, Success = 0, Fail = 1)
    using Table = std::map<std::string, MockServerResponse, std::less<>>;

    static constexpr std::string_view kFixedGuid = "00000000-0000-4000-8000-000000000000";
    static constexpr std::string_view kFixedCode = "mockme";

    /// Builds the tables: "/account/create", "/account/sync" and "/time" succeed.
    MockBackend();

    /// The API root followed by `endpoint`.
    static std::string ConstructUrl(std::string_view endpoint);
    /// The entry of `url` in `availableResponses`, or nullptr (also for no table).
    static const MockServerResponse* GetCorrectResponse(std::string_view url, const Table* availableResponses);

    /// The reply of the table of responseCondition, passed to `callback` before returning;
    /// headers, method and body are not read.
    void Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>& headers,
              HttpVerb method, const engine::Dictionary* data, engine::Value parcel) override;

    ResponseCondition responseCondition = ResponseCondition::Success;
    Table SUCCESSFUL_RESPONSES;
    Table FAILED_RESPONSES;
};
