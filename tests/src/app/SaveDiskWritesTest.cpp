// What a save costs the disk, read from the engine's count of fsyncs and renames: each file it
// writes synced once and the data folder once, nothing for a state the files hold already, and
// the saves asked for during a frame made as one at its end.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/Files.h"
#include "tests/src/app/SaveFixture.h"
#include "tests/support/DiskWrites.h"
#include "tests/support/FileSizeLimit.h"

namespace {

using engine::DiskWrites;
using engine::Files;
using savetest::SaveFixture;
using testsupport::DiskWritesOf;

// Differs from WroteFiles(0), which would still expect one sync of the folder: a save with nothing
// to write must not touch the folder either.
constexpr DiskWrites kNothing{};
/// `files` files written (each synced once, then renamed) and the folder synced once.
constexpr DiskWrites WroteFiles(uint64_t files) { return {files, 1, files}; }

using SaveDiskWrites = SaveFixture;

// The steps share one data folder and one SaveModel, so each cost depends on what the steps before
// it left on disk. Moving or adding a step changes the costs of those after it.
TEST_F(SaveDiskWrites, EachFileWrittenIsSyncedOnceAndTheFolderOnce) {
    struct Step {
        const char* what;
        std::function<void()> change;
        DiskWrites cost;
    };
    // A plain save writes the changed file and leaves its backup behind. After gold 1, gold 2 and
    // French both backups are behind, so the first ended stage costs two files, and the second
    // finds them level and costs none.
    const std::vector<Step> steps = {
        {"a first start: both files and their backups", [] { SaveModel::EnableSaving(); }, WroteFiles(4)},
        {"the game changed", [this] { progress->gold = 1; }, WroteFiles(1)},
        {"both changed", [this] {
             progress->gold = 2;
             settings->language = "French";
         }, WroteFiles(2)},
        {"nothing changed", [] {}, kNothing},
        {"a stage ended: both backups catch up in the same round", [] { SaveModel::BackUpAtNextSave(); }, WroteFiles(2)},
        {"a stage ended, nothing changed since the last", [] { SaveModel::BackUpAtNextSave(); }, kNothing},
        {"a stage ended and the game changed: its file and backup",
         [this] {
             progress->gold = 3;
             SaveModel::BackUpAtNextSave();
         }, WroteFiles(2)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Runs outside the measured call, so only the disk work of Save itself is counted.
        step.change();
        // The outcome is Written even in the steps that cost nothing: it tells that the files hold
        // the state, not that the disk was touched.
        EXPECT_EQ(DiskWritesOf([] { EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written); }), step.cost);
    }
    EXPECT_EQ(GoldIn(GameFile()), 3);
    // Compares the enciphered bytes, which is stricter than comparing the gold inside them.
    EXPECT_EQ(Read(GameBackup()), Read(GameFile()));
    // The four are the first start and gold 1, 2 and 3. Saves that wrote nothing, or only backups,
    // leave the count alone.
    EXPECT_EQ(SaveModel::GetSaveFile(SaveCategory::ISavableGame)->saveCount, 4) << "the saves that wrote the file";
}

TEST_F(SaveDiskWrites, AStartThatChangesNothingWritesNothing) {
    progress->gold = 5;
    SaveNow();
    Restart();
    ASSERT_TRUE(SaveModel::Load());
    // Restart drops the SaveModel that made the files, so what they hold is known here only
    // through Load.
    EXPECT_EQ(DiskWritesOf([&] { SaveNow(); }), kNothing) << "the files and their backups hold this state";
    EXPECT_EQ(SaveModel::GetSaveFile(SaveCategory::ISavableGame)->saveCount, 1);

    // A backup behind its file (saved again within the backup time) catches up at the next
    // run's first save, alone.
    progress->gold = 6;
    // Leaves gold 6 in the game file and gold 5 in its backup, so the one file written after the
    // restart is the backup.
    SaveModel::Save();
    Restart();
    ASSERT_TRUE(SaveModel::Load());
    EXPECT_EQ(DiskWritesOf([&] { SaveNow(); }), WroteFiles(1));
    EXPECT_EQ(GoldIn(GameBackup()), 6);
}

TEST_F(SaveDiskWrites, FilesRemovedOrMovedAsideAreWrittenAgain) {
    progress->gold = 7;
    SaveNow();
    SaveModel::RemoveSaveFile(SaveCategory::ISavableGame);
    // No model changed since the last save, so the missing file alone has to cause the write. The
    // settings file and the backups are not written along with it.
    EXPECT_EQ(DiskWritesOf([] { SaveModel::Save(); }), WroteFiles(1));
    EXPECT_EQ(GoldIn(GameFile()), 7);

    (void)SaveModel::KeepSaveFilesAside();
    SaveModel::Save();
    EXPECT_EQ(GoldIn(GameFile()), 7);
    EXPECT_TRUE(Files::Exists(PathOf(SaveCategory::ISavableSettings, SaveModel::SAVEFILE_EXT)));
}

TEST_F(SaveDiskWrites, AStateWhoseWriteFailedIsWrittenByTheNextSave) {
    SaveNow();
    progress->gold = 8;
    {
        // The limit covers only this block, so the save after it can write again.
        testsupport::FileSizeLimit diskFull(1);
        EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Failed);
    }
    // A failed write must not count as stored. If it did, this save would see gold 8 as unchanged
    // and cost nothing, and the progress would be lost.
    EXPECT_EQ(DiskWritesOf([] { EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written); }), WroteFiles(1));
    EXPECT_EQ(GoldIn(GameFile()), 8);
}

