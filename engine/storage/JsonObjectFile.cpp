#include "engine/storage/JsonObjectFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine::detail {

namespace {

// A file written by an older build, copied in or restored from a backup may be readable by
// others: it loses every permission beyond its owner's read and write, and gains none.
void TightenMode(const std::filesystem::path& file, std::string_view context) {
    Result<std::string> restricted = Files::RestrictToOwner(file);
    if (!restricted)
        Log::Error(restricted.Error(), context);
    else if (!restricted.Value().empty())
        Log::Warning(restricted.Value(), context);
}

}  // namespace

nlohmann::json LoadJsonObject(const std::filesystem::path& file, std::string_view context) {
    nlohmann::json empty = nlohmann::json::object();
    if (!Files::Exists(file)) return empty;
    TightenMode(file, context);
    Result<std::string> text = Files::ReadText(file);
    if (!text) {
        Log::Error(text.Error() + "; starting empty", context);
        return empty;
    }
    // error.what() quotes the text around the fault, so only the position is logged.
    auto invalidAt = [&](size_t byte) {
        Log::Error("Failed to load " + file.string() + ": invalid JSON at byte " + std::to_string(byte) +
                       "; starting empty",
                   context);
        return empty;
    };
    // The parser takes a NUL byte for the end of the text and would accept what came before;
    // no JSON text holds one.
    if (size_t nul = text.Value().find('\0'); nul != std::string::npos) return invalidAt(nul);
    try {
        nlohmann::json document = nlohmann::json::parse(text.Value());
        if (document.is_object()) return document;
        Log::Error("Failed to load " + file.string() + ": not a JSON object; starting empty", context);
    } catch (const nlohmann::json::parse_error& error) {
        return invalidAt(error.byte);
    }
    return empty;
}

Result<void> SaveJsonObject(const std::filesystem::path& file, const nlohmann::json& object,
                            Files::FolderSync folderSync) {
    return Files::WriteAtomic(file, object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), folderSync);
}

}  // namespace engine::detail
