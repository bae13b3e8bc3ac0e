#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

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

// A folder of the test's own, where files come and go between reads.
class ResourcesFolderTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::Root();
        Resources::SetRoot(folder_.Path());
        std::filesystem::create_directories(folder_ / "Documents");
    }
    void TearDown() override { Resources::SetRoot(saved_); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / ("Documents/" + name), std::ios::binary) << text;
    }
    void Erase(const std::string& name) { std::filesystem::remove(folder_ / ("Documents/" + name)); }
    testsupport::TempFolder folder_;
    std::filesystem::path saved_;
};

TEST_F(ResourcesFolderTest, TheFirstNameInOrderWinsAsFilesComeAndGo) {
    Write("A.json", "json");
    Write("A.txt", "txt");
    EXPECT_EQ(Resources::LoadText("Documents/A"), "txt");
    Write("B.csv", "csv");
    EXPECT_EQ(Resources::LoadText("Documents/B"), "csv") << "a file written after the folder was first read";
    Erase("A.txt");
    EXPECT_EQ(Resources::LoadText("Documents/A"), "json");
    Erase("A.json");
    EXPECT_FALSE(Resources::LoadText("Documents/A"));
    Write("A.bytes", "bytes");
    EXPECT_EQ(Resources::LoadText("Documents/A"), "bytes");
    std::filesystem::create_directories(folder_ / "Documents/C.txt");
    Write("C.json", "not the folder");
    EXPECT_EQ(Resources::LoadText("Documents/C"), "not the folder");
    EXPECT_EQ(Resources::Resolve("Documents/C"), folder_ / "Documents/C.json");
}

TEST_F(ResourcesFolderTest, FilesAreReadWholeAtAnySize) {
    for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(300'001)}) {
        std::string text(size, ' ');
        for (size_t i = 0; i < size; ++i) text[i] = char('a' + i % 23);
        Write("Sized.txt", text);
        EXPECT_EQ(Resources::LoadText("Documents/Sized"), text) << size;
        auto bytes = Resources::LoadBytes("Documents/Sized");
        ASSERT_TRUE(bytes) << size;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text) << size;
    }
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
