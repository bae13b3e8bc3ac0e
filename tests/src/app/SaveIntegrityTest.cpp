// The game's own save, through whole runs on one data folder: a file rejected for a bad field
// leaves nothing in the models, a file without the sections of every save is a failed read,
// the team's fields are checked as they are read, and the backup follows the campaign.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "src/app/SaveModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/TeamModel.h"
#include "src/foundation/ZVText.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "tests/src/app/SaveFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Dictionary;
using engine::Value;

constexpr SaveCategory kGame = SaveCategory::ISavableGame;

std::string PathOf(std::string_view ext) {
    return SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(kGame) + std::string(ext);
}
std::string GamePath() { return PathOf(SaveModel::SAVEFILE_EXT); }
std::string BackupPath() { return PathOf(SaveModel::BACKUP_EXT); }

engine::Bytes Bytes(const std::string& path) {
    auto bytes = engine::Files::ReadBytes(path);
    EXPECT_TRUE(bytes) << bytes.Error();
    return bytes ? bytes.Value() : engine::Bytes{};
}

/// The {section: {key: value}} of the game save file at `path`.
Dictionary Sections(const std::string& path) {
    auto file = SaveModel::ReadSaveFile(path, kGame);
    EXPECT_TRUE(file && file.Value()) << (file ? "no file at " + path : file.Error());
    if (!file || !file.Value()) return {};
    auto parsed = Value::FromJson(file.Value()->saveString);
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : Dictionary{};
}

/// Writes `sections` as the game save file at `path`, with a matching hash.
void WriteSections(const std::string& path, const std::string& saveString) {
    auto file = SaveFile::Create(kGame);
    file->saveString = saveString;
    auto written = SaveModel::WriteSaveFile(*file, path);
    ASSERT_TRUE(written) << written.Error();
}
void WriteSections(const std::string& path, const Dictionary& sections) {
    WriteSections(path, engine::ToJson(Value(sections)));
}

std::vector<std::string> KeptAside() {
    std::vector<std::string> names;
    auto files = engine::Files::ListFiles(SaveModel::GetSavePathRoot());
    EXPECT_TRUE(files) << files.Error();
    for (const auto& file : files ? files.Value() : std::vector<std::filesystem::path>{})
        if (file.filename().string().find(SaveModel::UNREADABLE_MARK) != std::string::npos)
            names.push_back(file.filename().string());
    return names;
}

/// A Normal stage of the first area.
CampaignStageKey Stage(int index) { return CampaignStageKey{0, 0, index}; }

std::vector<int> CompletedStages() {
    std::vector<int> completed;
    if (MainCampaignModel* campaign = MainCampaignModel::instance())
        for (int i = 0; i < 12; ++i)
            if (const CampaignStageInfo* stage = campaign->GetStageInfo(Stage(i)); stage && stage->StageData.StageCompleted)
                completed.push_back(i);
    return completed;
}

/// The indices of the completed stages in a saved campaign section.
std::vector<int> CompletedIn(const Dictionary& sections) {
    std::vector<int> completed;
    const Value* campaign = sections.Find("MainCampaignModel");
    const Value* records = campaign ? campaign->AsDictionary().Find("CampaignStageData") : nullptr;
    for (const Value& record : records ? records->AsList() : engine::List{}) {
        const Dictionary& fields = record.AsDictionary();
        if (fields.Find("StageCompleted")->AsBool())
            completed.push_back(int(fields.Find("StageKey")->AsDictionary().Find("StageIndex")->AsInt()));
    }
    std::sort(completed.begin(), completed.end());
    return completed;
}

class GameSave : public testing::Test {
protected:
    GameSave() { engine::DataFolder::SetPath(folder.Path()); }
    ~GameSave() override { engine::DataFolder::SetPath({}); }

    /// One run of the game on the folder: loaded, `play`, one save, then quit.
    void Run(const std::function<void()>& play = [] {}) {
        testsupport::GameRun run;
        for (int frame = 0; frame < 3; ++frame) run.engine.Step();
        ASSERT_TRUE(GameController::isGameLoaded());
        play();
        (void)SaveModel::Save();
    }
    /// Wins the first `count` stages as battles do, each followed by its save.
    static void WinStages(int count) {
        MainCampaignModel* campaign = MainCampaignModel::instance();
        ASSERT_NE(campaign, nullptr);
        for (int i = 0; i < count; ++i) {
            campaign->UpdateStarsInStage(Stage(i), 3, true);
            EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
        }
    }

