/*
 * Drives the save system through its files: a test changes small fixture models, saves, damages or
 * plants files on disk, restarts and loads, then compares bytes, gold, file names and log
 * messages. The clock is the fixture's `now`, moved by hand, so backup ages and the stamps of
 * files kept aside come out exact. Saving starts switched off, and tests that are not about that
 * switch make their first save with SaveNow, which works from that state. Files are damaged after
 * a save and before Restart, because the following Load is what has to cope with them. The suite
 * aliases all name one fixture class and merely group the tests.
 */
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>

#include "engine/storage/CredentialStore.h"
#include "engine/storage/Preferences.h"
#include "src/foundation/Singleton.h"
#include "tests/src/app/SaveFixture.h"

using engine::Bytes;
using engine::Files;
using savetest::Forge;
using savetest::SaveFixture;

namespace {

// ---- The bytes on disk ----

using SaveFormat = SaveFixture;

// Gold is untouched, so the progress model adds no section and the saved text is the bare object.
TEST_F(SaveFormat, EmptyCategoryIsAnEmptyObjectWithItsDigest) {
    SaveNow();
    Bytes bytes = Read(GameFile());
    // Fatal on purpose: with fewer than 8 bytes the unsigned subtraction below would wrap, and
    // with exactly 8 there would be an IV and no data.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ((bytes.size() - 8) % 8, 0u) << "an IV, then whole DES blocks";
    EXPECT_EQ(Read(GameBackup()), bytes) << "the first save of a run makes a byte-identical backup";

    engine::Dictionary outer = Outer(GameFile());
    std::vector<std::string> keys;
    for (const auto& [key, value] : outer) keys.push_back(key);
    // The vector comparison is sensitive to order, so this also pins the order in which the fields
    // come back from the file.
    EXPECT_EQ(keys, (std::vector<std::string>{"$type", "saveString", "saveHash", "saveCount"}));
    EXPECT_EQ(outer.Find("saveString")->AsString(), "{}");
    // A literal instead of a digest computed here: if the hashing changed, writer and reader would
    // still agree with each other, and this line would be what notices.
    EXPECT_EQ(outer.Find("saveHash")->AsString(), "RBNvo1WzZ4oRRq0W9+hknpT7T8If536DEMBg9hyq/4o=");
    EXPECT_EQ(outer.Find("saveCount")->AsInt(), 1);

    // Because a rewrite would bring a new IV, equal bytes prove that no write happened at all, not
    // just that the same state was written.
    SaveModel::Save();
    EXPECT_EQ(Read(GameFile()), bytes) << "a state the file holds already is not written again";
    progress->gold = 1;
    SaveModel::Save();
    EXPECT_NE(Read(GameFile()), bytes) << "every write has its own IV";
    // The count follows writes, not calls: the skipped save left it at 1 and the changed gold
    // takes it to 2.
    EXPECT_EQ(Outer(GameFile()).Find("saveCount")->AsInt(), 2);
}

TEST_F(SaveFormat, SectionsAreNamedByTheModelAndReadBack) {
    progress->gold = 250;
    settings->language = "French";
    SaveNow();
    // The language set above is absent because each category has its own file; it is checked after
    // the restart instead.
    EXPECT_EQ(Outer(GameFile()).Find("saveString")->AsString(), R"({"ProgressModel":{"Gold":250}})");

    Restart();
    EXPECT_TRUE(SaveModel::Load());
    EXPECT_EQ(progress->gold, 250);
    EXPECT_EQ(settings->language, "French");
    // Loading must not count as a save, so the value is still the 1 that the previous run wrote.
    EXPECT_EQ(SaveModel::GetSaveFile(SaveCategory::ISavableGame)->saveCount, 1) << "the count carries across runs";
}

// Declared singletons load in the catalogue's order, whatever order they were made in.
std::vector<std::string> loadOrder;

// Passing the derived class as Self gives each model a singleton of its own. Load ignores the
// content and appends the model's name to `loadOrder`, which all instantiations share, so a test
// has to clear it before the load it wants to observe.
template <class Self>
class OrderedModel : public Singleton<Self>, public ISavableGame {
public:
    void Save(SaveDict<ISavableGame>& saveDict) override { saveDict.Set("Here", true); }
    void Load(const SaveDict<ISavableGame>&) override { loadOrder.emplace_back(SaveName()); }
    void Sync(const engine::Dictionary&) override {}
};
class AlphaModel : public OrderedModel<AlphaModel> {
public:
    std::string_view SaveName() const override { return "AlphaModel"; }
};
class BetaModel : public OrderedModel<BetaModel> {
public:
    std::string_view SaveName() const override { return "BetaModel"; }
};

TEST_F(SaveFormat, MembersFollowTheCatalogueOrder) {
    InstanceManager::Declare<AlphaModel>("AlphaModel");
    InstanceManager::Declare<BetaModel>("BetaModel");
    // Created in the reverse of the declaration order; if both orders were the same, the test
    // could not tell which one the save follows.
    BetaModel::instance();
    AlphaModel::instance();
    SaveNow();
    EXPECT_EQ(Outer(GameFile()).Find("saveString")->AsString(),
              R"({"AlphaModel":{"Here":true},"BetaModel":{"Here":true}})")
        << "declared classes first, in declaration order, then the others";
    loadOrder.clear();
    EXPECT_TRUE(SaveModel::Load());
    EXPECT_EQ(loadOrder, (std::vector<std::string>{"AlphaModel", "BetaModel"}));
}

// ---- Reading back: a file that did not load falls back to its backup ----

struct Damage {
    const char* name;
    // Gets the bytes of an intact main file and returns what is written in its place; entries that
    // forge a whole file ignore the argument.
    std::function<Bytes(const Bytes& good)> apply;
    // Whether the load is expected to report the primary file as failed. An empty file goes to the
    // backup without that message, and the test compares for equality, so an unexpected message
    // fails it too.
    bool logged;
    // Found by GoogleTest through argument-dependent lookup, so a failure prints the entry's name
    // instead of a dump of the struct's bytes.
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class SaveFallback : public SaveFixture, public testing::WithParamInterface<Damage> {};

// The stamp of the fixture's clock in the names of the files kept aside.
constexpr std::string_view kNowStamp = "20191220T000000Z";

// Runs once per table entry: the damage is applied to the main file alone, so the intact backup
// has to supply the 100 gold.
TEST_P(SaveFallback, DamagedMainFileFallsBackToItsBackup) {
    progress->gold = 100;
    SaveNow();
    const Bytes backup = Read(GameBackup());
    const Bytes damaged = GetParam().apply(Read(GameFile()));
    Write(GameFile(), damaged);

    Restart();
    EXPECT_TRUE(SaveModel::Load());
    EXPECT_EQ(progress->gold, 100) << "the player keeps their progress";
    EXPECT_EQ(log.Contains("Failed to load primary save file."), GetParam().logged);
    if (damaged.empty()) {
        EXPECT_TRUE(KeptAside().empty()) << "an empty file holds nothing to keep";
    } else {
        // The kept name is the old file name plus the mark and the clock's stamp. The clock has
        // not moved since the start of the test, hence kNowStamp.
        const std::string kept = GameFile().filename().string() + ".unreadable-" + std::string(kNowStamp);
        EXPECT_EQ(KeptAside(), std::vector<std::string>{kept});
        EXPECT_EQ(Read(GameFile().parent_path() / kept), damaged);
    }

    // At this age a backup would normally be replaced, so the unchanged bytes below come from its
    // having stood in, not from the time limit.
    now += SaveModel::BACKUP_TIME;
    progress->gold = 120;
    SaveNow();
    EXPECT_EQ(GoldIn(GameFile()), 120);
    EXPECT_EQ(Read(GameBackup()), backup) << "a backup that had to stand in is left as it is for the run";
}

// The entries run from damaged raw bytes, through content that is not JSON or has the wrong hash,
// to readable JSON of the wrong shape. RaggedLength cuts 3 bytes from a multiple of 8, leaving a
// last block of 5. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveFallback,
    testing::Values(
        Damage{"Empty", [](const Bytes&) { return Bytes{}; }, false},
        Damage{"ShorterThanIv", [](const Bytes& good) { return Bytes(good.begin(), good.begin() + 5); }, true},
        Damage{"RaggedLength", [](const Bytes& good) { return Bytes(good.begin(), good.end() - 3); }, true},
        Damage{"FlippedByte",
               [](const Bytes& good) {
                   Bytes bad = good;
                   // XOR with 0xff inverts all eight bits, so the byte is certain to change. An
                   // intact file has at least 16 bytes, so the middle index is 8 or more and lies
                   // beyond the IV, in the encrypted data.
                   bad[bad.size() / 2] ^= 0xff;
                   return bad;
               },
               true},
        Damage{"NotJson", [](const Bytes&) { return CryptoController::EncryptToBytes("not json").Value(); }, true},
        Damage{"HashMismatch",
               [](const Bytes&) { return Forge(R"({"ProgressModel":{"Gold":5}})", "bogus"); }, true},
        Damage{"SaveStringDoesNotParse", [](const Bytes&) { return Forge(R"({"ProgressModel":)"); },
               true},
        Damage{"SaveStringNotAnObject", [](const Bytes&) { return Forge("[1]"); }, true},
        Damage{"FieldOfTheWrongType", [](const Bytes&) { return Forge(R"({"ProgressModel":{"Gold":{"Coins":5}}})"); },
               true},
        Damage{"SectionOfTheWrongType", [](const Bytes&) { return Forge(R"({"ProgressModel":5})"); }, true}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once, outside the table, and must not call
// GetParam.
TEST_F(SaveFallback, AValueThatDoesNotConvertNamesTheFileTheSectionAndTheField) {
    // All the strings in `named` have to occur in the one error message about the primary file. In
    // the second case the section itself is the wrong type, so there is no field to name.
    struct Case {
        const char* saveString;
        std::vector<std::string> named;
    } cases[] = {
        {R"({"ProgressModel":{"Gold":{"Coins":5}}})", {"ProgressModel", "\"Gold\"", "to an integer"}},
        {R"({"LanguageModel":{},"ProgressModel":5})", {"ProgressModel", "Cannot convert integer '5' to a dictionary"}},
    };
    // One save serves both rounds: only the main file is overwritten in the loop, and nothing is
    // saved after a load, so the backup still holds 100 each time.
    progress->gold = 100;
    SaveNow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveString);
        Write(GameFile(), Forge(c.saveString));
        // Without this, the message of the first round could satisfy the search in the second.
        log.messages.clear();
        Restart();
        EXPECT_TRUE(SaveModel::Load());
        EXPECT_EQ(progress->gold, 100);
        std::string failure;
        // If no such error was logged, `failure` stays empty and each search below fails, so a
        // missing message cannot pass unnoticed.
        for (const auto& message : log.OfLevel(engine::LogLevel::Error))
            if (message.text.find("Failed to load primary save file.") != std::string::npos) failure = message.text;
        for (const std::string& part : c.named) EXPECT_NE(failure.find(part), std::string::npos) << failure;
        EXPECT_NE(failure.find(GameFile().string()), std::string::npos) << failure;
    }
}

using SaveBackups = SaveFixture;

// Gold by step: both files hold 100; the main file is damaged and the backup loads; 150 is saved
// to the main file while the backup stays at 100; after the next restart the main file loads and
// the backup may follow to 150.
TEST_F(SaveBackups, ABackupThatStoodInIsRefreshedOnceTheMainFileLoadsAgain) {
    progress->gold = 100;
    SaveNow();
    Write(GameFile(), Forge(R"({"ProgressModel":{"Gold":5}})", "bogus"));

    Restart();
    ASSERT_TRUE(SaveModel::Load());
    progress->gold += 50;
    SaveNow();
    EXPECT_EQ(GoldIn(GameFile()), 150);
    EXPECT_EQ(GoldIn(GameBackup()), 100);

    Restart();
    ASSERT_TRUE(SaveModel::Load());
    EXPECT_EQ(progress->gold, 150);
    // Neither the gold nor the clock has changed, yet the backup is renewed: the first save of a
    // run does that without waiting for the interval.
    SaveNow();
    EXPECT_EQ(GoldIn(GameBackup()), 150) << "the main file read back, so it may replace the backup";

    // Breaking the main file again shows that the renewed backup can really be loaded, not just
    // that it was written.
    Write(GameFile(), Bytes{1, 2, 3});
    Restart();
    ASSERT_TRUE(SaveModel::Load());
    EXPECT_EQ(progress->gold, 150);
}

TEST_F(SaveBackups, BothUnreadableAreKeptAsideBeforeTheCategoryStartsEmpty) {
    progress->gold = 100;
    SaveNow();
    // The text holds the right gold under a wrong hash. The 0 expected after loading shows that a
    // file failing its hash contributes nothing. The two damaged contents differ, so the kept
    // copies can be told apart.
    const Bytes damagedBackup = Forge(R"({"ProgressModel":{"Gold":100}})", "bogus");
    const Bytes damagedMain = Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9};
    Write(GameBackup(), damagedBackup);
    Write(GameFile(), damagedMain);

