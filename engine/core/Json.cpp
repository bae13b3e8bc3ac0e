#include "engine/core/Json.h"
#include "engine/core/JsonParser.h"
#include "engine/core/SameJson.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define BRACKENFALL_JSON_SSE2 1
#endif

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

Value ValueFromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(json.get<bool>());
        case Json::value_t::number_integer: return Value(json.get<int64_t>());
        case Json::value_t::number_unsigned: {
            auto number = json.get<uint64_t>();
            if (number <= uint64_t(std::numeric_limits<int64_t>::max())) return Value(static_cast<int64_t>(number));
            return Value(static_cast<double>(number));
        }
        case Json::value_t::number_float: return Value(json.get<double>());
        case Json::value_t::string: return Value(json.get_ref<const std::string&>());
        case Json::value_t::array: {
            List list;
            list.reserve(json.size());
            for (const auto& element : json) list.push_back(ValueFromJson(element));
            return Value(std::move(list));
        }
        case Json::value_t::object: {
            Dictionary dictionary;
            for (auto it = json.begin(); it != json.end(); ++it) dictionary.Set(it.key(), ValueFromJson(it.value()));
            return Value(std::move(dictionary));
        }
        case Json::value_t::binary:
        case Json::value_t::discarded: return Value();
    }
    return Value();
}

Json JsonFromValue(const Value& value) {
    switch (value.Type()) {
        case ValueType::Null:
        case ValueType::Object: return nullptr;  // an in-memory reference has no JSON form
        case ValueType::Bool: return value.AsBool();
        case ValueType::Int: return value.AsInt();
        case ValueType::Double: return value.AsDouble();
        case ValueType::String: return value.AsString();
        case ValueType::List: {
            Json array = Json::array();
            for (const auto& element : value.AsList()) array.push_back(JsonFromValue(element));
            return array;
        }
        case ValueType::Dictionary: {
            Json object = Json::object();
            // Dictionary keys are unique, so append without ordered_map's linear search per key.
            auto& entries = object.get_ref<Json::object_t&>();
            entries.reserve(value.AsDictionary().Size());
            for (const auto& [key, element] : value.AsDictionary()) entries.emplace_back(key, JsonFromValue(element));
            return object;
        }
    }
    return nullptr;
}

Result<Value> Value::FromJson(std::string_view text) { return JsonParser::Parse(text); }

Result<std::vector<Value::JsonMember>> Value::MembersOfJson(std::string_view text) {
    return JsonParser::Members(text);
}

namespace {

// The place of the first byte at or after `at` that a string literal does not write as it
// stands (a control, the quote, the backslash) or that sends the text to the mending printer
// (beyond ASCII), or the text's size.
size_t NextToEscape(std::string_view text, size_t at) {
#if BRACKENFALL_JSON_SSE2
    // Sixteen at a time: as signed bytes, those beyond ASCII are negative, so one comparison
    // below 0x20 finds them with the controls. A save's text is mostly long runs.
    const __m128i space = _mm_set1_epi8(0x20), quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i found = _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (const int mask = _mm_movemask_epi8(found); mask != 0) return at + size_t(std::countr_zero(unsigned(mask)));
    }
#endif
    for (; at < text.size(); ++at)
        if (const uint8_t c = uint8_t(text[at]); c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return at;
    return text.size();
}

// The compact printer, straight from the Value with no tree in between, writing the bytes
// nlohmann's dump writes (saves are compared and hashed as text): its number forms (its own
// shortest double digits included) and its escapes. A string with a byte beyond ASCII goes
// through its printer, which also mends invalid UTF-8.
void AppendString(std::string& out, const std::string& text) {
    const size_t start = out.size();
    out.reserve(start + text.size() + 2);
    out.push_back('"');
    size_t run = 0;  // where the run of characters written as they stand begins: a run goes at once
    for (size_t at = NextToEscape(text, 0); at < text.size(); at = NextToEscape(text, at + 1)) {
        const char c = text[at];
        if (uint8_t(c) >= 0x80) {
            out.resize(start);
            out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        out.append(text.data() + run, at - run);
        run = at + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(kHex[uint8_t(c) >> 4]);
                out.push_back(kHex[uint8_t(c) & 0xF]);
        }
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

void AppendCompact(std::string& out, const Value& value) {
    switch (value.Type()) {
        case ValueType::Null:
        case ValueType::Object: out += "null"; return;  // an in-memory reference has no JSON form
        case ValueType::Bool: out += value.AsBool() ? "true" : "false"; return;
        case ValueType::Int: {
            char digits[24];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, value.AsInt()).ptr);
            return;
        }
        case ValueType::Double: {
            const double number = value.AsDouble();
            if (!std::isfinite(number)) {
                out += "null";
                return;
            }
            char digits[64];
            out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, number));
            return;
        }
        case ValueType::String: AppendString(out, value.AsString()); return;
        case ValueType::List: {
            out.push_back('[');
            bool first = true;
            for (const Value& element : value.AsList()) {
                if (!first) out.push_back(',');
                first = false;
                AppendCompact(out, element);
            }
            out.push_back(']');
            return;
        }
        case ValueType::Dictionary: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, element] : value.AsDictionary()) {
                if (!first) out.push_back(',');
                first = false;
                AppendString(out, key);
                out.push_back(':');
                AppendCompact(out, element);
            }
            out.push_back('}');
            return;
        }
    }
}

