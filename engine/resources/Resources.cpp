#include "engine/resources/Resources.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct ResourceRoot {
    fs::path root = BRACKENFALL_DATA_DIR;
    bool started = false;  // the root was taken from the process's
};
// Every engine's run starts at the root in use with no engine alive; a root set during a run
// (a test's own data) ends with it.
fs::path& RootPath() {
    ResourceRoot& run = RunState::CurrentOrProcess().Get<ResourceRoot>();
    if (!run.started) {
        run.started = true;
        if (RunState::HasCurrent()) run.root = RunState::Process().Get<ResourceRoot>().root;
    }
    return run.root;
}
constexpr const char* kExtensions[] = {"", ".txt", ".csv", ".json", ".bytes"};
constexpr size_t kGrowthStep = 4096;
}  // namespace

const fs::path& Resources::Root() { return RootPath(); }
void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    // The components between separators, as a path splits them here.
    for (size_t at = 0; at <= path.size();) {
        const size_t end = std::min(path.find('/', at), path.size());
        if (path.substr(at, end - at) == "..") return false;
        at = end + 1;
    }
    return true;
}

namespace {

// The entries of the folders resources were looked for in, each listed once per run: of the
// names a resource may have (its path with each extension) most do not exist, and each stat of
// one walks the whole path. A file added to a folder after its listing is still found, though
// not before a listed one of the same resource (the data folder is not written during a run).
struct FolderListings {
    std::unordered_map<std::string, std::vector<std::string>> names;  ///< folder -> sorted entry names
};

const std::vector<std::string>& ListingOf(const std::string& folder) {
    auto [listing, added] = RunState::CurrentOrProcess().Get<FolderListings>().names.try_emplace(folder);
    if (added) {
        if (DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str())) {
            while (const dirent* entry = ::readdir(directory))
                if (entry->d_type != DT_DIR) listing->second.emplace_back(entry->d_name);
            ::closedir(directory);
        }
        std::sort(listing->second.begin(), listing->second.end());
    }
    return listing->second;
}

bool IsRegularFile(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file an asset path names, as Resolve finds it, in a plain string for the reads.
std::optional<std::string> FileOf(std::string_view path) {
    if (!Resources::IsSafePath(path)) {
        Log::Error("Refused resource path '" + std::string(path) + "'", "Resources");
        return std::nullopt;
    }
    std::string file = Resources::Root().native();
    if (!file.empty() && file.back() != '/') file += '/';
    file += path;
    const size_t nameAt = file.rfind('/') + 1;  // 0 when there is no folder part
    const size_t length = file.size();
    const std::vector<std::string>& listed = ListingOf(file.substr(0, nameAt));
    // The names the folder's listing has first, in their order; then every name, for a file
    // added since the listing.
    for (bool listedOnly : {true, false}) {
        for (const char* ext : kExtensions) {
            file.resize(length);
            file += ext;
            const std::string_view name = std::string_view(file).substr(nameAt);
            if (listedOnly && !std::binary_search(listed.begin(), listed.end(), name, std::less<>())) continue;
            if (IsRegularFile(file)) return file;
        }
    }
    return std::nullopt;
}

// The whole file at `file` in a container of bytes or characters; nullopt, logged, when it
// cannot be opened or read. Read at its size in one call (a stage document is half a
// megabyte), into the container that is handed back: no copy of it is made.
template <class Container>
std::optional<Container> ReadWhole(const std::string& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        Log::Error("Failed to open resource " + file, "Resources");
        return std::nullopt;
    }
    Container bytes;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && info.st_size > 0) bytes.resize(size_t(info.st_size));
    size_t filled = 0;
    ssize_t got = 0;
    do {
        if (filled < bytes.size()) {
            got = ::read(descriptor, reinterpret_cast<char*>(bytes.data()) + filled, bytes.size() - filled);
        } else {
            // At the size the file had: the end, or more when it grew, which is appended.
            char more[kGrowthStep];
            got = ::read(descriptor, more, sizeof more);
            if (got > 0) bytes.insert(bytes.end(), more, more + got);
        }
        if (got > 0) filled += size_t(got);
    } while (got > 0 || (got < 0 && errno == EINTR));
    ::close(descriptor);
    if (got < 0) {
        Log::Error("Failed to read resource " + file, "Resources");
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    auto file = FileOf(path);
    if (!file) return std::nullopt;
    return fs::path(std::move(*file));
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = FileOf(path);
    if (!file) return std::nullopt;
    return ReadWhole<std::vector<uint8_t>>(*file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FileOf(path);
    if (!file) return std::nullopt;
    auto text = ReadWhole<std::string>(*file);
    // A UTF-8 byte-order mark is not part of the text.
    if (text && text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> names;
    std::string_view trimmed = folder;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
    if (!trimmed.empty() && !IsSafePath(trimmed)) {
        Log::Error("Refused resource folder '" + std::string(folder) + "'", "Resources");
        return names;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Root() / std::string(trimmed), ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
