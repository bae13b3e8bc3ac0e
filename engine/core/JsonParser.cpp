#include "engine/core/JsonParser.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#define BRACKENFALL_JSON_SSE2 1
#endif

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at `at` (lead byte 0x80 or above), or 0.
size_t Utf8SequenceAt(const char* at, const char* end) {
    auto byte = [&](size_t i) { return at + i < end ? uint8_t(at[i]) : uint8_t(0); };
    auto tail = [](uint8_t b, uint8_t low = 0x80, uint8_t high = 0xBF) { return b >= low && b <= high; };
    const uint8_t lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return tail(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0) and no surrogates (ED).
        const uint8_t low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return tail(byte(1), low, high) && tail(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // No overlong forms (F0) and nothing beyond U+10FFFF (F4).
        const uint8_t low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return tail(byte(1), low, high) && tail(byte(2)) && tail(byte(3)) ? 4 : 0;
    }
    return 0;
}

// Whether a number beyond the double range was too large (rather than too small to be other
// than zero): the power of ten of its first significant digit is positive.
bool Overflows(std::string_view number) {
    int64_t digitsBeforePoint = 0, firstSignificant = -1, position = 0;
    size_t i = number.starts_with('-') ? 1 : 0;
    bool afterPoint = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint) ++digitsBeforePoint;
        if (firstSignificant < 0 && number[i] != '0') firstSignificant = position;
        ++position;
    }
    if (firstSignificant < 0) return false;  // zero is in range
    int64_t exponent = 0;
    if (i < number.size()) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
    }
    return digitsBeforePoint - firstSignificant - 1 + exponent > 0;
}

// One pass over a document. With Build, values are made as they are read; without, the text
// is only checked.
class Reader {
public:
    explicit Reader(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
        // A byte order mark some editors write is no part of the document.
        if (text.starts_with("\xEF\xBB\xBF")) p_ += 3;
    }

    template <bool Build>
    bool ReadValue(Value* out, int depth);
    // The members of the object at the reader's place, each value checked and kept as text.
    bool ReadMembers(std::vector<Value::JsonMember>& members);
    // Past the document's value: only white space may follow.
    bool ReadEnd();
    void SkipSpace() {
        while (p_ != end_ && IsSpace(*p_)) ++p_;
    }
    bool At(char c) const { return p_ != end_ && *p_ == c; }

    std::string Error() const {
        const size_t offset = size_t(failedAt_ - begin_);
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < offset; ++i)
            if (begin_[i] == '\n') ++line, lineStart = i + 1;
        return std::string("Malformed JSON: ") + what_ + " at line " + std::to_string(line) + ", column " +
               std::to_string(offset - lineStart + 1);
    }

    bool Fail(const char* what) { return Fail(what, p_); }
    bool Fail(const char* what, const char* at) {
        what_ = what;
        failedAt_ = at;
        return false;
    }

private:
    template <bool Build>
    bool ReadObject(Value* out, int depth);
    template <bool Build>
    bool ReadArray(Value* out, int depth);
    template <bool Build>
    bool ReadNumber(Value* out);
    // At an opening bracket: the container's items, each read by `item`, separated by commas,
    // up to `close`; `ended` and `expected` name the two ways the list can break.
    template <typename Item>
    bool ReadItems(char close, const char* ended, const char* expected, Item&& item);
    // At an opening brace: each member's name (decoded when Decode, as ReadString does), then
    // `member(plain, decoded, escaped)` reads its value.
    template <bool Decode, typename Member>
    bool ReadMemberList(Member&& member);
    // The string literal at the reader's place: its characters are `plain` (a view of the
    // text) when they hold no escape, else they are decoded into `decoded` when Decode.
    template <bool Decode>
    bool ReadString(std::string_view& plain, std::string& decoded, bool& escaped);
    bool ReadEscape(std::string* decoded);
    bool ReadHex4(uint32_t& code);
    bool ReadLiteral(const char* word, size_t length);
    // A view of [from, p_).
    std::string_view Since(const char* from) const { return {from, size_t(p_ - from)}; }

    // Past the characters of a string that need no care: printable ASCII other than the
    // quote and the backslash, eight at a time.
    void SkipPlainCharacters();

    const char* begin_;
    const char* p_;
    const char* end_;
    const char* what_ = "";
    const char* failedAt_ = nullptr;
    // The elements of the arrays and the members of the objects being read, innermost last:
    // each list or dictionary is made at its end, at its size, from its own top of its stack.
    std::vector<Value> elements_;
    std::vector<Dictionary::Entry> members_;
};

