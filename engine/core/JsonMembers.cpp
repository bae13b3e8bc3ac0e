// The checked walk of JsonMembers.h: a container's extent found from bracket to bracket,
// many bytes a step, without the parser.
#include "engine/core/JsonMembers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <map>

#include "engine/core/JsonParser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define BRACKENFALL_JSON_SSE2 1
#endif

namespace engine {

namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipJsonSpace(std::string_view text, size_t at) {
    while (at < text.size() && IsJsonSpace(text[at])) ++at;
    return at;
}

// Where the string literal opening at `at` of valid JSON text ends (one past its quote): the
// next quote not escaped. An escape is passed whole, so the quote of \" never ends it.
size_t EndOfJsonString(std::string_view text, size_t at) {
    size_t i = at + 1;
#if BRACKENFALL_JSON_SSE2
    // Sixteen at a time to the next quote or backslash: the strings of a document are short,
    // and a call to memchr for each costs more than the scan.
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    while (i + 16 <= text.size()) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (mask == 0) {
            i += 16;
            continue;
        }
        i += size_t(std::countr_zero(unsigned(mask)));
        if (text[i] == '"') return i + 1;
        i += 2;  // the backslash and the character it escapes
    }
#endif
    while (i < text.size()) {
        if (text[i] == '"') return i + 1;
        i += text[i] == '\\' ? 2 : 1;
    }
    return text.size();
}

// The bytes a container's walk stops at: quotes and brackets.
constexpr std::array<bool, 256> kStructural = [] {
    std::array<bool, 256> table{};
    for (char c : std::string_view("\"{}[]")) table[uint8_t(c)] = true;
    return table;
}();

// The place of the first quote or bracket at or after `at`, or the text's size.
size_t NextStructural(std::string_view text, size_t at) {
#if BRACKENFALL_JSON_SSE2
    // Sixteen at a time: with the 0x20 bit set, '[' and '{' both read 0x7B, ']' and '}' 0x7D,
    // and no other byte reads either.
    const __m128i lower = _mm_set1_epi8(0x20), opening = _mm_set1_epi8('{'), closing = _mm_set1_epi8('}'),
                  quote = _mm_set1_epi8('"');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i folded = _mm_or_si128(bytes, lower);
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote),
                                           _mm_or_si128(_mm_cmpeq_epi8(folded, opening), _mm_cmpeq_epi8(folded, closing)));
        if (const int mask = _mm_movemask_epi8(found); mask != 0) return at + size_t(std::countr_zero(unsigned(mask)));
    }
#endif
    while (at < text.size() && !kStructural[uint8_t(text[at])]) ++at;
    return at;
}

// Where the value starting at `at` of valid JSON text ends (one past its last character).
// A container is walked from bracket to bracket by the table, its strings skipped in place:
// skill and stage documents are walked whole at a start.
size_t EndOfJsonValue(std::string_view text, size_t at) {
    if (text[at] == '"') return EndOfJsonString(text, at);
    if (text[at] == '{' || text[at] == '[') {
        int depth = 0;
        for (size_t i = at; i < text.size(); ++i) {
            i = NextStructural(text, i);
            if (i == text.size()) break;
            const char c = text[i];
            if (c == '"') i = EndOfJsonString(text, i) - 1;
            else if (c == '{' || c == '[') ++depth;
            else if (--depth == 0) return i + 1;
        }
        return text.size();
    }
    size_t i = at;  // a number or a literal
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsJsonSpace(text[i])) ++i;
    return i;
}
}  // namespace

std::vector<Value::JsonMember> MembersOfCheckedJson(std::string_view text) {
    std::vector<Value::JsonMember> members;
    size_t at = SkipJsonSpace(text, 0);
    if (at == text.size() || text[at] != '{') return members;
    at = SkipJsonSpace(text, at + 1);
    while (at < text.size() && text[at] == '"') {
        const size_t keyEnd = EndOfJsonValue(text, at);
        std::string_view quoted = text.substr(at, keyEnd - at);
        std::string key = quoted.find('\\') == std::string_view::npos ? std::string(quoted.substr(1, quoted.size() - 2))
                                                                        : JsonParser::UnquoteChecked(quoted);
        const size_t valueAt = SkipJsonSpace(text, SkipJsonSpace(text, keyEnd) + 1);  // past the colon
        const size_t valueEnd = EndOfJsonValue(text, valueAt);
        members.push_back({std::move(key), text.substr(valueAt, valueEnd - valueAt)});
        at = SkipJsonSpace(text, valueEnd);
        if (at < text.size() && text[at] == ',') at = SkipJsonSpace(text, at + 1);
    }
    return members;
}

std::vector<std::string_view> ElementsOfCheckedJson(std::string_view text) {
    std::vector<std::string_view> elements;
    size_t at = SkipJsonSpace(text, 0);
    if (at == text.size() || text[at] != '[') return elements;
    at = SkipJsonSpace(text, at + 1);
    while (at < text.size() && text[at] != ']') {
        const size_t end = EndOfJsonValue(text, at);
        elements.push_back(text.substr(at, end - at));
        at = SkipJsonSpace(text, end);
        if (at < text.size() && text[at] == ',') at = SkipJsonSpace(text, at + 1);
    }
    return elements;
}

std::vector<Value::JsonMember> UniqueJsonMembers(std::vector<Value::JsonMember> members) {
    std::vector<Value::JsonMember> unique;
    unique.reserve(members.size());
    std::map<std::string, size_t, std::less<>> placeOf;
    for (Value::JsonMember& member : members) {
        auto [place, added] = placeOf.try_emplace(member.key, unique.size());
        if (added) unique.push_back(std::move(member));
        else unique[place->second].text = member.text;
    }
    return unique;
}

}  // namespace engine