    Restart();
    EXPECT_FALSE(SaveModel::Load()) << "the category came from neither file";
    EXPECT_EQ(progress->gold, 0);
    EXPECT_EQ(progress->loads, 1) << "members still get their (empty) section";
    EXPECT_TRUE(log.Contains("Failed to load back up save file."));

    const std::string keptMain = GameFile().filename().string() + ".unreadable-" + std::string(kNowStamp);
    const std::string keptBackup = GameBackup().filename().string() + ".unreadable-" + std::string(kNowStamp);
    // Not sorted first, so the list must come back with the main file's copy ahead of the
    // backup's.
    EXPECT_EQ(KeptAside(), (std::vector<std::string>{keptMain, keptBackup}));
    const auto folder = GameFile().parent_path();
    EXPECT_EQ(Read(folder / keptMain), damagedMain);
    EXPECT_EQ(Read(folder / keptBackup), damagedBackup);
    for (const auto& kept : {keptMain, keptBackup}) {
        bool warned = false;
        for (const auto& message : log.OfLevel(engine::LogLevel::Warning))
            warned |= message.text.find((folder / kept).string()) != std::string::npos;
        EXPECT_TRUE(warned) << "the log says where " << kept << " went";
    }
    const std::string notice = SaveModel::GetUnreadableSaveNotice();
    EXPECT_NE(notice.find(folder.string()), std::string::npos) << notice;

