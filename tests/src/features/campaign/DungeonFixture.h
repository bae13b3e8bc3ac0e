#pragma once
// Test fixture of the dungeons: the real game in the menus on the built-in data, with small
// "DungeonsClient" and "DungeonSchedule" documents of its own laid over it, and a UTC clock
// that moves only when a test moves it (the run starts again on that clock).
//
// The fixture's towers: DungeonWorld0 (four stages; Monday with 2 attempts and the hero tag
// "Knight", Thursday with 1), DungeonWorld1 (three stages; Monday with 3 attempts and no tag,
// Tuesday with 4 and "Ranger") and DungeonWorld3 (two stages, on no day). Wednesday, Friday,
// Saturday and Sunday list no tower.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/resources/Resources.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/DungeonModel.h"
#include "src/foundation/ZVTime.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace dungeontest {

/// The built-in resource folder seen through a folder of links, with some documents replaced.
class OverlaidData {
public:
    explicit OverlaidData(const std::map<std::string, std::string>& documents) {
        namespace fs = std::filesystem;
        const fs::path builtIn = engine::Resources::Root();
        for (const fs::directory_entry& entry : fs::directory_iterator(builtIn))
            if (entry.path().filename() != "Documents")
                fs::create_directory_symlink(fs::absolute(entry.path()), folder.Path() / entry.path().filename());
        const fs::path ownDocuments = folder.Path() / "Documents";
        fs::create_directories(ownDocuments);
        for (const fs::directory_entry& entry : fs::directory_iterator(builtIn / "Documents"))
            if (!documents.contains(entry.path().stem().string()))
                fs::create_symlink(fs::absolute(entry.path()), ownDocuments / entry.path().filename());
        for (const auto& [name, text] : documents) std::ofstream(ownDocuments / (name + ".json")) << text;
        engine::Resources::SetRoot(folder.Path());
    }
    ~OverlaidData() { engine::Resources::SetRoot(builtIn_); }
    OverlaidData(const OverlaidData&) = delete;
    OverlaidData& operator=(const OverlaidData&) = delete;

private:
    const std::filesystem::path builtIn_ = engine::Resources::Root();
    testsupport::TempFolder folder;
};

/// `count` stages of one tower, each giving 20 diamonds once and 5 shard dust and 100 gold on
/// every win.
inline std::string Ladder(int count) {
    std::string stages;
    for (int i = 0; i < count; ++i) {
        if (i) stages += ",";
        stages += R"({"StageID": "Stage_1_1", "BonusMultiplier": 1.5, "HeroRequirement": 1,)"
                  R"( "FirstTimeRewards": {"HardCurrency": 20}, "Rewards": {"ShardDust": 5, "SoftCurrency": 100}})";
    }
    return "[" + stages + "]";
}

inline std::string Towers(int firstLadder = 4) {
    return R"({"DungeonWorld0": )" + Ladder(firstLadder) + R"(, "DungeonWorld1": )" + Ladder(3) +
           R"(, "DungeonWorld3": )" + Ladder(2) + "}";
}

inline const std::string kSchedule = R"({
    "0": {"DungeonWorld0": {"HeroTag": "Knight", "DailyAttempts": 2}, "DungeonWorld1": {"HeroTag": "None", "DailyAttempts": 3}},
    "1": {"DungeonWorld1": {"HeroTag": "Ranger", "DailyAttempts": 4}},
    "3": {"DungeonWorld0": {"DailyAttempts": 1}}})";

/// The dungeons' documents, in front of the game's.
struct DungeonDocuments {
    explicit DungeonDocuments(int firstLadder = 4)
        : data({{"DungeonsClient", Towers(firstLadder)}, {"DungeonSchedule", kSchedule}}) {}
    OverlaidData data;
};

class DungeonTest : protected DungeonDocuments, public testsupport::HeroScreenTest {
protected:
    using Clock = std::chrono::system_clock;
    /// Monday 2030-06-17 12:00:00 UTC.
    static constexpr engine::UtcTime kMonday = engine::UtcTime(std::chrono::seconds(1907928000));

    void SetUp() override {
        HeroScreenTest::SetUp();
        Restart();
    }
    void TearDown() override { ServerVarsModel::RestoreDefaults(); }

    /// The program quits (saving) and starts again on the test's clock, to the menu.
    void Restart() {
        run->engine.Quit();
        run.reset();
        run.emplace();
        run->engine.time().SetUtcSource([this] { return now; });
        Frames(3);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        heroes = HeroModel::instance();
        dungeons = DungeonModel::instance();
        ASSERT_NE(dungeons, nullptr);
    }
    /// The clock moves to `time` and the daily reset is raised, as a running game meets it.
    void PassDailyResetTo(engine::UtcTime time) {
        now = time;
        ZVTime::instance()->DailyResetDelegate.Invoke(0);
    }
    /// `hours` after the daily reset hour of the day `days` after kMonday (minutes allowed).
    static engine::UtcTime AfterReset(int days, std::chrono::minutes offset) {
        const auto midnight = std::chrono::floor<std::chrono::days>(kMonday) + std::chrono::days(days);
        return midnight + std::chrono::hours(ServerVarsModel::DailyResetTime) + offset;
    }
    /// The player reaches the towers' unlock level.
    void UnlockDungeons() {
        RaisePlayerLevel(ServerVarsModel::DungeonUnlockLevel);
        ClosePanelsThatOpenByThemselves();
        ASSERT_TRUE(dungeons->AreDungeonsUnlocked);
    }
    const DungeonStageInfo& Stage(const std::string& dungeonId, int index) {
        const DungeonStageInfo* stage = dungeons->GetDungeonStageInfo(dungeonId, index, true);
        EXPECT_NE(stage, nullptr) << dungeonId << " " << index;
        return *stage;
    }

    engine::UtcTime now = kMonday;
    DungeonModel* dungeons = nullptr;
};

}  // namespace dungeontest