template <bool Build>
bool Reader::ReadValue(Value* out, int depth) {
    SkipSpace();
    if (p_ == end_) return Fail("the text ended where a value was expected");
    switch (*p_) {
        case '{': return ReadObject<Build>(out, depth + 1);
        case '[': return ReadArray<Build>(out, depth + 1);
        case '"': {
            std::string_view plain;
            std::string decoded;
            bool escaped = false;
            if (!ReadString<Build>(plain, decoded, escaped)) return false;
            if constexpr (Build) *out = escaped ? Value(std::move(decoded)) : Value(plain);
            return true;
        }
        case 't':
            if constexpr (Build) *out = Value(true);
            return ReadLiteral("true", 4);
        case 'f':
            if constexpr (Build) *out = Value(false);
            return ReadLiteral("false", 5);
        case 'n':
            if constexpr (Build) *out = Value();
            return ReadLiteral("null", 4);
        default:
            if (*p_ == '-' || IsDigit(*p_)) return ReadNumber<Build>(out);
            return Fail("a value was expected");
    }
}

template <typename Item>
bool Reader::ReadItems(char close, const char* ended, const char* expected, Item&& item) {
    ++p_;  // the opening bracket
    SkipSpace();
    if (At(close)) {
        ++p_;
        return true;
    }
    while (true) {
        if (!item()) return false;
        SkipSpace();
        if (At(',')) {
            ++p_;
        } else if (At(close)) {
            ++p_;
            return true;
        } else {
            return Fail(p_ == end_ ? ended : expected);
        }
    }
}

template <bool Decode, typename Member>
bool Reader::ReadMemberList(Member&& member) {
    return ReadItems('}', "the text ended inside an object", "',' or '}' was expected", [&] {
        SkipSpace();
        if (!At('"')) return Fail(p_ == end_ ? "the text ended inside an object" : "a member's name was expected");
        std::string_view plain;
        std::string decoded;
        bool escaped = false;
        if (!ReadString<Decode>(plain, decoded, escaped)) return false;
        SkipSpace();
        if (!At(':')) return Fail("':' was expected after a member's name");
        ++p_;
        return member(plain, decoded, escaped);
    });
}

template <bool Build>
bool Reader::ReadObject(Value* out, int depth) {
    if (depth > Value::kMaxJsonDepth) return Fail("nested deeper than 256 levels");
    static_assert(Value::kMaxJsonDepth == 256, "the message above names the limit");
    [[maybe_unused]] const size_t first = members_.size();
    const bool read = ReadMemberList<Build>([&](std::string_view plain, std::string& decoded, bool escaped) {
        if constexpr (Build) {
            Value value;
            if (!ReadValue<true>(&value, depth)) return false;
            members_.emplace_back(escaped ? std::move(decoded) : std::string(plain), std::move(value));
            return true;
        } else {
            return ReadValue<false>(nullptr, depth);
        }
    });
    if (!read) return false;
    if constexpr (Build) {
        // Made at its size, each key looked for once: a repeat is resolved by the dictionary.
        const auto from = members_.begin() + std::ptrdiff_t(first);
        std::vector<Dictionary::Entry> entries(std::make_move_iterator(from), std::make_move_iterator(members_.end()));
        members_.erase(from, members_.end());
        *out = Value(Dictionary(std::move(entries)));
    }
    return true;
}

template <bool Build>
bool Reader::ReadArray(Value* out, int depth) {
    if (depth > Value::kMaxJsonDepth) return Fail("nested deeper than 256 levels");
    [[maybe_unused]] const size_t first = elements_.size();
    const bool read = ReadItems(']', "the text ended inside an array", "',' or ']' was expected", [&] {
        if constexpr (Build) {
            Value element;
            if (!ReadValue<true>(&element, depth)) return false;
            elements_.push_back(std::move(element));
            return true;
        } else {
            return ReadValue<false>(nullptr, depth);
        }
    });
    if (!read) return false;
    if constexpr (Build) {
        const auto from = elements_.begin() + std::ptrdiff_t(first);
        List list(std::make_move_iterator(from), std::make_move_iterator(elements_.end()));
        elements_.erase(from, elements_.end());
        *out = Value(std::move(list));
    }
    return true;
}

