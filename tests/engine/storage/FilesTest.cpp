#include "engine/storage/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testsupport::TempFolder;

std::vector<std::string> Names(const std::vector<Files::Path>& paths) {
    std::vector<std::string> names;
    for (const Files::Path& p : paths) names.push_back(p.filename().string());
    return names;
}

std::vector<std::string> NamesIn(const Files::Path& folder) {
    Result<std::vector<Files::Path>> files = Files::ListFiles(folder);
    EXPECT_TRUE(files) << files.Error();
    return files ? Names(files.Value()) : std::vector<std::string>{};
}

bool Mentions(const std::string& text, const Files::Path& path) {
    return text.find(path.string()) != std::string::npos;
}

// While alive, the process may not write past `limit` bytes of any file: a write beyond
// fails with EFBIG, as when the disk fills up in the middle of a save.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit capped = previous_;
        capped.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST(Files, WriteAtomicReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder;
    const auto file = folder / "save.json";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("first version, rather long")));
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
    std::filesystem::create_directories(target / "inside");

    Result<void> written = Files::WriteAtomic(target, std::string_view("data"));
    ASSERT_FALSE(written);
    EXPECT_TRUE(Mentions(written.Error(), target)) << written.Error();
    EXPECT_NE(written.Error().find("cannot replace"), std::string::npos) << written.Error();
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(Files, WriteAtomicSetsTheAskedMode) {
    TempFolder folder;
    mode_t previousMask = ::umask(0);  // so that only our code decides the mode
    ASSERT_TRUE(Files::WriteAtomic(folder / "secret", std::string_view("s"), FileAccess::OwnerOnly));
    ASSERT_TRUE(Files::WriteAtomic(folder / "shared", std::string_view("s")));
    ::umask(0777);  // even a umask that removes every bit leaves an owner-only file usable
    ASSERT_TRUE(Files::WriteAtomic(folder / "strict", std::string_view("s"), FileAccess::OwnerOnly));
    ::umask(previousMask);

    auto mode = [&](const char* name) {
        struct stat info {};
        ::stat((folder / name).c_str(), &info);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode("secret"), 0600u);
    EXPECT_EQ(mode("shared"), 0666u);
    EXPECT_EQ(mode("strict"), 0600u);
}

TEST(Files, FailuresNameThePath) {
    TempFolder folder;
    const auto missing = folder / "missing.bin";
    const auto blocker = folder / "plain-file";
    ASSERT_TRUE(Files::WriteAtomic(blocker, std::string_view("x")));

    std::vector<std::pair<std::string, std::string>> failures;  // (what, error)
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
        EXPECT_EQ(error.rfind("Failed to ", 0), 0u) << error;
        EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
    }
    EXPECT_FALSE(Files::Exists(missing));
    EXPECT_FALSE(Files::Exists(folder / "copy"));
}

TEST(Files, CopyReplacesTheTargetWithTheSource) {
    TempFolder folder;
    Bytes content(100 * 1000);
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

    EXPECT_EQ(NamesIn(root), (std::vector<std::string>{"a.txt", "b.txt", "c.bin"}));

    ASSERT_TRUE(Files::Delete(root / "b.txt"));
    ASSERT_TRUE(Files::Delete(root / "b.txt"));  // already gone: fine
    EXPECT_EQ(NamesIn(root), (std::vector<std::string>{"a.txt", "c.bin"}));

    ASSERT_TRUE(Files::DeleteDirectory(root));
    EXPECT_FALSE(Files::Exists(root));
    EXPECT_TRUE(Files::Exists(folder.Path()));
    EXPECT_TRUE(Files::DeleteDirectory(root));  // already gone: fine
}

}  // namespace
}  // namespace engine
