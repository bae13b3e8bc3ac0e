#pragma once
// The untyped value that design data, tuning parameters and server bodies travel in:
// null, bool, integer, double, string, list or dictionary, converted to and from JSON,
// and, for the game's in-memory parameter dictionaries only, an object.
//
// A Value has value semantics: copying one copies everything below it, so a dictionary
// handed across a boundary is never shared. Moving one touches no element. The one
// exception is an object: a reference to a record that lives elsewhere (a hero, a stage
// record), which copies share, compare by identity and JSON writes as null.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Value;
using List = std::vector<Value>;

/// String keys to values in insertion order (saves, server bodies and iteration show it).
///
/// Small dictionaries scan their entries; from kIndexThreshold entries on a key->position
/// index makes lookups O(1). Design data is mostly small dictionaries that would pay for a
/// hash map each and gain nothing; server bodies with hundreds of keys need the index, which
/// is one table of positions (no copy of the keys, no allocation per entry).
/// Member functions are defined after Value, which the entries need complete.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;
    static constexpr size_t kIndexThreshold = 16;

    Dictionary();
    /// Entries in the given order; a repeated key replaces the earlier value in place.
    Dictionary(std::initializer_list<Entry> entries);
    /// `entries` in their order, taken whole: a repeated key keeps its first place and its last
    /// value. O(n) when no key repeats (O(n^2) compares below kIndexThreshold, as lookups are).
    explicit Dictionary(std::vector<Entry> entries);
    Dictionary(const Dictionary& other);
    Dictionary(Dictionary&& other) noexcept;
    Dictionary& operator=(const Dictionary& other);
    Dictionary& operator=(Dictionary&& other) noexcept;
    ~Dictionary();

    /// Stores `value` under `key`: in place when the key exists, else appended. O(1) indexed.
    Value& Set(std::string_view key, Value value);
    /// The value under `key`, or nullptr. O(1) indexed, O(n) below kIndexThreshold.
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const;
    /// Removes `key`, keeping the order of the rest; false when absent. O(n).
    bool Remove(std::string_view key);
    /// The value under `key`, appending a null one when absent.
    Value& operator[](std::string_view key);

    size_t Size() const;
    bool Empty() const;
    void Clear();

    /// Key/value pairs in insertion order; values change through Find, Set or operator[].
    const_iterator begin() const;
    const_iterator end() const;

    /// Same keys in the same order with equal values.
    friend bool operator==(const Dictionary& a, const Dictionary& b);

private:
    static constexpr size_t kAbsent = static_cast<size_t>(-1);

    size_t PositionOf(std::string_view key) const;
    Value& Append(std::string_view key, Value value);
    /// The index's slot of `key`: where its position is, or the empty slot where it would go.
    size_t SlotOf(std::string_view key) const;
    /// Indexes every entry, in a table with room for twice as many; false when a key repeats.
    bool BuildIndex();
    /// Whether a key repeats, by compares: for dictionaries without an index.
    bool HasRepeatedKey() const;

    std::vector<Entry> entries_;
    /// Open addressing by the key's hash: [0] is the slot mask, then mask + 1 slots, each an
    /// entry's position or empty. Null below kIndexThreshold entries.
    std::unique_ptr<uint32_t[]> index_;
};

/// The alternatives of a Value, in the order Value::Type reports them.
enum class ValueType { Null, Bool, Int, Double, String, List, Dictionary, Object };

/// A shared reference to an object of any class, tagged with the class it was stored as.
/// Two references are equal when they name the same object as the same class.
struct ObjectRef {
    std::shared_ptr<void> object;  ///< never null inside a Value
    std::type_index type;

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.object == b.object && a.type == b.type;
    }
};

/// Integer types that a Value stores as int64; character types are not numbers.
template <class T>
concept ValueInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                       !std::same_as<T, char32_t>;

/// One untyped value. Equality: numbers compare by numeric value (int 1 == double 1.0),
/// other alternatives only equal their own kind, objects by identity; NaN equals nothing.
class Value {
public:
    /// Nested deeper than this, a JSON document is refused: conversions recurse per level.
    static constexpr int kMaxJsonDepth = 256;

