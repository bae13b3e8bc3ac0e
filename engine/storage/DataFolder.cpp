#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

constexpr std::string_view kFolderName = "brackenfall";
constexpr std::string_view kLogContext = "DataFolder";

struct FolderState {
    std::mutex mutex;
    std::filesystem::path override;
    std::filesystem::path created;   // the last folder made sure of, so it is not re-checked each call
    std::filesystem::path reported;  // the last folder whose creation failed and was logged
    bool started = false;            // the override was taken from the process's choice
};

// Every engine's run starts in the folder chosen with no engine alive (the command line's, a
// test's before its run); a folder set during a run ends with it.
FolderState& State() {
    FolderState& state = RunState::CurrentOrProcess().Get<FolderState>();
    if (!state.started) {
        state.started = true;
        if (RunState::HasCurrent()) {
            FolderState& chosen = RunState::Process().Get<FolderState>();
            std::lock_guard lock(chosen.mutex);
            state.override = chosen.override;
        }
    }
    return state;
}

// The folder in use; the caller holds the state's lock.
std::filesystem::path Chosen(const FolderState& state) {
    return state.override.empty() ? DataFolder::DefaultPath() : state.override;
}

// Leftovers of a killed run are litter, not data; failing to clear them costs nothing else.
void ClearStaleTemporaries(const std::filesystem::path& folder) {
    Result<std::vector<std::filesystem::path>> removed = Files::RemoveStaleTemporaries(folder);
    if (!removed) {
        Log::Warning(removed.Error(), kLogContext);
        return;
    }
    for (const auto& file : removed.Value())
        Log::Info("Removed " + file.string() + ", left by a run that ended while writing it", kLogContext);
}

// A file that was there before this build wrote it (an older build's, one copied in) may be
// open to others; an unchanged file is never rewritten, so it would keep that mode for good.
void RestrictFilesToOwner(const std::filesystem::path& folder) {
    Result<std::vector<std::filesystem::path>> files = Files::ListFiles(folder);
    if (!files) {
        Log::Warning(files.Error(), kLogContext);
        return;
    }
    for (const auto& file : files.Value()) {
        Result<std::string> restricted = Files::RestrictToOwner(file);
        if (!restricted)
            Log::Error(restricted.Error(), kLogContext);
        else if (!restricted.Value().empty())
            Log::Warning(restricted.Value(), kLogContext);
    }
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
    std::filesystem::path folder = Chosen(state);
    if (folder == state.created) return folder;
    // Retried on every call, but logged once: callers may ask every frame.
    Result<void> made = Files::CreateDirectories(folder);
    if (made) state.created = folder;
    bool news = !made && folder != state.reported;
    state.reported = made ? std::filesystem::path() : folder;
    lock.unlock();  // a log handler may well ask for the folder
    if (news) Log::Error(made.Error(), kLogContext);
    return folder;
}

Result<void> DataFolder::Prepare() {
    FolderState& state = State();
    std::filesystem::path folder;
    {
        std::lock_guard lock(state.mutex);
        folder = Chosen(state);
    }
    // Made here rather than through Path(), whose log line would repeat the failure returned.
    Result<void> ready = Files::CreateDirectories(folder);
    if (ready) ready = Files::ProbeWritable(folder);
    if (!ready) return Result<void>::Fail("The data folder cannot be used: " + ready.Error());
    {
        std::lock_guard lock(state.mutex);
        state.created = folder;
    }
    ClearStaleTemporaries(folder);
    RestrictFilesToOwner(folder);
    return {};
}

void DataFolder::SetPath(std::filesystem::path folder) {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.override = std::move(folder);
}

std::filesystem::path DataFolder::File(std::string_view name) { return Path() / name; }

}  // namespace engine
