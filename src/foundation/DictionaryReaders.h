#pragma once
// ZVTool's readers of untyped dictionaries and the one conversion routine under them.
//
// Tuning values, design documents, battle parameters and server replies travel as
// engine::Dictionary. Every read goes through GetValueOrDefault or GetValueOrEmpty: a missing
// key is silent, a value that does not convert is logged as an error and answered with the
// caller's default. Nothing here throws, except the list converters named below.

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "src/foundation/ZVEnum.h"

namespace ZVTool {

namespace detail {
/// Logs a failed conversion through ZVDebug.LogError (and records it in the ConversionWatch).
void ConversionError(const std::string& message);
/// Tells the ConversionWatch that the failure just reported was of the value under `key`.
void ConversionFailedUnder(std::string_view key);
std::string TypeText(const engine::Value& value);
/// The invariant text form of a value ("True"/"False", decimal numbers, shortest doubles).
std::string TextForm(const engine::Value& value);
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
/// Rounds half to even, as the standard conversion to integers does.
double RoundHalfEven(double value);

template <class T>
bool FitInteger(double value, T& out) {
    // The largest 64-bit integers round up to 2^63 (or 2^64) as doubles, which no longer fits:
    // that power of two is refused too.
    if (!std::isfinite(value) || value < double(std::numeric_limits<T>::min()) ||
        value > double(std::numeric_limits<T>::max()) || value >= std::ldexp(1.0, std::numeric_limits<T>::digits))
        return false;
    out = static_cast<T>(value);
    return true;
}
template <class T>
bool FitInteger(int64_t value, T& out) {
    if constexpr (std::is_unsigned_v<T>) {
        if (value < 0 || uint64_t(value) > uint64_t(std::numeric_limits<T>::max())) return false;
    } else {
        if (value < int64_t(std::numeric_limits<T>::min()) || value > int64_t(std::numeric_limits<T>::max()))
            return false;
    }
    out = static_cast<T>(value);
    return true;
}
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool kIsSharedPtr = false;
template <class T>
inline constexpr bool kIsSharedPtr<std::shared_ptr<T>> = true;
}  // namespace detail

/// While one lives, the conversions that fail on its thread are recorded in it as well as
/// logged, with the key the value was read under when a keyed reader (GetValueOrDefault and
/// its kin) failed. For a caller that must know whether a whole read converted, such as a
/// model loading its save section. Watches nest by scope: the innermost one records.
class ConversionWatch {
public:
    ConversionWatch();
    ~ConversionWatch();
    ConversionWatch(const ConversionWatch&) = delete;
    ConversionWatch& operator=(const ConversionWatch&) = delete;

    /// The number of failed conversions so far.
    int Failures() const { return failures_; }
    /// The first failure ("field \"Gold\": Cannot convert ..."); empty while there is none.
    const std::string& FirstFailure() const { return first_; }

private:
    friend void detail::ConversionError(const std::string& message);
    friend void detail::ConversionFailedUnder(std::string_view key);

