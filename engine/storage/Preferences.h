#pragma once
// Device preferences: small ints and strings by key, such as volume or the last chosen tab.
//
// They are kept in memory and read from "preferences.json" on first use, so a Get costs a
// map lookup. Changes reach the disk only on Flush, in one atomic write (the running engine's
// preferences, Default(), also flush when the data folder moves and when the engine ends). A file that cannot be read or parsed is logged and treated as empty. The
// file is its owner's only, as everything in the data folder: one that an older build left
// readable by others is narrowed when it is first read.
// Not thread-safe: use from the main thread.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    /// Preferences kept in `file`; nothing is read until the first call that needs it.
    explicit Preferences(std::filesystem::path file);

    /// The running engine's preferences (DevicePreferences), in DataFolder::File(kFileName).
    /// When the data folder has moved since the last call, unsaved changes are flushed to the
    /// old file (a failure is logged) and the preferences of the new folder are used. Asserts
    /// that an engine (or another DevicePreferences) is alive. O(path length).
    static Preferences& Default();

    /// The int at `key`; `defaultValue` when there is none or the key holds a string. O(log n).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    /// The string at `key`; `defaultValue` when there is none or the key holds an int. O(log n).
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Strings are stored as UTF-8: invalid sequences are saved as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of either kind.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the preferences to the file atomically if they changed since loading or the last
    /// Flush (a Set of the value a key holds is no change). On failure the changes stay pending for the next Flush.
    Result<void> Flush();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    using Value = std::variant<int, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    const Map& Values() const;
    Map& MutableValues();
    /// Sets `key` to `value`; marks the preferences changed only when it differs.
    void Assign(std::string_view key, Value value);

    std::filesystem::path file_;
    mutable Map values_;
    mutable bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace engine
