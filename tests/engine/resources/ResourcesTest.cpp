#include <gtest/gtest.h>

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

}  // namespace
