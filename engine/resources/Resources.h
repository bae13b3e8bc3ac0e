#pragma once
// The built-in resource folder (data/): text and binary assets by path.
//
// Paths are relative, with '/' separators and without extension ("Documents/Heroes"); the
// file found is the first of the path itself and the path with .txt, .csv, .json, .bytes.
// Paths often come from design data, so they are checked: an absolute path or a ".."
// component is refused and logged, never opened.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    /// The folder assets are read from; BRACKENFALL_DATA_DIR until changed.
    static const std::filesystem::path& Root();
    /// Set with no engine alive, the root every engine's run starts at; set during a run, it
    /// lasts until that engine ends.
    static void SetRoot(std::filesystem::path root);

    /// The asset's text, or nothing when there is no such asset (not logged: callers decide).
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    /// The file an asset path names, or nothing when it is unsafe or missing.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    /// Asset names (file names without extension, sorted) directly inside a folder.
    static std::vector<std::string> ListFolder(std::string_view folder);

    /// True when `path` is relative and stays inside the resource folder.
    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
