#pragma once
// The protected credential store: session tokens and account secrets by key.
//
// On the desktop it is "credentials.json" in the data folder, readable and writable by its
// owner only (0600): every write goes through a temporary file that has that mode before the
// first byte of a secret reaches it, and an existing file with a looser mode is tightened
// when it is first read (a narrower one, such as 0400, is kept as it is). Writes go to disk
// at once, so a token is never lost to a crash.
// Values are never logged. Not thread-safe: use from the main thread.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class CredentialStore {
public:
    static constexpr std::string_view kFileName = "credentials.json";

    /// Credentials kept in `file`; nothing is read until the first call that needs it.
    explicit CredentialStore(std::filesystem::path file);

    /// The process-wide store, in DataFolder::File(kFileName); follows the data folder when it
    /// moves. O(path length).
    static CredentialStore& Default();

    /// The secret at `key`, if any. O(log n).
    std::optional<std::string> Get(std::string_view key) const;
    /// Stores `value` at `key` and rewrites the file. On failure the value is kept in memory
    /// for this run and the file holds the previous set. O(n) plus two fsyncs.
    Result<void> Set(std::string_view key, std::string_view value);
    /// Removes `key` and rewrites the file; a missing key is not an error.
    Result<void> Delete(std::string_view key);
    /// Removes every secret and deletes the file.
    Result<void> DeleteAll();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    using Map = std::map<std::string, std::string, std::less<>>;

    const Map& Values() const;
    Result<void> Save() const;

    std::filesystem::path file_;
    mutable Map values_;
    mutable bool loaded_ = false;
};

}  // namespace engine
