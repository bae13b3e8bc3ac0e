/*
 * Checks the Files functions against real folders on disk: atomic replacement, permissions, moves,
 * stale temporaries, read limits and error texts. Each test makes its own TempFolder, acts through
 * Files, and then looks at both the returned Result and what is left in the folder, because a
 * write can report the right thing and still leave a temporary behind. Calls such as chmod, umask
 * and lstat set up or read the state that Files does not report itself. The umask and the write
 * counters reach beyond one folder, so the tests that touch them restore the mask or compare
 * differences.
 */
#include "engine/storage/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/RunState.h"
#include "tests/support/DiskWrites.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testsupport::FileSizeLimit;
using testsupport::TempFolder;

// Keeps the order of `paths`, so comparing the result with a literal list also checks the order in
// which Files returned them.
std::vector<std::string> Names(const std::vector<Files::Path>& paths) {
    std::vector<std::string> names;
    for (const Files::Path& p : paths) names.push_back(p.filename().string());
    return names;
}

// A listing that fails is recorded as a test failure here and then yields an empty list, so a test
// that expects no files cannot pass because of an error.
std::vector<std::string> NamesIn(const Files::Path& folder) {
    Result<std::vector<Files::Path>> files = Files::ListFiles(folder);
    EXPECT_TRUE(files) << files.Error();
    return files ? Names(files.Value()) : std::vector<std::string>{};
}

bool Mentions(const std::string& text, const Files::Path& path) {
    return text.find(path.string()) != std::string::npos;
}

// The three numbers of a DiskWrites are file syncs, folder syncs and renames, in that order. A
// full atomic write costs {1, 1, 1}, and deferring the folder sync takes out the middle one, which
// SyncFolder then pays as {0, 1, 0}.
TEST(Files, EveryFsyncAndRenameIsCountedInTheRunThatMadeIt) {
    TempFolder folder;
    const auto file = folder / "save.json";
    struct Case {
        const char* what;
        std::function<void()> act;
        DiskWrites cost;
    };
    // The order of the cases matters, since they share one folder: the move takes save.json away,
    // the copy brings it back from moved.json, and the last case reads and deletes that copy.
    const std::vector<Case> cases = {
        {"an atomic write", [&] { ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("a"))); }, {1, 1, 1}},
        {"one whose folder sync is deferred",
         [&] { ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("b"), Files::FolderSync::Deferred)); },
         {1, 0, 1}},
        {"the deferred folder sync", [&] { Files::SyncFolder(folder.Path()); }, {0, 1, 0}},
        {"a move", [&] { ASSERT_TRUE(Files::MoveNoReplace(file, folder / "moved.json")); }, {0, 1, 1}},
        {"a copy", [&] { ASSERT_TRUE(Files::Copy(folder / "moved.json", file)); }, {1, 1, 1}},
        {"a write probe", [&] { ASSERT_TRUE(Files::ProbeWritable(folder.Path())); }, {}},
        {"reads, lists and deletes", [&] {
             ASSERT_TRUE(Files::ReadBytes(file));
             ASSERT_TRUE(Files::ListFiles(folder.Path()));
             ASSERT_TRUE(Files::Delete(file));
         }, {}},
    };
    RunState run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters keep growing during the run, so each case is measured as the difference
        // from this snapshot.
        const DiskWrites before = Files::Written();
        // An ASSERT inside `act` returns from the lambda only; the loop goes on to the cost check
        // and the remaining cases.
        c.act();
        EXPECT_EQ(Files::Written() - before, c.cost);
    }
    {
        RunState next;
        EXPECT_EQ(Files::Written(), DiskWrites{}) << "a new run counts from nothing";
    }
    // One rename each from the atomic write, the deferred write, the move and the copy. Seeing 4
    // here also shows that the nested run neither cleared nor added to the outer run's count.
    EXPECT_EQ(Files::Written().renames, 4u);
}

