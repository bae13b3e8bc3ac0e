#pragma once
// What of the server conversation never reaches a log in the clear: the secrets (session
// token, sync hash, confirmation codes, guild passcodes) and the identifiers (player id, the
// player's codes, the device code, e-mail addresses). Every log line of the request layer and
// of the account that quotes a body, a header list, a URL or an account goes through ForLog
// (ForLogJson for a value), so no dump can leak them, and no body, however long, makes a
// long line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/net/HttpTypes.h"

namespace SensitiveData {

/// The fixed mask written in place of a hidden value.
inline constexpr std::string_view kMask = "********";
/// The most of any one text that a log line quotes; a longer one is cut there and its
/// length noted.
inline constexpr size_t kExcerptBytes = 1024;

/// True for the keys whose values are always hidden, in any letter case: "session_token",
/// "sync_hash", "confirmation_code", "passcode", "player_id", "player_code", "code",
/// "device_code", "email".
bool IsSensitiveKey(std::string_view key);

/// The one masking of the request layer's log lines. `text` with the value of every
/// sensitive key hidden, whether the key stands in JSON (`"key": value`, also escaped inside
/// a string), as a header (`key: value`) or in a query (`key=value`), and whether or not the
/// text parses; every e-mail address hidden too; then cut to kExcerptBytes. A value that is
/// an object or a list is hidden whole. O(size of the text).
std::string ForLog(std::string_view text);
/// ForLog of the value's JSON (a distinct name: a text would convert to a value).
std::string ForLogJson(const engine::Value& value);
/// ForLog of the headers as "name: value" pairs joined by ", ".
std::string ForLog(const std::vector<engine::HttpHeader>& headers);

}  // namespace SensitiveData
