/*
 * Answers requests from tables that map a full URL to a status and a function making the data. The
 * constructor fills the success table, responseCondition picks the table for each call, and Call
 * looks the URL up and runs the callback before it returns, so a caller must be ready for the
 * reply while still inside its own request.
 */
#include "src/net/MockBackend.h"

#include <memory>

#include "engine/time/Time.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/net/ServerAPI.h"

MockBackend::MockBackend() {
    // Keys are whole URLs including the API root and are matched exactly, so a query string or a
    // trailing slash misses the entry.
    SUCCESSFUL_RESPONSES[ConstructUrl("/account/create")] = {200, [] {
        return engine::Dictionary{
            {"player_id", kFixedGuid}, {"session_token", kFixedGuid}, {"player_code", kFixedCode}};
    }};
    SUCCESSFUL_RESPONSES[ConstructUrl("/account/sync")] = {200, [] {
        return engine::Dictionary{{"session_token", kFixedGuid}};
    }};
    // The time travels as a date-time value, not as text.
    SUCCESSFUL_RESPONSES[ConstructUrl("/time")] = {200, [] {
        return engine::Dictionary{
            {"server_time", engine::Value::FromObject(std::make_shared<DateTimeOffset>(engine::Time::Current().UtcNow()))}};
    }};
}

std::string MockBackend::ConstructUrl(std::string_view endpoint) {
    return ServerAPI::GetRootServerUrl(BackendService::Api) + std::string(endpoint);
}

const MockServerResponse* MockBackend::GetCorrectResponse(std::string_view url, const Table* availableResponses) {
    if (!availableResponses) return nullptr;
    auto found = availableResponses->find(url);
    return found == availableResponses->end() ? nullptr : &found->second;
}

void MockBackend::Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>&,
                       HttpVerb, const engine::Dictionary*, engine::Value parcel) {
    const Table* table = responseCondition == ResponseCondition::Success ? &SUCCESSFUL_RESPONSES
                         : responseCondition == ResponseCondition::Fail  ? &FAILED_RESPONSES
                                                                         : nullptr;
    const MockServerResponse* entry = GetCorrectResponse(url, table);
    std::optional<engine::Dictionary> data;
    // The maker runs on each call, so "/time" reports the moment of the request and not that of
    // construction.
    if (entry && entry->Callback) data = entry->Callback();
    if (callback) callback(ServerResponse(url, entry ? entry->StatusCode : 200, std::string(), std::move(data), std::move(parcel)));
}
