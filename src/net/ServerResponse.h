#pragma once
// One server reply as the game reads it: HTTP status and text, the parsed body when it is a
// JSON object, the caller's parcel, and the error value (the body's "_error" object, or the
// HTTP status when the reply failed without one). Readers never throw.

#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVErrorCode.h"

class ServerResponse {
public:
    /// A fabricated success: status 200, error 200 "NoError", no data.
    ServerResponse();
    /// Stores the values and sets the error value from them.
    ServerResponse(std::string url, int statusCode, std::string message, std::optional<engine::Dictionary> data,
                   engine::Value parcel = {});

    std::string Url;
    int StatusCode = 200;
    std::string Message;
    engine::Value Parcel;

    const ZVErrorCode& ErrorCode() const { return errorCode_; }
    /// Status 200..299 and no "_error" in the data.
    bool IsSuccess() const { return StatusCode >= 200 && StatusCode <= 299 && !HasError(); }
    /// The data holds the key "_error", whatever its value.
    bool HasError() const { return data_ && data_->Contains(kErrorKey); }
    /// The body as a dictionary, or nullptr when the reply has none.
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
    /// "[ServerResponse <- url: ..., data: ..., success: ..., error_code: ..., error_msg: ...]" with
    /// every "session_token" value masked.
    std::string ToString() const;

    static constexpr std::string_view kErrorKey = "_error";

private:
    std::optional<engine::Dictionary> data_;
    ZVErrorCode errorCode_;
};
