// SaveModel's reading side: each category from its file, its backup or a file kept aside, and
// the unreadable files moved aside before anything can be saved over them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/storage/Files.h"
#include "src/app/SaveModel.h"
#include "src/foundation/ZVDebug.h"

using engine::Files;
using engine::Result;
using engine::UtcTime;

namespace {

constexpr std::string_view kPrimaryFailed = "Failed to load primary save file.";
constexpr std::string_view kBackupFailed = "Failed to load back up save file.";
constexpr std::string_view kKeptFailed = "Failed to load a save file kept aside.";
constexpr std::string_view kStampPattern = "YYYYMMDDTHHMMSSZ";
constexpr int kMaxKeptPerSecond = 1000;
// The copies of each file kept aside: a save key changed again and again would pile up four
// more at every change. The newest are the ones a player could want back.
constexpr size_t kKeptPerFile = 4;
constexpr std::string_view kNoticeStart =
    "Your saved progress could not be read, so the game started without it. The files that could not be read "
    "are kept in ";
constexpr std::string_view kNoticeEnd = " and will be loaded again once they can be read.";

// "20191220T000000Z": sorts as the time does.
std::string StampOf(UtcTime time) {
    auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    auto days = std::chrono::floor<std::chrono::days>(seconds);
    std::chrono::year_month_day date(days);
    std::chrono::hh_mm_ss clock(seconds - days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

// A file kept aside, by what orders it: the moment it was moved, then its number within that
// second, then the main file before its backup.
struct Kept {
    std::string stamp;
    int number = 0;
    bool backup = false;
    std::string path;
};

// `name` taken apart when it is `original` kept aside ("<original>.unreadable-<stamp>[-n]").
std::optional<Kept> ParseKept(std::string_view name, std::string_view original) {
    const std::string prefix = std::string(original) + std::string(SaveModel::UNREADABLE_MARK);
    if (!name.starts_with(prefix) || name.size() < prefix.size() + kStampPattern.size()) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    for (size_t i = 0; i < kStampPattern.size(); ++i) {
        bool letter = kStampPattern[i] == 'T' || kStampPattern[i] == 'Z';
        if (letter ? rest[i] != kStampPattern[i] : rest[i] < '0' || rest[i] > '9') return std::nullopt;
    }
    Kept kept{std::string(rest.substr(0, kStampPattern.size()))};
    rest.remove_prefix(kStampPattern.size());
    if (rest.empty()) return kept;
    if (rest.size() < 2 || rest[0] != '-' || rest.size() > 5) return std::nullopt;
    for (char c : rest.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        kept.number = kept.number * 10 + (c - '0');
    }
    return kept;
}

// The files kept aside of the category saved as `name` in `folder`, newest first.
std::vector<Kept> KeptFiles(const std::string& folder, const std::string& name) {
    auto files = Files::ListFiles(folder);
    if (!files) {
        ZVDebug::LogError(files.Error());
        return {};
    }
    std::vector<Kept> kept;
    for (const auto& path : files.Value())
        for (std::string_view ext : {SaveModel::SAVEFILE_EXT, SaveModel::BACKUP_EXT})
            if (auto parsed = ParseKept(path.filename().string(), name + std::string(ext))) {
                parsed->backup = ext == SaveModel::BACKUP_EXT;
                parsed->path = path.string();
                kept.push_back(std::move(*parsed));
            }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return std::tie(b.stamp, b.number, a.backup) < std::tie(a.stamp, a.number, b.backup);
    });
    return kept;
}

// Set when a file loaded failed its later hash check: the run's next load (the restart's)
// checks each file as it reads it, so that such a file falls back to its backup.
struct DigestsAsRead {
    bool check = false;
};
DigestsAsRead& DigestsAsReadOfRun() { return engine::RunState::Current().Get<DigestsAsRead>(); }

// The failure a file at `path` of the category at `base` is logged with.
std::string_view FailureOf(const std::string& path, const std::string& base) {
    if (path == base + std::string(SaveModel::SAVEFILE_EXT)) return kPrimaryFailed;
    if (path == base + std::string(SaveModel::BACKUP_EXT)) return kBackupFailed;
    return kKeptFailed;
}

// What reading one category found.
struct CategoryRead {
    std::unique_ptr<SaveFile> file;  // null when nothing loaded
    std::string loadedFrom;
    std::vector<std::string> unreadable;  // the main file and backup that are there but did not load
    engine::Bytes bytes;                  // what the file loaded held
    bool anyFailed = false;               // a file of the category was there and did not load
};

enum class Outcome { Loaded, Nothing, Unreadable };

// One file tried: its state handed to the members and, when it loads, kept in `read`.
Outcome Attempt(CategoryRead& read, const std::string& path, SaveCategory category, std::string_view failure,
                SaveFile::Digest digest) {
    engine::Bytes bytes;
    auto loaded = SaveModel::ReadSaveFile(path, category, &bytes, digest);
    if (loaded && loaded.Value())
        if (auto handed = loaded.Value()->Load(); !handed)
            loaded = Result<std::unique_ptr<SaveFile>>::Fail("<" + path + "> " + handed.Error());
    if (!loaded) {
        ZVDebug::LogError(std::string(failure) + " " + loaded.Error());
        read.anyFailed = true;
        return Outcome::Unreadable;
    }
    if (!loaded.Value()) return Outcome::Nothing;
    read.file = std::move(loaded).Value();
    read.loadedFrom = path;
    read.bytes = std::move(bytes);
    return Outcome::Loaded;
}

// Moves the file at `path` aside under a free name, `mark` and the stamp of `now` after it;
// that name, or the failure.
Result<std::string> MoveAside(const std::string& path, std::string_view mark, UtcTime now) {
    const std::string stamped = path + std::string(mark) + StampOf(now);
    for (int number = 0; number < kMaxKeptPerSecond; ++number) {
        std::string kept = number == 0 ? stamped : stamped + "-" + std::to_string(number);
        if (Files::Exists(kept)) continue;
        auto moved = Files::MoveNoReplace(path, kept);
        if (!moved) return Result<std::string>::Fail(moved.Error());
        return kept;
    }
    return Result<std::string>::Fail("Failed to move " + path + " aside: every name for this second is taken");
}

Result<std::string> KeepAside(const std::string& path, UtcTime now) {
    return MoveAside(path, SaveModel::UNREADABLE_MARK, now);
}

// Moves every file of `unreadable` aside (logged). Why `main` may not be written over, when
// it could not be moved; else empty.
std::string KeepAllAside(const std::vector<std::string>& unreadable, const std::string& main, UtcTime now) {
    std::string blocked;
    for (const std::string& path : unreadable) {
        auto moved = KeepAside(path, now);
        if (moved) {
            ZVDebug::LogWarning("Kept the unreadable save file " + path + " aside as " + moved.Value());
            continue;
        }
        ZVDebug::LogError(moved.Error());
        if (path == main) blocked = "an unreadable file there could not be moved aside";
    }
    return blocked;
}

// True when the file at `path` reads and holds `bytes`.
bool Holds(const std::string& path, const engine::Bytes& bytes) {
    auto held = Files::ReadBytes(path);
    return held && held.Value() == bytes;
}

}  // namespace

