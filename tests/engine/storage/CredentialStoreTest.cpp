/*
 * Checks a store of named secrets that is backed by one JSON file: what survives a reload, which
 * permissions the file gets, when it is rewritten and what reaches the log. Most tests change one
 * store and then open a second one on the same path, so the answer comes from disk and not from
 * the first store's memory. The last test goes through CredentialStore::Default(), whose file
 * depends on the current DataFolder path.
 */
#include "engine/storage/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "engine/storage/Files.h"
#include "tests/engine/storage/EnvironmentGuard.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test::EnvironmentGuard;
using testsupport::LogCapture;
using testsupport::TempFolder;

// The mask drops the file type bits from st_mode, so the result compares directly with values such
// as 0600. A failed stat is recorded as a test failure and yields 0.
mode_t ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

// Every write replaces the file with a new one, so an unchanged inode is a file not written.
ino_t InodeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_ino;
}

class CredentialStoreTest : public ::testing::Test {
protected:
    // Must stay declared before file, which is initialised from it.
    TempFolder folder;
    const std::filesystem::path file = folder / "credentials.json";
};

TEST_F(CredentialStoreTest, SecretsSurviveAReloadFromDisk) {
    {
        // The block ends this store's life before the reload, so nothing can be answered from its
        // memory.
        CredentialStore store(file);
        ASSERT_TRUE(store.Set("SessionToken", "tok-123"));
        ASSERT_TRUE(store.Set("DeviceSecret", "s3cr3t"));
        ASSERT_TRUE(store.Set("SessionToken", "tok-456"));
        ASSERT_TRUE(store.Set("Old", "x"));
        ASSERT_TRUE(store.Delete("Old"));
        // Deleting a name that was never set counts as success.
        ASSERT_TRUE(store.Delete("NeverSet"));
    }
    CredentialStore reloaded(file);
    EXPECT_EQ(reloaded.Get("SessionToken"), "tok-456");
    EXPECT_EQ(reloaded.Get("DeviceSecret"), "s3cr3t");
    EXPECT_EQ(reloaded.Get("Old"), std::nullopt);

    // The secrets must go from this store's memory as well as from disk, hence the checks on both
    // it and a new store.
    ASSERT_TRUE(reloaded.DeleteAll());
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(reloaded.Get("DeviceSecret"), std::nullopt);
    EXPECT_EQ(CredentialStore(file).Get("DeviceSecret"), std::nullopt);
}

