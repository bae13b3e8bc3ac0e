// The checked walk of JsonMembers.h: a container's extent found from bracket to bracket,
// many bytes a step, without the parser.
#include "engine/core/JsonMembers.h"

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

// Where a container's walk stands between two bytes: its depth of brackets, and whether it is
// inside a string, just past the backslash of an escape there.
struct ContainerWalk {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
};

// Walks `text` from `from` to `to` a byte at a time: the place one past the bracket that closes
// the container, or npos when it is not among them.
size_t WalkBytes(std::string_view text, size_t from, size_t to, ContainerWalk& walk) {
    for (size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (walk.inString) {
            if (walk.escaped) walk.escaped = false;
            else if (c == '\\') walk.escaped = true;
            else if (c == '"') walk.inString = false;
        } else if (c == '"') {
            walk.inString = true;
        } else if (c == '{' || c == '[') {
            ++walk.depth;
        } else if ((c == '}' || c == ']') && --walk.depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

#if BRACKENFALL_JSON_SSE2
// The quotes, backslashes, opening and closing brackets of the 64 bytes at `p`, a bit each.
struct ScanBlock {
    uint64_t quotes = 0, backslashes = 0, opening = 0, closing = 0;
};

ScanBlock ScanBlockAt(const char* p) {
    // With the 0x20 bit set, '[' and '{' both read 0x7B, ']' and '}' 0x7D, and no other byte
    // reads either.
    const __m128i lower = _mm_set1_epi8(0x20), opening = _mm_set1_epi8('{'), closing = _mm_set1_epi8('}'),
                  quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    ScanBlock block;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const __m128i folded = _mm_or_si128(bytes, lower);
        auto bits = [&](__m128i found) { return uint64_t(unsigned(_mm_movemask_epi8(found))) << (16 * part); };
        block.quotes |= bits(_mm_cmpeq_epi8(bytes, quote));
        block.backslashes |= bits(_mm_cmpeq_epi8(bytes, backslash));
        block.opening |= bits(_mm_cmpeq_epi8(folded, opening));
        block.closing |= bits(_mm_cmpeq_epi8(folded, closing));
    }
    return block;
}

// Bit i set when an odd number of bits 0 to i are: the bytes from an opening quote up to the
// one before its closing quote.
uint64_t PrefixXor(uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
    return bits;
}
#endif

// One past the bracket that closes the container opening at `at` of valid JSON text, or the
// text's size. Sixty-four bytes a step, the strings and brackets of a step found at once, with
// no branch for each: a step without an escape knows its strings from its quotes alone, and
// needs its brackets one by one only when the depth may come back to zero in it (skill and
// stage documents are walked whole at a start). A step with a backslash goes a byte at a time.
size_t EndOfJsonContainer(std::string_view text, size_t at) {
    ContainerWalk walk;
    size_t i = at;
#if BRACKENFALL_JSON_SSE2
    for (; i + 64 <= text.size(); i += 64) {
        const ScanBlock block = ScanBlockAt(text.data() + i);
        if (block.backslashes != 0 || walk.escaped) {
            if (const size_t end = WalkBytes(text, i, i + 64, walk); end != std::string_view::npos) return end;
            continue;
        }
        const uint64_t inside = PrefixXor(block.quotes) ^ (walk.inString ? ~uint64_t(0) : 0);
        walk.inString = (inside >> 63) != 0;
        uint64_t opening = block.opening & ~inside, closing = block.closing & ~inside;
        if (walk.depth > std::popcount(closing)) {
            walk.depth += std::popcount(opening) - std::popcount(closing);
            continue;
        }
        for (uint64_t brackets = opening | closing; brackets != 0; brackets &= brackets - 1) {
            const uint64_t bracket = brackets & (~brackets + 1);
            if (opening & bracket) ++walk.depth;
            else if (--walk.depth == 0) return i + size_t(std::countr_zero(bracket)) + 1;
        }
    }
#endif
    const size_t end = WalkBytes(text, i, text.size(), walk);
    return end == std::string_view::npos ? text.size() : end;
}

// Where the value starting at `at` of valid JSON text ends (one past its last character).
size_t EndOfJsonValue(std::string_view text, size_t at) {
    if (text[at] == '"') return EndOfJsonString(text, at);
    if (text[at] == '{' || text[at] == '[') return EndOfJsonContainer(text, at);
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