    ConversionWatch* outer_;
    std::string first_;
    int failures_ = 0;
    bool firstKeyed_ = false;
};

/// Converts one untyped value to T (see the conversion rules in the header comment of
/// the .cpp); on failure logs, sets T's default and returns false.
template <class T>
bool TryConvert(const engine::Value& value, T& out) {
    using engine::Value;
    auto fail = [&](const char* what) {
        detail::ConversionError(std::string("Cannot convert ") + detail::TypeText(value) + " '" +
                                detail::TextForm(value) + "' to " + what);
        out = T{};
        return false;
    };
    if constexpr (std::is_same_v<T, Value>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = value.TryGet<bool>()) return out = *b, true;
        if (auto n = value.TryNumber()) return out = *n != 0, true;
        if (auto* s = value.TryGet<std::string>())
            if (auto parsed = detail::ParseBool(*s)) return out = *parsed, true;
        return fail("bool");
    } else if constexpr (ZVEnumType<T>) {
        const EnumTable& table = EnumTableOf<T>();
        if (auto* i = value.TryGet<int64_t>()) return out = static_cast<T>(*i), true;
        if (auto* s = value.TryGet<std::string>())
            if (auto parsed = table.Parse(*s)) return out = static_cast<T>(*parsed), true;
        return fail(table.TypeName().c_str());
    } else if constexpr (std::is_integral_v<T>) {
        if (auto* i = value.TryGet<int64_t>())
            if (detail::FitInteger(*i, out)) return true;
        if (auto* d = value.TryGet<double>())
            if (detail::FitInteger(detail::RoundHalfEven(*d), out)) return true;
        if (auto* b = value.TryGet<bool>()) return out = *b ? 1 : 0, true;
        if (auto* s = value.TryGet<std::string>())
            if (auto parsed = detail::ParseInteger(*s))
                if (detail::FitInteger(*parsed, out)) return true;
        return fail("an integer");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto n = value.TryNumber()) return out = static_cast<T>(*n), true;
        if (auto* b = value.TryGet<bool>()) return out = *b ? 1 : 0, true;
        if (auto* s = value.TryGet<std::string>())
            if (auto parsed = detail::ParseDouble(*s)) return out = static_cast<T>(*parsed), true;
        return fail("a floating-point number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A stored null is the empty text, the form a null string takes here; an object
        // reference has no text form.
        if (value.IsObject()) return fail("text");
        out = value.IsNull() ? std::string() : detail::TextForm(value);
        return true;
    } else if constexpr (detail::kIsSharedPtr<T>) {
        // An object stored as exactly this class (Value::FromObject); a stored null is null.
        if (value.IsNull()) return out = nullptr, true;
        if (auto object = value.TryGetObject<typename T::element_type>()) return out = std::move(object), true;
        return fail(typeid(typename T::element_type).name());
    } else if constexpr (detail::kIsOptional<T>) {
        if (value.IsNull()) return out = std::nullopt, true;
        typename T::value_type inner{};
        if (!TryConvert(value, inner)) return out = std::nullopt, false;
        out = inner;
        return true;
    } else if constexpr (std::is_same_v<T, engine::List>) {
        if (value.IsNull()) return out = T{}, true;
        if (auto* l = value.TryGet<engine::List>()) return out = *l, true;
        return fail("a list");
    } else if constexpr (std::is_base_of_v<engine::Dictionary, T>) {
        // Dictionaries and the save dictionaries derived from them.
        if (value.IsNull()) return out = T{}, true;
        if (auto* d = value.TryGet<engine::Dictionary>()) return out = T(*d), true;
        return fail("a dictionary");
    } else {
        static_assert(sizeof(T) == 0, "TryConvert: unsupported target type");
        return false;
    }
}

/// The value under `key` converted to T; `valueIfNotFound` when the dictionary is null, the
/// key is absent or the conversion fails (logged).
// GCC 12 at -O2 takes the payload of a disengaged std::optional default for uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <class T>
T GetValueOrDefault(std::string_view key, const engine::Dictionary* dictionary, T valueIfNotFound) {
    if (!dictionary) return valueIfNotFound;
    const engine::Value* stored = dictionary->Find(key);
    if (!stored) return valueIfNotFound;
    T converted{};
    if (TryConvert(*stored, converted)) return converted;
    detail::ConversionFailedUnder(key);
    return valueIfNotFound;
}
#pragma GCC diagnostic pop
template <class T>
T GetValueOrDefault(std::string_view key, const engine::Dictionary& dictionary, T valueIfNotFound) {
    return GetValueOrDefault<T>(key, &dictionary, std::move(valueIfNotFound));
}
/// Text defaults given as literals read as std::string.
inline std::string GetValueOrDefault(std::string_view key, const engine::Dictionary& dictionary,
                                     const char* valueIfNotFound) {
    return GetValueOrDefault<std::string>(key, &dictionary, valueIfNotFound);
}

/// The value converted to T; T's empty value (a new empty list or dictionary, zero, false)
/// when the dictionary is null, the key is absent, the value is null or it does not convert.
template <class T>
T GetValueOrEmpty(std::string_view key, const engine::Dictionary* dictionary) {
    return GetValueOrDefault<T>(key, dictionary, T{});
}
template <class T>
T GetValueOrEmpty(std::string_view key, const engine::Dictionary& dictionary) {
    return GetValueOrDefault<T>(key, &dictionary, T{});
}

/// The member named by `text`; logs "Failed to convert <text> to <type>" and gives 0 on failure.
template <ZVEnumType T>
T GetEnum(std::string_view text) {
    const EnumTable& table = EnumTableOf<T>();
    if (auto parsed = table.Parse(text)) return static_cast<T>(*parsed);
    detail::ConversionError("Failed to convert <" + std::string(text) + "> to " + table.TypeName());
    return static_cast<T>(0);
}
/// As GetEnum, silently: false and 0 on failure.
template <ZVEnumType T>
bool TryGetEnum(std::string_view text, T& value) {
    auto parsed = EnumTableOf<T>().Parse(text);
    value = static_cast<T>(parsed.value_or(0));
    return parsed.has_value();
}
/// The member name of `value`; empty when no member has it. One hash probe, no allocation.
template <ZVEnumType T>
const std::string& GetEnumString(T value) {
    static const std::string none;
    const std::string* name = EnumTableOf<T>().NameOf(static_cast<int64_t>(value));
    return name ? *name : none;
}
/// The value after `value` in ascending numeric order; after the last (or for an unknown
/// value) the first.
template <ZVEnumType T>
T GetNextEnumValue(T value) {
    const auto& values = EnumTableOf<T>().SortedValues();
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == static_cast<int64_t>(value)) return static_cast<T>(values[(i + 1) % values.size()]);
    return static_cast<T>(values.empty() ? 0 : values.front());
}

