/*
 * Turns a verb, URL, headers and optional body into one engine HTTP request, and its answer into a
 * ServerResponse. QuickSend makes the object and calls Send, which fills the engine's request
 * through BuildRequest, adds the time limits and gives the transport a callback that owns a share
 * of the object. That callback chooses between the parsed reply and a 599, logs the result and
 * then runs the caller's callback. The body is copied out during Send, so SetData has to come
 * before it to change what goes out.
 */
#include "src/net/ServerRequest.h"

#include <algorithm>
#include <chrono>

#include "engine/app/Engine.h"
#include "engine/storage/Preferences.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SensitiveData.h"
#include "src/net/NotServedFallback.h"
#include "src/net/ServerSettings.h"

namespace {

constexpr std::string_view kContentType = "application/json; charset=UTF-8";
// libcurl's own limit stays behind the deadline: only a clock that stands still (a test's
// virtual clock between frames) or jumps back lets it fire first.
constexpr double kTransportLimitFactor = 2.0;

engine::HttpMethod ToHttpMethod(HttpVerb verb) {
    switch (verb) {
        case HttpVerb::GET: return engine::HttpMethod::Get;
        case HttpVerb::POST: return engine::HttpMethod::Post;
        case HttpVerb::PUT: return engine::HttpMethod::Put;
        case HttpVerb::DELETE: return engine::HttpMethod::Delete;
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer. With
    // no default case in the switch, a compiler can still warn about a verb that is added but not
    // handled.
    return engine::HttpMethod::Get;
}

bool CarriesBody(HttpVerb verb) { return verb == HttpVerb::POST || verb == HttpVerb::PUT; }

// A limit of zero or less would make each answer count as late, so 60 seconds stands in for it.
// The variable is read at each Send, so a changed value applies from the next request on.
double TimeoutSeconds() { return ServerVarsModel::ServerRequestsTimeout > 0 ? ServerVarsModel::ServerRequestsTimeout : 60.0; }

}  // namespace

ServerRequest::ServerRequest(std::string url, std::optional<ServerHeaders> headers, HttpVerb method,
                             std::optional<engine::Dictionary> data)
    : url_(std::move(url)), headers_(std::move(headers)), method_(method), data_(std::move(data)) {}

std::shared_ptr<ServerRequest> ServerRequest::QuickSend(ServerResponseCallback requestFinishedCallback,
                                                        const std::string& url,
                                                        const std::optional<ServerHeaders>& headers, HttpVerb method,
                                                        const engine::Dictionary* data, engine::Value parcel) {
    // The dictionary is copied, so the caller may change or drop its own afterwards. The object
    // has to be owned by a shared_ptr before Send runs, since Send calls shared_from_this, which
    // throws on an object without such an owner.
    auto request = std::make_shared<ServerRequest>(url, headers, method,
                                                   data ? std::optional<engine::Dictionary>(*data) : std::nullopt);
    request->Send(std::move(requestFinishedCallback), std::move(parcel));
    return request;
}

engine::HttpRequest ServerRequest::BuildRequest() const {
    engine::HttpRequest request;
    request.method = ToHttpMethod(method_);
    request.url = url_;
    if (CarriesBody(method_)) {
        request.headers.push_back({"content-type", std::string(kContentType)});
        // A missing body becomes the four characters null, which is valid JSON and so agrees with
        // the content type above. An empty dictionary is a different case and is written as an
        // object.
        request.body = data_ ? engine::ToJson(engine::Value(*data_)) : "null";
    }
    request.maxResponseBytes = kMaxReplyBytes;
    if (!headers_) return request;
    // Decided once for the whole request. The caller's headers follow the content type in their
    // given order, and the sensitive ones are dropped one by one while the rest still go out.
    const bool leaveOut = LeavesOutPlayerHeaders();
    for (const engine::HttpHeader& header : *headers_)
        if (!leaveOut || !SensitiveData::IsSensitiveKey(header.name)) request.headers.push_back(header);
    return request;
}

bool ServerRequest::LeavesOutPlayerHeaders() const {
    // A private channel answers false before any header is looked at. On another channel the
    // result is true only if there is something to drop, which keeps Send from logging a warning
    // about headers that were never there.
    if (!headers_ || ServerSettings::IsPrivateChannel(url_)) return false;
    return std::ranges::any_of(*headers_, [](const engine::HttpHeader& h) { return SensitiveData::IsSensitiveKey(h.name); });
}

void ServerRequest::Send(ServerResponseCallback requestFinishedCallback, engine::Value parcel) {
    engine::Engine& engine = engine::Engine::Current();
    // One start time serves both the deadline below and the elapsed check in the callback, so the
    // two measure the same span.
    const engine::UtcTime start = engine.time().UtcNow();
    const double timeout = TimeoutSeconds();
    engine::HttpRequest request = BuildRequest();
    if (LeavesOutPlayerHeaders())
        ZVDebug::LogWarning("[ServerRequest] Left the player's headers out of a request over plain http to " +
                            SensitiveData::ForLog(url_));
    request.deadline = start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(timeout));
    // With a timeout of 60 the deadline falls 60 seconds after the start and the transport's own
    // limit at 120.
    request.timeoutSeconds = timeout * kTransportLimitFactor;
    sent_ = true;
    // The callback's copy keeps this object alive until the answer arrives, even if the caller
    // drops the pointer that QuickSend returned.
    auto self = shared_from_this();
    engine.http().Send(std::move(request), [self, start, timeout, callback = std::move(requestFinishedCallback),
                                            parcel = std::move(parcel)](const engine::HttpResponse& answer) {
        // With a timeout of 60, an answer after 59.9 seconds is parsed, while one at exactly 60
        // becomes a 599 even if it brought a full body.
        const double elapsed =
            std::chrono::duration<double>(engine::Time::Current().UtcNow() - start).count();
        ServerResponse reply =
            elapsed < timeout
                ? ServerResponse::Parse(self->url_,
                                        answer.error == engine::HttpError::None || answer.error == engine::HttpError::TooLarge
                                            ? &answer
                                            : nullptr,
                                        parcel)
                : ServerResponse(self->url_, 599, std::string(kTimedOut), std::nullopt, parcel);
        // A route the developer server leaves to the offline rules is answered by them: no fault.
        if (reply.IsSuccess() || NotServedFallback::IsNotServed(reply))
            ZVDebug::Log(reply.ToString());
        else
            ZVDebug::LogError(reply.ToString());
        // Runs last, when the reply is already logged. The reply is a local of this lambda, so a
        // callback that needs it later must copy it.
        if (callback) callback(reply);
    });
}