    testsupport::TempFolder folder;
};

TEST_F(GameSave, AFileRejectedForABadFieldLeavesNothingInAnyModel) {
    engine::Bytes fresh;
    Dictionary freshSections;
    Run([&] {
        fresh = Bytes(GamePath());
        freshSections = Sections(GamePath());
        WinStages(10);
    });
    // The played file, with the last stage's flag damaged and a dungeon's progress added, so
    // that several models have read something of it before the campaign rejects it.
    Dictionary played = Sections(GamePath());
    engine::List& records = played["MainCampaignModel"].AsDictionary()["CampaignStageData"].AsList();
    ASSERT_GE(records.size(), 10u);
    records[9].AsDictionary().Set("StageCompleted", "yes");
    played["DungeonModel"].AsDictionary().Set(
        "dungeonProgress", Dictionary{{"Dungeon1", Dictionary{{"DungeonId", "Dungeon1"}, {"StagesCompleted", 4}}}});
    WriteSections(GamePath(), played);
    ASSERT_TRUE(engine::Files::WriteAtomic(BackupPath(), fresh));

    testsupport::LogCapture log;
    Run([&] {
        EXPECT_TRUE(log.Contains("Failed to load primary save file."));
        EXPECT_TRUE(log.Contains("StageCompleted"));
        EXPECT_EQ(CompletedStages(), std::vector<int>{}) << "the rejected file's stages stay completed";
        // Every model holds what the backup holds, section by section.
        auto loaded = Value::FromJson(SaveModel::GetSaveString(kGame));
        ASSERT_TRUE(loaded && loaded.Value().IsDictionary());
        const Dictionary& now = loaded.Value().AsDictionary();
        for (const auto& [name, section] : freshSections) {
            const Value* current = now.Find(name);
            ASSERT_NE(current, nullptr) << name;
            Dictionary expected = section.AsDictionary(), actual = current->AsDictionary();
            // The time of the last sync is the start's own when no sync came, and the play time
            // runs on through the frames before each start's first save.
            if (name == "PlayerModel")
                for (const char* key : {"lastSyncTime", "GameTime"}) expected.Remove(key), actual.Remove(key);
            EXPECT_EQ(engine::ToJson(Value(actual)), engine::ToJson(Value(expected))) << "section " << name;
        }
    });
    EXPECT_EQ(KeptAside().size(), 1u);
}

TEST_F(GameSave, AFileWithoutTheSectionsOfEverySaveIsAFailedReadAndTheBackupStays) {
    for (const char* text : {"", "{}", R"({"SomeoneElsesModel":{"Gold":1}})"}) {
        SCOPED_TRACE(std::string("saveString ") + text);
        ASSERT_TRUE(engine::Files::DeleteDirectory(folder.Path()));
        ASSERT_TRUE(engine::Files::CreateDirectories(folder.Path()));
        Run([] { WinStages(3); });
        const engine::Bytes backup = Bytes(GamePath());
        ASSERT_TRUE(engine::Files::WriteAtomic(BackupPath(), backup));
        WriteSections(GamePath(), std::string(text));

        testsupport::LogCapture log;
        Run([&] {
            EXPECT_TRUE(log.Contains("holds none of the sections every save holds")) << text;
            EXPECT_EQ(CompletedStages(), (std::vector<int>{0, 1, 2}));
        });
        EXPECT_EQ(KeptAside().size(), 1u);
        EXPECT_EQ(Bytes(BackupPath()), backup) << "a backup that stood in is kept for the run";
        Run([] { EXPECT_EQ(CompletedStages(), (std::vector<int>{0, 1, 2})); });
    }
}

