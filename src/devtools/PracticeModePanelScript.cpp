/*
 * Runs the practice panel: a two-level list of stage designs, the design chosen from it, and the
 * battle started with it. Awake sorts the design ids into folders; SetToBase and InitStages then
 * fill one shared pool of rows with either the folders or the designs of one folder. A tap on a
 * design sets currentStageID, which OnPlay needs and OnBack clears. The hero number, the enemy
 * level and the preset are read at the moment of play, the preset from a second panel that stays
 * hidden until its button is tapped. In playtest mode a battle's end adds a record to a log file,
 * until OnDestroy drops the listener.
 */
#include "src/devtools/PracticeModePanelScript.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/storage/Files.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/devtools/PracticeModeBattle.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/MainCampaignModel.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The flag is set before the text, so ids and file names are shown as they are and not taken for
// localization keys. A label the template did not set is skipped.
void ShowPlain(const engine::Handle<ZVText>& label, const std::string& text) {
    if (!label) return;
    label->skipLocalization = true;
    label->SetText(text);
}

/// The field's whole number, or none for an empty or other text.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    // The parse must end at the last character: "20" gives 20 and "-3" gives -3, while "20a" stops
    // at the letter and gives none. A leading space or plus sign, or a number too large for an
    // int, gives none as well.
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return value;
}