void ServerRequest::SetData(const std::string& key, engine::Value value) {
    // From here on a POST or PUT sends an object instead of null.
    if (!data_) data_.emplace();
    data_->Set(key, std::move(value));
}

std::string ServerRequest::ToString() const {
    // The headers are built afresh, not remembered from Send, so the text shows the object's
    // present state, without any headers the channel rules leave out.
    const std::string headers = sent_ ? SensitiveData::ForLog(BuildRequest().headers) : "Must send request";
    std::string data = data_ ? SensitiveData::ForLogJson(engine::Value(*data_)) : "null";
    return "[ServerRequest -> url: " + SensitiveData::ForLog(url_) + ", headers: {" + headers +
           "}, method: " + ZVTool::GetEnumString(method_) + ", data: " + data + "]";
}

void ServerRequest::EmulateSlowInternet(bool isEnabled) {
    engine::Preferences::Default().SetInt(SLOW_INTERNET_FLAG, isEnabled ? 1 : 0);
    if (isEnabled) ZVDebug::LogError("Slow internet emulation only available in Test Build");
}

// A preference that was never stored reads as 0, which means off.
bool ServerRequest::IsSlowInternetEnabled() { return engine::Preferences::Default().GetInt(SLOW_INTERNET_FLAG, 0) > 0; }