TEST_F(CredentialStoreTest, FileIsReadableByItsOwnerOnly) {
    // The mask belongs to the whole process. It is put back right after Set, before the ASSERT
    // that could leave the test early and pass the open mask on to later tests.
    mode_t previousMask = ::umask(0);  // a permissive umask must not widen the mode
    CredentialStore store(file);
    Result<void> set = store.Set("SessionToken", "tok");
    ::umask(previousMask);
    ASSERT_TRUE(set) << set.Error();
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST_F(CredentialStoreTest, AnExistingFileIsNarrowedToItsOwnerNeverWidened) {
    struct Case {
        mode_t found;
        mode_t expected;
        bool warned;
    } cases[] = {{0644, 0600, true}, {0640, 0600, true}, {0600, 0600, false}, {0400, 0400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        ASSERT_TRUE(Files::WriteAtomic(file, std::string_view(R"({"SessionToken": "tok"})")));
        // Set after the write, since writing replaces the file and its mode with it.
        ASSERT_EQ(::chmod(file.c_str(), c.found), 0);
        // Capturing starts before the store exists, so a warning is caught whether it comes from
        // construction or the first Get.
        LogCapture log;
        CredentialStore store(file);
        EXPECT_EQ(store.Get("SessionToken"), "tok");
        EXPECT_EQ(ModeOf(file), c.expected);
        ASSERT_TRUE(store.Set("SessionToken", "tok-2"));
        EXPECT_EQ(ModeOf(file), c.expected) << "a rewrite keeps the narrower mode";
        // At most one warning covers the open, the read and the rewrite together.
        ASSERT_EQ(log.OfLevel(LogLevel::Warning).size(), c.warned ? 1u : 0u);
        if (c.warned) {
            char was[8];
            // The warning has to name the mode that was found: 0644 prints as "0644", 4 characters
            // and a terminator in the 8 bytes.
            std::snprintf(was, sizeof was, "%04o", unsigned(c.found));
            EXPECT_NE(log.OfLevel(LogLevel::Warning)[0].text.find(was), std::string::npos);
        }
    }
}

TEST_F(CredentialStoreTest, ASetThatChangesNothingWritesNothing) {
    CredentialStore store(file);
    ASSERT_TRUE(store.Set({{"PlayerID", "p-1"}, {"SessionToken", "t-1"}}));
    // Kept as the reference: the three repeated sets below must leave this inode in place.
    const ino_t written = InodeOf(file);
    ASSERT_TRUE(store.Set({{"PlayerID", "p-1"}, {"SessionToken", "t-1"}}));
    ASSERT_TRUE(store.Set("SessionToken", "t-1"));
    ASSERT_TRUE(CredentialStore(file).Set("PlayerID", "p-1")) << "a store that read the file knows it holds the value";
    EXPECT_EQ(InodeOf(file), written);

    ASSERT_TRUE(store.Set({{"PlayerID", "p-1"}, {"SessionToken", "t-2"}}));
    EXPECT_NE(InodeOf(file), written) << "one changed value rewrites the file";
    EXPECT_EQ(CredentialStore(file).Get("SessionToken"), "t-2");
    EXPECT_EQ(CredentialStore(file).Get("PlayerID"), "p-1");
}

TEST_F(CredentialStoreTest, AfterAFailedWriteTheSameValuesAreWrittenAgain) {
    CredentialStore store(file);
    // Read while the path is still free, so the store starts from an absent file and not from the
    // folder made next.
    ASSERT_EQ(store.Get("SessionToken"), std::nullopt);
    std::filesystem::create_directory(file);  // nothing can be renamed over a folder
    Result<void> failed = store.Set("SessionToken", "t-1");
    EXPECT_FALSE(failed);
    EXPECT_EQ(store.Get("SessionToken"), "t-1") << "kept in memory for the run";

    std::filesystem::remove(file);
    // Memory already holds "t-1" from the failed attempt. Comparing with memory alone would skip
    // this write and the value would never reach disk.
    ASSERT_TRUE(store.Set("SessionToken", "t-1"));
    EXPECT_EQ(CredentialStore(file).Get("SessionToken"), "t-1");
}

TEST_F(CredentialStoreTest, ValuesNeverReachTheLog) {
    // A damaged file: the parse error must not quote the secret around the fault.
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view(R"({"SessionToken": "hunter2-secret" "Other": 1})")));
    LogCapture log;
    CredentialStore store(file);
    // A file that cannot be parsed reads as if the secret were absent, and the next Set replaces
    // it with a valid one.
    EXPECT_EQ(store.Get("SessionToken"), std::nullopt);
    ASSERT_TRUE(store.Set("SessionToken", "hunter2-secret"));
    ASSERT_TRUE(store.Set("Refresh", "another-secret"));
    ASSERT_TRUE(store.Delete("Refresh"));
    // One error for the whole run, although the store is used four more times after construction.
    ASSERT_EQ(log.OfLevel(LogLevel::Error).size(), 1u);  // the damaged file was reported
    for (const LogMessage& m : log.messages) {
        EXPECT_EQ(m.text.find("hunter2"), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("another-secret"), std::string::npos) << m.text;
    }
    EXPECT_EQ(CredentialStore(file).Get("SessionToken"), "hunter2-secret");
}

TEST_F(CredentialStoreTest, DefaultFollowsTheDataFolder) {
    TempFolder other;
    EnvironmentGuard env;
    DataFolder::SetPath(folder.Path());
    ASSERT_TRUE(CredentialStore::Default().Set("SessionToken", "first"));
    EXPECT_EQ(CredentialStore::Default().FilePath(), file);

    DataFolder::SetPath(other.Path());
    // Default() must follow the new path at once and not answer with "first" from the previous
    // folder.
    EXPECT_EQ(CredentialStore::Default().Get("SessionToken"), std::nullopt);
    ASSERT_TRUE(CredentialStore::Default().Set("SessionToken", "second"));

    DataFolder::SetPath(folder.Path());
    EXPECT_EQ(CredentialStore::Default().Get("SessionToken"), "first");
    // Opened by explicit path, this store shows that the second Set went to the other folder's
    // file.
    EXPECT_EQ(CredentialStore(other / "credentials.json").Get("SessionToken"), "second");
}

}  // namespace
}  // namespace engine