// ---- Loading ----

bool SaveModel::Load(SaveFile::Digest digest) {
    SaveModel* model = instance();
    if (!model) return false;
    const UtcTime now = engine::Time::Current().UtcNow();
    model->unreadableNotice_.clear();
    bool result = true;
    if (std::exchange(DigestsAsReadOfRun().check, false)) digest = SaveFile::Digest::Checked;
    for (SaveCategory category : allISavableTypes) result = model->LoadCategory(category, now, digest) && result;
    if (!model->unreadableNotice_.empty()) ZVDebug::LogWarning(model->unreadableNotice_);
    return result;
}

bool SaveModel::CheckLoadedDigests() {
    SaveModel* model = instance();
    if (!model) return true;  // nothing loaded, nothing failed
    for (SaveCategory category : allISavableTypes) {
        Category& slot = model->CategoryOf(category);
        if (slot.digestUncheckedOf.empty()) continue;
        const std::string path = std::exchange(slot.digestUncheckedOf, {});
        if (slot.file->DigestHolds()) continue;
        ZVDebug::LogError(std::string(FailureOf(path, BasePath(category))) + " <" + path + "> " +
                          std::string(SaveFile::HashCheckFailed) + "; the game starts again to read its files anew");
        model->digestFailed_ = true;
        model->canSave_ = false;
        DigestsAsReadOfRun().check = true;
    }
    return !model->digestFailed_;
}

