/*
 * Builds an enumeration's name table from the source text of its enumerator list and answers
 * lookups in both directions. The constructor splits the text at commas and repeats the language's
 * numbering. members_ keeps declaration order, byValue_ holds indexes into it, and sortedValues_
 * holds each value once. NameOf uses the hash index, while Parse searches members_ in order.
 */
#include "src/foundation/ZVEnum.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace {

std::string_view Trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text must be a number: "12a", an empty text or a value beyond 64 bits gives nullopt.
// from_chars accepts neither a plus sign nor a 0x prefix, so both are removed first; "-0x10" in
// base 16 gives -16.
std::optional<int64_t> ParseInteger(std::string_view s, int base) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (base == 16 && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return negative ? -value : value;
}

// The trimmed comma-separated items of `text`, in order.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> items;
    size_t start = 0;
    // The <= lets a trailing comma yield one last empty item: "A,B," gives "A", "B" and "".
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        items.push_back(Trim(text.substr(start, comma - start)));
        start = comma + 1;
    }
    return items;
}

}  // namespace

EnumTable::EnumTable(std::string_view typeName, std::string_view enumerators) : typeName_(typeName) {
    int64_t next = 0;
    for (std::string_view item : SplitCommas(enumerators)) {
        if (item.empty()) continue;  // a trailing comma
        size_t eq = item.find('=');
        // Without an '=' eq is npos, and substr then takes the whole item.
        std::string_view name = Trim(item.substr(0, eq));
        if (eq != std::string_view::npos) {
            std::string_view literal = Trim(item.substr(eq + 1));
            bool hex = literal.find("0x") != std::string_view::npos || literal.find("0X") != std::string_view::npos;
            auto parsed = ParseInteger(literal, hex ? 16 : 10);
            assert(parsed && "ZV_ENUM initialisers must be integer literals");
            next = parsed.value_or(next);
        }
        members_.push_back({next, std::string(name)});
        // Stores an index because members_ may move its elements as it grows.
        byValue_.emplace(next, members_.size() - 1);  // keeps the first name of a value
        // "Local = 0, Sandbox, Develop = 3" gives 0, 1 and 3.
        ++next;
    }
    for (auto& m : members_) sortedValues_.push_back(m.value);
    std::sort(sortedValues_.begin(), sortedValues_.end());
    sortedValues_.erase(std::unique(sortedValues_.begin(), sortedValues_.end()), sortedValues_.end());
}

const std::string* EnumTable::NameOf(int64_t value) const {
    auto it = byValue_.find(value);
    return it == byValue_.end() ? nullptr : &members_[it->second].name;
}

std::optional<int64_t> EnumTable::Parse(std::string_view text) const {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (auto number = ParseInteger(text, 10)) return number;
    int64_t combined = 0;
    // Names with the values 1 and 4 combine to 5; one unknown or empty item rejects the whole
    // text.
    for (std::string_view name : SplitCommas(text)) {
        auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.name == name; });
        if (it == members_.end()) return std::nullopt;
        combined |= it->value;
    }
    return combined;
}