    progress->gold = 7;
    // The clock moves 1800 s after each save, so the second save falls beyond the backup interval;
    // neither save may touch the kept copies.
    for (int i = 0; i < 2; ++i) {
        SaveNow();
        now += SaveModel::BACKUP_TIME * 2;
    }
    EXPECT_EQ(GoldIn(GameFile()), 7);
    EXPECT_EQ(GoldIn(GameBackup()), 7);
    EXPECT_EQ(Read(folder / keptMain), damagedMain) << "what was kept aside stays";
    EXPECT_EQ(Read(folder / keptBackup), damagedBackup);
}

// Candidates from newest to oldest: the main file set aside at this start (unreadable), the 2019
// main copy ending in -1 (unreadable), the 2019 backup copy (gold 2), the 2018 main copy (gold 1)
// and the empty one from 2017. The first that reads wins, so gold is 2, and copies of both files
// compete in one order by stamp.
TEST_F(SaveBackups, FilesKeptAsideAreTriedNewestFirstWhenNeitherFileReads) {
    progress->gold = 1;
    SaveNow();
    const auto folder = GameFile().parent_path();
    const std::string main = GameFile().filename().string(), backup = GameBackup().filename().string();
    Write(folder / (main + ".unreadable-20180101T000000Z"), Read(GameFile()));  // gold 1
    progress->gold = 2;
    SaveModel::Save();
    Write(folder / (backup + ".unreadable-20190101T000000Z"), Read(GameFile()));  // gold 2
    Write(folder / (main + ".unreadable-20190101T000000Z-1"), Bytes{9, 9, 9});  // newer, unreadable
    Write(folder / (main + ".unreadable-20170101T000000Z"), Bytes{});  // older, empty
    Write(GameFile(), Bytes{1, 2, 3});
    // Has to succeed: the backup still holds gold 1 from the first save and would be loaded before
    // any kept copy.
    ASSERT_TRUE(Files::Delete(GameBackup()));

    Restart();
    EXPECT_TRUE(SaveModel::Load()) << "the progress was found";
    EXPECT_EQ(progress->gold, 2);
    // Nothing to tell the player, since a kept copy supplied the progress; the notice is for a
    // category that starts empty.
    EXPECT_EQ(SaveModel::GetUnreadableSaveNotice(), "");
    EXPECT_EQ(KeptAside().size(), 5u) << "the kept files stay, and the unreadable main file joined them";

    SaveNow();
    EXPECT_EQ(GoldIn(GameFile()), 2);
    EXPECT_EQ(GoldIn(GameBackup()), 2);
}

