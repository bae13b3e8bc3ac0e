/*
 * Loads one JSON design document from the documents folder and refuses it with a reason unless its
 * root is of the kind asked for.
 */
#include "tools/devserver/Documents.h"

#include <fstream>
#include <sstream>

namespace devserver {

std::optional<engine::Value> ReadDocument(const std::filesystem::path& folder, std::string_view name, DocumentRoot root,
                                          std::string& problem) {
    const std::filesystem::path path = folder / (std::string(name) + ".json");
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = engine::Value::FromJson(text.str());
    const bool list = root == DocumentRoot::List;
    // The order matters: the root may be looked at only once parsing has succeeded. An empty file
    // opens but does not parse.
    if (!file || !parsed || (list ? !parsed.Value().IsList() : !parsed.Value().IsDictionary())) {
        problem = path.string() + (!file ? " cannot be read" : list ? " is not a JSON list" : " is not a JSON object");
        return std::nullopt;
    }
    return parsed.Value();
}

}  // namespace devserver
