#pragma once
// The design documents of the server's documents folder ("--documents"), read as the game
// reads its built-in ones: one JSON file per document, "<name>.json".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace devserver {

enum class DocumentRoot { Object, List };

/// The document `name` of `folder`, parsed; none, with the file and the fault in `problem`,
/// when it cannot be read or its root is not `root`.
std::optional<engine::Value> ReadDocument(const std::filesystem::path& folder, std::string_view name, DocumentRoot root,
                                          std::string& problem);

}  // namespace devserver