// Main copies at the restart: 2010, 2011 to 2015, and the unreadable main file stamped 2019, seven
// in all. The newest four are 2013, 2014, 2015 and 2019; 2010 stays as a fifth because it was
// loaded, and 2011 and 2012 go. The backup's single copy is counted separately.
TEST_F(SaveBackups, TheNewestFourCopiesKeptAsideOfEachFileStayAndTheOneLoaded) {
    progress->gold = 3;
    SaveNow();
    const auto folder = GameFile().parent_path();
    const std::string main = GameFile().filename().string(), backup = GameBackup().filename().string();
    Write(folder / (main + ".unreadable-20100101T000000Z"), Read(GameFile()));  // the only readable one
    for (const char* stamp : {"20110101T000000Z", "20120101T000000Z", "20130101T000000Z", "20140101T000000Z",
                              "20150101T000000Z"})
        Write(folder / (main + ".unreadable-" + stamp), Bytes{9, 9, 9});
    Write(folder / (backup + ".unreadable-20120101T000000Z"), Bytes{8, 8});
    Write(GameFile(), Bytes{1, 2, 3});
    ASSERT_TRUE(Files::Delete(GameBackup()));

    Restart();
    EXPECT_TRUE(SaveModel::Load());
    EXPECT_EQ(progress->gold, 3) << "loaded from the oldest copy";
    std::vector<std::string> kept = KeptAside();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{
                        main + ".unreadable-20100101T000000Z",  // loaded by this start
                        main + ".unreadable-20130101T000000Z",
                        main + ".unreadable-20140101T000000Z",
                        main + ".unreadable-20150101T000000Z",
                        main + ".unreadable-20191220T000000Z",  // the main file that did not read
                        backup + ".unreadable-20120101T000000Z",
                    }));
    EXPECT_TRUE(log.Contains(main + ".unreadable-20110101T000000Z")) << "the log names what was removed";

    // Every change of the save key keeps the files aside; the pile stays at four of each file.
    for (int change = 0; change < 6; ++change) {
        // One second per round gives each copy its own stamp, 000001 to 000006, with gold 10 to
        // 15. Four remain, 000003 to 000006, and the 2010 copy that was spared at the start is
        // gone as well.
        now += std::chrono::seconds(1);
        progress->gold = 10 + change;
        SaveNow();
        SaveModel::KeepSaveFilesAside();
    }
    std::vector<std::string> mains;
    size_t backups = 0;
    for (const std::string& name : KeptAside()) {
        if (name.starts_with(main + ".unreadable-")) mains.push_back(name);
        if (name.starts_with(backup + ".unreadable-")) ++backups;
    }
    std::sort(mains.begin(), mains.end());
    EXPECT_EQ(mains, (std::vector<std::string>{
                         main + ".unreadable-20191220T000003Z",
                         main + ".unreadable-20191220T000004Z",
                         main + ".unreadable-20191220T000005Z",
                         main + ".unreadable-20191220T000006Z",
                     }));
    EXPECT_LE(backups, 4u);
    EXPECT_EQ(GoldIn(folder / (main + ".unreadable-20191220T000006Z")), 15) << "the newest copy is the last save";
}

