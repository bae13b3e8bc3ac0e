#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

/// True when brackets outside strings nest deeper than `limit`. It runs before the parser
/// so that a hostile document never reaches the conversions, which recurse per level.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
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

Result<Value> Value::FromJson(std::string_view text) {
    // The parser takes a NUL byte for the end of the text and would accept "123" followed by
    // anything; no JSON text holds one (inside strings it must be escaped), so it is refused.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        return Result<Value>::Fail("Malformed JSON: NUL byte at offset " + std::to_string(nul));
    if (NestsDeeperThan(text, kMaxJsonDepth))
        return Result<Value>::Fail("Malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // The parser reports errors by exception only; none leaves this function.
    try {
        return ValueFromJson(Json::parse(text));
    } catch (const Json::exception& error) {
        return Result<Value>::Fail(std::string("Malformed JSON: ") + error.what());
    }
}

std::string ToJson(const Value& value, int indent) {
    return JsonFromValue(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
