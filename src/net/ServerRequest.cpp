#include "src/net/ServerRequest.h"

#include <chrono>

#include "engine/app/Engine.h"
#include "engine/storage/Preferences.h"
#include "src/app/ServerVarsModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/net/SensitiveData.h"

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
    return engine::HttpMethod::Get;
}

bool CarriesBody(HttpVerb verb) { return verb == HttpVerb::POST || verb == HttpVerb::PUT; }

double TimeoutSeconds() { return ServerVarsModel::ServerRequestsTimeout > 0 ? ServerVarsModel::ServerRequestsTimeout : 60.0; }

}  // namespace

ServerRequest::ServerRequest(std::string url, std::optional<ServerHeaders> headers, HttpVerb method,
                             std::optional<engine::Dictionary> data)
    : url_(std::move(url)), headers_(std::move(headers)), method_(method), data_(std::move(data)) {}

std::shared_ptr<ServerRequest> ServerRequest::QuickSend(ServerResponseCallback requestFinishedCallback,
                                                        const std::string& url,
                                                        const std::optional<ServerHeaders>& headers, HttpVerb method,
                                                        const engine::Dictionary* data, engine::Value parcel) {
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
        request.body = data_ ? engine::ToJson(engine::Value(*data_)) : "null";
    }
    if (headers_) request.headers.insert(request.headers.end(), headers_->begin(), headers_->end());
    return request;
}

void ServerRequest::Send(ServerResponseCallback requestFinishedCallback, engine::Value parcel) {
    engine::Engine& engine = engine::Engine::Current();
    const engine::UtcTime start = engine.time().UtcNow();
    const double timeout = TimeoutSeconds();
    engine::HttpRequest request = BuildRequest();
    request.deadline = start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(timeout));
    request.timeoutSeconds = timeout * kTransportLimitFactor;
    sent_ = true;
    auto self = shared_from_this();
    engine.http().Send(std::move(request), [self, start, timeout, callback = std::move(requestFinishedCallback),
                                            parcel = std::move(parcel)](const engine::HttpResponse& answer) {
        const double elapsed =
            std::chrono::duration<double>(engine::Time::Current().UtcNow() - start).count();
        ServerResponse reply =
            elapsed < timeout
                ? ServerResponse::Parse(self->url_, answer.error == engine::HttpError::None ? &answer : nullptr, parcel)
                : ServerResponse(self->url_, 599, std::string(kTimedOut), std::nullopt, parcel);
        if (reply.IsSuccess())
            ZVDebug::Log(reply.ToString());
        else
            ZVDebug::LogError(reply.ToString());
        if (callback) callback(reply);
    });
}

void ServerRequest::SetData(const std::string& key, engine::Value value) {
    if (!data_) data_.emplace();
    data_->Set(key, std::move(value));
}

std::string ServerRequest::ToString() const {
    std::string headers = "Must send request";
    if (sent_) {
        headers.clear();
        for (const engine::HttpHeader& header : BuildRequest().headers) {
            if (!headers.empty()) headers += ", ";
            headers += header.name + ": " +
                       (SensitiveData::IsSensitiveKey(header.name) ? std::string(SensitiveData::kMask)
                                                                    : SensitiveData::MaskEmails(header.value));
        }
    }
    std::string data = data_ ? engine::ToJson(SensitiveData::Masked(engine::Value(*data_))) : "null";
    return "[ServerRequest -> url: " + SensitiveData::MaskEmails(url_) + ", headers: {" + headers +
           "}, method: " + ZVTool::GetEnumString(method_) + ", data: " + data + "]";
}

void ServerRequest::EmulateSlowInternet(bool isEnabled) {
    engine::Preferences::Default().SetInt(SLOW_INTERNET_FLAG, isEnabled ? 1 : 0);
    if (isEnabled) ZVDebug::LogError("Slow internet emulation only available in Test Build");
}

bool ServerRequest::IsSlowInternetEnabled() { return engine::Preferences::Default().GetInt(SLOW_INTERNET_FLAG, 0) > 0; }
