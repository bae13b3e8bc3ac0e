// The practice panel through the real game headless: its stage browser over the game's own
// stage designs and campaign, the play button's battle, and in playtest mode the record each
// battle's end appends to "playtest.log" in the data folder.

#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/PracticeModeBattle.h"
#include "src/devtools/PracticeModePanelScript.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVText.h"
#include "src/model/MainCampaignModel.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "tests/support/TempFolder.h"
#include "src/devtools/PracticePanels.h"

namespace {

// The line that closes each record: 49 dashes.
const std::string kSeparator(49, '-');

/// `text` follows `pattern`, where 9 stands for any digit and + for either sign.
bool Shaped(const std::string& text, const std::string& pattern) {
    // Equal lengths are required first, which keeps the index valid in both strings and rejects
    // trailing text.
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The pattern "+99:99" accepts both "+02:00" and "-05:30", and other characters must match
        // exactly. The cast is needed because std::isdigit is undefined for a negative char.
        const bool ok = pattern[i] == '9'   ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                        : pattern[i] == '+' ? text[i] == '+' || text[i] == '-'
                                            : text[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}

// A file that cannot be opened gives an empty list, so the line counts in the tests catch a
// missing log too.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Frames, Tap, Text, Panels, the log and the data folder used here come from the base fixture.
class PracticeModeTest : public herotest::HeroPanels {
protected:
    PracticeModePanelScript* Open(bool playtest) {
        PracticeModePanelScript* panel = PracticePanels::CreatePracticePanel(playtest);
        // Not an ASSERT, which can only be used in a function returning void. Callers therefore
        // check the returned pointer again before using it.
        EXPECT_NE(panel, nullptr);
        Frames(20);
        return panel;
    }
    // Searches only the rows on show, so the browser must already be at the folder that holds the
    // label. Returns null when no row matches.
    static PracticeModeItem* RowLabelled(const PracticeModePanelScript& panel, const std::string& label) {
        for (PracticeModeItem* row : panel.ShownRows())
            if (row->Label() == label) return row;
        return nullptr;
    }
    /// Frames until `done`, at most `cap`.
    template <class Done>
    bool RunUntil(Done done, int cap = 3000) {
        // The condition is tested before each frame and once more after the loop, so one already
        // true costs no frame and one met on the last frame still counts. It may be called again
        // after it has turned true, so it should have no side effects.
        for (int frame = 0; frame < cap && !done(); ++frame) Frames(1);
        return done();
    }
    /// Plays the chosen design and retires from the battle once it is under way.
    void PlayAndRetire(PracticeModePanelScript& panel) {
        Tap(*panel.playButton);
        // A failed ASSERT leaves only this helper, and the calling test goes on after it.
        ASSERT_TRUE(RunUntil([] { return GameController::gameState() == GameState::CoreGame; }));
        Frames(60);
        auto* battle = InstanceManager::GetInstance<CoreGameController>();
        ASSERT_NE(battle, nullptr);
        battle->EndGame(ServerAPI::CoreGame::ResultEnum::Retired);
        ASSERT_TRUE(RunUntil([] { return GameController::gameState() == GameState::Menu; }));
        Frames(180);  // the screen opens again on the menus
        ASSERT_TRUE(panel.gameObject().ActiveInHierarchy()) << "the practice panel is back";
    }
    void ChooseFirstEasyStage(PracticeModePanelScript& panel) {
        // Works only from the browser's base, where the folder rows are shown. The tap replaces
        // the rows, so the list is fetched again before its first entry is used.
        Tap(*RowLabelled(panel, PracticeModePanelScript::CampaignEasyFolder)->button);
        ASSERT_FALSE(panel.ShownRows().empty());
        Tap(*panel.ShownRows().front()->button);
    }

    // Separate from the game's data folder, for the tests that write a log directly to a path of
    // their choosing.
    testsupport::TempFolder work;
};

TEST_F(PracticeModeTest, APlaytestRecordIsEightLinesEndingInTheSeparatorAndRecordsAppend) {
    const std::filesystem::path file = work.Path() / PracticeModePanelScript::kPlaytestLogName;
    // The damage values show both number forms: 89.6f must be written as "89.6", and 1200 without
    // decimals.
    const PlaytestRecord record{.stageID = "Stage_1_1",
                                .presetID = "Veterans",
                                .totalHeroDeaths = 2,
                                .totalDamageTaken = 89.6f,
                                .totalDamageGiven = 1200,
                                .result = "Win"};
    // A fixed moment, yet its local date and offset depend on the machine's time zone, so only the
    // shape of the timestamp line is checked.
    const auto at = std::chrono::system_clock::from_time_t(1706702709);
    ASSERT_TRUE(PracticeModePanelScript::WritePlaytestRecord(file, record, at));
    ASSERT_TRUE(PracticeModePanelScript::WritePlaytestRecord(file, record, at));
    const std::vector<std::string> lines = Lines(file);
    // Two records of eight lines each: the second write must add to the file, not replace it.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_TRUE(Shaped(lines[0], "Timestamp: 99/99/9999 99:99:99 +99:99")) << lines[0];
    const std::vector<std::string> rest = {"Stage ID: Stage_1_1",     "Preset: Veterans",
                                           "Total Hero Deaths: 2",    "Total Damage Taken: 89.6",
                                           "Total Damage Given: 1200", "Result: Win",
                                           kSeparator};
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(lines[1 + i], rest[i]);
        EXPECT_EQ(lines[9 + i], rest[i]);
    }
    EXPECT_EQ(kSeparator.size(), 49u);
}

TEST_F(PracticeModeTest, ALogThatCannotBeWrittenIsReportedNotFatal) {
    // The path given is a folder, which cannot be written as a file, so the call must return false
    // and log the reason.
    EXPECT_FALSE(PracticeModePanelScript::WritePlaytestRecord(work.Path(), {}, std::chrono::system_clock::now()));
    EXPECT_TRUE(log.Contains("[PracticeModePanelScript] Failed to write " + work.Path().string() + ": "));
}

// Reads the bytes unchanged, line ends included, so a comparison also notices a partial last line
// that a list of lines could hide.
std::string Content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PracticeModeTest, ThePlaytestLogIsOwnerOnlyAndAFailedWriteLeavesTheOldOneWhole) {
    const std::filesystem::path file = work.Path() / PracticeModePanelScript::kPlaytestLogName;
    const auto at = std::chrono::system_clock::from_time_t(1706702709);
    ASSERT_TRUE(PracticeModePanelScript::WritePlaytestRecord(file, {.stageID = "Stage_1_1"}, at));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits along with set-user, set-group
    // and sticky. 0600 then means that the owner may read and write and nobody else has access.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    const std::string before = Content(file);

    // A disk that takes only a few bytes more: the record is cut short.
    rlimit limit{}, saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    limit = saved;
    // Leaves room for ten more bytes, while the separator of a record alone takes 49, so the write
    // must fail partway. Only the soft limit is lowered, which lets the process raise it again
    // afterwards.
    limit.rlim_cur = before.size() + 10;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, so it has to be set before the limit is.
    void (*signalWas)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The outcome is kept and checked only after the limit and the signal handler are restored, so
    // the test's own output does not run under the limit.
    const bool written = PracticeModePanelScript::WritePlaytestRecord(file, {.stageID = "Stage_1_2"}, at);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, signalWas);
    EXPECT_FALSE(written);
    EXPECT_EQ(Content(file), before) << "the old log stays whole";
    EXPECT_TRUE(log.Contains("Failed to write " + file.string() + ": ")) << "the reason is named";
    EXPECT_TRUE(log.Contains(std::strerror(EFBIG)));
}

