#pragma once
// Helpers of the item, scroll and perk tests: server replies from JSON text, the counts of a
// manifest, and a fixture that runs a model against one folder of small design documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/Item.h"
#include "src/model/ItemManifest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace itemtest {

/// The object of a JSON text (a failed test and an empty object for anything else).
inline engine::Dictionary Json(std::string_view json) {
    auto parsed = engine::Value::FromJson(json);
    EXPECT_TRUE(parsed && parsed.Value().IsDictionary()) << json;
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary();
}

/// "type amount [id]" of each item, in order: a reward list as a test reads it.
inline std::vector<std::string> Describe(std::span<const Item> items) {
    std::vector<std::string> lines;
    for (const Item& item : items)
        lines.push_back(ZVTool::GetEnumString(item.itemType) + " " + std::to_string(item.amount) +
                        (item.itemId.empty() ? "" : " " + item.itemId));
    return lines;
}

/// The counts before and after a change of a counted item.
inline int Old(const std::optional<ItemManifest>& manifest) { return *manifest->OldInfoAs<int>(); }
inline int New(const std::optional<ItemManifest>& manifest) { return *manifest->NewInfoAs<int>(); }

/// The engine, a quiet log, the fixture folder `folder` next to the tests as the resource
/// root and a fresh data folder; the singletons are forgotten and both folders restored at
/// the end.
class DocumentTest : public testing::Test {
protected:
    explicit DocumentTest(std::string_view folder) : fixture_(std::filesystem::path(TEST_FIXTURE_DIR) / folder) {
        InstanceManager::Reset();  // singletons an earlier test made read other documents
        engine::Resources::SetRoot(fixture_);
        engine::DataFolder::SetPath(dataFolder_.Path());
    }
    ~DocumentTest() override {
        InstanceManager::Reset();
        engine::Resources::SetRoot(builtInRoot_);
        engine::DataFolder::SetPath({});
    }

    /// Forgets the singletons and reads the documents from `root` from now on.
    void RestartWithRoot(const std::filesystem::path& root) {
        InstanceManager::Reset();
        engine::Resources::SetRoot(root);
    }

    const std::filesystem::path builtInRoot_ = engine::Resources::Root();
    const std::filesystem::path fixture_;
    testsupport::TempFolder dataFolder_;
    engine::Engine engine_;
    testsupport::LogCapture log_;
};

}  // namespace itemtest
