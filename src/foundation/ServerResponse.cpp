/*
 * Turns an HTTP answer into a reply with a dictionary and one error code. Parse sorts answers into
 * no connection, too large, unreadable body or usable object, and the constructor then calls
 * SetErrorValue to derive errorCode_ from the data, malformed_ and the status. Whoever sets
 * malformed_ after construction must call SetErrorValue again, or the code stays stale.
 */
#include "src/foundation/ServerResponse.h"

#include "src/foundation/ZVDebug.h"
#include "src/foundation/SensitiveData.h"

ServerResponse::ServerResponse() : data_(engine::Dictionary()) {}

ServerResponse::ServerResponse(std::string url, int statusCode, std::string message,
                               std::optional<engine::Dictionary> data, engine::Value parcel)
    : Url(std::move(url)), StatusCode(statusCode), Message(std::move(message)), Parcel(std::move(parcel)),
      data_(std::move(data)) {
    // A success without a body, such as a 204, gets an empty dictionary, while a failure without
    // one keeps no data at all.
    if (!data_ && StatusCode >= 200 && StatusCode <= 299) data_.emplace();
    SetErrorValue();
}

ServerResponse ServerResponse::Parse(std::string url, const engine::HttpResponse* answer, engine::Value parcel) {
    // No answer becomes status 599, which lies outside 200-299 and so yields an error carrying the
    // no-connection message.
    if (!answer)
        return ServerResponse(std::move(url), 599, std::string(kNoConnection), engine::Dictionary(), std::move(parcel));
    std::optional<engine::Dictionary> data;
    std::string malformed;
    // The received status is dropped here: even a 200 is reported as MALFORMED_REPLY, and the body
    // is never parsed.
    if (answer->error == engine::HttpError::TooLarge) {
        ServerResponse reply(std::move(url), MALFORMED_REPLY, std::string(kTooLarge), std::nullopt, std::move(parcel));
        reply.malformed_ = "the body is larger than the client reads";
        reply.SetErrorValue();
        ZVDebug::LogWarning("[ServerResponse] Refused the reply from " + SensitiveData::ForLog(reply.Url) + ": " +
                            reply.malformed_);
        return reply;
    }
    if (!answer->body.empty()) {
        auto parsed = engine::Value::FromJson(answer->body);
        if (!parsed)
            malformed = "the body is not JSON (" + parsed.Error() + ")";
        else if (auto* object = parsed.Value().TryGet<engine::Dictionary>())
            data = std::move(*object);
        else
            malformed = "the body is JSON but not an object";
    }
    ServerResponse reply(std::move(url), answer->status, answer->statusText, std::move(data), std::move(parcel));
    if (!malformed.empty()) {
        ZVDebug::LogWarning("Unable to deserialize string: " +
                            SensitiveData::ForLog(answer->body) + " from " +
                            SensitiveData::ForLog(reply.Url) + ": " + malformed);
        // A failed status stays the error; only a success is spoiled by its body.
        if (answer->status >= 200 && answer->status <= 299) {
            // A 200 with body "[1]" ends as MALFORMED_REPLY, while a 500 with the same body keeps
            // code 500 and its status text.
            reply.malformed_ = std::move(malformed);
            reply.SetErrorValue();
        }
    }
    return reply;
}

// The first match wins: the server's own error entry, then a malformed body, then a status outside
// 200-299. With none of them the code stays at its default.
void ServerResponse::SetErrorValue() {
    errorCode_ = ZVErrorCode();
    if (HasError()) {
        // The pointer is used unchecked, so HasError may be true only when data_ exists and holds
        // the key.
        const engine::Value* error = data_->Find(kErrorKey);
        if (error->IsNull() || error->IsDictionary()) {
            errorCode_ = ZVErrorCode(error->TryGet<engine::Dictionary>());
            return;
        }
        // Keeps an earlier reason, and stops a second call from logging the same refusal again.
        if (malformed_.empty()) {
            malformed_ = "its \"_error\" is neither an object nor null";
            ZVDebug::LogWarning("[ServerResponse] Refused the reply from " + SensitiveData::ForLog(Url) + ": " +
                                malformed_);
        }
    }
    if (!malformed_.empty()) {
        errorCode_ = ZVErrorCode(MALFORMED_REPLY, "Malformed reply: " + malformed_);
        return;
    }
    if (StatusCode < 200 || StatusCode > 299) errorCode_ = ZVErrorCode(StatusCode, Message);
}

// Text from the server passes through the masking before it is joined. The error_code printed is
// StatusCode, not errorCode_, so a 200 with a malformed body still shows 200.
std::string ServerResponse::ToString() const {
    std::string data = data_ ? SensitiveData::ForLogJson(engine::Value(*data_)) : "null";
    return "[ServerResponse <- url: " + SensitiveData::ForLog(Url) + ", data: " + data +
           ", success: " + (IsSuccess() ? "True" : "False") + ", error_code: " + std::to_string(StatusCode) +
           ", error_msg: " + SensitiveData::ForLog(Message) + "]";
}