// Pins the boundary from both sides: at 899 s the backup stays, at exactly 900 s it is replaced.
TEST_F(SaveBackups, RefreshedAtMostEveryNineHundredSeconds) {
    progress->gold = 1;
    SaveNow();
    Bytes first = Read(GameBackup());

    now += SaveModel::BACKUP_TIME - std::chrono::seconds(1);
    progress->gold = 2;
    SaveModel::Save();
    EXPECT_EQ(GoldIn(GameFile()), 2);
    EXPECT_EQ(Read(GameBackup()), first) << "899 s after the last backup";

    // Adds to the 899 s already passed. The save in between did not restart the interval, which
    // runs from the last backup and not from the last save.
    now += std::chrono::seconds(1);
    progress->gold = 3;
    SaveModel::Save();
    EXPECT_EQ(Read(GameBackup()), Read(GameFile())) << "900 s after the last backup";
    EXPECT_EQ(GoldIn(GameBackup()), 3);
}

TEST_F(SaveBackups, FirstStartWritesEveryFileAndItsBackup) {
    // False does not have to mean damage: with no files at all, no category could be read. The
    // models are still loaded once, with nothing in their sections.
    EXPECT_FALSE(SaveModel::Load());
    EXPECT_EQ(progress->loads, 1);
    SaveNow();
    for (SaveCategory category : SaveModel::allISavableTypes)
        for (auto ext : {SaveModel::SAVEFILE_EXT, SaveModel::BACKUP_EXT})
            EXPECT_TRUE(Files::Exists(PathOf(category, ext))) << PathOf(category, ext);
    EXPECT_EQ(SaveModel::GetLastSaveTime(), now);
}