TEST(Files, WriteAtomicReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder;
    const auto file = folder / "save.json";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("first version, rather long")));
    // The second content is shorter than the first, so any leftover tail would push the size above
    // 3, and its zero byte shows that the content is not cut like a C string.
    ASSERT_TRUE(Files::WriteAtomic(file, Bytes{'n', 0x00, 'w'}));

    Result<Bytes> bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes) << bytes.Error();
    EXPECT_EQ(bytes.Value(), (Bytes{'n', 0x00, 'w'}));
    EXPECT_EQ(Files::Size(file).Value(), 3u);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(Files, InterruptedWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    const auto file = folder / "save.json";
    const std::string old = "{\"gold\": 10}";
    ASSERT_TRUE(Files::WriteAtomic(file, old));

    // The lambda ends the limit's lifetime as soon as the write returns, so the checks below run
    // without it.
    Result<void> written = [&] {
        FileSizeLimit limit(16 * 1024);  // the new content stops a quarter of the way in
        return Files::WriteAtomic(file, std::string(64 * 1024, 'x'));
    }();
    ASSERT_FALSE(written);
    EXPECT_TRUE(Mentions(written.Error(), file)) << written.Error();
    EXPECT_NE(written.Error().find("cannot write"), std::string::npos) << written.Error();
    EXPECT_EQ(Files::ReadText(file).Value(), old);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(Files, FailedRenameLeavesTheTargetAndNoTemporary) {
    TempFolder folder;
    const auto target = folder / "taken";
    // A file cannot be renamed onto a directory, so the temporary is written in full and only the
    // final step fails. That is why the error says "cannot replace" and not "cannot write".
    std::filesystem::create_directories(target / "inside");

    Result<void> written = Files::WriteAtomic(target, std::string_view("data"));
    ASSERT_FALSE(written);
    EXPECT_TRUE(Mentions(written.Error(), target)) << written.Error();
    EXPECT_NE(written.Error().find("cannot replace"), std::string::npos) << written.Error();
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    // ListFiles leaves out folders, so "taken" does not appear and an empty list means that the
    // temporary is gone.
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

// Uses lstat, so a link would be reported by its own mode and not its target's. The mask 07777
// drops the file type and keeps the permission, setuid, setgid and sticky bits.
mode_t ModeOf(const Files::Path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A new file gets 0600 whatever the umask is; a replacement keeps only the owner's read and write
// bits of the old file. So 0644 becomes 0600, while 0400 stays 0400 and does not gain write
// permission. With umask 0777 a file merely created with mode 0600 would end up with no bits at
// all, so the mode has to be set apart from creation.
TEST(Files, WrittenFilesAreTheOwnersOnlyAndNeverWidened) {
    struct Case {
        const char* name;
        std::optional<mode_t> existing;  // the mode of the file replaced, if there is one
        mode_t umask;
        mode_t expected;
    } cases[] = {
        {"new file, permissive umask", std::nullopt, 0, 0600},
        {"new file, umask that removes every bit", std::nullopt, 0777, 0600},
        {"replaces a file readable by all", 0644, 0, 0600},
        {"replaces a read-only file", 0400, 0, 0400},
        {"replaces an owner-only file", 0600, 022, 0600},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / c.name;
        if (c.existing) {
            ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("old")));
            ASSERT_EQ(::chmod(file.c_str(), *c.existing), 0);
        }
        // The umask belongs to the whole process. It is put back right after the write and before
        // the ASSERT, which could otherwise leave the test with the mask still changed.
        mode_t previousMask = ::umask(c.umask);
        Result<void> written = Files::WriteAtomic(file, std::string_view("new"));
        ::umask(previousMask);
        ASSERT_TRUE(written) << written.Error();
        EXPECT_EQ(ModeOf(file), c.expected);
        EXPECT_EQ(Files::ReadText(file).Value(), "new");
    }
}

TEST(Files, CreatedFoldersAreTheOwnersOnly) {
    TempFolder folder;
    // Gives the parent a mode other than 0700, so the last check can tell an untouched folder from
    // one that was narrowed.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    // With no umask, nothing hides a folder that was created with a wider mode than 0700.
    mode_t previousMask = ::umask(0);
    Result<void> made = Files::CreateDirectories(folder / "a" / "b" / "c");
    ::umask(previousMask);
    ASSERT_TRUE(made) << made.Error();
    for (const auto& created : {folder / "a", folder / "a" / "b", folder / "a" / "b" / "c"})
        EXPECT_EQ(ModeOf(created), 0700u) << created;
    EXPECT_EQ(ModeOf(folder.Path()), 0755u) << "an existing folder is left as it is";
}

TEST(Files, MoveNoReplaceNeverOverwrites) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteAtomic(folder / "from", std::string_view("moved")));
    ASSERT_TRUE(Files::WriteAtomic(folder / "taken", std::string_view("kept")));

    // A refused move must leave both ends as they were: the target keeps its content and the
    // source is still there to be moved later.
    Result<void> refused = Files::MoveNoReplace(folder / "from", folder / "taken");
    ASSERT_FALSE(refused);
    EXPECT_TRUE(Mentions(refused.Error(), folder / "from")) << refused.Error();
    EXPECT_EQ(Files::ReadText(folder / "taken").Value(), "kept");
    EXPECT_EQ(Files::ReadText(folder / "from").Value(), "moved");

    ASSERT_TRUE(Files::MoveNoReplace(folder / "from", folder / "to"));
    EXPECT_EQ(Files::ReadText(folder / "to").Value(), "moved");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"taken", "to"}));
}

