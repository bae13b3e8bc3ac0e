#pragma once
// The paths the rules answer: a pattern is a path whose "{}" segments match any one non-empty
// segment; a query ("?...") ends the path.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RulePath {

/// The arguments of `path` for `pattern` (the segments its "{}" matched, in order), or nothing
/// when it does not match. O(length).
std::optional<std::vector<std::string>> Match(std::string_view pattern, std::string_view path);

}  // namespace RulePath
