/*
 * Copies a value tree with its private parts hidden: Masked walks dictionaries and lists
 * recursively, replaces whole values under the listed keys and passes the remaining texts through
 * MaskEmails. The input is left unchanged and no state is kept between calls.
 */
#include "src/net/SensitiveData.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 3> kSensitiveKeys = {"session_token", "email", "confirmation_code"};

bool IsLocalChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '%' || c == '+' || c == '-';
}
bool IsDomainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

namespace SensitiveData {

bool IsSensitiveKey(std::string_view key) {
    for (std::string_view sensitive : kSensitiveKeys)
        if (key == sensitive) return true;
    return false;
}

std::string MaskEmails(std::string_view text) {
    std::string out;
    size_t copied = 0;
    for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        // The address grows left and right from the "@"; the bound `copied` keeps characters
        // already handled from entering a second address.
        size_t begin = at;
        while (begin > copied && IsLocalChar(text[begin - 1])) --begin;
        size_t end = at + 1;
        while (end < text.size() && IsDomainChar(text[end])) ++end;
        std::string_view domain = text.substr(at + 1, end - at - 1);
        if (begin == at || domain.find('.') == std::string_view::npos) continue;
        out.append(text.substr(copied, begin - copied)).append(kMask);
        copied = end;
        at = end - 1;
    }
    return out.append(text.substr(copied));
}

engine::Value Masked(const engine::Value& value) {
    if (const auto* dict = value.TryGet<engine::Dictionary>()) {
        engine::Dictionary out;
        // A null under a sensitive key stays null, so a log still tells an absent value from a
        // hidden one.
        for (const auto& [key, inner] : *dict)
            out.Set(key, IsSensitiveKey(key) && !inner.IsNull() ? engine::Value(kMask) : Masked(inner));
        return out;
    }
    if (const auto* list = value.TryGet<engine::List>()) {
        engine::List out;
        for (const auto& inner : *list) out.push_back(Masked(inner));
        return out;
    }
    if (const auto* text = value.TryGet<std::string>()) return MaskEmails(*text);
    return value;
}

}  // namespace SensitiveData
