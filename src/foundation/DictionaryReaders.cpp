// Conversion rules of TryConvert, first match wins:
// 1. the value already is a T;
// 2. T is an enumeration: an integer is taken as the value, a text is parsed as member
//    names (exact case, commas combine) or a decimal number;
// 3. the standard conversions: integer to integer must fit; a double to an integer rounds
//    half to even and must fit; flags are 1 and 0, a non-zero number is true; a text parses
//    in the invariant culture (integers: sign and digits; doubles: '.', exponent, thousands
//    commas; flags: "true"/"false" in any case); everything but an object has a text form;
// 4. an object (Value::FromObject) reads only as a shared pointer to its exact class, and a
//    stored null as a null pointer;
// 5. anything else fails: logged with ZVDebug.LogError, T's default.
#include "src/foundation/DictionaryReaders.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "src/foundation/ZVDebug.h"

namespace ZVTool {
namespace detail {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

namespace {
// The innermost live watch of this thread; each watch restores the one it hid when it goes.
thread_local ConversionWatch* currentWatch = nullptr;
}  // namespace

void ConversionError(const std::string& message) {
    ZVDebug::LogError(message);
    if (ConversionWatch* watch = currentWatch; watch && watch->failures_++ == 0) watch->first_ = message;
}

void ConversionFailedUnder(std::string_view key) {
    ConversionWatch* watch = currentWatch;
    if (!watch || watch->failures_ != 1 || watch->firstKeyed_) return;
    watch->first_ = "field \"" + std::string(key) + "\": " + watch->first_;
    watch->firstKeyed_ = true;
}

std::string TypeText(const engine::Value& value) {
    switch (value.Type()) {
        case engine::ValueType::Null: return "null";
        case engine::ValueType::Bool: return "bool";
        case engine::ValueType::Int: return "integer";
        case engine::ValueType::Double: return "double";
        case engine::ValueType::String: return "text";
        case engine::ValueType::List: return "list";
        case engine::ValueType::Dictionary: return "dictionary";
        case engine::ValueType::Object: return "object";
    }
    return "value";
}

std::string TextForm(const engine::Value& value) {
    if (auto* b = value.TryGet<bool>()) return *b ? "True" : "False";
    if (auto* i = value.TryGet<int64_t>()) return std::to_string(*i);
    if (auto* d = value.TryGet<double>()) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        std::string text(buffer, ec == std::errc() ? end : buffer);
        std::replace(text.begin(), text.end(), 'e', 'E');
        if (text == "inf") return "Infinity";
        if (text == "-inf") return "-Infinity";
        if (text == "nan" || text == "-nan") return "NaN";
        return text;
    }
    if (auto* s = value.TryGet<std::string>()) return *s;
    if (value.IsNull()) return "";
    return engine::ToJson(value);
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Thousands separators are allowed in the integer part only.
    std::string cleaned;
    size_t integerEnd = text.find_first_of(".eE");
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != ',' || i >= integerEnd) cleaned.push_back(text[i]);
    if (cleaned.empty() || cleaned.front() == ',') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    if (ec != std::errc() || end != cleaned.data() + cleaned.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto equals = [&](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace detail

ConversionWatch::ConversionWatch() : outer_(detail::currentWatch) { detail::currentWatch = this; }

ConversionWatch::~ConversionWatch() { detail::currentWatch = outer_; }

std::vector<std::string> ConvertListObjectToListString(const engine::List& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& element : list) {
        if (element.IsNull()) throw std::invalid_argument("ConvertListObjectToListString: null element");
        out.push_back(detail::TextForm(element));
    }
    return out;
}

namespace {
// Each element's text parsed by `parse`; a null element or a text that does not parse throws.
template <class T, class Parse>
std::vector<T> ParsedList(const engine::List& list, const char* what, Parse parse) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const std::string& text : ConvertListObjectToListString(list)) {
        std::optional<T> value = parse(text);
        if (!value) throw std::invalid_argument(std::string(what) + ": '" + text + "' does not parse");
        out.push_back(*value);
    }
    return out;
}
}  // namespace

std::vector<int> GetListOfInts(const engine::List& list) {
    return ParsedList<int>(list, "GetListOfInts", [](const std::string& text) -> std::optional<int> {
        int value = 0;
        auto parsed = detail::ParseInteger(text);
        if (!parsed || !detail::FitInteger(*parsed, value)) return std::nullopt;
        return value;
    });
}

std::vector<float> GetListOfFloats(const engine::List& list) {
    return ParsedList<float>(list, "GetListOfFloats", [](const std::string& text) -> std::optional<float> {
        auto parsed = detail::ParseDouble(text);
        if (!parsed) return std::nullopt;
        return float(*parsed);
    });
}

std::vector<double> GetListOfDoubles(const engine::List& list) {
    return ParsedList<double>(list, "GetListOfDoubles", [](const std::string& text) { return detail::ParseDouble(text); });
}

}  // namespace ZVTool
