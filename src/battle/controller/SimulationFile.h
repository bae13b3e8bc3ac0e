#pragma once
// The results file of a battle simulation: "<name>/<name>.csv" in the working folder, where
// <name> is the battle parameter "SimFileName".
//
// The name must be a bare file name (SimulationFileName.h), so the simulation can only ever
// write or remove its own file: an unfinished run removes that one file (and the folder of that
// name when it is left empty), never anything else. The folder is created when the file is written.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/battle/controller/SimEntry.h"
#include "src/foundation/SimulationFileName.h"

namespace SimulationFile {

/// "<name>/<name>.csv", relative to the working folder. The name must have no problem.
std::filesystem::path PathOf(std::string_view name);
/// Writes the column header of the first row and then every row, one line each, to the
/// results file of `name` (created with its folder, replaced when it exists). Nothing when
/// the name has a problem. The problem, or nothing when the file was written. O(rows).
std::optional<std::string> Write(std::string_view name, const std::vector<std::unique_ptr<SimEntry>>& rows);
/// Removes the results file of `name` if it exists, and its folder when that is left empty;
/// nothing else, and nothing at all when the name has a problem. Never fails.
void Remove(std::string_view name);

}  // namespace SimulationFile