// ---- When saving is allowed ----

using SaveSwitches = SaveFixture;

TEST_F(SaveSwitches, RefusedWhileOffAndHeldUntilEnabled) {
    progress->gold = 9;
    // Calls Save directly, because SaveNow would get past the off state that is being tested.
    SaveModel::Save();
    EXPECT_FALSE(Files::Exists(GameFile())) << "saving is off from creation";
    SaveModel::EnableSaving();
    EXPECT_EQ(GoldIn(GameFile()), 9) << "the held save is made on enabling";

    SaveModel::DisableSaving();
    progress->gold = 10;
    SaveModel::Save();
    EXPECT_EQ(GoldIn(GameFile()), 9);
    // No further Save call is made: enabling alone writes the state held back while saving was
    // off.
    SaveModel::EnableSaving();
    EXPECT_EQ(GoldIn(GameFile()), 10);
}

TEST_F(SaveSwitches, NothingIsWrittenAfterAnException) {
    SaveModel::SetExceptionFound();
    // SaveNow writes in the other tests, so the missing file below is the effect of the exception
    // flag.
    SaveNow();
    EXPECT_TRUE(SaveModel::ExceptionFound());
    EXPECT_FALSE(Files::Exists(GameFile()));
}

TEST_F(SaveSwitches, FailedWriteEndsTheSaveAndKeepsTheOldFiles) {
    progress->gold = 4;
    SaveNow();
    Bytes before = Read(GameBackup());
    // A folder where the settings file should go makes its write fail.
    auto settingsFile = PathOf(SaveCategory::ISavableSettings, SaveModel::SAVEFILE_EXT);
    std::filesystem::remove(settingsFile);
    // The child folder keeps the path from being an empty directory, which a plain remove could
    // clear out of the way.
    std::filesystem::create_directories(settingsFile / "blocker");

    // Makes the backup due, so that its unchanged bytes below are explained by the failed save and
    // not by the interval.
    now += SaveModel::BACKUP_TIME;
    progress->gold = 5;
    settings->language = "French";
    // Ten calls stand for a failure that persists over many frames; the log may gain just one
    // error from them.
    for (int frame = 0; frame < 10; ++frame) SaveModel::Save();
    EXPECT_TRUE(log.Contains("Failed to serialize <" + settingsFile.string() + ">"));
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Error).size(), 1u) << "the same failure is logged once";
    EXPECT_EQ(GoldIn(GameFile()), 5) << "the category before the failure was written";
    EXPECT_EQ(Read(GameBackup()), before) << "the backups wait for a save that works";

    std::filesystem::remove_all(settingsFile);
    // Gold is already 5 in the main file and the clock has not moved, yet the backup goes from 4
    // to 5: the refresh that was due stayed pending until a save succeeded.
    SaveModel::Save();
    EXPECT_TRUE(Files::Exists(settingsFile)) << "saving kept trying";
    EXPECT_EQ(GoldIn(GameBackup()), 5);
}

