/*
 * Checks where the data folder lies, that it is created on use, and what Prepare() does to it
 * before it is relied on. The path comes from SetPath() if one is set, else from the environment,
 * and is worked out anew when either changes. Prepare() creates the folder, clears leftovers,
 * narrows file permissions and reports an unusable folder through its Result. The tests arrange
 * real files and modes in temporary folders, then look at the disk and the captured log.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/storage/Files.h"
#include "tests/support/LogCapture.h"

#include "tests/engine/storage/EnvironmentGuard.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test::EnvironmentGuard;
using testsupport::LogCapture;
using testsupport::TempFolder;

// Serves folders and files alike. stat follows links, so for a link this would be the mode of its
// target.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(DataFolder, DefaultFollowsXdgDataHomeElseHome) {
    TempFolder xdg, home;
    EnvironmentGuard env;
    env.Set("HOME", home.Path().string());

    struct Case {
        // nullopt removes the variable while "" sets it to nothing; the two are separate cases
        // that must both fall back to HOME.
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
        // Changed within one process, so a default path remembered from an earlier case would fail
        // the next one.
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        // Asked before Path(), which is the call expected to create the folder.
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));  // created on use
    }
}

TEST(DataFolder, SetPathOverridesUntilCleared) {
    TempFolder xdg, chosen;
    EnvironmentGuard env;
    env.Set("XDG_DATA_HOME", xdg.Path().string());
    // Neither level exists yet, so creating the folder has to create its parent too.
    const auto dataDir = chosen / "nested" / "data";

    DataFolder::SetPath(dataDir);
    EXPECT_EQ(DataFolder::Path(), dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_EQ(DataFolder::File("save.json"), dataDir / "save.json");
    EXPECT_FALSE(std::filesystem::exists(xdg / "brackenfall"));  // the default was never touched

    // An empty path clears the override, and the environment decides again.
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), xdg / "brackenfall");
    EXPECT_EQ(DataFolder::File("save.json"), xdg / "brackenfall" / "save.json");
}

TEST(DataFolder, PrepareMakesTheFolderTheOwnersAndClearsStaleTemporaries) {
    TempFolder root;
    EnvironmentGuard env;
    const auto folder = root / "data";
    // Fixes the parent's mode at a known value, so the later check does not depend on the umask or
    // on how the folder was made.
    ASSERT_EQ(::chmod(root.Path().c_str(), 0755), 0);
    DataFolder::SetPath(folder);
    ASSERT_TRUE(DataFolder::Prepare());
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(root.Path()), 0755u) << "a folder that was there (perhaps shared) keeps its mode";

    // What a killed run leaves: the temporary files of its atomic writes.
    const std::string deadPid = "999999999";
    // The number stands where a process id goes and is far above the largest id Linux hands out
    // (4194304), so no running process can own this file.
    ASSERT_TRUE(Files::WriteAtomic(folder / (".credentials.json.tmp-" + deadPid + "-4"), std::string_view("{}")));
    ASSERT_TRUE(Files::WriteAtomic(folder / "credentials.json", std::string_view("{}")));
    // Starts after the first Prepare(), so only the second one's messages are searched.
    LogCapture log;
    Result<void> prepared = DataFolder::Prepare();
    ASSERT_TRUE(prepared) << prepared.Error();
    EXPECT_FALSE(Files::Exists(folder / (".credentials.json.tmp-" + deadPid + "-4")));
    EXPECT_TRUE(Files::Exists(folder / "credentials.json"));
    EXPECT_TRUE(log.Contains(".credentials.json.tmp-" + deadPid + "-4")) << "the removal is logged";
    // Only credentials.json remains: the stale temporary is gone and so is whatever Prepare()
    // wrote to test the folder.
    EXPECT_EQ(Files::ListFiles(folder).Value().size(), 1u) << "the write probe left nothing";
}

TEST(DataFolder, PrepareTakesFromTheFilesThereEveryPermissionBeyondTheirOwnersReadAndWrite) {
    TempFolder root;
    EnvironmentGuard env;
    const auto folder = root / "data";
    DataFolder::SetPath(folder);
    ASSERT_TRUE(DataFolder::Prepare());
    struct Case {
        const char* file;
        // The expected mode is before & 0600: 0755 becomes 0600, while 0400 stays 0400 because
        // bits are only taken away.
        mode_t before, after;
    };
    const Case cases[] = {
        {"ISavableGame_DEVELOP1.adat", 0666, 0600},  // written by an older build, never rewritten since
        {"credentials.json", 0644, 0600},
        {"preferences.json", 0755, 0600},           // no one gains a permission, the owner included
        {"ISavableGame_DEVELOP1.bak", 0400, 0400},  // narrower than 0600: kept
        {"ISavableSettings_DEVELOP1.adat", 0600, 0600},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(folder / c.file, std::string_view("{}")));
        // Comes after the write, which creates the file with a mode of its own.
        ASSERT_EQ(::chmod((folder / c.file).c_str(), c.before), 0);
    }
    // A link is no file of the folder's: what it points at (perhaps the player's) is left alone.
    const auto outside = root / "shared.txt";
    // Lies beside the data folder, not in it; only the link made below is inside.
    ASSERT_TRUE(Files::WriteAtomic(outside, std::string_view("x")));
    ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);
    std::filesystem::create_symlink(outside, folder / "link.txt");

    LogCapture log;
    Result<void> prepared = DataFolder::Prepare();
    ASSERT_TRUE(prepared) << prepared.Error();
    for (const Case& c : cases) {
        EXPECT_EQ(ModeOf(folder / c.file), c.after) << c.file;
        // A line is expected exactly when the mode changed, so the 0400 and the 0600 file must go
        // unmentioned.
        EXPECT_EQ(log.Contains(std::string(c.file) + " to its owner"), c.before != c.after) << c.file << ": logged";
    }
    EXPECT_EQ(ModeOf(outside), 0644u) << "a link's target keeps its mode";
}

TEST(DataFolder, PrepareRefusesAnUnusableFolderWithOneLine) {
    TempFolder root;
    EnvironmentGuard env;
    ASSERT_TRUE(Files::WriteAtomic(root / "plain-file", std::string_view("x")));
    // The /proc entries fail even for root, whom ordinary permission bits would not stop.
    const std::filesystem::path unusable[] = {
        root / "plain-file",           // a file where the folder should be
        root / "plain-file" / "data",  // a folder that cannot be created
        "/proc/x",                     // nor here
        "/proc",                       // a folder in which nothing can be written
    };
    for (const auto& folder : unusable) {
        SCOPED_TRACE(folder);
        DataFolder::SetPath(folder);
        Result<void> prepared = DataFolder::Prepare();
        ASSERT_FALSE(prepared);
        // The message must name the folder and fit on one line, so it can be shown or logged as it
        // is.
        EXPECT_NE(prepared.Error().find(folder.string()), std::string::npos) << prepared.Error();
        EXPECT_EQ(prepared.Error().find('\n'), std::string::npos) << prepared.Error();
    }
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedOnce) {
    TempFolder root;
    EnvironmentGuard env;
    ASSERT_TRUE(Files::WriteAtomic(root / "plain-file", std::string_view("x")));
    DataFolder::SetPath(root / "plain-file" / "data");
    LogCapture log;
    // Stands for code that asks for a path every frame; the same failure must not fill the log
    // with 100 errors.
    for (int frame = 0; frame < 100; ++frame) (void)DataFolder::File("preferences.json");
    EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), 1u);

    // Once it can be made, it is made; a later failure is news again.
    ASSERT_TRUE(Files::Delete(root / "plain-file"));
    // This success ends the first run of failures, which lets the next failure be reported.
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
    ASSERT_TRUE(Files::WriteAtomic(root / "other-file", std::string_view("x")));
    DataFolder::SetPath(root / "other-file" / "data");
    for (int frame = 0; frame < 100; ++frame) (void)DataFolder::Path();
    // The same capture is still running, so the count is a total: 1 from the first folder and 1
    // from the second, despite 200 failed calls.
    EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace engine
