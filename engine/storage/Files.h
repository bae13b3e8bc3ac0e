#pragma once
// File operations for the data folder. Every failure is a value whose message names the
// path and the reason ("Failed to read <path>: No such file or directory"); nothing throws.
//
// WriteAtomic goes through a temporary file in the target's folder, synced to disk before it
// is renamed over the target, so a crash or a failed write leaves either the old file whole
// or the new one whole, never a mix; a sync of the folder then makes the rename itself
// durable. A batch of writes into one folder (a save) may defer that sync and make it once
// at its end (SyncFolder). The temporary is named ".<name>.tmp-<pid>-<n>"; one that a killed
// run left behind is what RemoveStaleTemporaries clears.
//
// Every fsync and rename made here is counted in the engine's run (DiskWrites, kept in its
// RunState), so that tests and benchmarks can hold a save to what it costs the disk.
//
// What is written here is its owner's only: files are created 0600 and folders 0700 whatever
// the umask, and a file replaced keeps a narrower mode it had (a 0400 file stays 0400).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

/// What the writes through Files made durable in one engine's run: each is a wait on the disk.
struct DiskWrites {
    uint64_t fileSyncs = 0;    ///< fsyncs of files (a temporary before its rename, a probe)
    uint64_t folderSyncs = 0;  ///< fsyncs of folders (after renames)
    uint64_t renames = 0;      ///< renames and moves
    uint64_t Syncs() const { return fileSyncs + folderSyncs; }
    bool operator==(const DiskWrites&) const = default;
    /// The writes made between two readings, `later - earlier`.
    friend DiskWrites operator-(const DiskWrites& later, const DiskWrites& earlier) {
        return {later.fileSyncs - earlier.fileSyncs, later.folderSyncs - earlier.folderSyncs,
                later.renames - earlier.renames};
    }
};

class Files {
public:
    using Path = std::filesystem::path;

    /// The disk writes counted so far in the current RunState's run; zeros without one.
    static DiskWrites Written();

    /// When WriteAtomic makes its rename durable: with a folder sync of its own, or by the
    /// caller's one SyncFolder after a batch of writes into the folder.
    enum class FolderSync { Now, Deferred };

    /// True when something (a file or a folder) is at `path`.
    static bool Exists(const Path& path);
    /// Reads larger than this fail: no file of the data folder comes near it, and a file that
    /// does (a link to an endless device) would otherwise be read until memory runs out.
    static constexpr uint64_t kMaxReadBytes = 64ull * 1024 * 1024;

    /// The whole content of the file. Only a regular file (or a link to one) is read, opened
    /// without blocking, so a FIFO or a device fails at once; so does one past kMaxReadBytes.
    /// O(size).
    static Result<Bytes> ReadBytes(const Path& path);
    /// The whole content of the file as text, bytes unchanged, as ReadBytes reads it. O(size).
    static Result<std::string> ReadText(const Path& path);

    /// Replaces the file at `path` with `data` atomically, owner-only (see the top of this file).
    /// The folder must exist. Costs two fsyncs besides the write, one with FolderSync::Deferred.
    static Result<void> WriteAtomic(const Path& path, ByteView data, FolderSync folderSync = FolderSync::Now);
    static Result<void> WriteAtomic(const Path& path, std::string_view text, FolderSync folderSync = FolderSync::Now);
    /// Makes the renames done in `folder` durable (one fsync). The data renamed is durable
    /// already, so a failure is not reported.
    static void SyncFolder(const Path& folder);
    /// Moves `from` to `to` in one step; fails, leaving both as they were, when something is
    /// already at `to`.
    static Result<void> MoveNoReplace(const Path& from, const Path& to);

    /// Removes the file (or empty folder); one that is already missing is not an error.
    static Result<void> Delete(const Path& path);
    /// The size of the file in bytes.
    static Result<uint64_t> Size(const Path& path);
    /// Copies the file `from` over `to`, atomically as WriteAtomic does. O(size) memory.
    static Result<void> Copy(const Path& from, const Path& to);
    /// Creates the folder and its missing parents, each one 0700; folders that exist are left
    /// as they are, and are no error.
    static Result<void> CreateDirectories(const Path& path);
    /// Checks that a file can be created and written in `folder` (the folder exists, is ours
    /// to write, not on a read-only mount, and has room for a block), with a temporary file
    /// of WriteAtomic's naming that is removed at once. Nothing is synced: a start that
    /// changes nothing costs the disk nothing, and a save syncs what it writes and reports
    /// its own failure.
    static Result<void> ProbeWritable(const Path& folder);
    /// Removes the temporary files of WriteAtomic directly in `folder` that a killed run left:
    /// those of a process that is gone or last written before this process started. Nothing
    /// else is touched (not folders, links or other names). The paths removed, sorted.
    /// O(files in the folder).
    static Result<std::vector<Path>> RemoveStaleTemporaries(const Path& folder);
    /// Takes from the regular file `path` every permission beyond its owner's read and write
    /// (it gains none); a link or a folder is left alone. What changed as a line for the log
    /// ("Restricted <path> to its owner (its mode was 0666)"), empty when nothing did. A file
    /// written by an older build or copied in keeps its mode otherwise, since an unchanged
    /// file is never rewritten.
    static Result<std::string> RestrictToOwner(const Path& path);
    /// The regular files directly inside `folder` (not in its sub-folders), sorted by path.
    static Result<std::vector<Path>> ListFiles(const Path& folder);
    /// Removes the folder and everything in it; one that is already missing is not an error.
    static Result<void> DeleteDirectory(const Path& path);
};

}  // namespace engine
