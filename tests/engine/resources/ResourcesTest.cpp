#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "fixture");
    }
    void TearDown() override { Resources::SetRoot(saved_); }
    std::filesystem::path saved_;
};

TEST_F(ResourcesTest, TextAssetsAreFoundWithoutTheirExtension) {
    EXPECT_EQ(Resources::LoadText("Documents/Table"), "Id,Name\n1,First\n");
    EXPECT_EQ(Resources::LoadText("Documents/Doc"), "{\"a\":1}") << "the byte-order mark is dropped";
    EXPECT_EQ(Resources::LoadText("Documents/Sub/Note"), "plain");
    EXPECT_FALSE(Resources::LoadText("Documents/Missing"));
    EXPECT_EQ(Resources::ListFolder("Documents/"), (std::vector<std::string>{"Doc", "Table"}));
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    testsupport::LogCapture capture;
    for (const char* bad : {"../resources/ResourcesTest.cpp", "/etc/passwd", "Documents/../../ResourcesTest",
                            "C:/x", ""}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
    }
    EXPECT_TRUE(Resources::ListFolder("../").empty());
    EXPECT_EQ(capture.OfLevel(LogLevel::Error).size(), 6u);
}

TEST(Templates, BuildRegisteredTreesAndRefuseUnknownPaths) {
    Engine engine;
    Templates::Register("Prefabs/Pair", [](Transform* parent) {
        GameObject* root = GameObject::Create("Pair", parent);
        GameObject::Create("Left", &root->transform());
        return root;
    });
    GameObject* holder = GameObject::Create("Holder");
    GameObject* pair = Templates::Instantiate("Prefabs/Pair", &holder->transform());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->transform().Parent(), &holder->transform());
    EXPECT_NE(pair->transform().Find("Left"), nullptr);

    testsupport::LogCapture capture;
    EXPECT_EQ(Templates::Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(capture.Contains("Prefabs/Nothing"));
    Templates::Clear();
}

// Start-up registers hundreds of paths, sharing long prefixes: each must keep its own builder
// past the registry's first size, a second registration of a path replaces the first, and a
// path that only prefixes a registered one names nothing.
TEST(Templates, EveryPathKeepsItsBuilderAndTheLastRegistrationWins) {
    Engine engine;
    constexpr int kPaths = 1500;
    for (int i = 0; i < kPaths; ++i)
        Templates::Register("Prefabs/Menu/Row" + std::to_string(i), [i](Transform* parent) {
            return GameObject::Create("Row" + std::to_string(i), parent);
        });
    Templates::Register("Prefabs/Menu/Row7", [](Transform* parent) { return GameObject::Create("Replaced", parent); });
    for (int i : {0, 1, 8, 999, kPaths - 1}) {
        GameObject* row = Templates::Instantiate("Prefabs/Menu/Row" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->Name(), "Row" + std::to_string(i));
    }
    GameObject* replaced = Templates::Instantiate("Prefabs/Menu/Row7");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->Name(), "Replaced");
    EXPECT_FALSE(Templates::Contains("Prefabs/Menu/Row"));
    EXPECT_FALSE(Templates::Contains("Prefabs/Menu/Row15000"));
    const std::vector<std::string> paths = Templates::Paths();
    EXPECT_EQ(paths.size(), size_t(kPaths));
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));

    Templates::Clear();
    EXPECT_FALSE(Templates::Contains("Prefabs/Menu/Row0"));
    Templates::Register("Prefabs/Menu/Row0", [](Transform* parent) { return GameObject::Create("Again", parent); });
    GameObject* again = Templates::Instantiate("Prefabs/Menu/Row0");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Again");
    Templates::Clear();
}

}  // namespace
