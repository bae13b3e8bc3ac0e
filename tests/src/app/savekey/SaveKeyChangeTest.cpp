// Runs of the game under different save keys. The key is read once per process, so every run
// is a child process of its own, as every start of the game is; this program's own process
// never touches the cipher.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "tests/src/app/SaveFixture.h"

namespace {

using savetest::LanguageModel;
using savetest::ProgressModel;

// Files saved under one of these keys count as unreadable in a run under the other, and the test
// switches between the two to bring that about.
constexpr const char* kOriginalKey = "Qm7hTd0pWa4=";
constexpr const char* kOtherKey = "AQIDBAUGBwg=";

// The parent fills this from the child's text. A child that sends nothing leaves goldLoaded at -1,
// which can't be mistaken for a load that found 0 gold.
struct RunReport {
    bool loaded = false;
    int goldLoaded = -1;
    bool warned = false;     // the log told where unreadable files went
    std::string notice;      // what the player is told
};

// One start of the game: load, optionally earn gold, save, quit. Runs in the child.
std::string PlayOnce(const std::filesystem::path& folder, std::optional<int> earn, engine::UtcTime now) {
    engine::Engine engine;
    engine.time().SetUtcSource([now] { return now; });
    engine::DataFolder::SetPath(folder);
    // Captured from before the load, so a warning raised while the files are read is seen.
    testsupport::LogCapture log;
    ProgressModel progress;
    LanguageModel settings;
    bool loaded = SaveModel::Load();
    // Taken before the earnings are added: the report gives the gold that came from disk, not the
    // gold that is saved.
    int goldLoaded = progress.gold;
    if (earn) progress.gold += *earn;
    SaveModel::EnableSaving();
    SaveModel::Save();
    std::ostringstream out;
    // Three fields on one line, such as "1 100 0", then the notice last, because it is free text
    // that may hold spaces and line breaks.
    out << loaded << ' ' << goldLoaded << ' ' << !log.OfLevel(engine::LogLevel::Warning).empty() << '\n'
        << SaveModel::GetUnreadableSaveNotice();
    InstanceManager::Reset();
    return out.str();
}

RunReport StartGame(const std::filesystem::path& folder, const char* key, std::optional<int> earn,
                    engine::UtcTime now) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::setenv(std::string(CryptoController::kKeyVariable).c_str(), key, 1);
        std::string report = PlayOnce(folder, earn, now);
        // The exit code tells the parent whether the whole report went out. _exit skips the exit
        // handlers and stream flushing the child inherited from the test program.
        bool sent = ::write(pipeEnds[1], report.data(), report.size()) == ssize_t(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    // Reads until end of file, which comes only because the parent closed its own write end.
    // Reading before waitpid keeps a child with a long report from blocking on a full pipe.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run did not finish: " << status;

    RunReport report;
    std::istringstream in(text);
    in >> report.loaded >> report.goldLoaded >> report.warned;
    // Drops the line break after the third field, which would otherwise become the first character
    // of the notice.
    in.ignore(1);
    std::getline(in, report.notice, '\0');
    return report;
}

TEST(SaveKeyChange, ProgressUnderTheOldKeyIsFoundAgainOnceTheKeyIsBack) {
    testsupport::TempFolder folder;
    // 50 x 365 days after 1970 is 2019-12-20, twelve leap days short of 2020. One hour later gives
    // the stamp 20191220T010000Z in the file names below.
    engine::UtcTime now(std::chrono::hours(24 * 365 * 50));
    const std::string gameFile = "ISavableGame_DEVELOP1";

    RunReport first = StartGame(folder.Path(), kOriginalKey, 100, now);
    ASSERT_FALSE(first.loaded) << "a first start";

    now += std::chrono::hours(1);
    RunReport otherKey = StartGame(folder.Path(), kOtherKey, std::nullopt, now);
    EXPECT_FALSE(otherKey.loaded);
    EXPECT_EQ(otherKey.goldLoaded, 0);
    EXPECT_TRUE(otherKey.warned);
    EXPECT_NE(otherKey.notice.find(folder.Path().string()), std::string::npos) << otherKey.notice;
    const std::vector<std::string> keptByOtherKey = {
        gameFile + ".adat.unreadable-20191220T010000Z", gameFile + ".bak.unreadable-20191220T010000Z",
        "ISavableSettings_DEVELOP1.adat.unreadable-20191220T010000Z",
        "ISavableSettings_DEVELOP1.bak.unreadable-20191220T010000Z"};
    for (const auto& name : keptByOtherKey) EXPECT_TRUE(engine::Files::Exists(folder / name)) << name;

    now += std::chrono::hours(1);
    RunReport again = StartGame(folder.Path(), kOtherKey, 5, now);
    EXPECT_TRUE(again.loaded) << "it reads the files it wrote itself";
    EXPECT_EQ(again.notice, "");

    now += std::chrono::hours(1);
    // Loads the 100 from the first run, not the 5 earned under the other key, and saves 101.
    RunReport restored = StartGame(folder.Path(), kOriginalKey, 1, now);
    EXPECT_TRUE(restored.loaded);
    EXPECT_EQ(restored.goldLoaded, 100) << "the old progress is back";
    for (const auto& name : keptByOtherKey) EXPECT_TRUE(engine::Files::Exists(folder / name)) << name;
    EXPECT_TRUE(engine::Files::Exists(folder / (gameFile + ".adat.unreadable-20191220T030000Z")))
        << "the other key's files were kept aside in their turn";

    now += std::chrono::hours(1);
    RunReport next = StartGame(folder.Path(), kOriginalKey, std::nullopt, now);
    EXPECT_TRUE(next.loaded);
    EXPECT_EQ(next.goldLoaded, 101) << "and it is saved on from there";
    EXPECT_FALSE(next.warned);
}

}  // namespace
