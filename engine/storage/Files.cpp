#include "engine/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/core/RunState.h"

namespace engine {

namespace {

using Path = Files::Path;

constexpr mode_t kOwnerFile = 0600;
constexpr mode_t kOwnerFolder = 0700;
constexpr std::string_view kTemporaryMark = ".tmp-";

// When this process started: a temporary of our naming written before then belongs to an
// earlier run, even when a live process now has the id in its name.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();
constexpr std::chrono::seconds kStampSlack{2};

// Counts one disk write of the kind `field` in the running engine's run.
void Count(uint64_t DiskWrites::*field) {
    if (RunState::HasCurrent()) ++(RunState::Current().Get<DiskWrites>().*field);
}

bool SyncFile(int fd) {
    Count(&DiskWrites::fileSyncs);
    return ::fsync(fd) == 0;
}

std::string Failure(std::string_view verb, const Path& path, std::string_view reason) {
    return "Failed to " + std::string(verb) + " " + path.string() + ": " + std::string(reason);
}

std::string ErrnoText(int code) { return std::generic_category().message(code); }

template <class T>
Result<T> Fail(std::string_view verb, const Path& path, const std::error_code& error) {
    return Result<T>::Fail(Failure(verb, path, error.message()));
}

std::string TooLarge() { return "larger than the limit of " + std::to_string(Files::kMaxReadBytes) + " bytes"; }

// Reads to the end; the size from fstat is only a hint, files can change underneath. O_NONBLOCK
// keeps the open of a FIFO from waiting for a writer; the type check then refuses it.
Result<Bytes> ReadAll(const Path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Result<Bytes>::Fail(Failure("read", path, ErrnoText(errno)));
    Bytes data;
    struct stat info {};
    std::string refused;
    if (::fstat(fd, &info) != 0)
        refused = ErrnoText(errno);
    else if (!S_ISREG(info.st_mode))
        refused = "not a regular file";
    else if (uint64_t(info.st_size) > Files::kMaxReadBytes)
        refused = TooLarge();
    if (!refused.empty()) {
        ::close(fd);
        return Result<Bytes>::Fail(Failure("read", path, refused));
    }
    if (info.st_size > 0) data.reserve(size_t(info.st_size));
    uint8_t buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int code = errno;
            ::close(fd);
            return Result<Bytes>::Fail(Failure("read", path, ErrnoText(code)));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (data.size() + size_t(n) > Files::kMaxReadBytes) {
            ::close(fd);
            return Result<Bytes>::Fail(Failure("read", path, TooLarge()));
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// A name no other writer uses: the pid tells processes apart, the counter threads and calls,
// and O_EXCL refuses a leftover from a crashed run that happened to match.
Path TemporaryFor(const Path& target) {
    static std::atomic<uint64_t> counter{0};
    std::string name = "." + target.filename().string() + std::string(kTemporaryMark) + std::to_string(::getpid()) +
                       "-" + std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a name that TemporaryFor could have made (".<name>.tmp-<pid>-<n>"), or
// nothing for every other name.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    size_t mark = name.rfind(kTemporaryMark);
    if (name.empty() || name[0] != '.' || mark == std::string_view::npos || mark < 2) return std::nullopt;
    std::string_view numbers = name.substr(mark + kTemporaryMark.size());
    size_t dash = numbers.find('-');
    if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) || !AllDigits(numbers.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dash, pid);
    if (error != std::errc()) return std::nullopt;
    return pid;
}

bool ProcessAlive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// A temporary of our naming that no write in flight can own.
bool IsStaleTemporary(const Path& file) {
    std::optional<pid_t> owner = TemporaryOwner(file.filename().string());
    struct stat info {};
    if (!owner || ::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::error_code error;
    auto written = std::filesystem::last_write_time(file, error);
    // File times come from the kernel's coarse clock, which may stamp a file written just after
    // this run began a little before its start: only a clearly older file counts as stale.
    return !ProcessAlive(*owner) || (!error && written < kProcessStart - kStampSlack);
}

// The mode of a file that replaces `target`: owner-only, less what the target itself lacked.
mode_t ReplacementMode(const Path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kOwnerFile;
    return info.st_mode & kOwnerFile;
}

Result<void> WriteAtomicRaw(const Path& path, const uint8_t* data, size_t size, Files::FolderSync folderSync) {
    const mode_t mode = ReplacementMode(path);
    Path temp;
    int fd = -1;
    int code = 0;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TemporaryFor(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        code = errno;
        if (fd < 0 && code != EEXIST) break;
    }
    if (fd < 0)
        return Result<void>::Fail(
            Failure("write", path, "cannot create its temporary file: " + ErrnoText(code)));

    // The umask can only remove bits, but an owner-only file must also stay readable by its owner.
    std::string step;
    if (::fchmod(fd, mode) != 0)
        step = "set the mode of the temporary file";
    else if (!WriteFully(fd, data, size))
        step = "write the temporary file";
    else if (!SyncFile(fd))
        step = "sync the temporary file";
    code = errno;
    if (::close(fd) != 0 && step.empty()) {
        step = "close the temporary file";
        code = errno;
    }
    if (step.empty()) {
        Count(&DiskWrites::renames);
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            step = "replace the file";
            code = errno;
        }
    }
    if (!step.empty()) {
        ::unlink(temp.c_str());
        return Result<void>::Fail(Failure("write", path, "cannot " + step + ": " + ErrnoText(code)));
    }
    if (folderSync == Files::FolderSync::Now) Files::SyncFolder(path.parent_path());
    return {};
}

}  // namespace

void Files::SyncFolder(const Path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    Count(&DiskWrites::folderSyncs);
    ::fsync(fd);
    ::close(fd);
}

bool Files::Exists(const Path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

Result<Bytes> Files::ReadBytes(const Path& path) { return ReadAll(path); }

Result<std::string> Files::ReadText(const Path& path) {
    Result<Bytes> bytes = ReadAll(path);
    if (!bytes) return Result<std::string>::Fail(bytes.Error());
    return ToString(bytes.Value());
}

Result<void> Files::WriteAtomic(const Path& path, ByteView data, FolderSync folderSync) {
    return WriteAtomicRaw(path, data.data(), data.size(), folderSync);
}

Result<void> Files::WriteAtomic(const Path& path, std::string_view text, FolderSync folderSync) {
    return WriteAtomicRaw(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), folderSync);
}

DiskWrites Files::Written() { return RunState::HasCurrent() ? RunState::Current().Get<DiskWrites>() : DiskWrites{}; }

Result<void> Files::MoveNoReplace(const Path& from, const Path& to) {
    Count(&DiskWrites::renames);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(to.parent_path());
        return {};
    }
    int code = errno;
    // A file system that cannot rename without replacing: a hard link refuses a taken name too.
    if (code == EINVAL || code == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            SyncFolder(to.parent_path());
            return {};
        }
        code = errno;
    }
    return Result<void>::Fail("Failed to move " + from.string() + " to " + to.string() + ": " + ErrnoText(code));
}

