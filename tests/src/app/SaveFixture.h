#pragma once
// Test fixture of the save system: a headless engine with an injected UTC clock, a fresh data
// folder per test, and small models of both save categories.

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "src/foundation/ISavable.h"
#include "src/app/SaveModel.h"
#include "src/foundation/CryptoController.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/LogCapture.h"

namespace savetest {

/// A game model with some progress: gold, saved only when there is any.
class ProgressModel : public ISavableGame {
public:
    void Save(SaveDict<ISavableGame>& saveDict) override {
        if (gold != 0) saveDict.Set("Gold", gold);
    }
    void Load(const SaveDict<ISavableGame>& saveDict) override {
        ++loads;
        gold = saveDict.GetValueOrDefault<int>("Gold", 0);
    }
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "ProgressModel"; }

    int gold = 0;
    int loads = 0;
};

/// A settings model: the chosen language.
class LanguageModel : public ISavableSettings {
public:
    void Save(SaveDict<ISavableSettings>& saveDict) override { saveDict.Set("Language", language); }
    void Load(const SaveDict<ISavableSettings>& saveDict) override {
        language = saveDict.GetValueOrDefault<std::string>("Language", "English");
    }
    std::string_view SaveName() const override { return "LanguageModel"; }

    std::string language = "English";
};

/// Enciphered outer JSON with the given text and a hash that matches it unless `hash` is given.
inline engine::Bytes Forge(const std::string& saveString, std::optional<std::string> hash = std::nullopt) {
    engine::Dictionary outer{{"$type", "TypedSaveFile<ISavableGame>"},
                             {"saveString", saveString},
                             {"saveHash", hash.value_or(CryptoController::HashSHA256(saveString))},
                             {"saveCount", int64_t(3)}};
    return CryptoController::EncryptToBytes(engine::ToJson(engine::Value(outer))).Value();
}


class SaveFixture : public testing::Test {
protected:
    SaveFixture() {
        engine::DataFolder::SetPath(folder_.Path());
        engine_.time().SetUtcSource([this] { return now; });
        progress.emplace();
        settings.emplace();
    }
    ~SaveFixture() override {
        progress.reset();
        settings.reset();
        InstanceManager::Reset();
        InstanceManager::ClearDeclarations();
        engine::DataFolder::SetPath({});
    }

    /// A new run: the registry forgets SaveModel and the models start from nothing.
    void Restart() {
        InstanceManager::Reset();
        progress.emplace();
        settings.emplace();
    }
    /// Saving switched on, then one save.
    void SaveNow() {
        SaveModel::EnableSaving();
        SaveModel::Save();
    }

    static std::filesystem::path PathOf(SaveCategory category, std::string_view ext) {
        return SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(category) + std::string(ext);
    }
    static std::filesystem::path GameFile() { return PathOf(SaveCategory::ISavableGame, SaveModel::SAVEFILE_EXT); }
    static std::filesystem::path GameBackup() { return PathOf(SaveCategory::ISavableGame, SaveModel::BACKUP_EXT); }

    static engine::Bytes Read(const std::filesystem::path& path) {
        auto bytes = engine::Files::ReadBytes(path);
        EXPECT_TRUE(bytes) << bytes.Error();
        return bytes ? bytes.Value() : engine::Bytes{};
    }
    static void Write(const std::filesystem::path& path, const engine::Bytes& bytes) {
        auto written = engine::Files::WriteAtomic(path, bytes);
        ASSERT_TRUE(written) << written.Error();
    }
    /// The names of the save files kept aside in the data folder, sorted.
    static std::vector<std::string> KeptAside() {
        std::vector<std::string> names;
        auto files = engine::Files::ListFiles(SaveModel::GetSavePathRoot());
        EXPECT_TRUE(files) << files.Error();
        for (const auto& path : files ? files.Value() : std::vector<std::filesystem::path>{})
            if (path.filename().string().find(SaveModel::UNREADABLE_MARK) != std::string::npos)
                names.push_back(path.filename().string());
        return names;
    }
    /// The outer JSON object of a save file on disk.
    static engine::Dictionary Outer(const std::filesystem::path& path) {
        auto text = CryptoController::DecryptFromBytes(Read(path));
        EXPECT_TRUE(text) << text.Error();
        auto parsed = engine::Value::FromJson(text ? text.Value() : "");
        EXPECT_TRUE(parsed && parsed.Value().IsDictionary());
        return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary{};
    }
    /// The gold a game save file on disk holds (-1 when it has no such section).
    static int GoldIn(const std::filesystem::path& path) {
        auto inner = engine::Value::FromJson(Outer(path).Find("saveString")->AsString());
        const auto* section = inner.Value().AsDictionary().Find("ProgressModel");
        return section ? int(section->AsDictionary().Find("Gold")->AsInt()) : -1;
    }
    engine::Engine engine_;
    engine::UtcTime now = engine::UtcTime(std::chrono::hours(24 * 365 * 50));
    testsupport::LogCapture log;
    std::optional<ProgressModel> progress;
    std::optional<LanguageModel> settings;

private:
    testsupport::TempFolder folder_;
};

}  // namespace savetest