template <bool Build>
bool Reader::ReadNumber(Value* out) {
    const char* start = p_;
    if (At('-')) ++p_;
    if (At('0')) {
        ++p_;
    } else if (p_ != end_ && IsDigit(*p_)) {
        while (p_ != end_ && IsDigit(*p_)) ++p_;
    } else {
        return Fail("a digit was expected");
    }
    bool integer = true, exponent = false;
    if (At('.')) {
        ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail("a digit was expected after the decimal point");
        while (p_ != end_ && IsDigit(*p_)) ++p_;
        integer = false;
    }
    if (At('e') || At('E')) {
        ++p_;
        if (At('+') || At('-')) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail("a digit was expected in the exponent");
        while (p_ != end_ && IsDigit(*p_)) ++p_;
        integer = false;
        exponent = true;
    }
    // Fewer than 300 digits and no exponent: within the double range, nothing more to check.
    if (!Build && !exponent && p_ - start < 300) return true;
    if (integer) {
        int64_t number = 0;
        auto [end, error] = std::from_chars(start, p_, number);
        if (error == std::errc()) {
            if constexpr (Build) *out = Value(number);
            return true;
        }
        // Beyond int64: read as a double below.
    }
    double number = 0;
    auto [end, error] = std::from_chars(start, p_, number);
    if (error == std::errc::result_out_of_range) {
        if (Overflows(Since(start))) return Fail("the number is beyond the range of a double", start);
        number = *start == '-' ? -0.0 : 0.0;
    }
    if constexpr (Build) *out = Value(number);
    return true;
}

template <bool Decode>
bool Reader::ReadString(std::string_view& plain, std::string& decoded, bool& escaped) {
    ++p_;  // the opening quote
    const char* start = p_;
    while (p_ != end_) {
        const char* run = p_;
        SkipPlainCharacters();
        if constexpr (Decode)
            if (escaped) decoded.append(run, p_);
        if (p_ == end_) break;
        const auto c = uint8_t(*p_);
        if (c == '"') {
            if (!escaped) plain = Since(start);
            ++p_;
            return true;
        }
        if (c == '\\') {
            if (!escaped) {
                escaped = true;
                if constexpr (Decode) decoded.assign(start, p_);
            }
            if (!ReadEscape(Decode ? &decoded : nullptr)) return false;
            continue;
        }
        if (c < 0x20) return Fail("a control character must be escaped inside a string");
        size_t length = 1;
        if (c >= 0x80 && (length = Utf8SequenceAt(p_, end_)) == 0) return Fail("a string holds invalid UTF-8");
        if constexpr (Decode)
            if (escaped) decoded.append(p_, length);
        p_ += length;
    }
    return Fail("the text ended inside a string");
}

void Reader::SkipPlainCharacters() {
#if BRACKENFALL_JSON_SSE2
    // Sixteen at a time: a byte below 0x20 or from 0x80 up is below 0x20 as a signed byte.
    const __m128i space = _mm_set1_epi8(0x20), quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    while (end_ - p_ >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
        const __m128i careful = _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                             _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (const int found = _mm_movemask_epi8(careful); found != 0) {
            p_ += std::countr_zero(unsigned(found));
            return;
        }
        p_ += 16;
    }
#endif
    constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    // The high bit of each byte that is zero, and maybe of bytes after it: enough to stop at.
    auto zeroBytes = [](uint64_t word) { return (word - kOnes) & ~word & kHighs; };
    while (end_ - p_ >= 8) {
        uint64_t word;
        std::memcpy(&word, p_, 8);
        const uint64_t careful = (word & kHighs) | ((word - 0x20 * kOnes) & ~word & kHighs) |
                                 zeroBytes(word ^ ('"' * kOnes)) | zeroBytes(word ^ ('\\' * kOnes));
        if (careful) break;
        p_ += 8;
    }
    while (p_ != end_) {
        const auto c = uint8_t(*p_);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return;
        ++p_;
    }
}