bool SaveModel::LoadCategory(SaveCategory category, UtcTime now, SaveFile::Digest digest) {
    const std::string main = BasePath(category) + std::string(SAVEFILE_EXT);
    const std::string backup = BasePath(category) + std::string(BACKUP_EXT);
    CategoryRead read;
    for (const auto& [path, failure] : {std::pair{main, kPrimaryFailed}, std::pair{backup, kBackupFailed}}) {
        Outcome outcome = Attempt(read, path, category, failure, digest);
        if (outcome == Outcome::Unreadable) read.unreadable.push_back(path);
        if (outcome == Outcome::Loaded) break;
    }
    if (!read.file)
        for (const std::string& kept : KeptAside(category))
            if (Attempt(read, kept, category, kKeptFailed, digest) == Outcome::Loaded) {
                ZVDebug::LogWarning("Loaded the save file kept aside as " + kept + "; it stays there");
                break;
            }

    Category& slot = CategoryOf(category);
    slot.digestUncheckedOf = read.file && digest == SaveFile::Digest::Deferred ? read.loadedFrom : std::string();
    slot.writeBlockedBy = KeepAllAside(read.unreadable, main, now);
    RemoveOldestKeptAside(category, read.loadedFrom);
    const bool loaded = read.file != nullptr;
    if (!loaded) {
        read.file = SaveFile::Create(category);
        read.file->LoadFresh();
        if (read.anyFailed)
            unreadableNotice_ = std::string(kNoticeStart) + GetSavePathRoot() + std::string(kNoticeEnd);
    }
    slot.everySaveSections = read.file->SectionsOfEverySave();
    slot.mayReplaceBackup = read.loadedFrom == main;
    // What the disk holds, so that a save of the same state writes nothing: the backup is
    // known only as a byte-identical copy of the main file.
    slot.mainOnDisk.reset();
    slot.backupOnDisk.reset();
    if (slot.mayReplaceBackup) {
        slot.mainOnDisk = read.file->TrackedState();
        if (Holds(backup, read.bytes)) slot.backupOnDisk = slot.mainOnDisk;
    }
    slot.file = std::move(read.file);
    return loaded;
}

Result<std::unique_ptr<SaveFile>> SaveModel::ReadSaveFile(const std::string& path, SaveCategory category,
                                                           engine::Bytes* bytesRead, SaveFile::Digest digest) {
    using Out = Result<std::unique_ptr<SaveFile>>;
    if (!Files::Exists(path)) return std::unique_ptr<SaveFile>();
    auto bytes = Files::ReadBytes(path);
    if (!bytes) return Out::Fail(bytes.Error());
    auto file = SaveFile::FromBytes(bytes.Value(), category, digest);
    if (!file) return Out::Fail("<" + path + "> " + file.Error());
    if (bytesRead) *bytesRead = std::move(bytes).Value();
    return file;
}

std::string SaveModel::GetUnreadableSaveNotice() {
    SaveModel* model = instance();
    return model ? model->unreadableNotice_ : std::string();
}

// ---- Files kept aside ----

std::string SaveModel::KeepSaveFilesAside() {
    const UtcTime now = engine::Time::Current().UtcNow();
    std::string summary;
    SaveModel* model = instance();
    for (SaveCategory category : allISavableTypes) {
        if (model) model->ForgetWhatIsOnDisk(category);
        for (std::string_view ext : {SAVEFILE_EXT, BACKUP_EXT}) {
            const std::string path = BasePath(category) + std::string(ext);
            if (!Files::Exists(path)) continue;
            auto kept = KeepAside(path, now);
            summary += (summary.empty() ? "" : "; ") +
                       (kept ? "kept " + path + " aside as " + kept.Value() : kept.Error());
        }
        RemoveOldestKeptAside(category, {});
    }
    return summary.empty() ? std::string("no save file to keep aside") : summary;
}

std::string SaveModel::WipeSaveFiles() {
    const UtcTime now = engine::Time::Current().UtcNow();
    std::string summary;
    SaveModel* model = instance();
    for (SaveCategory category : allISavableTypes) {
        if (model) model->ForgetWhatIsOnDisk(category);
        std::vector<std::string> paths = KeptAside(category);
        for (std::string_view ext : {SAVEFILE_EXT, BACKUP_EXT}) paths.push_back(BasePath(category) + std::string(ext));
        for (const std::string& path : paths) {
            if (!Files::Exists(path)) continue;
            // Moved, never deleted: a file whose copy cannot be made stays where it is.
            auto wiped = MoveAside(path, WIPED_MARK, now);
            summary += (summary.empty() ? "" : "; ") + (wiped ? path + " to " + wiped.Value() : wiped.Error());
        }
    }
    ForgetStoredLogin();
    return summary.empty() ? std::string("nothing: there was no save file") : summary;
}

std::vector<std::string> SaveModel::KeptAside(SaveCategory category) {
    std::vector<std::string> paths;
    for (Kept& each : KeptFiles(GetSavePathRoot(), GetSaveFileName(category))) paths.push_back(std::move(each.path));
    return paths;
}

void SaveModel::RemoveOldestKeptAside(SaveCategory category, const std::string& inUse) {
    size_t seen[2] = {0, 0};  // of the main file, of the backup
    for (const Kept& each : KeptFiles(GetSavePathRoot(), GetSaveFileName(category))) {
        if (++seen[each.backup ? 1 : 0] <= kKeptPerFile || each.path == inUse) continue;
        if (auto removed = Files::Delete(each.path); removed)
            ZVDebug::LogWarning("Removed the save file kept aside as " + each.path + ": the newest " +
                                std::to_string(kKeptPerFile) + " copies of it are kept");
        else
            ZVDebug::LogError(removed.Error());
    }
}
