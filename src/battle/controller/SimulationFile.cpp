/*
 * Writes and removes a simulation's results file, checking the name before touching the disk.
 */
#include "src/battle/controller/SimulationFile.h"

#include <fstream>
#include <system_error>

namespace SimulationFile {

std::filesystem::path PathOf(std::string_view name) {
    const std::string bare(name);
    return std::filesystem::path(bare) / (bare + ".csv");
}

std::optional<std::string> Write(std::string_view name, const std::vector<std::unique_ptr<SimEntry>>& rows) {
    if (std::optional<std::string> problem = NameProblem(name)) return problem;
    const std::filesystem::path path = PathOf(name);
    std::error_code error;
    // This error is not examined, because a missing folder makes the open below fail and be
    // reported there.
    std::filesystem::create_directory(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot open " + path.string() + " for writing";
    // Calling front() on an empty vector is undefined, so a run without rows leaves an empty file.
    if (!rows.empty()) file << rows.front()->GetColumnHeader() << '\n';
    for (const std::unique_ptr<SimEntry>& row : rows) file << row->ToString() << '\n';
    // Closing flushes buffered output, so a late write failure shows in the check below.
    file.close();
    if (!file) return "cannot write " + path.string();
    return std::nullopt;
}

void Remove(std::string_view name) {
    if (NameProblem(name)) return;
    const std::filesystem::path path = PathOf(name);
    std::error_code error;
    // The file goes first, since a folder still holding it could not be removed.
    std::filesystem::remove(path, error);
    // Removes the folder only when nothing else is in it.
    std::filesystem::remove(path.parent_path(), error);
}

}  // namespace SimulationFile
