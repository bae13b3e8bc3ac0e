#pragma once
// One server reply as the game reads it: HTTP status and text, the parsed body when it is a
// JSON object, the caller's parcel, and the error value (the body's "_error" object, or the
// HTTP status when the reply failed without one). Readers never throw.
//
// A reply that should carry data and does not is a failure, never a crash: a 2xx whose body is
// not JSON or JSON that is not an object, or a reply whose "_error" is neither an object nor
// null, fails with MALFORMED_REPLY and the reason logged. A failed status with such a body
// keeps its status as the error (the reason is logged too). A 2xx without a body is a success
// with an empty data object, so a success's Data() is never null; a failed status without one
// has no data.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/net/HttpTypes.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVErrorCode.h"

class ServerResponse;
/// Receives one reply; may be empty where the Parts say a callback may be absent.
using ServerResponseCallback = std::function<void(const ServerResponse&)>;

class ServerResponse {
public:
    /// The error value of a reply whose body could not be read as the server's JSON object.
    static constexpr int MALFORMED_REPLY = 502;
    static constexpr std::string_view kErrorKey = "_error";
    static constexpr std::string_view kNoConnection = "Couldn't connect to server";
    static constexpr std::string_view kTooLarge = "Reply too large";

    /// A fabricated success: status 200, error 200 "NoError", an empty data object.
    ServerResponse();
    /// Stores the values and sets the error value from them; a 2xx without data gets an empty
    /// data object.
    ServerResponse(std::string url, int statusCode, std::string message, std::optional<engine::Dictionary> data,
                   engine::Value parcel = {});
    /// The reply of one answer of the HTTP client; null `answer` (no answer at all) is 599
    /// "Couldn't connect to server" with an empty data object, an answer whose body outgrew
    /// the client's cap (HttpError::TooLarge) is MALFORMED_REPLY "Reply too large" without
    /// data. Logs why a body was refused, quoting at most a masked excerpt of it.
    static ServerResponse Parse(std::string url, const engine::HttpResponse* answer, engine::Value parcel = {});

    std::string Url;
    int StatusCode = 200;
    std::string Message;
    engine::Value Parcel;

    const ZVErrorCode& ErrorCode() const { return errorCode_; }
    /// Status 200..299, no "_error" in the data and a readable body.
    bool IsSuccess() const { return StatusCode >= 200 && StatusCode <= 299 && !HasError() && malformed_.empty(); }
    /// The data holds the key "_error", whatever its value.
    bool HasError() const { return data_ && data_->Contains(kErrorKey); }
    /// Why the body was refused, or empty.
    const std::string& MalformedReason() const { return malformed_; }
    /// The body as a dictionary, or nullptr when a failed reply has none; never null on a success.
    const engine::Dictionary* Data() const { return data_ ? &*data_ : nullptr; }
    /// The value under `key`, or nullptr.
    const engine::Value* Item(std::string_view key) const { return data_ ? data_->Find(key) : nullptr; }
    bool ContainsKey(std::string_view key) const { return data_ && data_->Contains(key); }
    template <class T>
    T GetValueOrDefault(std::string_view key, T valueIfNotFound) const {
        return ZVTool::GetValueOrDefault<T>(key, Data(), std::move(valueIfNotFound));
    }
    template <class T>
    T GetValueOrEmpty(std::string_view key) const {
        return ZVTool::GetValueOrEmpty<T>(key, Data());
    }
    /// "[ServerResponse <- url: ..., data: ..., success: ..., error_code: ..., error_msg: ...]"
    /// with every secret and identifier masked and the data cut to an excerpt.
    std::string ToString() const;

private:
    void SetErrorValue();

    std::optional<engine::Dictionary> data_;
    std::string malformed_;
    ZVErrorCode errorCode_;
};
