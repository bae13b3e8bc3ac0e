#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/EnvironmentGuard.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test::EnvironmentGuard;
using testsupport::TempFolder;

TEST(DataFolder, DefaultFollowsXdgDataHomeElseHome) {
    TempFolder xdg, home;
    EnvironmentGuard env;
    env.Set("HOME", home.Path().string());

    struct Case {
        std::optional<std::string> xdgDataHome;
        std::filesystem::path expected;
    } cases[] = {
        {xdg.Path().string(), xdg / "brackenfall"},
        {std::nullopt, home / ".local/share/brackenfall"},
        {"", home / ".local/share/brackenfall"},
        {"relative/data", home / ".local/share/brackenfall"},  // invalid by the XDG rules
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));  // created on use
    }
}

TEST(DataFolder, SetPathOverridesUntilCleared) {
    TempFolder xdg, chosen;
    EnvironmentGuard env;
    env.Set("XDG_DATA_HOME", xdg.Path().string());
    const auto dataDir = chosen / "nested" / "data";

    DataFolder::SetPath(dataDir);
    EXPECT_EQ(DataFolder::Path(), dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_EQ(DataFolder::File("save.json"), dataDir / "save.json");
    EXPECT_FALSE(std::filesystem::exists(xdg / "brackenfall"));  // the default was never touched

    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), xdg / "brackenfall");
    EXPECT_EQ(DataFolder::File("save.json"), xdg / "brackenfall" / "save.json");
}

}  // namespace
}  // namespace engine
