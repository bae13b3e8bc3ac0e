#pragma once
// The protected credential store: session tokens and account secrets by key.
//
// On the desktop it is "credentials.json" in the data folder, readable and writable by its
// owner only (0600): every write goes through a temporary file that has that mode before the
// first byte of a secret reaches it, and an existing file with a looser mode is tightened
// when it is first read (a narrower one, such as 0400, is kept as it is). Writes go to disk
// at once, so a token is never lost to a crash; a Set that changes nothing the file holds
// writes nothing.
// Values are never logged. Not thread-safe: use from the main thread.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/storage/Files.h"

namespace engine {

class CredentialStore {
public:
    static constexpr std::string_view kFileName = "credentials.json";

    struct Entry {
        std::string_view key;
        std::string_view value;
    };

    /// Credentials kept in `file`; nothing is read until the first call that needs it.
    explicit CredentialStore(std::filesystem::path file);

    /// The store of the engine's run, in DataFolder::File(kFileName); follows the data folder
    /// when it moves. O(path length).
    static CredentialStore& Default();

    /// The secret at `key`, if any. O(log n).
    std::optional<std::string> Get(std::string_view key) const;
    /// Stores `value` at `key` and rewrites the file, unless the file holds it already. On
    /// failure the value is kept in memory for this run, the file holds the previous set, and
    /// the next Set writes even what is unchanged. O(n) plus two fsyncs when it writes.
    Result<void> Set(std::string_view key, std::string_view value) { return Set({{key, value}}); }
    /// Stores every entry with one rewrite of the file, none when it holds them all already;
    /// with FolderSync::Deferred the caller syncs the file's folder (Files::SyncFolder).
    Result<void> Set(std::initializer_list<Entry> entries, Files::FolderSync folderSync = Files::FolderSync::Now);
    /// True when the file holds every entry already, so that a Set of them writes nothing. O(log n) each.
    bool Holds(std::initializer_list<Entry> entries) const;
    /// Removes `key` and rewrites the file; a missing key is not an error (and writes only
    /// when an earlier write failed).
    Result<void> Delete(std::string_view key);
    /// Removes every secret and deletes the file.
    Result<void> DeleteAll();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    using Map = std::map<std::string, std::string, std::less<>>;

    const Map& Values() const;
    /// Writes the values; keeps whether the file holds them.
    Result<void> Save(Files::FolderSync folderSync = Files::FolderSync::Now);

    std::filesystem::path file_;
    mutable Map values_;
    mutable bool loaded_ = false;
    bool unsaved_ = false;  // the values differ from what the file holds (a write failed)
};

}  // namespace engine
