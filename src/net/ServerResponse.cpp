/*
 * Fixes a reply's error value once, at construction, and writes the reply as log text with session
 * tokens masked. The masking works on a copy, so the stored data keeps the real token for its
 * readers.
 */
#include "src/net/ServerResponse.h"

namespace {
constexpr const char* kSessionTokenKey = "session_token";
constexpr const char* kMask = "********";

// A copy of `value` in which no session token appears in the clear, at any depth.
engine::Value Masked(const engine::Value& value) {
    if (const auto* dict = value.TryGet<engine::Dictionary>()) {
        engine::Dictionary out;
        // The key is tested before the value is entered, so a token that is itself a dictionary or
        // list is replaced whole.
        for (const auto& [key, inner] : *dict) out.Set(key, key == kSessionTokenKey ? engine::Value(kMask) : Masked(inner));
        return out;
    }
    if (const auto* list = value.TryGet<engine::List>()) {
        engine::List out;
        for (const auto& inner : *list) out.push_back(Masked(inner));
        return out;
    }
    return value;
}
}  // namespace

ServerResponse::ServerResponse() = default;

ServerResponse::ServerResponse(std::string url, int statusCode, std::string message,
                               std::optional<engine::Dictionary> data, engine::Value parcel)
    : Url(std::move(url)), StatusCode(statusCode), Message(std::move(message)), Parcel(std::move(parcel)),
      data_(std::move(data)) {
    bool success = StatusCode >= 200 && StatusCode <= 299;
    // A success keeps the default error value.
    if (success && !HasError()) return;
    // The body's error wins over the status: a 200 with "_error" takes this branch, a 503 without
    // it the other. An "_error" that is not a dictionary passes a null pointer on.
    if (HasError()) {
        const engine::Value* error = data_->Find(kErrorKey);
        errorCode_ = ZVErrorCode(error->TryGet<engine::Dictionary>());
    } else {
        errorCode_ = ZVErrorCode(StatusCode, Message);
    }
}

std::string ServerResponse::ToString() const {
    std::string data = data_ ? engine::ToJson(Masked(*data_)) : "null";
    return "[ServerResponse <- url: " + Url + ", data: " + data + ", success: " + (IsSuccess() ? "True" : "False") +
           ", error_code: " + std::to_string(StatusCode) + ", error_msg: " + Message + "]";
}