TEST_F(SaveSwitches, RemoveSaveFileDeletesBothCopiesAndWhatWasKeptAside) {
    SaveNow();
    const auto kept = GameFile().parent_path() / (GameFile().filename().string() + ".unreadable-20190101T000000Z");
    Write(kept, Bytes{1, 2, 3});
    SaveModel::RemoveSaveFile(SaveCategory::ISavableGame);
    EXPECT_FALSE(Files::Exists(GameFile()));
    EXPECT_FALSE(Files::Exists(GameBackup()));
    EXPECT_FALSE(Files::Exists(kept)) << "a wiped save must not come back at the next start";
    EXPECT_TRUE(Files::Exists(PathOf(SaveCategory::ISavableSettings, SaveModel::SAVEFILE_EXT)));
    // The second call finds nothing to delete and must not log an error for it.
    SaveModel::RemoveSaveFile(SaveCategory::ISavableGame);
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty()) << "missing files are no error";
}

}  // namespace

namespace {

// ---- Who may read the files ----

mode_t ModeOf(const std::filesystem::path& path) {
    // The `struct` keyword is needed because a function has the same name. The zeroed value makes
    // a failed call return mode 0, which matches none of the expected modes.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits and keeps the permission and special bits: a regular file's 0100600
    // becomes 0600.
    return info.st_mode & 07777;
}

using SavePermissions = SaveFixture;

TEST_F(SavePermissions, TheDataFolderAndEveryFileInItAreTheOwnersOnly) {
    const auto folder = std::filesystem::path(SaveModel::GetSavePathRoot()) / "fresh";
    engine::DataFolder::SetPath(folder);
    // With an empty mask the modes seen below are those the code asks for. Under a mask of 077, a
    // file created with 0666 would end up as 0600 and pass by accident.
    mode_t previousMask = ::umask(0);
    SaveNow();
    engine::Preferences::Default().SetInt("volume", 3);
    // The results are kept and checked later: the mask applies to the whole process, and an ASSERT
    // that returned here would leave it at 0 for the tests that follow.
    auto flushed = engine::Preferences::Default().Flush();
    auto stored = engine::CredentialStore::Default().Set("PlayerID", "p-1");
    ::umask(previousMask);
    ASSERT_TRUE(flushed) << flushed.Error();
    ASSERT_TRUE(stored) << stored.Error();

    EXPECT_EQ(ModeOf(folder), 0700u);
    auto files = Files::ListFiles(folder).Value();
    // The count guards the loop below, which would pass trivially on an empty folder or miss a
    // file that was not written.
    EXPECT_EQ(files.size(), 6u) << "two saves, two backups, the preferences and the login store";
    for (const auto& file : files) EXPECT_EQ(ModeOf(file), 0600u) << file;
}

TEST_F(SavePermissions, AReadOnlySaveFileStaysReadOnly) {
    SaveNow();
    // Mode 0400 denies writing even to the owner. The save still has to get gold 3 into the file,
    // and the new content must keep the old mode.
    ASSERT_EQ(::chmod(GameFile().c_str(), 0400), 0);
    progress->gold = 3;
    SaveModel::Save();
    EXPECT_EQ(GoldIn(GameFile()), 3);
    EXPECT_EQ(ModeOf(GameFile()), 0400u);
}

}  // namespace
