/*
 * Splits pattern and path by the same rule, then compares them segment by segment, collecting what
 * each "{}" met.
 */
#include "src/rules/RulePath.h"

namespace RulePath {

namespace {

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        if (path.front() == '/') path.remove_prefix(1);
        size_t end = path.find_first_of("/?");
        segments.push_back(path.substr(0, end));
        if (end == std::string_view::npos || path[end] == '?') break;
        // The slash stays in front for the next pass, so "/a/" gives "a" and "" and does not match
        // "/a".
        path.remove_prefix(end);
    }
    return segments;
}

}  // namespace

std::optional<std::vector<std::string>> Match(std::string_view pattern, std::string_view path) {
    std::vector<std::string_view> want = Segments(pattern);
    std::vector<std::string_view> have = Segments(path);
    if (want.size() != have.size()) return std::nullopt;
    std::vector<std::string> arguments;
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] == "{}") {
            if (have[i].empty()) return std::nullopt;
            // Copied into a string, since the segment is only a view into the caller's path.
            arguments.emplace_back(have[i]);
        } else if (want[i] != have[i]) {
            return std::nullopt;
        }
    }
    return arguments;
}

}  // namespace RulePath
