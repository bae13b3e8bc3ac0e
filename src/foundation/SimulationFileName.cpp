#include "src/foundation/SimulationFileName.h"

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

}  // namespace SimulationFile