/// A model with a play clock that runs by itself beside its progress.
class ClockModel : public ISavableGame {
public:
    void Save(SaveDict<ISavableGame>& saveDict) override {
        saveDict.Set("Seconds", seconds);
        saveDict.Set("Level", level);
    }
    void Load(const SaveDict<ISavableGame>& saveDict) override {
        seconds = saveDict.GetValueOrDefault<double>("Seconds", 0);
        level = saveDict.GetValueOrDefault<int>("Level", 1);
    }
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "ClockModel"; }
    // These keys are still stored, but a change in them alone causes no write. The name must match
    // the key set in Save, or the running clock would make each save a write.
    std::vector<std::string_view> UntrackedKeys() const override { return {"Seconds"}; }

    double seconds = 0;
    int level = 1;
};

TEST_F(SaveDiskWrites, AClockThatRunsByItselfWritesNothingAloneAndGoesWithTheNextWrite) {
    std::optional<ClockModel> clock(std::in_place);
    const auto stored = [] {
        // A save file is JSON within JSON: the deciphered outer object carries the game's state as
        // text in "saveString", and that text has one section per SaveName.
        auto inner = engine::Value::FromJson(Outer(GameFile()).Find("saveString")->AsString());
        const engine::Dictionary& section = inner.Value().AsDictionary().Find("ClockModel")->AsDictionary();
        return std::pair{section.Find("Seconds")->AsNumber(), int(section.Find("Level")->AsInt())};
    };
    SaveNow();
    clock->seconds = 12.5;
    EXPECT_EQ(DiskWritesOf([] { SaveModel::Save(); }), kNothing);
    EXPECT_EQ(stored(), std::pair(0.0, 1));
    clock->level = 2;
    EXPECT_EQ(DiskWritesOf([] { SaveModel::Save(); }), WroteFiles(1));
    EXPECT_EQ(stored(), std::pair(12.5, 2));
    SaveModel::BackUpAtNextSave();
    // The backup still holds 0 seconds and level 1 from the first save. The level puts it behind,
    // so it is written.
    EXPECT_EQ(DiskWritesOf([] { SaveModel::Save(); }), WroteFiles(1)) << "the backup, behind in progress";

    Restart();
    ASSERT_TRUE(SaveModel::Load());
    EXPECT_EQ(clock->seconds, 12.5);
    // The untracked key is also left out when comparing with a state that was read from disk, not
    // just with one written in this run.
    clock->seconds = 30;
    EXPECT_EQ(DiskWritesOf([&] { SaveNow(); }), kNothing) << "the file read holds the same progress";
}

/// A model whose section holds one value of any kind, for the forms a number prints in.
class ValueModel : public ISavableGame {
public:
    void Save(SaveDict<ISavableGame>& saveDict) override { saveDict.Set("Value", value); }
    void Load(const SaveDict<ISavableGame>& saveDict) override {
        const engine::Value* stored = saveDict.Find("Value");
        value = stored ? *stored : engine::Value();
    }
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "ValueModel"; }

    engine::Value value;
};

