/*
 * Reads files through Resources and builds object trees through Templates, and checks what they
 * return and log. Both are used through static calls, so their state is shared between tests: the
 * two fixtures save the resource root, point it at another folder and put it back, and the
 * template tests end with Clear(). Errors are caught by a LogCapture, which has to be created
 * before the call that logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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
    // The names come sorted and without extensions, the trailing slash is accepted, and the
    // subfolder Sub is not listed.
    EXPECT_EQ(Resources::ListFolder("Documents/"), (std::vector<std::string>{"Doc", "Table"}));
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    testsupport::LogCapture capture;
    // The third path starts inside the root and then climbs out: one step down into Documents, two
    // steps up.
    for (const char* bad : {"../resources/ResourcesTest.cpp", "/etc/passwd", "Documents/../../ResourcesTest",
                            "C:/x", ""}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
    }
    EXPECT_TRUE(Resources::ListFolder("../").empty());
    // Five refused LoadText calls and one refused ListFolder call make six errors, so IsSafePath
    // has to answer without logging.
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
    // TearDown runs before the fixture's members are destroyed, so the root has left the temporary
    // folder by the time folder_ goes.
    void TearDown() override { Resources::SetRoot(saved_); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next read; binary mode keeps line ends as given.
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
    // A.json was written first and sorts first by name, yet A.txt wins: the choice follows an
    // order of extensions, not of writing or alphabet.
    EXPECT_EQ(Resources::LoadText("Documents/A"), "txt");
    Write("B.csv", "csv");
    EXPECT_EQ(Resources::LoadText("Documents/B"), "csv") << "a file written after the folder was first read";
    Erase("A.txt");
    EXPECT_EQ(Resources::LoadText("Documents/A"), "json");
    Erase("A.json");
    EXPECT_FALSE(Resources::LoadText("Documents/A"));
    Write("A.bytes", "bytes");
    EXPECT_EQ(Resources::LoadText("Documents/A"), "bytes");
    // A folder named C.txt would win by extension over C.json, so the lookup has to pass over a
    // match that is a folder.
    std::filesystem::create_directories(folder_ / "Documents/C.txt");
    Write("C.json", "not the folder");
    EXPECT_EQ(Resources::LoadText("Documents/C"), "not the folder");
    EXPECT_EQ(Resources::Resolve("Documents/C"), folder_ / "Documents/C.json");
}

TEST_F(ResourcesFolderTest, FilesAreReadWholeAtAnySize) {
    // Zero checks that an empty file is found rather than taken for missing; 4095 and 4096 stand
    // just below and at a common block size.
    for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(300'001)}) {
        std::string text(size, ' ');
        // The pattern repeats every 23 letters, and 4096 divided by 23 leaves a remainder of 2, so
        // a block of that size that is lost or doubled shifts the letters and fails the
        // comparison.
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
    // A builder attaches its root to the parent it is given and returns that root, which
    // Instantiate hands back to the caller.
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

// A template the code asks for and nobody registered is a programming error: it is logged
// with its path the first time it is asked for, by Expect or Instantiate alike, and never
// again in the run; Contains, for templates that may rightly be absent, says nothing.
TEST(Templates, AMissingTemplateIsLoggedOncePerPath) {
    Engine engine;
    Templates::Register("Prefabs/Here", [](Transform* parent) { return GameObject::Create("Here", parent); });
    testsupport::LogCapture capture;
    EXPECT_FALSE(Templates::Contains("Prefabs/Quiet"));
    EXPECT_TRUE(Templates::Expect("Prefabs/Here"));
    // Nine calls for two missing paths leave two errors: Expect reports Gone in the first round,
    // and Instantiate then stays quiet about it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Templates::Expect("Prefabs/Gone"));
        EXPECT_EQ(Templates::Instantiate("Prefabs/Gone"), nullptr);
        EXPECT_EQ(Templates::Instantiate("Prefabs/Other"), nullptr);
    }
    std::vector<std::string> errors;
    for (const LogMessage& m : capture.OfLevel(LogLevel::Error)) errors.push_back(m.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"No template registered at 'Prefabs/Gone'",
                                                "No template registered at 'Prefabs/Other'"}));
    // A new run of the registry reports afresh.
    Templates::Clear();
    capture.messages.clear();
    EXPECT_FALSE(Templates::Expect("Prefabs/Gone"));
    EXPECT_EQ(capture.OfLevel(LogLevel::Error).size(), 1u);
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
    // Row7 is left out because its builder was replaced; 8 checks that its neighbour was not, and
    // kPaths - 1 is the highest row registered.
    for (int i : {0, 1, 8, 999, kPaths - 1}) {
        GameObject* row = Templates::Instantiate("Prefabs/Menu/Row" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->Name(), "Row" + std::to_string(i));
    }
    GameObject* replaced = Templates::Instantiate("Prefabs/Menu/Row7");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->Name(), "Replaced");
    EXPECT_FALSE(Templates::Contains("Prefabs/Menu/Row"));
    // Row15000 runs on past the registered Row150, so a match on the beginning of a path would
    // wrongly find it.
    EXPECT_FALSE(Templates::Contains("Prefabs/Menu/Row15000"));
    const std::vector<std::string> paths = Templates::Paths();
    // Registering Row7 twice replaces its entry, so 1501 calls leave 1500 paths.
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
