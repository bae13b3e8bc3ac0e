#pragma once
// The walk of Value::MembersOfJson without its check, for the objects and lists inside a text
// it accepted: a document's members are checked once, with the whole, not again one by one.

#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

/// The members of `object`, a JSON object that is (part of) a text Value::MembersOfJson or
/// Value::FromJson accepted, in document order, each value left as text. Not checked again:
/// give it nothing else. O(size), without the parser.
std::vector<Value::JsonMember> MembersOfCheckedJson(std::string_view object);
/// The elements of `list`, a JSON list of such a text, in order, each left as text; nothing
/// when `list` is no list. Not checked again. O(size), without the parser.
std::vector<std::string_view> ElementsOfCheckedJson(std::string_view list);
/// `members` as the reader keeps an object's: a repeated key at its first place with its last
/// value. O(n log n) in the members.
std::vector<Value::JsonMember> UniqueJsonMembers(std::vector<Value::JsonMember> members);

}  // namespace engine