// The printer's forms: null stands for itself, an object and a non-finite double.
bool PrintsAsNull(const Value& value) {
    return value.IsNull() || value.Type() == ValueType::Object ||
           (value.Type() == ValueType::Double && !std::isfinite(value.AsDouble()));
}

bool HasByteBeyondAscii(std::string_view text) {
    for (char c : text)
        if (uint8_t(c) >= 0x80) return true;
    return false;
}

// Texts beyond ASCII go through the mending printer: two that differ may print alike.
bool SameJsonText(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (!HasByteBeyondAscii(a) && !HasByteBeyondAscii(b)) return false;
    std::string printedA, printedB;
    AppendString(printedA, a);
    AppendString(printedB, b);
    return printedA == printedB;
}

}  // namespace

bool SameJson(const Value& a, const Value& b) {
    if (PrintsAsNull(a) || PrintsAsNull(b)) return PrintsAsNull(a) && PrintsAsNull(b);
    if (a.Type() != b.Type()) return false;  // an int prints without a point, a double with one
    switch (a.Type()) {
        case ValueType::Bool: return a.AsBool() == b.AsBool();
        case ValueType::Int: return a.AsInt() == b.AsInt();
        // The shortest digits that read back: one text per double, -0.0 apart from 0.0.
        case ValueType::Double: return std::bit_cast<uint64_t>(a.AsDouble()) == std::bit_cast<uint64_t>(b.AsDouble());
        case ValueType::String: return SameJsonText(a.AsString(), b.AsString());
        case ValueType::List: {
            const List& first = a.AsList();
            const List& second = b.AsList();
            if (first.size() != second.size()) return false;
            for (size_t i = 0; i < first.size(); ++i)
                if (!SameJson(first[i], second[i])) return false;
            return true;
        }
        case ValueType::Dictionary: return SameJson(a.AsDictionary(), b.AsDictionary());
        default: return true;  // the kinds that print as null are handled above
    }
}

bool SameJson(const Dictionary& a, const Dictionary& b) {
    if (a.Size() != b.Size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (!SameJsonText(x->first, y->first) || !SameJson(x->second, y->second)) return false;
    return true;
}

std::string ToJson(const Value& value, int indent) {
    if (indent >= 0) return JsonFromValue(value).dump(indent, ' ', false, Json::error_handler_t::replace);
    std::string out;
    AppendCompact(out, value);
    return out;
}

void PrintTo(const Value& value, std::ostream* out) { *out << ToJson(value); }

void PrintTo(const Dictionary& dictionary, std::ostream* out) { *out << ToJson(Value(dictionary)); }

}  // namespace engine
