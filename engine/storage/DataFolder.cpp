#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

constexpr std::string_view kFolderName = "brackenfall";

struct FolderState {
    std::mutex mutex;
    std::filesystem::path override;
    std::filesystem::path created;  // the last folder made sure of, so it is not re-checked each call
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    // The XDG rules say a relative value is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kFolderName;
    return HomeFolder() / ".local" / "share" / kFolderName;
}

std::filesystem::path DataFolder::Path() {
    FolderState& state = State();
    std::unique_lock lock(state.mutex);
    std::filesystem::path folder = state.override.empty() ? DefaultPath() : state.override;
    if (folder == state.created) return folder;
    Result<void> made = Files::CreateDirectories(folder);
    if (made) state.created = folder;
    lock.unlock();  // a log handler may well ask for the folder
    if (!made) Log::Error(made.Error(), "DataFolder");
    return folder;
}

void DataFolder::SetPath(std::filesystem::path folder) {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.override = std::move(folder);
}

std::filesystem::path DataFolder::File(std::string_view name) { return Path() / name; }

}  // namespace engine
