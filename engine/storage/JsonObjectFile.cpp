#include "engine/storage/JsonObjectFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::detail {

nlohmann::json LoadJsonObject(const std::filesystem::path& file, std::string_view context) {
    nlohmann::json empty = nlohmann::json::object();
    if (!Files::Exists(file)) return empty;
    Result<std::string> text = Files::ReadText(file);
    if (!text) {
        Log::Error(text.Error() + "; starting empty", context);
        return empty;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(text.Value());
        if (document.is_object()) return document;
        Log::Error("Failed to load " + file.string() + ": not a JSON object; starting empty", context);
    } catch (const nlohmann::json::parse_error& error) {
        // error.what() quotes the text around the fault, so only the position is logged.
        Log::Error("Failed to load " + file.string() + ": invalid JSON at byte " + std::to_string(error.byte) +
                       "; starting empty",
                   context);
    }
    return empty;
}

Result<void> SaveJsonObject(const std::filesystem::path& file, const nlohmann::json& object, FileAccess access) {
    return Files::WriteAtomic(file, object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), access);
}

}  // namespace engine::detail