TEST(Files, ProbeWritableLeavesNothingBehind) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteAtomic(folder / "plain-file", std::string_view("x")));
    Result<void> probed = Files::ProbeWritable(folder.Path());
    EXPECT_TRUE(probed) << probed.Error();
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"plain-file"});

    // The three fail for different reasons: no such folder, not a folder at all, and a pseudo file
    // system that takes no ordinary new files. /proc refuses them even to root, whom a folder
    // without write permission would not stop.
    for (const Files::Path& unusable : {folder / "missing", folder / "plain-file", Files::Path("/proc")}) {
        Result<void> failed = Files::ProbeWritable(unusable);
        EXPECT_FALSE(failed) << unusable;
        EXPECT_TRUE(Mentions(failed.Error(), unusable)) << failed.Error();
    }
}

// A process id that no process has: ids stay below the kernel's pid_max.
int DeadProcessId() {
    // Stays 0 if the file cannot be read, which the first check below catches.
    int pidMax = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    EXPECT_GT(pidMax, 0);
    // Signal 0 delivers nothing and only asks whether the process could be signalled, so a
    // non-zero result is what an unused id gives.
    EXPECT_NE(::kill(pidMax, 0), 0);
    return pidMax;
}

// A name counts as a temporary when it is a dot, a non-empty base name, ".tmp-", a process id in
// digits, a dash and a number in digits. Such a file goes if its process is dead, or if the id is
// this process's own but the file was written before the process started. The near misses each
// break one part of the pattern, and most are also old, to show that age alone removes nothing.
TEST(Files, StaleTemporariesOfKilledRunsAreRemovedAndNothingElse) {
    const std::string dead = std::to_string(DeadProcessId());
    const std::string alive = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool old;  // last written before this process started
        bool removed;
    } cases[] = {
        {".ISavableSettings_DEVELOP1.adat.tmp-" + dead + "-1", false, true},
        {".credentials.json.tmp-" + dead + "-4", false, true},
        {".preferences.json.tmp-" + alive + "-0", true, true},  // the id was reused since
        {".preferences.json.tmp-" + alive + "-2", false, false},  // a write in flight
        {"credentials.json.tmp-" + dead + "-1", false, false},
        {".credentials.json.tmp-" + dead, true, false},
        {".credentials.json.tmp-" + dead + "-", true, false},
        {".credentials.json.tmp-" + dead + "-1x", true, false},
        {".credentials.json.tmp-x" + dead + "-1", true, false},
        {"..tmp-" + dead + "-1", true, false},
        {".credentials.json.bak", true, false},
        {"ISavableGame_DEVELOP1.adat", true, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(folder / c.name, std::string_view("x")));
        // One hour back lies before the start of this process as long as the test program has run
        // for less than that.
        if (c.old)
            std::filesystem::last_write_time(folder / c.name,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // Only files directly in the folder, and no link, count.
    std::filesystem::create_directories(folder / (".folder.tmp-" + dead + "-1"));
    std::filesystem::create_directories(folder / "sub");
    ASSERT_TRUE(Files::WriteAtomic(folder / "sub" / (".nested.tmp-" + dead + "-1"), std::string_view("x")));
    std::filesystem::create_symlink(folder / "ISavableGame_DEVELOP1.adat", folder / (".link.tmp-" + dead + "-1"));

    Result<std::vector<Files::Path>> removed = Files::RemoveStaleTemporaries(folder.Path());
    ASSERT_TRUE(removed) << removed.Error();
    std::vector<std::string> expectedRemoved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files::Exists(folder / c.name), !c.removed);
        if (c.removed) expectedRemoved.push_back(c.name);
    }
    // Removed paths are expected in sorted order; sorting here lets the rows of the table stand in
    // any order.
    std::sort(expectedRemoved.begin(), expectedRemoved.end());
    EXPECT_EQ(Names(removed.Value()), expectedRemoved);
    EXPECT_TRUE(std::filesystem::is_directory(folder / (".folder.tmp-" + dead + "-1")));
    EXPECT_TRUE(Files::Exists(folder / "sub" / (".nested.tmp-" + dead + "-1")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / (".link.tmp-" + dead + "-1")));

    // A missing folder is an error and not an empty list of removals.
    EXPECT_FALSE(Files::RemoveStaleTemporaries(folder / "missing"));
}

