#pragma once
// The name of a battle simulation's results file (the battle parameter "SimFileName"), checked
// by the command line before anything starts and by the simulation before it writes.
//
// The name must be a bare file name (no path separator or control character, not "." or "..",
// not empty), so the simulation can only ever write or remove its own file.

#include <optional>
#include <string>
#include <string_view>

namespace SimulationFile {

/// Why `name` cannot name a results file, or nothing when it can. O(length).
std::optional<std::string> NameProblem(std::string_view name);

}  // namespace SimulationFile
