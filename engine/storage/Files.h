#pragma once
// File operations for the data folder. Every failure is a value whose message names the
// path and the reason ("Failed to read <path>: No such file or directory"); nothing throws.
//
// WriteAtomic goes through a temporary file in the target's folder, synced to disk before it
// is renamed over the target, so a crash or a failed write leaves either the old file whole
// or the new one whole, never a mix.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

/// Who may read and write a file that WriteAtomic creates.
enum class FileAccess {
    Shared,     ///< 0666 less the process umask, as files usually are
    OwnerOnly,  ///< 0600 from the moment the file exists, whatever the umask
};

class Files {
public:
    using Path = std::filesystem::path;

    /// True when something (a file or a folder) is at `path`.
    static bool Exists(const Path& path);
    /// The whole content of the file. O(size).
    static Result<Bytes> ReadBytes(const Path& path);
    /// The whole content of the file as text, bytes unchanged. O(size).
    static Result<std::string> ReadText(const Path& path);

    /// Replaces the file at `path` with `data` atomically (see the top of this file). The folder
    /// must exist. Costs two fsyncs besides the write.
    static Result<void> WriteAtomic(const Path& path, ByteView data, FileAccess access = FileAccess::Shared);
    static Result<void> WriteAtomic(const Path& path, std::string_view text, FileAccess access = FileAccess::Shared);

    /// Removes the file (or empty folder); one that is already missing is not an error.
    static Result<void> Delete(const Path& path);
    /// The size of the file in bytes.
    static Result<uint64_t> Size(const Path& path);
    /// Copies the file `from` over `to`, atomically as WriteAtomic does. O(size) memory.
    static Result<void> Copy(const Path& from, const Path& to);
    /// Creates the folder and its missing parents; an existing folder is not an error.
    static Result<void> CreateDirectories(const Path& path);
    /// The regular files directly inside `folder` (not in its sub-folders), sorted by path.
    static Result<std::vector<Path>> ListFiles(const Path& folder);
    /// Removes the folder and everything in it; one that is already missing is not an error.
    static Result<void> DeleteDirectory(const Path& path);
};

}  // namespace engine