TEST(Files, FailuresNameThePath) {
    TempFolder folder;
    const auto missing = folder / "missing.bin";
    const auto blocker = folder / "plain-file";
    ASSERT_TRUE(Files::WriteAtomic(blocker, std::string_view("x")));

    std::vector<std::pair<std::string, std::string>> failures;  // (what, error)
    // Generic because the calls return Results of different value types; only the error text is
    // kept, so one loop can check the common form.
    auto record = [&](const char* what, const auto& result) {
        EXPECT_FALSE(result) << what;
        failures.emplace_back(what, result.Error());
    };
    record("ReadBytes", Files::ReadBytes(missing));
    record("ReadText", Files::ReadText(missing));
    record("Size", Files::Size(missing));
    record("Copy", Files::Copy(missing, folder / "copy"));
    record("ListFiles", Files::ListFiles(missing));
    record("ReadBytes of a folder", Files::ReadBytes(folder.Path()));
    record("WriteAtomic into a missing folder", Files::WriteAtomic(folder / "no" / "f", std::string_view("x")));
    record("CreateDirectories over a file", Files::CreateDirectories(blocker / "sub"));
    for (const auto& [what, error] : failures) {
        SCOPED_TRACE(what);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind("Failed to ", 0), 0u) << error;
        // Every path tried is the temporary folder or lies below it, so looking for the folder's
        // path fits all the cases.
        EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
    }
    EXPECT_FALSE(Files::Exists(missing));
    EXPECT_FALSE(Files::Exists(folder / "copy"));
}

