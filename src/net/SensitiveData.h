#pragma once
// What of the server conversation never reaches a log in the clear: the session token, e-mail
// addresses and confirmation codes. Every log line of the request layer and of the account is
// written through these, so a dump of a body, a header list or an account cannot leak them.

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace SensitiveData {

/// The fixed mask written in place of a hidden value.
inline constexpr std::string_view kMask = "********";

/// True for the keys whose values are always hidden: "session_token", "email",
/// "confirmation_code".
bool IsSensitiveKey(std::string_view key);
/// A copy of `value` in which every value under a sensitive key, at any depth, is the mask,
/// and every e-mail address inside other texts is masked. O(size of the value).
engine::Value Masked(const engine::Value& value);
/// `text` with every e-mail address (local part, "@", a domain with a dot) replaced by the mask.
std::string MaskEmails(std::string_view text);

}  // namespace SensitiveData