/// Each element's text form, in order; a null element is an error that reaches the caller.
std::vector<std::string> ConvertListObjectToListString(const engine::List& list);
/// Each element's text parsed as a 32-bit integer, a float or a double (invariant form), in
/// order; a null element or a text that does not parse is an error that reaches the caller
/// (std::invalid_argument), as for ConvertListObjectToListString.
std::vector<int> GetListOfInts(const engine::List& list);
std::vector<float> GetListOfFloats(const engine::List& list);
std::vector<double> GetListOfDoubles(const engine::List& list);
/// GetEnum of each element's text, in order (an unknown name is logged and reads as 0); a null
/// element is an error that reaches the caller.
template <ZVEnumType T>
std::vector<T> GetListOfEnums(const engine::List& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const std::string& text : ConvertListObjectToListString(list)) out.push_back(GetEnum<T>(text));
    return out;
}
/// GetEnum of each element taken as text; an element that is not text counts as no text (logged,
/// read as 0). Never throws.
template <ZVEnumType T>
std::vector<T> ConvertObjectListToEnum(const engine::List& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& element : list) {
        const std::string* text = element.TryGet<std::string>();
        out.push_back(GetEnum<T>(text ? std::string_view(*text) : std::string_view()));
    }
    return out;
}
/// Each element taken as a T as it is stored, without conversion (an int stays no double); an
/// element that is not a T gives T's default.
template <class T>
std::vector<T> ConvertObjectListToType(const engine::List& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& element : list) {
        const T* stored = element.TryGet<T>();
        out.push_back(stored ? *stored : T{});
    }
    return out;
}

/// Stores `newValue` in `oldValue` when they differ by T's own equality; true when it stored.
template <class T>
bool CompareAndUpdateValue(T& oldValue, const T& newValue) {
    if (oldValue == newValue) return false;
    oldValue = newValue;
    return true;
}
/// Shuffles `list` in place, unbiased, from the end: for n from its size down to 2, the element
/// at a uniform k in [0, n) swaps with the one at n - 1. The caller hands the generator (the
/// cosmetic one in the menus), so a seeded run shuffles alike.
template <class T>
void ShuffleList(std::vector<T>& list, engine::Random& random) {
    for (size_t n = list.size(); n >= 2; --n) std::swap(list[size_t(random.Range(0, int(n)))], list[n - 1]);
}

/// Keys parsed as 32-bit integers and values converted with `cast` (TryConvert by default);
/// a bad key or value is logged and the whole conversion gives nothing.
template <class T, class Map = std::unordered_map<int, T>>
std::optional<Map> ConvertDictionaryToIntKey(const engine::Dictionary& dictionary,
                                             bool (*cast)(const engine::Value&, T&) = nullptr) {
    Map result;
    for (const auto& [key, value] : dictionary) {
        auto number = detail::ParseInteger(key);
        int intKey = 0;
        if (!number || !detail::FitInteger(*number, intKey)) {
            detail::ConversionError(
                "Key in dictionary provided to ConvertDictionaryToIntKey couldn't be cast to int. (Got " + key + ")");
            return std::nullopt;
        }
        T converted{};
        bool ok = cast ? cast(value, converted) : TryConvert(value, converted);
        if (!ok) {
            detail::ConversionError("ShardRequests infodoc first level value couldn't be cast to type " +
                                    std::string(typeid(T).name()) + ": got " + detail::TextForm(value) + " instead.");
            return std::nullopt;
        }
        result.emplace(intKey, std::move(converted));
    }
    return result;
}
/// The same into a map kept in ascending key order.
template <class T>
std::optional<std::map<int, T>> ConvertDictionaryToSortedDictionaryWithIntKey(
    const engine::Dictionary& dictionary, bool (*cast)(const engine::Value&, T&) = nullptr) {
    return ConvertDictionaryToIntKey<T, std::map<int, T>>(dictionary, cast);
}

/// The larger of min and the smaller of value and max (min wins when min exceeds max).
inline double Clamp(double value, double min, double max) { return std::max(min, std::min(value, max)); }

}  // namespace ZVTool