TEST(Files, OnlyRegularFilesWithinTheLimitAreRead) {
    TempFolder folder;
    const auto zero = folder / "zero";
    const auto fifo = folder / "fifo";
    const auto big = folder / "big";
    const auto linked = folder / "linked";
    std::filesystem::create_symlink("/dev/zero", zero);
    // Opening a FIFO for reading normally blocks until a writer appears, so a wrong order of
    // checks would show up as a test that hangs, just as reading /dev/zero to its end would.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        // The inner scope closes the stream, so the last byte has reached the file before it is
        // read.
        std::ofstream out(big, std::ios::binary);
        out.seekp(std::streamoff(Files::kMaxReadBytes));  // one byte past the limit, sparse
        out.put('x');
    }
    ASSERT_TRUE(Files::WriteAtomic(folder / "real", std::string_view("real")));
    std::filesystem::create_symlink(folder / "real", linked);

    struct Case {
        const char* name;
        Files::Path path;
        const char* reason;
    };
    for (const Case& each : {Case{"a link to an endless device", zero, "not a regular file"},
                             Case{"a FIFO nobody writes to", fifo, "not a regular file"},
                             Case{"a file past the limit", big, "larger than the limit"}}) {
        SCOPED_TRACE(each.name);
        Result<Bytes> read = Files::ReadBytes(each.path);
        ASSERT_FALSE(read);
        EXPECT_TRUE(Mentions(read.Error(), each.path)) << read.Error();
        EXPECT_NE(read.Error().find(each.reason), std::string::npos) << read.Error();
    }
    // Links are followed, and it is the target's type that counts: this link is read, while the
    // one to the device was refused.
    EXPECT_EQ(Files::ReadText(linked).Value(), "real");
}

TEST(Files, AFailedWriteNamesNoTemporaryFile) {
    // Every save that fails for one cause must fail with the same text, so a log can hold it once.
    TempFolder folder;
    const auto target = folder / "gone" / "save";  // its folder is missing: the temporary cannot be made
    Result<void> first = Files::WriteAtomic(target, std::string_view("a"));
    Result<void> second = Files::WriteAtomic(target, std::string_view("b"));
    ASSERT_FALSE(first);
    ASSERT_FALSE(second);
    // The two writes differ in content and would use separate temporaries, so equal texts show
    // that nothing specific to one attempt gets into the message.
    EXPECT_EQ(first.Error(), second.Error());
    EXPECT_EQ(first.Error().find(".tmp-"), std::string::npos) << first.Error();
}

TEST(Files, CopyReplacesTheTargetWithTheSource) {
    TempFolder folder;
    Bytes content(100 * 1000);
    // Multiplying by 7 and keeping the low byte runs through all 256 values, zero included: i = 37
    // gives 259, stored as 3. A copy that treated the data as text would not match.
    for (size_t i = 0; i < content.size(); ++i) content[i] = uint8_t(i * 7);
    ASSERT_TRUE(Files::WriteAtomic(folder / "a", content));
    ASSERT_TRUE(Files::WriteAtomic(folder / "b", std::string_view("old")));
    ASSERT_TRUE(Files::Copy(folder / "a", folder / "b"));
    EXPECT_EQ(Files::ReadBytes(folder / "b").Value(), content);
    EXPECT_EQ(Files::ReadBytes(folder / "a").Value(), content);
}

TEST(Files, FoldersAreListedCreatedAndDeleted) {
    TempFolder folder;
    const auto root = folder / "cache";
    ASSERT_TRUE(Files::CreateDirectories(root / "deep" / "er"));
    ASSERT_TRUE(Files::CreateDirectories(root));  // existing: fine
    for (const char* name : {"b.txt", "a.txt", "c.bin"})
        ASSERT_TRUE(Files::WriteAtomic(root / name, std::string_view(name)));
    ASSERT_TRUE(Files::WriteAtomic(root / "deep" / "hidden.txt", std::string_view("x")));

    // The files were written as b, a, c and come back sorted by name. Neither the folder "deep"
    // nor the file inside it is listed.
    EXPECT_EQ(NamesIn(root), (std::vector<std::string>{"a.txt", "b.txt", "c.bin"}));

    ASSERT_TRUE(Files::Delete(root / "b.txt"));
    ASSERT_TRUE(Files::Delete(root / "b.txt"));  // already gone: fine
    EXPECT_EQ(NamesIn(root), (std::vector<std::string>{"a.txt", "c.bin"}));

    // The folder still holds files and nested folders, so the deletion has to be recursive, and it
    // must stop at `root` without touching its parent.
    ASSERT_TRUE(Files::DeleteDirectory(root));
    EXPECT_FALSE(Files::Exists(root));
    EXPECT_TRUE(Files::Exists(folder.Path()));
    EXPECT_TRUE(Files::DeleteDirectory(root));  // already gone: fine
}

}  // namespace
}  // namespace engine
