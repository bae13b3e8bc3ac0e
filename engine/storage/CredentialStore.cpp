/*
 * Keeps string values by key in memory, backed by one JSON object file. The file is read on the
 * first call that needs its values, and lookups are then answered from memory. Changes go to
 * memory first and then to the file; when that write fails, unsaved_ stays set so that a later
 * call tries again.
 */
#include "engine/storage/CredentialStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonObjectFile.h"

namespace engine {

namespace {

constexpr std::string_view kLogContext = "CredentialStore";

// The store of the engine's run, read from its file on first use: a new engine reads the file
// afresh rather than what an earlier run held in memory.
struct DefaultStore {
    std::optional<CredentialStore> store;
};

}  // namespace

CredentialStore::CredentialStore(std::filesystem::path file) : file_(std::move(file)) {}

CredentialStore& CredentialStore::Default() {
    std::optional<CredentialStore>& store = RunState::CurrentOrProcess().Get<DefaultStore>().store;
    std::filesystem::path file = DataFolder::File(kFileName);
    // The path is worked out on each call, so a moved data folder gets a new store that reads its
    // own file.
    if (!store || file != store->file_) store.emplace(std::move(file));
    return *store;
}

const CredentialStore::Map& CredentialStore::Values() const {
    if (loaded_) return values_;
    loaded_ = true;
    const nlohmann::json stored = detail::LoadJsonObject(file_, kLogContext);
    for (const auto& [key, value] : stored.items()) {
        // A value skipped here is also missing from what Save writes later.
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else
            Log::Warning("Ignoring \"" + key + "\" in " + file_.string() + ": not a string", kLogContext);
    }
    return values_;
}

Result<void> CredentialStore::Save(Files::FolderSync folderSync) {
    Result<void> saved = detail::SaveJsonObject(file_, nlohmann::json(values_), folderSync);
    unsaved_ = !saved;
    return saved;
}

std::optional<std::string> CredentialStore::Get(std::string_view key) const {
    auto it = Values().find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Holds(std::initializer_list<Entry> entries) const {
    // Memory is ahead of the file, so a match in memory doesn't mean the entries are stored.
    if (unsaved_) return false;
    return std::all_of(entries.begin(), entries.end(), [this](const Entry& entry) {
        auto it = Values().find(entry.key);
        return it != values_.end() && it->second == entry.value;
    });
}

Result<void> CredentialStore::Set(std::initializer_list<Entry> entries, Files::FolderSync folderSync) {
    // With a=1 and b=2 stored, setting a=1 writes nothing, while a=1 with b=3 saves both in one
    // write.
    if (Holds(entries)) return {};
    for (const Entry& entry : entries) values_.insert_or_assign(std::string(entry.key), std::string(entry.value));
    return Save(folderSync);
}

Result<void> CredentialStore::Delete(std::string_view key) {
    auto it = Values().find(key);
    // An absent key still saves when an earlier write or file deletion failed.
    if (it == values_.end()) return unsaved_ ? Save() : Result<void>();
    values_.erase(it);
    return Save();
}

Result<void> CredentialStore::DeleteAll() {
    values_.clear();
    // Counts as loaded, or the next lookup could bring back old values from a file that couldn't
    // be deleted.
    loaded_ = true;
    Result<void> deleted = Files::Delete(file_);
    unsaved_ = !deleted;
    return deleted;
}

}  // namespace engine