TEST_F(PracticeModeTest, ALinkInThePlaytestLogsPlaceIsNotFollowed) {
    testsupport::TempFolder outside;
    const std::filesystem::path target = outside.Path() / "elsewhere.txt";
    // The link points to a file that exists and has known content, so a write passing through it
    // would show there.
    std::ofstream(target) << "not the game's\n";
    const std::filesystem::path file = work.Path() / PracticeModePanelScript::kPlaytestLogName;
    std::filesystem::create_symlink(target, file);
    EXPECT_FALSE(PracticeModePanelScript::WritePlaytestRecord(file, {.stageID = "Stage_1_1"}, std::chrono::system_clock::now()));
    EXPECT_EQ(Content(target), "not the game's\n");
    // symlink_status looks at the link itself, not at its target, so this shows that the link was
    // not replaced by a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(file)));
    EXPECT_TRUE(log.Contains("Failed to write " + file.string() + ": it is a link"));
}

TEST_F(PracticeModeTest, TheBrowserListsTheCampaignFoldersThenEveryOtherDesign) {
    PracticeModePanelScript* panel = Open(false);
    ASSERT_NE(panel, nullptr);
    const auto& folders = panel->Folders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0].first, "CampaignEasy");
    EXPECT_EQ(folders[1].first, "CampaignHard");
    EXPECT_EQ(folders[2].first, "Test");
    size_t campaign = 0;
    // Only difficulty indexes 0 and 1 are counted: stages with a higher index belong to neither of
    // the two campaign folders.
    for (const CampaignStageInfo* stage : MainCampaignModel::instance()->GetAllCampaignStages())
        if (stage->StageKey.DifficultyIndex <= 1) ++campaign;
    EXPECT_EQ(folders[0].second.size() + folders[1].second.size(), campaign);
    EXPECT_TRUE(std::is_sorted(folders[2].second.begin(), folders[2].second.end()));
    for (const std::string& id : folders[2].second)
        EXPECT_EQ(std::count(folders[0].second.begin(), folders[0].second.end(), id), 0) << id;

    // At the base the rows are the three folders, and the play button is grey because no design is
    // chosen yet.
    ASSERT_EQ(panel->ShownRows().size(), 3u);
    EXPECT_EQ(panel->playButtonSprite->color, PracticeModePanelScript::kPlayGrey);
    ChooseFirstEasyStage(*panel);
    EXPECT_EQ(panel->ShownRows().size(), folders[0].second.size());
    EXPECT_EQ(Text(panel->pathName), "CampaignEasy");
    EXPECT_EQ(panel->CurrentStageID(), folders[0].second.front());
    // The label adds the file extension, while CurrentStageID stays without it.
    EXPECT_EQ(Text(panel->stageDesignName), folders[0].second.front() + ".json");
    EXPECT_EQ(panel->playButtonSprite->color, engine::Color::White());

    // The chosen row reads black on its pale bar, the others white on their dark bars.
    ASSERT_GE(panel->ShownRows().size(), 2u);
    // Pairs the bar's sprite with the text colour, so that both must change together for a row to
    // match.
    auto look = [](const PracticeModeItem& row) {
        return std::make_pair(row.bgColor->SpriteName(), row.text->textComponent()->color);
    };
    const auto chosen = std::make_pair(std::string(PracticeModeItem::kSelectedRowSprite), engine::Color{0, 0, 0, 1});
    const auto plain = std::make_pair(std::string(PracticeModeItem::kRowSprite), engine::Color::White());
    EXPECT_EQ(look(*panel->ShownRows()[0]), chosen);
    EXPECT_EQ(look(*panel->ShownRows()[1]), plain);
    // Choosing another row must also return the first to its plain look, leaving one of the two
    // marked.
    Tap(*panel->ShownRows()[1]->button);
    EXPECT_EQ(look(*panel->ShownRows()[0]), plain);
    EXPECT_EQ(look(*panel->ShownRows()[1]), chosen);

    // Going back drops the chosen design as well as the folder, which turns the play button grey
    // again.
    Tap(*panel->backButton);
    EXPECT_EQ(Text(panel->pathName), "Base");
    EXPECT_TRUE(panel->CurrentStageID().empty());
    EXPECT_EQ(panel->ShownRows().size(), 3u);
    EXPECT_EQ(panel->playButtonSprite->color, PracticeModePanelScript::kPlayGrey);
    // Counted before the tap, so that a panel opened by it would be noticed even though the game
    // stays in the menus.
    const int panelsBefore = Panels().ActivePanelCount();
    Tap(*panel->playButton);
    Frames(5);
    EXPECT_EQ(GameController::gameState(), GameState::Menu) << "nothing plays without a design";
    EXPECT_EQ(Panels().ActivePanelCount(), panelsBefore);
}