TEST_F(GameSave, ATeamThatIsNotAListRejectsTheFile) {
    Run();
    Dictionary sections = Sections(GamePath());
    const std::string good = engine::ToJson(Value(sections));
    sections["TeamModel"].AsDictionary()["teamData"].AsDictionary().Set("Default", 5);
    WriteSections(BackupPath(), good);
    WriteSections(GamePath(), sections);

    testsupport::LogCapture log;
    Run([&] {
        EXPECT_TRUE(log.Contains("section \"TeamModel\" does not convert: field \"Default\"")) << "the file is rejected";
        TeamModel* teams = TeamModel::instance();
        ASSERT_NE(teams, nullptr);
        auto team = teams->GetTeam("Default");
        ASSERT_NE(team, nullptr);
        EXPECT_TRUE(std::any_of(team->Heroes().begin(), team->Heroes().end(), [](const auto& hero) { return hero; }))
            << "the backup's team is loaded, not an emptied one";
    });
    EXPECT_EQ(KeptAside().size(), 1u);
    EXPECT_EQ(Sections(BackupPath())["TeamModel"].AsDictionary().Find("teamData")->AsDictionary().Find("Default")->Type(),
              engine::ValueType::List);
}

TEST_F(GameSave, EachStageEndRefreshesTheBackupWithinTheNineHundredSeconds) {
    Run([] {
        for (int stages = 1; stages <= 3; ++stages) {
            WinStages(stages);
            std::vector<int> expected;
            for (int i = 0; i < stages; ++i) expected.push_back(i);
            EXPECT_EQ(CompletedIn(Sections(BackupPath())), expected) << "after " << stages << " stages";
        }
        // Saves between stage ends leave the backup at the last stage's end.
        const engine::Bytes atStageEnd = Bytes(BackupPath());
        const engine::Bytes mainAtStageEnd = Bytes(GamePath());
        PlayerModel::instance()->UpdatePlayerNameUI("Tamer");
        EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
        EXPECT_NE(Bytes(GamePath()), mainAtStageEnd) << "the save wrote the changed state";
        EXPECT_EQ(Bytes(BackupPath()), atStageEnd);
    });
}

TEST_F(GameSave, ThePlayerIsToldOnceThatProgressCouldNotBeSaved) {
    Run([] {
        PanelModel* panels = PanelModel::instance();
        ASSERT_NE(panels, nullptr);
        const size_t before = panels->GetAllPanels(true).size();
        MainCampaignModel::instance()->UpdateStarsInStage(Stage(0), 3, true);  // progress to save
        {
            testsupport::FileSizeLimit diskFull(1);
            EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Failed);
            EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Failed);
        }
        const std::vector<PanelScript*> open = panels->GetAllPanels(true);
        ASSERT_EQ(open.size(), before + 1) << "one alert for both failures";
        EXPECT_NE(dynamic_cast<AlertPanelScript*>(open.back()), nullptr);
        EXPECT_EQ(open.back()->title->text(), "Progress not saved");
        EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written) << "saves go on once the disk has room";
        EXPECT_EQ(panels->GetAllPanels(true).size(), before + 1);
    });
}

// ---- the backup and a state emptier than the loaded one (small models) ----

/// A model that writes its section in every save.
class EverySaveModel : public ISavableGame {
public:
    void Save(SaveDict<ISavableGame>& saveDict) override { saveDict.Set("Level", level); }
    void Load(const SaveDict<ISavableGame>& saveDict) override { level = saveDict.GetValueOrDefault<int>("Level", 1); }
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "EverySaveModel"; }
    bool SavedInEveryFile() const override { return true; }
    int level = 1;
};

class SaveEmptier : public savetest::SaveFixture {};

TEST_F(SaveEmptier, ABackupIsNotReplacedByAStateWithoutASectionTheLoadedFileHeld) {
    std::optional<EverySaveModel> every(std::in_place);
    every->level = 7;
    SaveNow();
    const engine::Bytes backup = Read(GameBackup());
    Restart();
    every.emplace();
    ASSERT_TRUE(SaveModel::Load());
    EXPECT_EQ(every->level, 7);
    every.reset();  // its section is gone from what is saved now
    now += SaveModel::BACKUP_TIME + std::chrono::seconds(1);
    SaveNow();
    EXPECT_EQ(Read(GameBackup()), backup);
    EXPECT_TRUE(log.Contains("lacks the section \"EverySaveModel\""));
}

}  // namespace
