#pragma once
// The practice panel: a stage browser over every stage design (folders "CampaignEasy",
// "CampaignHard" and "Test", then the designs of a folder as "<id>.json" rows), a hero number
// and an enemy level, the team preset panel behind its button, and the play button that starts
// a practice battle (GameType Offline) of the chosen design with the hero at the preset's levels.
//
// In playtest mode every battle's end, while the panel lives, appends one record of eight
// lines to "playtest.log" in the data folder (WritePlaytestRecord). The panel listens to
// the battle controller's hub for the whole run, as the battle statistics do, since it
// outlives the battles it starts. Opened by PracticePanels::CreatePracticePanel.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/TeamPresetPanel.h"

namespace engine {
class Clickable;
class GameObject;
class InputField;
class SpriteRenderer;
}  // namespace engine
class ZVText;

/// One row of the stage browser: a folder or a stage design.
class PracticeModeItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/PracticeModeItem";
    /// The row's dark bar, and the pale one of the chosen row, which `selectedColor` tints.
    static constexpr const char* kRowSprite = "barBackground";
    static constexpr const char* kSelectedRowSprite = "buttonBeige";

    engine::Handle<ZVText> text;
    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::SpriteRenderer> bgColor;
    engine::Color selectedColor{0.55f, 0.95f, 1, 1};

    /// The row's label (shown as it is) and what a tap does.
    void Init(const std::string& value, std::function<void()> onClickAction);
    /// Black text on the pale bar in `selectedColor`, or white text on the dark bar in the
    /// colour the row was made with.
    void SetIsHighlighted(bool isHighlighted);
    std::string Label() const;

protected:
    void Awake() override;

private:
    std::function<void()> onClickAction;
    engine::Color originalColor{1, 1, 1, 1};
    engine::Subscription clicked;
};

/// What one practice battle's end writes to the playtest log.
struct PlaytestRecord {
    std::string stageID;
    std::string presetID;
    int totalHeroDeaths = 0;
    float totalDamageTaken = 0;
    float totalDamageGiven = 0;
    std::string result;
};

class PracticeModePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/PracticeModePanel";
    static constexpr const char* CampaignEasyFolder = "CampaignEasy";
    static constexpr const char* CampaignHardFolder = "CampaignHard";
    static constexpr const char* TestFolder = "Test";
    static constexpr const char* kPlaytestLogName = "playtest.log";
    static constexpr const char* kDefaultHeroNumber = "2";
    static constexpr int kDefaultEnemyLevel = 20;
    static constexpr engine::Color kPlayGrey{0.5f, 0.5f, 0.5f, 1};

    // ---- set by the template ----
    engine::Handle<engine::Clickable> teamPresetButton;
    engine::Handle<engine::Clickable> playButton;
    engine::Handle<engine::Clickable> backButton;
    engine::Handle<engine::SpriteRenderer> playButtonSprite;
    engine::Handle<engine::InputField> enemyLevelInputField;
    engine::Handle<engine::InputField> heroIdField1;
    engine::Handle<ZVText> stageDesignName;
    engine::Handle<ZVText> pathName;
    engine::Handle<ZVText> presetLabel;
    engine::Handle<engine::GameObject> container;

    /// Logging on; the enemy level comes from the preset alone (its field is disabled).
    void SetPlayTestMode();
    bool IsLogging() const { return logResults; }
    /// The folders, in the order they are shown, with their design ids.
    const std::vector<std::pair<std::string, std::vector<std::string>>>& Folders() const { return stageInfoDict; }
    /// The rows shown now, in order.
    std::vector<PracticeModeItem*> ShownRows() const;
    const std::string& CurrentStageID() const { return currentStageID; }
    TeamPresetPanel* PresetPanel() const { return presetPanel.Get(); }

    /// Appends `record` as eight lines to `file` (made when missing, owner-only), stamped with
    /// `localTime`, by writing the whole file again atomically (engine::Files::WriteAtomic), so
    /// a failed write leaves the file as it was; false, logged with the reason, when it cannot
    /// be read or written or a link stands in its place. O(file size).
    static bool WritePlaytestRecord(const std::filesystem::path& file, const PlaytestRecord& record,
                                    engine::UtcTime localTime);
    /// "01/31/2024 13:05:09 +01:00": the time in the local zone with its offset.
    static std::string FormatTimestamp(engine::UtcTime time);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CollectFolders();
    void SetToBase();
    void InitStages(const std::string& folder);
    void OnDesignTapped(PracticeModeItem& row, const std::string& designID);
    void OnBack();
    void OnPlay();
    void OnPresetHidden();
    void ShowPresetPanel();
    void SetPlayButtonColour(engine::Color colour);
    PracticeModeItem& Row(size_t index);
    void OnBattleEnded();

    std::vector<engine::Handle<PracticeModeItem>> practiceModeItems;
    std::string currentStageID;
    engine::Handle<PracticeModeItem> currentSelected;
    std::vector<std::pair<std::string, std::vector<std::string>>> stageInfoDict;
    engine::Handle<TeamPresetPanel> presetPanel;
    bool logResults = false;
    std::vector<engine::Subscription> subscriptions;
    engine::Subscription battleEnded;
};

/// The practice panel's templates (PracticeModeTemplate.cpp); start-up registers them once.
void RegisterPracticeModeTemplates();