TEST_F(PracticeModeTest, ThePresetLineFollowsThePresetPanelWhenItCloses) {
    PracticeModePanelScript* panel = Open(false);
    ASSERT_NE(panel, nullptr);
    TeamPresetPanel* presets = panel->PresetPanel();
    ASSERT_NE(presets, nullptr);
    EXPECT_FALSE(presets->gameObject().ActiveSelf()) << "made hidden";
    Tap(*panel->teamPresetButton);
    Frames(20);
    ASSERT_TRUE(presets->gameObject().ActiveSelf());
    // Changes the preset first, so the line and the enemy level have something new to follow when
    // the panel closes.
    Tap(*presets->rightButton);
    Tap(*presets->smallCloseButton);
    Frames(3);
    EXPECT_EQ(Text(panel->presetLabel), presets->CurrentTeamPreset()->ID);
    EXPECT_EQ(panel->enemyLevelInputField->Text(), std::to_string(presets->CurrentTeamPreset()->EnemyLevel));
}

TEST_F(PracticeModeTest, InPlaytestModeEachBattlesEndAppendsItsRecord) {
    PracticeModePanelScript* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsLogging());
    // In playtest mode the enemy level cannot be typed in.
    EXPECT_FALSE(panel->enemyLevelInputField->clickable->interactable);
    ChooseFirstEasyStage(*panel);
    // A copy, because the id is needed again after the panel has been destroyed.
    const std::string stage = panel->CurrentStageID();
    panel->heroIdField1->SetText("1");

    // Two battles from the same panel show that logging goes on after the first record.
    PlayAndRetire(*panel);
    PlayAndRetire(*panel);
    const std::filesystem::path file = engine::DataFolder::File("playtest.log");
    EXPECT_EQ(file.parent_path(), folder.Path()) << "the game's data folder";
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 16u);
    for (size_t record : {0u, 8u}) {
        EXPECT_EQ(lines[record + 1], "Stage ID: " + stage);
        EXPECT_EQ(lines[record + 2], "Preset: Default Preset");
        EXPECT_EQ(lines[record + 6], "Result: Retired");
        EXPECT_EQ(lines[record + 7], kSeparator);
    }
    EXPECT_TRUE(log.Contains("[GameController] StartPracticeMode => heroIDs: Hero01")) << "the number is padded";
    EXPECT_TRUE(log.Contains("[PracticeModePanelScript] Awake => StartPracticeMode"));

    // Closing the panel ends the logging.
    panel->DestroyPanel();
    Frames(3);
    auto* battle = InstanceManager::GetInstance<CoreGameController>();
    ASSERT_NE(battle, nullptr);
    TeamPreset preset;
    preset.HeroPresets = {HeroPreset{}};
    // Starts the battle without the panel, on the same stage and with the same kind of ending, so
    // the only difference from the logged ones is that the panel is gone.
    PracticeModeBattle::Start(*GameController::instance(), stage, {"Hero01"}, preset, SceneryPalette::None);
    ASSERT_TRUE(RunUntil([] { return GameController::gameState() == GameState::CoreGame; }));
    Frames(60);
    battle->EndGame(ServerAPI::CoreGame::ResultEnum::Retired);
    ASSERT_TRUE(RunUntil([] { return GameController::gameState() == GameState::Menu; }));
    // A third record would make 24 lines.
    EXPECT_EQ(Lines(file).size(), 16u);
}

TEST_F(PracticeModeTest, AnEmptyEnemyLevelPlaysAtTwenty) {
    PracticeModePanelScript* panel = Open(false);
    ASSERT_NE(panel, nullptr);
    ChooseFirstEasyStage(*panel);
    // Clears the field after the stage is chosen, so the battle starts with no level typed in. The
    // fallback of 20 is then read from the current preset, not from the field.
    panel->enemyLevelInputField->SetText("");
    PlayAndRetire(*panel);
    EXPECT_EQ(panel->PresetPanel()->CurrentTeamPreset()->EnemyLevel, 20);
}

}  // namespace