TEST_F(SaveDiskWrites, AValueThatPrintsOtherwiseIsAChangeAndOneThatPrintsAlikeIsNone) {
    struct Step {
        const char* what;
        engine::Value value;
        DiskWrites cost;
    };
    // Each value is compared with the one before it by its printed form, not by equality. So 1 and
    // 1.0 differ, as do 0.0 and -0.0, while NaN after null prints the same and costs nothing. Key
    // order counts too: the last two steps hold the same pairs.
    const std::vector<Step> steps = {
        {"an int", engine::Value(1), WroteFiles(1)},
        {"the same int", engine::Value(1), kNothing},
        {"a double equal to it", engine::Value(1.0), WroteFiles(1)},
        {"zero", engine::Value(0.0), WroteFiles(1)},
        {"negative zero", engine::Value(-0.0), WroteFiles(1)},
        {"null", engine::Value(), WroteFiles(1)},
        {"a double that prints as null", engine::Value(std::numeric_limits<double>::quiet_NaN()), kNothing},
        {"a list", engine::Value(engine::List{engine::Value(1), engine::Value("two")}), WroteFiles(1)},
        {"the same list with a double", engine::Value(engine::List{engine::Value(1.0), engine::Value("two")}),
         WroteFiles(1)},
        {"keys in another order", engine::Value(engine::Dictionary{{"b", engine::Value(1)}, {"a", engine::Value(2)}}),
         WroteFiles(1)},
        {"and back in the first", engine::Value(engine::Dictionary{{"a", engine::Value(2)}, {"b", engine::Value(1)}}),
         WroteFiles(1)},
    };
    std::optional<ValueModel> model(std::in_place);
    // Gets the first start's four files out of the way, so that the first step costs only the game
    // file.
    SaveNow();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        model->value = step.value;
        EXPECT_EQ(DiskWritesOf([] { SaveModel::Save(); }), step.cost);
    }
    model->value = engine::Value(2.5);
    // Brings the backup level as well; one left behind would cost a write in the first save after
    // the restart.
    SaveModel::BackUpAtNextSave();
    SaveModel::Save();
    Restart();
    ASSERT_TRUE(SaveModel::Load());
    EXPECT_EQ(model->value, engine::Value(2.5));
    EXPECT_EQ(DiskWritesOf([&] { SaveNow(); }), kNothing) << "the state read holds the double as it is";
}

using SaveRequests = SaveFixture;

TEST_F(SaveRequests, TheSavesAskedForInAFrameAreOneSaveAtItsEnd) {
    SaveNow();
    const DiskWrites frame = DiskWritesOf([&] {
        progress->gold = 1;
        SaveModel::RequestSave();
        progress->gold = 2;
        SaveModel::RequestSave();
        settings->language = "French";
        SaveModel::RequestSave();
        // ProgressModel sets no key while gold is 0, so the file from SaveNow has no section for
        // it and GoldIn gives -1.
        EXPECT_EQ(GoldIn(GameFile()), -1) << "nothing is written before the frame's end";
        engine_.Step();
    });
    // Three requests cost two files, game and settings, each written once with its latest state.
    EXPECT_EQ(frame, WroteFiles(2));
    EXPECT_EQ(GoldIn(GameFile()), 2);
    EXPECT_FALSE(SaveModel::SaveRequested());
    EXPECT_EQ(DiskWritesOf([&] { engine_.Step(); }), kNothing);

    // A save made at once covers the one asked for.
    progress->gold = 3;
    SaveModel::RequestSave();
    SaveModel::Save();
    EXPECT_EQ(GoldIn(GameFile()), 3);
    EXPECT_EQ(DiskWritesOf([&] { engine_.Step(); }), kNothing);
}

TEST_F(SaveRequests, ASaveAskedForWhileSavingIsOffIsMadeWhenItIsSwitchedOn) {
    progress->gold = 4;
    SaveModel::RequestSave();
    engine_.Step();
    EXPECT_FALSE(Files::Exists(GameFile()));
    // The request outlived the frame that could not serve it, and switching saving on makes the
    // save without a call to Save.
    SaveModel::EnableSaving();
    EXPECT_EQ(GoldIn(GameFile()), 4);
}

TEST_F(SaveRequests, ASaveAskedForBeforeAnExceptionIsMadeAndNoneAfter) {
    SaveNow();
    progress->gold = 5;
    SaveModel::RequestSave();
    // Makes the pending save at once, with gold 5, instead of leaving it to the frame's end. From
    // here on a request writes nothing, though gold 6 is a change.
    SaveModel::SetExceptionFound();
    EXPECT_EQ(GoldIn(GameFile()), 5);
    progress->gold = 6;
    SaveModel::RequestSave();
    EXPECT_EQ(DiskWritesOf([&] { engine_.Step(); }), kNothing);
    EXPECT_EQ(GoldIn(GameFile()), 5);
}

}  // namespace
