#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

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
}  // namespace

const fs::path& Resources::Root() { return RootPath(); }
void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    for (const auto& part : fs::path(std::string(path)))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Error("Refused resource path '" + std::string(path) + "'", "Resources");
        return std::nullopt;
    }
    for (const char* ext : kExtensions) {
        fs::path candidate = Root() / (std::string(path) + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

namespace {

// The whole file at `file` in a container of bytes or characters; nullopt, logged, when it
// cannot be opened. Read at its size in one call (a stage document is half a megabyte), into
// the container that is handed back: no copy of it is made.
template <class Container>
std::optional<Container> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Failed to open resource " + file.string(), "Resources");
        return std::nullopt;
    }
    std::error_code sizeError;
    const auto size = fs::file_size(file, sizeError);
    Container bytes;
    if (!sizeError) {
        bytes.resize(size_t(size));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        bytes.resize(size_t(in.gcount()));
        if (!in.eof() && in.peek() == std::ifstream::traits_type::eof()) return bytes;
    }
    // A file whose size is unknown or changed while it was read: read it to its end.
    in.clear();
    in.seekg(0);
    return Container(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    return ReadWhole<std::vector<uint8_t>>(*file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path);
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
