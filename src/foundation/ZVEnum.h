#pragma once
// Enumerations that know their member names, for design data, save files and logs.
//
//   ZV_ENUM(GameState, int, Init, Menu, CoreGame)
//   ZV_ENUM(BuildEnvironment, int, Local = 0, Sandbox, Develop = 3)
//
// declares `enum class GameState : int { ... }` and its name table, found by argument-
// dependent lookup. Inside a class use ZV_NESTED_ENUM, which makes the table a friend.
// Initialisers must be integer literals (decimal or hex, optionally negative); members
// without one follow the previous value, as in the language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

/// The members of one enumeration: names and values in declaration order.
class EnumTable {
public:
    struct Member {
        int64_t value;
        std::string name;
    };

    /// Parses the text of an enumerator list, as the ZV_ENUM macros pass it.
    EnumTable(std::string_view typeName, std::string_view enumerators);

    const std::string& TypeName() const { return typeName_; }
    const std::vector<Member>& Members() const { return members_; }
    /// The first member name of `value`, or nullptr when no member has it. O(1), no allocation.
    const std::string* NameOf(int64_t value) const;
    /// Parses a member name (exact case), names joined by commas (combined bit by bit), or
    /// a decimal number (taken even when no member has it); white space around is allowed.
    std::optional<int64_t> Parse(std::string_view text) const;
    /// The distinct values in ascending order.
    const std::vector<int64_t>& SortedValues() const { return sortedValues_; }

private:
    std::string typeName_;
    std::vector<Member> members_;
    std::unordered_map<int64_t, size_t> byValue_;
    std::vector<int64_t> sortedValues_;
};

/// True for enumerations declared with ZV_ENUM or ZV_NESTED_ENUM.
template <class E>
concept ZVEnumType = std::is_enum_v<E> && requires(E e) {
    { ZvEnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

/// The name table of a ZV enumeration.
template <ZVEnumType E>
const EnumTable& EnumTableOf() {
    return ZvEnumTableOf(E{});
}

#define ZV_ENUM_TABLE_BODY(Name, ...)                            \
    {                                                            \
        static const EnumTable table(#Name, #__VA_ARGS__);       \
        return table;                                            \
    }

#define ZV_ENUM(Name, Underlying, ...)                \
    enum class Name : Underlying { __VA_ARGS__ };     \
    inline const EnumTable& ZvEnumTableOf(Name) ZV_ENUM_TABLE_BODY(Name, __VA_ARGS__)

#define ZV_NESTED_ENUM(Name, Underlying, ...)         \
    enum class Name : Underlying { __VA_ARGS__ };     \
    friend const EnumTable& ZvEnumTableOf(Name) ZV_ENUM_TABLE_BODY(Name, __VA_ARGS__)