/// A single-precision number's shortest text that reads back as it ("89.6", "120").
std::string FloatText(float value) {
    char text[32] = {};
    // to_chars writes no terminating zero, so the string is cut at the returned pointer. The
    // shortest form of a float is well under 32 characters, so the buffer cannot run out.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace

// ---- a row -----------------------------------------------------------------------------------

void PracticeModeItem::Awake() {
    // Taken before the first highlight tints the bar; SetIsHighlighted(false) puts this colour
    // back.
    if (bgColor) originalColor = bgColor->color;
    if (button)
        clicked = button->onClick.Subscribe([this] {
            // A copy: the action may give this row another (a folder row lists the designs).
            if (const std::function<void()> action = onClickAction) action();
        });
}

// Sets the label and the action but not the highlight or the active state. Rows are reused, so a
// caller that fills one sets those itself. The tap handler reads onClickAction at tap time, so a
// new action needs no new subscription.
void PracticeModeItem::Init(const std::string& value, std::function<void()> action) {
    ShowPlain(text, value);
    onClickAction = std::move(action);
}

void PracticeModeItem::SetIsHighlighted(bool isHighlighted) {
    if (engine::TextRenderer* label = text ? text->textComponent() : nullptr)
        label->color = isHighlighted ? kBlack : kWhite;
    if (bgColor) {
        // Both states set the sprite as well as the colour, so a repeated call, or a call on a
        // reused row, gives the same look whatever the row showed before.
        bgColor->SetSprite(bgColor->Collection(), isHighlighted ? kSelectedRowSprite : kRowSprite);
        bgColor->color = isHighlighted ? selectedColor : originalColor;
    }
}

std::string PracticeModeItem::Label() const { return text && text->cachedText ? *text->cachedText : std::string(); }

// ---- the panel -------------------------------------------------------------------------------

void PracticeModePanelScript::Awake() {
    PanelScript::Awake();
    engine::Log::Info("[PracticeModePanelScript] Awake");
    if (heroIdField1) heroIdField1->SetText(kDefaultHeroNumber);
    // Must come before SetToBase, which makes one row per collected folder.
    CollectFolders();

    PanelModel* panels = PanelModel::instance();
    presetPanel = engine::Handle<TeamPresetPanel>(panels ? HeroPanels::CreateTeamPresetPanel() : nullptr);
    if (TeamPresetPanel* preset = presetPanel.Get()) {
        preset->gameObject().SetActive(false);
        // The preset panel is made once and kept hidden, out of the panel model, until
        // ShowPresetPanel adds it. `panels` is not null here, since without it no preset panel
        // would have been made.
        panels->RemovePanel(preset, true);
        // Holds a handle and not `this`, so a preset panel that is disabled after this one is gone
        // finds the handle empty and does nothing.
        preset->AddDisableListener([self = engine::Handle<PracticeModePanelScript>(this)] {
            if (self) self->OnPresetHidden();
        });
        // The panel was hidden before the listener was added, so this direct call fills in the
        // first preset name and enemy level.
        OnPresetHidden();
    }
    // These handlers hold a bare `this`; OnDestroy clears the subscriptions for that reason. A
    // button that is not set when Awake runs gets no handler later.
    auto bind = [this](const engine::Handle<engine::Clickable>& button, void (PracticeModePanelScript::*handler)()) {
        if (button) subscriptions.push_back(button->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(teamPresetButton, &PracticeModePanelScript::ShowPresetPanel);
    SetToBase();
    bind(backButton, &PracticeModePanelScript::OnBack);
    bind(playButton, &PracticeModePanelScript::OnPlay);
}

// Starts from all the design ids and takes out those the campaign uses; the rest become the Test
// folder. With designs A, B and C, where A is a campaign stage of difficulty 0 and B one of
// difficulty 1, the folders hold A, B and C in turn.
void PracticeModePanelScript::CollectFolders() {
    const StageDesignModel* designs = StageDesignModel::instance();
    std::vector<std::string> remaining = designs ? designs->GetAllStages() : std::vector<std::string>();
    std::vector<std::string> easy, hard;
    if (const MainCampaignModel* campaign = MainCampaignModel::instance())
        for (const CampaignStageInfo* stage : campaign->GetAllCampaignStages()) {
            std::erase(remaining, stage->StageId);
            if (stage->StageKey.DifficultyIndex == 0) easy.push_back(stage->StageId);
            else if (stage->StageKey.DifficultyIndex == 1) hard.push_back(stage->StageId);
        }
    // The Test folder alone is sorted by id; the campaign folders keep the order in which the
    // campaign model lists its stages.
    std::sort(remaining.begin(), remaining.end());
    stageInfoDict = {{CampaignEasyFolder, std::move(easy)},
                     {CampaignHardFolder, std::move(hard)},
                     {TestFolder, std::move(remaining)}};
}

// Grows the pool until `index` exists: with three rows, index 5 makes three more. Rows are hidden
// and refilled, not destroyed, when the list changes. The reference is to the component itself, so
// it stays good when the vector grows.
PracticeModeItem& PracticeModePanelScript::Row(size_t index) {
    while (practiceModeItems.size() <= index) {
        engine::GameObject* made = engine::Templates::Instantiate(
            PracticeModeItem::kTemplate, container ? &container->transform() : &transform());
        made->SetLayerRecursively(gameObject().Layer());  // drawn and tapped through the panel's camera
        made->transform().SetLocalPosition({0, 0, 0});
        made->transform().SetLocalScale({1, 1, 1});
        practiceModeItems.emplace_back(made->GetComponent<PracticeModeItem>());
    }
    return *practiceModeItems[index];
}

std::vector<PracticeModeItem*> PracticeModePanelScript::ShownRows() const {
    std::vector<PracticeModeItem*> shown;
    for (const auto& row : practiceModeItems)
        if (row && row->gameObject().ActiveSelf()) shown.push_back(row.Get());
    return shown;
}

// Hides the whole pool, then shows as many rows as there are folders, so rows left from a longer
// design list stay hidden. The selection and its highlight are not touched here; OnBack clears
// them first.
void PracticeModePanelScript::SetToBase() {
    SetPlayButtonColour(kPlayGrey);
    for (const auto& row : practiceModeItems)
        if (row) row->gameObject().SetActive(false);
    for (size_t i = 0; i < stageInfoDict.size(); ++i) {
        const std::string folder = stageInfoDict[i].first;
        PracticeModeItem& row = Row(i);
        row.gameObject().SetActive(true);
        row.Init(folder, [this, folder] {
            // InitStages gives this same row a new action while the old one is still running.
            // `folder` can still be read on the next line because the tap handler runs a copy of
            // the action.
            InitStages(folder);
            ShowPlain(pathName, folder);
        });
    }
}

void PracticeModePanelScript::InitStages(const std::string& folder) {
    for (const auto& row : practiceModeItems)
        if (row) row->gameObject().SetActive(false);
    auto found = std::find_if(stageInfoDict.begin(), stageInfoDict.end(),
                              [&folder](const auto& entry) { return entry.first == folder; });
    // The rows are already hidden by now, so an unknown folder name leaves an empty list.
    if (found == stageInfoDict.end()) return;
    const std::vector<std::string> designs = found->second;
    for (size_t i = 0; i < designs.size(); ++i) {
        const std::string designID = designs[i];
        PracticeModeItem& row = Row(i);
        row.gameObject().SetActive(true);
        // A pooled row may have shown something else before, so its look is reset as well as its
        // label.
        row.SetIsHighlighted(false);
        row.Init(designID + ".json", [this, designID, handle = engine::Handle<PracticeModeItem>(&row)] {
            if (handle) OnDesignTapped(*handle, designID);
        });
    }
}

void PracticeModePanelScript::OnDesignTapped(PracticeModeItem& row, const std::string& designID) {
    currentStageID = designID;
    // The old row is reset before the new one is lit, so a second tap on the same row leaves it
    // highlighted.
    if (PracticeModeItem* previous = currentSelected.Get()) previous->SetIsHighlighted(false);
    ShowPlain(stageDesignName, row.Label());
    currentSelected = engine::Handle<PracticeModeItem>(&row);
    row.SetIsHighlighted(true);
    SetPlayButtonColour(kWhite);
}

void PracticeModePanelScript::OnBack() {
    // Has to happen before SetToBase reuses the rows: a design chosen in the second row would
    // otherwise leave the second folder highlighted.
    if (PracticeModeItem* previous = currentSelected.Get()) previous->SetIsHighlighted(false);
    currentSelected = nullptr;
    currentStageID.clear();
    SetToBase();
    ShowPlain(pathName, "Base");
    ShowPlain(stageDesignName, "");
    SetPlayButtonColour(kPlayGrey);
}

void PracticeModePanelScript::SetPlayButtonColour(engine::Color colour) {
    if (playButtonSprite) playButtonSprite->color = colour;
}

void PracticeModePanelScript::OnPlay() {
    // The grey play button is only tinted and still takes taps; this check is what stops a battle
    // without a chosen design.
    if (currentStageID.empty()) return;
    const std::string levelText = enemyLevelInputField ? enemyLevelInputField->Text() : std::string();
    int enemyLevel = kDefaultEnemyLevel;
    // "35" gives 35; an empty field gives 20 without a word, and "abc" gives 20 with a warning.
    if (!levelText.empty()) {
        if (std::optional<int> typed = WholeNumber(levelText)) enemyLevel = *typed;
        else ZVDebug::LogWarning("[PracticeModePanelScript] enemy level \"" + levelText + "\" is not a whole number; 20 is used");
    }
    TeamPresetPanel* panel = presetPanel.Get();
    TeamPreset* preset = panel ? panel->CurrentTeamPreset() : nullptr;
    if (!preset) return;
    // The hero ids carry two digits ("Hero02"): a typed number is padded to them.
    const std::string heroText = heroIdField1 ? heroIdField1->Text() : std::string();
    std::string heroID;
    // "2" becomes "Hero02" and "12" becomes "Hero12"; a single character that is no digit is not
    // padded. An empty field gives an empty id, which PracticeModeBattle::Start takes as an empty
    // slot.
    if (!heroText.empty()) heroID = "Hero" + (heroText.size() == 1 && WholeNumber(heroText) ? "0" + heroText : heroText);
    // The battle reads its enemy level from the preset, so the level is stored there before Start
    // is called.
    preset->SetEnemyLevel(enemyLevel);
    engine::Log::Info("[PracticeModePanelScript] Awake => StartPracticeMode");
    if (GameController* game = GameController::instance())
        PracticeModeBattle::Start(*game, currentStageID, {heroID}, *preset, SceneryPalette::None);
}

// ---- the team preset -------------------------------------------------------------------------

void PracticeModePanelScript::ShowPresetPanel() {
    TeamPresetPanel* preset = presetPanel.Get();
    if (!preset) return;
    preset->gameObject().SetActive(true);
    if (PanelModel* panels = PanelModel::instance()) {
        panels->RemovePanel(preset, false);
        panels->AddPanel(preset, true);
    }
}

// Runs once from Awake and again whenever the preset panel is disabled. It replaces an enemy level
// typed by hand with the preset's own.
void PracticeModePanelScript::OnPresetHidden() {
    TeamPresetPanel* panel = presetPanel.Get();
    const TeamPreset* preset = panel ? panel->CurrentTeamPreset() : nullptr;
    if (!preset) return;
    ShowPlain(presetLabel, TeamPresetPanel::ShownName(*preset));
    if (enemyLevelInputField) enemyLevelInputField->SetText(std::to_string(preset->EnemyLevel));
}

// ---- playtest mode ---------------------------------------------------------------------------

void PracticeModePanelScript::SetPlayTestMode() {
    // A second call changes nothing, so there is one listener and one record per battle.
    if (logResults) return;
    logResults = true;
    if (enemyLevelInputField && enemyLevelInputField->clickable) enemyLevelInputField->clickable->interactable = false;
    // A run-long listener, as the statistics are: the controller's hub outlives each battle.
    if (CoreGameController* battles = CoreGameController::instance())
        battleEnded = battles->Events().OnGameEnd.Subscribe([this] { OnBattleEnded(); });
}

// Stage and preset are those the panel holds when the battle ends. Damage given is counted as the
// damage objects took. Without statistics the numbers are 0, and without a result the text is
// "None".
void PracticeModePanelScript::OnBattleEnded() {
    const CoreGameController* battle = CoreGameController::instance();
    const CoreStatsModel* stats = battle ? battle->Machinery().Stats() : nullptr;
    TeamPresetPanel* panel = presetPanel.Get();
    const TeamPreset* preset = panel ? panel->CurrentTeamPreset() : nullptr;
    PlaytestRecord record{
        .stageID = currentStageID,
        .presetID = preset ? preset->ID : std::string(),
        .totalHeroDeaths = stats ? stats->Counters().TotalHeroDeaths : 0,
        .totalDamageTaken = stats ? stats->Counters().TotalHeroDamageTaken : 0,
        .totalDamageGiven = stats ? stats->Counters().TotalObjectDamageTaken : 0,
        .result = battle ? battle->GetGameParameter(GameParameterTags::GameResultTag, "None") : "None"};
    // In the data folder: the working folder of an installed game is no place of the game's own.
    WritePlaytestRecord(engine::DataFolder::File(kPlaytestLogName), record, engine::Time::Current().UtcNow());
}

std::string PracticeModePanelScript::FormatTimestamp(engine::UtcTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    const long offset = local.tm_gmtoff;
    // tm_gmtoff is in seconds east of UTC. The sign is taken off first so that neither part comes
    // out negative: 19800 gives 330 minutes and "+05:30", -12600 gives 210 and "-03:30".
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    return ZVTool::Format("{0} {1}{2}:{3}", text, offset < 0 ? "-" : "+",
                          ZVTool::Format(minutes / 60 < 10 ? "0{0}" : "{0}", minutes / 60),
                          ZVTool::Format(minutes % 60 < 10 ? "0{0}" : "{0}", minutes % 60));
}

bool PracticeModePanelScript::WritePlaytestRecord(const std::filesystem::path& file, const PlaytestRecord& record,
                                                  engine::UtcTime localTime) {
    const auto fail = [&file](const std::string& why) {
        ZVDebug::LogError("[PracticeModePanelScript] Failed to write " + file.string() + ": " + why);
        return false;
    };
    // The log is rewritten whole, as the saves are, so a failed write leaves the old one as
    // it was. A link in its place is not followed: its target is no file of the game's.
    std::error_code error;
    // symlink_status looks at the link itself, where status would report on its target.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (std::filesystem::is_symlink(status)) return fail("it is a link, which the log does not follow");
    std::string text;
    // With no file yet the text stays empty and the log begins with this record.
    if (std::filesystem::exists(status)) {
        engine::Result<std::string> old = engine::Files::ReadText(file);
        if (!old) return fail(old.Error());
        text = std::move(old).Value();
    }
    std::ostringstream out;
    // The damage goes through FloatText because a stream's default six digits would turn 1234567
    // into 1.23457e+06.
    out << "Timestamp: " << FormatTimestamp(localTime) << '\n'
        << "Stage ID: " << record.stageID << '\n'
        << "Preset: " << record.presetID << '\n'
        << "Total Hero Deaths: " << record.totalHeroDeaths << '\n'
        << "Total Damage Taken: " << FloatText(record.totalDamageTaken) << '\n'
        << "Total Damage Given: " << FloatText(record.totalDamageGiven) << '\n'
        << "Result: " << record.result << '\n'
        << std::string(49, '-') << '\n';
    text += out.str();
    if (engine::Result<void> written = engine::Files::WriteAtomic(file, text); !written) return fail(written.Error());
    return true;
}

// The battle listener holds a bare `this` and its hub outlives the panel, so it must be dropped
// here; a later battle's end would otherwise call into a destroyed panel.
void PracticeModePanelScript::OnDestroy() {
    PanelScript::OnDestroy();
    // Logging stops with the panel.
    battleEnded = {};
    logResults = false;
    subscriptions.clear();
}
