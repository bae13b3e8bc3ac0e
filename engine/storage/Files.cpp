#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

using Path = Files::Path;

std::string Failure(std::string_view verb, const Path& path, std::string_view reason) {
    return "Failed to " + std::string(verb) + " " + path.string() + ": " + std::string(reason);
}

std::string ErrnoText(int code) { return std::generic_category().message(code); }

template <class T>
Result<T> Fail(std::string_view verb, const Path& path, const std::error_code& error) {
    return Result<T>::Fail(Failure(verb, path, error.message()));
}

// Reads to the end; the size from fstat is only a hint, files can change underneath.
Result<Bytes> ReadAll(const Path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<Bytes>::Fail(Failure("read", path, ErrnoText(errno)));
    Bytes data;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) data.reserve(size_t(info.st_size));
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
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

// Makes the rename itself durable; the data already is, so a failure here is not reported.
void SyncFolder(const Path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Result<void> WriteAtomicRaw(const Path& path, const uint8_t* data, size_t size, FileAccess access) {
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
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
            Failure("write", path, "cannot create " + temp.filename().string() + ": " + ErrnoText(code)));

    // The umask can only remove bits, but an owner-only file must also stay readable by its owner.
    std::string step;
    if (access == FileAccess::OwnerOnly && ::fchmod(fd, mode) != 0)
        step = "set the mode of the temporary file";
    else if (!WriteFully(fd, data, size))
        step = "write the temporary file";
    else if (::fsync(fd) != 0)
        step = "sync the temporary file";
    code = errno;
    if (::close(fd) != 0 && step.empty()) {
        step = "close the temporary file";
        code = errno;
    }
    if (step.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "replace the file";
        code = errno;
    }
    if (!step.empty()) {
        ::unlink(temp.c_str());
        return Result<void>::Fail(Failure("write", path, "cannot " + step + ": " + ErrnoText(code)));
    }
    SyncFolder(path.parent_path());
    return {};
}

}  // namespace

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

Result<void> Files::WriteAtomic(const Path& path, ByteView data, FileAccess access) {
    return WriteAtomicRaw(path, data.data(), data.size(), access);
}

Result<void> Files::WriteAtomic(const Path& path, std::string_view text, FileAccess access) {
    return WriteAtomicRaw(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), access);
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
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return Fail<void>("create the folder", path, error);
    return {};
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