Result<void> Files::Delete(const Path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) return Fail<void>("delete", path, error);
    return {};
}

Result<uint64_t> Files::Size(const Path& path) {
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return Fail<uint64_t>("get the size of", path, error);
    return uint64_t(size);
}

Result<void> Files::Copy(const Path& from, const Path& to) {
    Result<Bytes> data = ReadAll(from);
    if (!data) return Result<void>::Fail(data.Error());
    return WriteAtomic(to, data.Value());
}

Result<void> Files::CreateDirectories(const Path& path) {
    Path target = path.lexically_normal();
    if (!target.has_filename()) target = target.parent_path();
    std::vector<Path> missing;  // deepest first
    for (Path at = target; !at.empty() && !Exists(at); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), kOwnerFolder) == 0) {
            ::chmod(it->c_str(), kOwnerFolder);  // the umask may have taken some of it
            continue;
        }
        int code = errno;
        std::error_code error;
        if (code == EEXIST && std::filesystem::is_directory(*it, error)) continue;  // made meanwhile
        return Result<void>::Fail(Failure("create the folder", path, ErrnoText(code == EEXIST ? ENOTDIR : code)));
    }
    std::error_code error;
    if (!std::filesystem::is_directory(target, error))
        return Result<void>::Fail(Failure("create the folder", path, ErrnoText(ENOTDIR)));
    return {};
}

Result<void> Files::ProbeWritable(const Path& folder) {
    const Path probe = TemporaryFor(folder / "probe");
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerFile);
    if (fd < 0) return Result<void>::Fail(Failure("write in", folder, ErrnoText(errno)));
    const uint8_t byte = 0;
    bool written = WriteFully(fd, &byte, 1);
    int code = errno;
    // Without a sync, a file system that reports writes late (over the network) says so here.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    ::unlink(probe.c_str());
    if (!written) return Result<void>::Fail(Failure("write in", folder, ErrnoText(code)));
    return {};
}

Result<std::vector<Path>> Files::RemoveStaleTemporaries(const Path& folder) {
    Result<std::vector<Path>> files = ListFiles(folder);
    if (!files) return files;
    std::vector<Path> removed;
    for (const Path& file : files.Value()) {
        if (!IsStaleTemporary(file)) continue;
        if (::unlink(file.c_str()) != 0)
            return Result<std::vector<Path>>::Fail(Failure("delete", file, ErrnoText(errno)));
        removed.push_back(file);
    }
    return removed;
}

Result<std::string> Files::RestrictToOwner(const Path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return Result<std::string>::Fail(Failure("read the mode of", path, ErrnoText(errno)));
    const mode_t mode = info.st_mode & 07777;
    if (!S_ISREG(info.st_mode) || (mode & ~kOwnerFile) == 0) return std::string();
    if (::chmod(path.c_str(), mode & kOwnerFile) != 0)
        return Result<std::string>::Fail(Failure("restrict to its owner", path, ErrnoText(errno)));
    char was[8];
    std::snprintf(was, sizeof was, "%04o", unsigned(mode));
    return "Restricted " + path.string() + " to its owner (its mode was " + was + ")";
}

Result<std::vector<Path>> Files::ListFiles(const Path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return Fail<std::vector<Path>>("list", folder, error);
    std::vector<Path> files;
    while (it != std::filesystem::directory_iterator()) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path());
        it.increment(error);
        if (error) return Fail<std::vector<Path>>("list", folder, error);
    }
    std::sort(files.begin(), files.end());
    return files;
}

Result<void> Files::DeleteDirectory(const Path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) return Fail<void>("delete the folder", path, error);
    return {};
}

}  // namespace engine
