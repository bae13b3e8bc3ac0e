#pragma once
// The stage editor: a panel where a developer paints the waves of a stage on the board's grid
// (enemies, ground and wall terrain, power-ups), groups rows into chunks for the random spawn
// mode, loads a shipped design or a saved file into it, saves it, and tests it: the test
// registers the design as "Stage" with the battle's own loader and plays a battle of it.
//
// A design the battle cannot play (no enemy, a cell off the board, an unknown kind) is refused
// with the reason on the status line before it is tested or saved. Files are bare names inside
// the editor's own folder of the data folder ("StageEditor"); nothing outside it is written.
//
// Tools act on a tap of a cell: Place puts the chosen object there, Erase clears the cell (a
// large enemy whole), Move and Clone take the cell's objects on a first tap and put them (or a
// copy) on a second, Add row inserts an empty row at the tapped row, Remove row drops it, Group
// puts the tapped row into the current group (only a row next to the group's rows; a row in it
// already is refused) and Ungroup takes it out. While a finger rests on a cell the tool shows
// what a tap would do: the footprint green where it fits and red where it does not, the seam a
// row would be inserted at, the row removed, the row grouped (red when refused). With a shift
// key held, dragging Place or Erase paints or erases every cell passed. The groups show their
// number, chunk types and weight over their top row; Next group starts a group with the types
// of the last one (a wave's first group, group 1, is an intro), Convert makes each row a group
// of its own. The block settings' key and value rows become the data of the objects painted
// once a developer changed them; Conditions opens the win and lose conditions, Preset the team
// presets (the profile shown beside it is the developer's, not the stage's). The save state
// says "Not Saved" after a change; every ten seconds a changed stage is also written to
// "IGE-AutoSave.json" in the editor's folder, which opens as any file.
//
// Keys: Delete picks Erase, Return tests, Left and Right change the wave, Up and Down scroll the
// rows; Shift+1 to Shift+4 pick Place, Erase, Move and Clone, Shift+P takes a screenshot into
// the editor's folder; in the Random mode W switches between Group and Place and E starts the
// next group; F1 saves and F2 opens the file named in the files field.
//
// Opened by StageEditorPanels::CreateStageEditorPanel (the --stage-editor developer entry);
// its Tests button opens the developer test buttons (TestButtonsPanel).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/devtools/editor/BlockSettings.h"
#include "src/devtools/editor/Stage.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class InputField;
class SpriteRenderer;
class GameObject;
}  // namespace engine
class ZVText;

namespace StageEditor {

class ConditionsPanel;

/// One row of the objects list: a kind to paint.
class ObjectRow : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/StageEditor/ObjectRow";
    engine::Handle<engine::Clickable> button;
    engine::Handle<ZVText> label;
};

class StageEditorPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/StageEditor/StageEditorPanel";
    /// The folder of the data folder that the files panel reads and writes.
    static constexpr const char* kFolderName = "StageEditor";
    static constexpr int kColumns = 7;
    static constexpr int kVisibleRows = 10;
    /// The spacing of the grid's cells, in world units.
    static constexpr float kCellSize = 0.8f;
    /// The device preference that keeps the last design id opened, shown again in the id field.
    static constexpr const char* kTestStageKey = "TestStageString";
    static constexpr const char* kAutoSaveName = "IGE-AutoSave.json";
    /// Seconds between two auto-saves of a changed stage.
    static constexpr double kAutoSaveSeconds = 10.0;
    static constexpr int kScreenshotQuality = 90;

    enum class Tool { Place, Erase, Move, Clone, AddRow, RemoveRow, Group, Ungroup };

    // ---- set by the template ----
    /// The visible cells, row by row from the bottom: [row * kColumns + column].
    std::vector<engine::Handle<engine::Clickable>> cellButtons;
    std::vector<engine::Handle<ZVText>> cellLabels;
    std::vector<engine::Handle<engine::SpriteRenderer>> cellSprites;
    /// The pictures over a visible cell of the objects whose footprint starts there, hidden
    /// when unused; the same order as the cells.
    struct CellPictures {
        engine::Handle<engine::SpriteRenderer> ground, enemy, powerUp, top, bottom, left, right;
        engine::Handle<ZVText> level;
    };
    std::vector<CellPictures> cellPictures;
    std::map<Tool, engine::Handle<engine::Clickable>> toolButtons;
    std::map<PlacableObjectType, engine::Handle<engine::Clickable>> typeButtons;
    engine::Handle<engine::GameObject> objectList;
    engine::Handle<engine::Clickable> previousWaveButton, nextWaveButton, addWaveButton, deleteWaveButton;
    engine::Handle<engine::Clickable> moveWaveLeftButton, moveWaveRightButton;
    engine::Handle<engine::Clickable> spawnModeButton, rowsUpButton, rowsDownButton, nextGroupButton, convertButton;
    engine::Handle<engine::Clickable> noRepeatsButton;
    engine::Handle<engine::Clickable> testsButton, testButton, simulateButton, saveButton, loadButton, loadDesignButton;
    engine::Handle<engine::Clickable> conditionsButton, teamPresetButton;
    std::map<IGEChunkType, engine::Handle<engine::Clickable>> chunkTypeButtons;
    engine::Handle<engine::InputField> groupWeightField, initialRowCountField;
    /// Over the cells: what a tap of the hovered cell would do.
    engine::Handle<engine::SpriteRenderer> hoverHighlight;
    /// One per visible row, over it: the group whose top row it is.
    std::vector<engine::Handle<ZVText>> groupLabels;
    /// The block settings' rows, key and value.
    std::vector<engine::Handle<engine::InputField>> blockKeyFields, blockValueFields;
    engine::Handle<engine::InputField> fileNameField, designIdField;
    engine::Handle<ZVText> waveLabel, modeLabel, toolLabel, statusLabel, saveStateLabel, profileLabel;

    /// The file that the files panel's name `name` stands for inside `folder`; nothing (with the
    /// reason) for a name that is not a bare file name: a separator, "..", a control character.
    static std::optional<std::filesystem::path> EditorFile(const std::filesystem::path& folder, std::string_view name,
                                                           std::string* problem = nullptr);

    StageEditor::Stage& EditingStage() { return *stage_; }
    size_t CurrentWaveIndex() const { return waveIndex_; }
    Tool CurrentTool() const { return tool_; }
    Wave& ActiveWave() { return *stage_->Waves()[waveIndex_]; }
    const std::string& Status() const { return status_; }

    /// The actions of the buttons, also for tests.
    void SelectTool(Tool tool);
    void SelectObject(PlacableObjectType type, const std::string& id);
    void TapCell(BoardVector cell);
    /// A finger resting on `cell`: the tool's preview, or with a shift key held a drag's paint
    /// or erase. O(columns).
    void HoverCell(BoardVector cell);
    /// The finger left the grid or lifted: no preview.
    void EndHover();
    /// Whether the preview is shown, and its tint.
    bool HoverShown() const;
    engine::Color HoverColor() const;
    void ShowWave(size_t index);
    void AddWave();
    void DeleteWave();
    /// Exchanges the waves at the two indices and shows the second; nothing unless both are
    /// waves of the stage.
    void SwapWaves(size_t first, size_t second);
    void NextSpawnMode();
    void ToggleNoRepeats();
    /// The active wave's initial row count, clamped for the spawn mode (Stage); the count kept.
    int SetInitialRowCount(int count);
    /// An empty row at `row`; the rows from it up move up, and the groups with them (a row
    /// inserted inside a group joins it). Nothing outside 0 .. rows.
    void InsertRow(int row);
    /// Drops row `row` and its objects; the rows above and their groups move down, and a wave
    /// keeps at least the board's rows (an empty one comes in at the top).
    void RemoveRow(int row);
    /// Whether the Group tool takes `row` into the current group: a group without rows takes
    /// any; else only a row next to one of its rows and not in it already.
    bool CanAddRowToGroup(int row) const;
    /// The group of `row` on the active wave, or nothing.
    std::optional<int> GroupOfRow(int row) const;
    /// Every row of the active wave its own group, numbered from 1 up from row 0.
    void ConvertStage();
    /// The text over a group's top row: "Group <n> <types> x<weight>".
    std::string GroupLabel(int group) const;
    /// Opens the team presets; when they are closed the profile label shows the preset chosen.
    void OpenTeamPreset();
    /// "Not Saved", "Saved" or "No Changes".
    const std::string& SaveState() const { return saveState_; }
    /// Writes the stage to kAutoSaveName when it changed since the last write; false when
    /// nothing was written.
    bool AutoSave();
    /// In Random mode: a new group with the current group's chunk types; on a wave without a
    /// grouped row the current group becomes an intro group instead.
    void NextGroup();
    int CurrentGroup() const { return currentGroup_; }
    /// Adds or takes away a chunk type of the current group (a group left with none is a Body).
    void ToggleChunkType(IGEChunkType type);
    /// The current group's weight; false (unchanged) below 1, which no draw could pick.
    bool SetGroupWeight(int weight);
    BlockSettings& Settings() { return blockSettings_; }
    /// The block settings' row `index` of the shown object type, as if typed.
    void SetBlockSetting(size_t index, std::string key, std::string value);
    /// Opens the conditions panel on the stage's conditions; closing it stores them.
    ConditionsPanel* OpenConditions();
    /// The stage document with the row groups applied.
    std::string Document();
    /// Applies the row groups, checks the design and registers it; true when it was registered.
    bool RegisterDesign();
    /// RegisterDesign, then a battle of it, which offers the self-test (EditorBattleTools).
    void StartGame();
    /// Keeps a simulator's battle parameters (Simulator) and shows the Simulate button.
    void SetSimulationParameters(engine::Dictionary parameters);
    const engine::Dictionary& SimulationParameters() const { return simulationParameters_; }
    /// RegisterDesign, then a Simulation battle of it with the simulator's parameters; nothing
    /// without them.
    void StartSimulation();
    bool SaveToFile(std::string_view name);
    /// The screen as the JPEG "Screenshot_<local time as yyyyMMddTHHmmss>.jpg" in the editor's folder;
    /// the file, or nothing (the reason on the status line).
    std::optional<std::filesystem::path> TakeScreenshot();
    bool LoadFromFile(std::string_view name);
    bool LoadDesign(std::string_view stageId);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Group {
        int weight = 1;
        std::set<IGEChunkType> types{IGEChunkType::Body};
    };
    /// A wave's rows by group, and each group's settings; every wave has its own.
    struct WaveGroups {
        std::map<int, int> groupOfRow;
        std::map<int, Group> groups;
    };

    void Bind(const engine::Handle<engine::Clickable>& button, std::function<void()> action);
    void ShowObjects(PlacableObjectType type);
    void ApplyGroups();
    /// The groups of the waves as `stage_`'s chunks say.
    void ReadGroups();
    void ReplaceStage(std::unique_ptr<StageEditor::Stage> stage);
    void Refresh();
    void HidePictures(CellPictures& pictures);
    /// Shows `object`'s picture on the visible cell `at` when its footprint is drawn from
    /// there; false when its kind has no picture (the cell then shows the kind's id).
    bool ShowPicture(CellPictures& pictures, const PlacedObject& object, BoardVector at);
    void RefreshBlockSettings();
    Group& CurrentGroupSettings();
    void SetStatus(std::string text);
    std::filesystem::path Folder() const;
    /// Makes the editor's folder when missing; false (the reason in `problem`) when something
    /// else than a folder stands in its place.
    bool MakeFolder(std::string& problem) const;
    /// A change to keep: the save state turns "Not Saved".
    void MarkChanged();
    void MarkSaved(std::string state);
    void ShowSaveState();
    /// The preview for `cell` under the current tool; the drag's paint is HoverCell's.
    void ShowHover(BoardVector cell);
    /// Places the highlight over `columns` x `rows` cells from the cell `at` (the part in
    /// view), `colour`; 0 rows is the seam under `at`'s row.
    void PlaceHighlight(BoardVector at, int columns, int rows, engine::Color colour);
    void RefreshGroupLabels();
    void ReadHover();

    std::unique_ptr<StageEditor::Stage> stage_;
    std::map<const Wave*, WaveGroups> groups_;
    size_t waveIndex_ = 0;
    Tool tool_ = Tool::Place;
    PlacableObjectType objectType_ = PlacableObjectType::Block;
    std::string objectId_;
    std::optional<BoardVector> picked_;
    int currentGroup_ = 1;
    std::string saveState_ = "No Changes";
    bool dirty_ = false;          ///< changed since the last auto-save
    double lastAutoSave_ = 0;     ///< unscaled time of the last auto-save check
    std::optional<BoardVector> hovered_;
    std::set<std::pair<int, int>> dragged_;  ///< cells a shift drag painted in this touch
    bool testing_ = false;        ///< a test battle was started from here
    int rowOffset_ = 0;
    std::string status_;
    bool refreshingFields_ = false;
    bool counted_ = false;  ///< counted among the open editors
    BlockSettings blockSettings_;
    engine::Dictionary simulationParameters_;
    std::vector<engine::Handle<ObjectRow>> objectRows_;
    std::vector<std::string> objectIds_;  ///< the kinds the rows show, in row order
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace StageEditor
