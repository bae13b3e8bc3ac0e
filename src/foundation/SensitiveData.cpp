#include "src/foundation/SensitiveData.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::array<std::string_view, 9> kSensitiveKeys = {
    "session_token", "sync_hash", "confirmation_code", "passcode", "player_id",
    "player_code",   "code",      "device_code",       "email"};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }
bool IsLocalChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool IsDomainChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }
bool IsQuote(char c) { return c == '"' || c == '\'' || c == '\\'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Where an unquoted value ends: the separators of JSON, headers and queries.
bool EndsBareValue(char c) {
    return c == ',' || c == ';' || c == '&' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\r' ||
           c == '\n' || IsQuote(c);
}

// The end of the object or list that begins at `from`, brackets inside strings ignored; the
// end of the text when it never closes.
size_t EndOfNested(std::string_view text, size_t from) {
    int depth = 0;
    bool inString = false;
    for (size_t at = from; at < text.size(); ++at) {
        char c = text[at];
        if (inString) {
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return at + 1;
        }
    }
    return text.size();
}

// The value that follows a sensitive key ending at `keyEnd`: [begin, end) of what is hidden,
// or nothing when no separator follows the key (then it was a mere word).
bool FindValue(std::string_view text, size_t keyEnd, size_t& begin, size_t& end) {
    size_t at = keyEnd;
    while (at < text.size() && IsQuote(text[at])) ++at;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size() || (text[at] != ':' && text[at] != '=')) return false;
    ++at;
    while (at < text.size() && IsBlank(text[at])) ++at;
    // The quote that opens the value and the backslashes that escape it (one when the JSON
    // stands inside a string, three a level deeper). The value ends at the same quote escaped
    // alike: before it, after the value's own escaped backslashes, stand just the opener's
    // count. A quote of the other kind or one escaped deeper belongs to the value.
    char opener = 0;
    size_t openerEscapes = 0;
    size_t escapes = 0;
    while (at + escapes < text.size() && text[at + escapes] == '\\') ++escapes;
    if (at + escapes < text.size() && (text[at + escapes] == '"' || text[at + escapes] == '\'')) {
        opener = text[at + escapes];
        openerEscapes = escapes;
        at += escapes + 1;
    }
    begin = at;
    if (opener == 0 && at < text.size() && (text[at] == '{' || text[at] == '[')) {
        end = EndOfNested(text, at);
        return true;
    }
    end = at;
    if (opener != 0) {
        auto closes = [&](size_t quote) {
            escapes = 0;
            while (quote - escapes > begin && text[quote - escapes - 1] == '\\') ++escapes;
            return escapes % (2 * (openerEscapes + 1)) == openerEscapes;
        };
        while (end < text.size() && !(text[end] == opener && closes(end))) ++end;
        if (end < text.size()) end -= openerEscapes;  // the closer's own escapes stay
    } else {
        while (end < text.size() && !EndsBareValue(text[end])) ++end;
        if (text.substr(begin, end - begin) == "null") end = begin;  // nothing to hide
    }
    return true;
}

// `text` with the values of sensitive keys masked.
std::string MaskKeyedValues(std::string_view text) {
    std::string out;
    size_t copied = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (!IsWordChar(text[at]) || (at > 0 && IsWordChar(text[at - 1]))) {
            ++at;
            continue;
        }
        size_t wordEnd = at;
        while (wordEnd < text.size() && IsWordChar(text[wordEnd])) ++wordEnd;
        size_t begin = 0, end = 0;
        if (SensitiveData::IsSensitiveKey(text.substr(at, wordEnd - at)) && FindValue(text, wordEnd, begin, end) &&
            end > begin) {
            out.append(text.substr(copied, begin - copied)).append(SensitiveData::kMask);
            copied = end;
            at = end;
            continue;
        }
        at = wordEnd;
    }
    return out.append(text.substr(copied));
}

// `text` with every e-mail address (local part, "@", a domain with a dot) masked.
std::string MaskEmails(std::string_view text) {
    std::string out;
    size_t copied = 0;
    for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        size_t begin = at;
        while (begin > copied && IsLocalChar(text[begin - 1])) --begin;
        size_t end = at + 1;
        while (end < text.size() && IsDomainChar(text[end])) ++end;
        std::string_view domain = text.substr(at + 1, end - at - 1);
        if (begin == at || domain.find('.') == std::string_view::npos) continue;
        out.append(text.substr(copied, begin - copied)).append(SensitiveData::kMask);
        copied = end;
        at = end - 1;
    }
    return out.append(text.substr(copied));
}

// Cuts a masked text to the excerpt's length, never inside a UTF-8 sequence, noting the
// length of a text that was cut.
std::string Excerpt(std::string masked, bool readWhole, size_t originalBytes) {
    if (masked.size() <= SensitiveData::kExcerptBytes && readWhole) return masked;
    size_t cut = std::min(masked.size(), SensitiveData::kExcerptBytes);
    while (cut > 0 && cut < masked.size() && (static_cast<unsigned char>(masked[cut]) & 0xC0) == 0x80) --cut;
    masked.resize(cut);
    return masked + "... (" + std::to_string(originalBytes) + " bytes)";
}

}  // namespace

namespace SensitiveData {

bool IsSensitiveKey(std::string_view key) {
    auto sameLetters = [&](std::string_view sensitive) {
        if (key.size() != sensitive.size()) return false;
        for (size_t i = 0; i < key.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(key[i])) != sensitive[i]) return false;
        return true;
    };
    for (std::string_view sensitive : kSensitiveKeys)
        if (sameLetters(sensitive)) return true;
    return false;
}

std::string ForLog(std::string_view text) {
    // Only what can hold a whole excerpt after masking is read: a mask is never longer than
    // what it hides by more than its own length, and a value may straddle the cut.
    constexpr size_t kReadBytes = 64 * kExcerptBytes;
    std::string_view head = text.substr(0, kReadBytes);
    return Excerpt(MaskEmails(MaskKeyedValues(head)), head.size() == text.size(), text.size());
}

std::string ForLogJson(const engine::Value& value) { return ForLog(engine::ToJson(value)); }

std::string ForLog(const std::vector<engine::HttpHeader>& headers) {
    std::string joined;
    for (const engine::HttpHeader& header : headers) {
        if (!joined.empty()) joined += ", ";
        joined += header.name + ": " + header.value;
    }
    return ForLog(joined);
}

}  // namespace SensitiveData
