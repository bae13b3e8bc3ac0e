#pragma once
// Loading and saving the flat JSON object files of the data folder (internal to engine/storage).

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/storage/Files.h"

namespace engine::detail {

/// The JSON object in `file`. Empty when the file is missing; empty, with an error logged
/// under `context`, when it cannot be read or holds no JSON object. The log never quotes the
/// content, which may be secret. A file that others may read or write is first narrowed to
/// its owner (logged as a warning); a narrower mode, such as 0400, is kept.
nlohmann::json LoadJsonObject(const std::filesystem::path& file, std::string_view context);

/// Writes `object` to `file` with Files::WriteAtomic. Invalid UTF-8 in strings is written as U+FFFD.
Result<void> SaveJsonObject(const std::filesystem::path& file, const nlohmann::json& object,
                            Files::FolderSync folderSync = Files::FolderSync::Now);

}  // namespace engine::detail
