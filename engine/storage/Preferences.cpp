/*
 * Keeps a key-to-value map in memory in front of one JSON object file. Lookups go through
 * Values(), which loads the file on the first call; changes go through MutableValues(), which
 * loads first and then sets dirty_. Flush() writes the whole map back, and only when dirty_ is
 * set, so a map that was not loaded is never saved over the file.
 */
#include "engine/storage/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DevicePreferences.h"
#include "engine/storage/JsonObjectFile.h"

namespace engine {

namespace {
constexpr std::string_view kLogContext = "Preferences";

bool FitsInt(const nlohmann::json& value) {
    // Unsigned is tested first because is_number_integer() is true for unsigned values too:
    // 18446744073709551615 read as int64_t would become -1 and pass.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        int64_t n = value.get<int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return false;
}
}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

Preferences& Preferences::Default() { return DevicePreferences::Current().Get(); }

const Preferences::Map& Preferences::Values() const {
    if (loaded_) return values_;
    // Set before the read, so a missing or unreadable file is tried once and not again on every
    // lookup.
    loaded_ = true;
    const nlohmann::json stored = detail::LoadJsonObject(file_, kLogContext);
    for (const auto& [key, value] : stored.items()) {
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (FitsInt(value))
            values_[key] = value.get<int>();
        else
            Log::Warning("Ignoring \"" + key + "\" in " + file_.string() + ": neither an int nor a string",
                         kLogContext);
    }
    return values_;
}

Preferences::Map& Preferences::MutableValues() {
    // The load must come first: run after an edit, it would overwrite the edited key with the
    // file's value.
    Values();
    dirty_ = true;
    return values_;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = Values().find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) { Assign(key, value); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = Values().find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Assign(key, std::string(value)); }

void Preferences::Assign(std::string_view key, Value value) {
    auto it = Values().find(key);
    if (it != values_.end() && it->second == value) return;  // a Set of what is there changes nothing to flush
    MutableValues().insert_or_assign(std::string(key), std::move(value));
}

bool Preferences::HasKey(std::string_view key) const { return Values().contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = Values().find(key);
    // The iterator survives MutableValues(): the map is already loaded, so nothing in it changes
    // before the erase.
    if (it != values_.end()) MutableValues().erase(it);
}

void Preferences::DeleteAll() {
    if (!Values().empty()) MutableValues().clear();
}

Result<void> Preferences::Flush() {
    if (!dirty_) return {};
    nlohmann::json object = nlohmann::json::object();
    // Writes the held alternative itself, so ints become JSON numbers and strings JSON strings,
    // the two kinds Values() accepts.
    for (const auto& entry : values_) std::visit([&](const auto& v) { object[entry.first] = v; }, entry.second);
    Result<void> saved = detail::SaveJsonObject(file_, object);
    if (saved) dirty_ = false;
    return saved;
}

}  // namespace engine