bool Reader::ReadEscape(std::string* decoded) {
    ++p_;  // the backslash
    if (p_ == end_) return Fail("the text ended inside a string");
    char simple = 0;
    switch (*p_) {
        case '"': simple = '"'; break;
        case '\\': simple = '\\'; break;
        case '/': simple = '/'; break;
        case 'b': simple = '\b'; break;
        case 'f': simple = '\f'; break;
        case 'n': simple = '\n'; break;
        case 'r': simple = '\r'; break;
        case 't': simple = '\t'; break;
        case 'u': break;
        default: return Fail("an unknown escape in a string");
    }
    if (simple) {
        if (decoded) decoded->push_back(simple);
        ++p_;
        return true;
    }
    const char* escapeStart = p_ - 1;
    ++p_;
    uint32_t code = 0;
    if (!ReadHex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a low surrogate escape without its high one", escapeStart);
    if (code >= 0xD800 && code <= 0xDBFF) {
        uint32_t low = 0;
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
            return Fail("a high surrogate escape must be followed by a low one", escapeStart);
        p_ += 2;
        if (!ReadHex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF)
            return Fail("a high surrogate escape must be followed by a low one", escapeStart);
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (decoded) AppendUtf8(*decoded, code);
    return true;
}

bool Reader::ReadHex4(uint32_t& code) {
    code = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
        const int digit = p_ != end_ ? HexDigit(*p_) : -1;
        if (digit < 0) return Fail("\\u must be followed by four hexadecimal digits");
        code = code * 16 + uint32_t(digit);
    }
    return true;
}

bool Reader::ReadLiteral(const char* word, size_t length) {
    if (size_t(end_ - p_) < length || std::memcmp(p_, word, length) != 0) return Fail("a value was expected");
    p_ += length;
    return true;
}

bool Reader::ReadMembers(std::vector<Value::JsonMember>& members) {
    SkipSpace();
    const char* start = p_;
    if (!At('{'))
        return ReadValue<false>(nullptr, 0) && ReadEnd() && Fail("the document is not an object", start);
    return ReadMemberList<true>([&](std::string_view plain, std::string& decoded, bool escaped) {
        SkipSpace();
        const char* valueStart = p_;
        if (!ReadValue<false>(nullptr, 1)) return false;
        members.push_back({escaped ? std::move(decoded) : std::string(plain), Since(valueStart)});
        return true;
    });
}

bool Reader::ReadEnd() {
    SkipSpace();
    return p_ == end_ || Fail("only white space may follow the document's value");
}

// A NUL byte ends the text for C-string readers, which would take a prefix for the whole.
std::string NulRefusal(std::string_view text) {
    const size_t nul = text.find('\0');
    return nul == std::string_view::npos ? std::string()
                                         : "Malformed JSON: NUL byte at offset " + std::to_string(nul);
}

}  // namespace

Result<Value> JsonParser::Parse(std::string_view text) {
    if (std::string refused = NulRefusal(text); !refused.empty()) return Result<Value>::Fail(std::move(refused));
    Reader reader(text);
    Value document;
    if (!reader.ReadValue<true>(&document, 0) || !reader.ReadEnd()) return Result<Value>::Fail(reader.Error());
    return document;
}

Result<std::vector<Value::JsonMember>> JsonParser::Members(std::string_view text) {
    using Members = Result<std::vector<Value::JsonMember>>;
    if (std::string refused = NulRefusal(text); !refused.empty()) return Members::Fail(std::move(refused));
    Reader reader(text);
    std::vector<Value::JsonMember> members;
    if (!reader.ReadMembers(members) || !reader.ReadEnd()) return Members::Fail(reader.Error());
    return members;
}

std::string JsonParser::UnquoteChecked(std::string_view quoted) {
    Reader reader(quoted);
    Value value;
    reader.ReadValue<true>(&value, 0);
    const std::string* text = value.TryGet<std::string>();
    return text ? *text : std::string();
}

}  // namespace engine