    Value() = default;
    Value(std::nullptr_t) {}
    /// Only a real bool: a pointer must not silently become one.
    template <class T>
        requires std::same_as<T, bool>
    Value(T flag) : data_(flag) {}
    /// Any integer; an unsigned one must fit in int64 (asserted).
    template <ValueInteger T>
    Value(T number) : data_(static_cast<int64_t>(number)) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t))
            assert(number <= uint64_t(std::numeric_limits<int64_t>::max()) && "Value: unsigned beyond int64");
    }
    template <std::floating_point T>
    Value(T number) : data_(static_cast<double>(number)) {}
    /// A string; `text` must not be null.
    Value(const char* text) : data_(std::string((assert(text && "Value from a null C string"), text))) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(List list) : data_(std::move(list)) {}
    Value(Dictionary dictionary) : data_(std::move(dictionary)) {}

    /// A reference to `object`, stored as class T; a null pointer gives a null Value.
    template <class T>
    static Value FromObject(std::shared_ptr<T> object) {
        static_assert(!std::is_const_v<T>, "Value::FromObject: store a non-const object");
        Value value;
        if (object) value.data_ = ObjectRef{std::move(object), std::type_index(typeid(T))};
        return value;
    }

    /// Parses a JSON document (integers stay int64, non-negative ones beyond it become double);
    /// a malformed or too deeply nested document, or one with a NUL byte anywhere in `text`, is
    /// a failed result with the parser's message. The whole of `text` is the document.
    static Result<Value> FromJson(std::string_view text);

    /// One member of a JSON object left unread: its key and its value's text.
    struct JsonMember {
        std::string key;
        std::string_view text;  ///< a view into the document
    };
    /// The members of the JSON document `text`, which must be an object, in document order,
    /// each value left as text for FromJson when it is wanted: for large documents of which
    /// little is read. Fails as FromJson would, and on a document that is not an object.
    /// O(size), several times cheaper than FromJson.
    static Result<std::vector<JsonMember>> MembersOfJson(std::string_view text);

    ValueType Type() const { return static_cast<ValueType>(data_.index()); }
    bool IsNull() const { return Type() == ValueType::Null; }
    bool IsBool() const { return Type() == ValueType::Bool; }
    bool IsInt() const { return Type() == ValueType::Int; }
    bool IsDouble() const { return Type() == ValueType::Double; }
    bool IsNumber() const { return IsInt() || IsDouble(); }
    bool IsString() const { return Type() == ValueType::String; }
    bool IsList() const { return Type() == ValueType::List; }
    bool IsDictionary() const { return Type() == ValueType::Dictionary; }
    bool IsObject() const { return Type() == ValueType::Object; }

    // Accessors assert the alternative; use TryGet or TryNumber for data that may be wrong.
    bool AsBool() const { return Checked(TryGet<bool>(), "Value::AsBool: not a bool"); }
    int64_t AsInt() const { return Checked(TryGet<int64_t>(), "Value::AsInt: not an int"); }
    double AsDouble() const { return Checked(TryGet<double>(), "Value::AsDouble: not a double"); }
    /// An int or a double, as double.
    double AsNumber() const {
        auto number = TryNumber();
        if (!number) ReportMisuse("Value::AsNumber: not a number");
        return number.value_or(0.0);
    }
    const std::string& AsString() const { return Checked(TryGet<std::string>(), "Value::AsString: not a string"); }
    std::string& AsString() { return Checked(TryGet<std::string>(), "Value::AsString: not a string"); }
    const List& AsList() const { return Checked(TryGet<List>(), "Value::AsList: not a list"); }
    List& AsList() { return Checked(TryGet<List>(), "Value::AsList: not a list"); }
    const Dictionary& AsDictionary() const {
        return Checked(TryGet<Dictionary>(), "Value::AsDictionary: not a dictionary");
    }
    Dictionary& AsDictionary() { return Checked(TryGet<Dictionary>(), "Value::AsDictionary: not a dictionary"); }

    /// The alternative T (bool, int64_t, double, std::string, List, Dictionary), or nullptr.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&data_);
    }
    template <class T>
    T* TryGet() {
        return std::get_if<T>(&data_);
    }
    /// The object when it was stored as exactly class T (no base or derived class); else null.
    template <class T>
    std::shared_ptr<T> TryGetObject() const {
        auto* held = std::get_if<ObjectRef>(&data_);
        if (!held || held->type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(held->object);
    }
    /// An int or a double as double; empty for anything else.
    std::optional<double> TryNumber() const {
        if (auto* i = TryGet<int64_t>()) return static_cast<double>(*i);
        if (auto* d = TryGet<double>()) return *d;
        return std::nullopt;
    }

    friend bool operator==(const Value& a, const Value& b);

private:
    /// `*held`, after asserting that there is one.
    template <class T>
    static T& Checked(T* held, const char* misuse) {
        if (!held) ReportMisuse(misuse);
        return *held;
    }
    /// Logs `misuse` as an error and fails an assertion.
    static void ReportMisuse(const char* misuse);

    std::variant<std::monostate, bool, int64_t, double, std::string, List, Dictionary, ObjectRef> data_;
};

/// JSON text of `value`: compact when indent < 0, else pretty with `indent` spaces.
/// Keys keep their order, doubles print so they read back exactly, non-finite doubles and
/// objects print as null and invalid UTF-8 as U+FFFD. Never throws.
std::string ToJson(const Value& value, int indent = -1);
/// Writes ToJson(value): how a value shows in a failed test's message.
void PrintTo(const Value& value, std::ostream* out);
void PrintTo(const Dictionary& dictionary, std::ostream* out);

// ---- Dictionary members that need Value complete ----

inline size_t Dictionary::Size() const { return entries_.size(); }
inline bool Dictionary::Empty() const { return entries_.empty(); }
inline Dictionary::const_iterator Dictionary::begin() const { return entries_.begin(); }
inline Dictionary::const_iterator Dictionary::end() const { return entries_.end(); }
inline bool Dictionary::Contains(std::string_view key) const { return PositionOf(key) != kAbsent; }

}  // namespace engine
