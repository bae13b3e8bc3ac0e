#include "src/battle/controller/SimulationFile.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace SimulationFile {

std::optional<std::string> NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "\"" + std::string(name) + "\" names a folder, not a file";
    // A control character (a newline above all) would split the message that quotes the name.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return fmt::format("the name holds the control character 0x{:02X}", static_cast<unsigned char>(c));
    if (name.find_first_of(std::string_view("/\\", 2)) != std::string_view::npos)
        return "\"" + std::string(name) + "\" is not a bare file name (no path separators)";
    return std::nullopt;
}

std::filesystem::path PathOf(std::string_view name) {
    const std::string bare(name);
    return std::filesystem::path(bare) / (bare + ".csv");
}

std::optional<std::string> Write(std::string_view name, const std::vector<std::unique_ptr<SimEntry>>& rows) {
    if (std::optional<std::string> problem = NameProblem(name)) return problem;
    const std::filesystem::path path = PathOf(name);
    std::error_code error;
    std::filesystem::create_directory(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot open " + path.string() + " for writing";
    if (!rows.empty()) file << rows.front()->GetColumnHeader() << '\n';
    for (const std::unique_ptr<SimEntry>& row : rows) file << row->ToString() << '\n';
    file.close();
    if (!file) return "cannot write " + path.string();
    return std::nullopt;
}

void Remove(std::string_view name) {
    if (NameProblem(name)) return;
    const std::filesystem::path path = PathOf(name);
    std::error_code error;
    std::filesystem::remove(path, error);
    // Removes the folder only when nothing else is in it.
    std::filesystem::remove(path.parent_path(), error);
}

}  // namespace SimulationFile
