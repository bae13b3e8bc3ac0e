/*
 * Turns taps, drags, typed fields and shortcuts into edits of one Stage, draws a scrolling window
 * of its active wave, and saves, loads or battles with the result. An edit usually changes the
 * stage, calls MarkChanged and then Refresh, which redraws from the state. Row groups live beside
 * the stage in a map keyed by Wave address; Document turns them into chunks through ApplyGroups,
 * and ReadGroups does the reverse after a load. Loading fills a new Stage first and ReplaceStage
 * swaps it in, so a failed load leaves the edited one. Screen rows become wave rows by adding
 * rowOffset_.
 */
#include "src/devtools/editor/StageEditorPanel.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/devtools/TestButtonsPanel.h"
#include "src/devtools/editor/CellPicture.h"
#include "src/devtools/editor/ConditionsPanel.h"
#include "src/devtools/editor/EditorBattleTools.h"
#include "src/devtools/editor/Simulator.h"
#include "src/devtools/editor/StageFromDesign.h"
#include "src/devtools/editor/StagePlayability.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/TeamPresetPanel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SimulationFileName.h"
#include "src/foundation/ZVText.h"
#include "src/model/DeveloperOverrides.h"
#include "src/model/EnemyModel.h"
#include "src/model/PowerUpModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TerrainModel.h"
#include "src/ui/PanelModel.h"

namespace StageEditor {

namespace {

// Refresh starts a cell with kEmpty or its group's tint and lets the objects on it replace that
// colour; kPicked is applied last and wins over the rest.
constexpr engine::Color kEmpty{0.25f, 0.25f, 0.3f, 1};
constexpr engine::Color kGround{0.3f, 0.55f, 0.85f, 1};
constexpr engine::Color kWall{0.55f, 0.5f, 0.45f, 1};
constexpr engine::Color kEnemy{0.85f, 0.35f, 0.3f, 1};
constexpr engine::Color kPowerUp{0.95f, 0.8f, 0.3f, 1};
constexpr engine::Color kPicked{0.4f, 0.9f, 0.4f, 1};
// Rows of one group share a tint, so that the groups can be told apart.
constexpr engine::Color kGroupTints[] = {{0.45f, 0.3f, 0.6f, 1}, {0.3f, 0.5f, 0.45f, 1}, {0.55f, 0.45f, 0.25f, 1}};
// The preview of a tap: green where it would act, red where it is refused.
constexpr engine::Color kFits{0.3f, 1, 0.3f, 0.45f};
constexpr engine::Color kRefused{1, 0.15f, 0.15f, 0.5f};
constexpr engine::Color kRowHighlight{1, 1, 1, 0.5f};
constexpr engine::Color kUnsaved{1, 237 / 255.0f, 64 / 255.0f, 1};
// A toggle's button: on or off.
constexpr engine::Color kToggleOn{0.55f, 1, 0.55f, 1};
constexpr engine::Color kToggleOff{0.6f, 0.6f, 0.6f, 1};

// The switch has no default, so a compiler can warn when a new Tool is given no name here. The
// empty string after it serves a value outside the enum.
std::string ToolName(StageEditorPanel::Tool tool) {
    switch (tool) {
        case StageEditorPanel::Tool::Place: return "Place";
        case StageEditorPanel::Tool::Erase: return "Erase";
        case StageEditorPanel::Tool::Move: return "Move";
        case StageEditorPanel::Tool::Clone: return "Clone";
        case StageEditorPanel::Tool::AddRow: return "Add row";
        case StageEditorPanel::Tool::RemoveRow: return "Remove row";
        case StageEditorPanel::Tool::Group: return "Group";
        case StageEditorPanel::Tool::Ungroup: return "Ungroup";
    }
    return {};
}

/// The kinds a type's list offers, by id.
std::vector<std::string> KindsOf(PlacableObjectType type) {
    std::vector<std::string> ids;
    if (type == PlacableObjectType::Block) {
        // A model that does not exist leaves the list empty. ShowObjects then selects an empty id,
        // and TapCell answers with "Pick an object first".
        if (const EnemyModel* enemies = EnemyModel::instance())
            for (const auto& [id, kind] : enemies->AllEnemyBaseInfo()) ids.push_back(id);
    } else if (type == PlacableObjectType::Powerup) {
        if (const PowerUpModel* powerUps = PowerUpModel::instance())
            for (const auto& [id, kind] : powerUps->AllPowerUpBaseInfo()) ids.push_back(id);
    } else if (const TerrainModel* terrains = TerrainModel::instance()) {
        // Walls and grounds share one model, so the terrain kind decides which of its entries
        // belong in the list.
        const TerrainType wanted = type == PlacableObjectType::Wall ? TerrainType::Wall : TerrainType::Ground;
        for (const auto& [id, kind] : terrains->AllTerrainBaseInfo())
            if (kind.GetTerrainType() == wanted) ids.push_back(id);
    }
    return ids;
}

// Builds the object that a tap places. ShowHover builds its brush here too, so the preview has the
// same footprint as the placement. An object is one cell unless it is a block: then the kind gives
// the width and height, and a "Size" in the data overrides both, so a kind of 2 by 1 with a "Size"
// of 3 covers 3 by 3 cells.
PlacedObjectPtr MakeObject(PlacableObjectType type, const std::string& id, engine::Dictionary data = {}) {
    int width = 1, height = 1;
    if (type == PlacableObjectType::Block) {
        if (const EnemyModel* enemies = EnemyModel::instance())
            if (const EnemyBaseInfo* kind = enemies->GetEnemyBaseInfo(id)) {
                width = kind->Width();
                height = kind->Height();
            }
        // As the battle lays it: a "Size" of at least 1 is a square of that many cells.
        if (const int size = ZVTool::GetValueOrDefault("Size", data, 0); size >= 1) width = height = size;
    }
    // The data is given away only here, after "Size" has been read from it.
    return std::make_shared<PlacedObject>(id, type, width, height, std::move(data));
}

}  // namespace

// Turns a typed name into a path directly inside the folder. NameProblem judges the name first,
// and a ".." anywhere in it is refused as well. `problem` may be null and is written only when the
// name is refused.
std::optional<std::filesystem::path> StageEditorPanel::EditorFile(const std::filesystem::path& folder,
                                                                 std::string_view name, std::string* problem) {
    std::optional<std::string> refused = SimulationFile::NameProblem(name);
    if (!refused && name.find("..") != std::string_view::npos) refused = "a name holds no \"..\"";
    if (refused) {
        if (problem) *problem = *refused;
        return std::nullopt;
    }
    std::string file(name);
    // The length is tested first because size() - 5 would wrap around for a shorter name. "wave"
    // becomes "wave.json" and "wave.json" stays as it is; the comparison is case-sensitive.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    return folder / file;
}

// Keeps each subscription in subscriptions_, which OnDestroy clears, because nearly all the
// actions capture `this`. A handle that is not set is passed over, so a panel without some button
// just lacks that command.
void StageEditorPanel::Bind(const engine::Handle<engine::Clickable>& button, std::function<void()> action) {
    if (engine::Clickable* clickable = button.Get())
        subscriptions_.push_back(clickable->onClick.Subscribe([action = std::move(action)] { action(); }));
}

// Wires the controls and leaves the editor with a fresh stage and the block list open. The order
// matters: ReplaceStage must come before ShowObjects, whose Refresh reads the active wave, and the
// default block settings must be added before ShowObjects copies them into the fields.
void StageEditorPanel::Awake() {
    PanelScript::Awake();
    ++DeveloperOverrides::OfRun().openEditors;
    // Remembers that this panel was added to the run's count of open editors, so that OnDestroy
    // takes it off once, and not at all if Awake never ran.
    counted_ = true;
    if (engine::Preferences::Default().HasKey(kTestStageKey) && designIdField)
        designIdField->SetText(engine::Preferences::Default().GetString(kTestStageKey));
    ReplaceStage(std::make_unique<StageEditor::Stage>(engine::Engine::Current().cosmeticRandom()));
    for (int row = 0; row < kVisibleRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Cells are numbered row by row. The button knows only its place on the screen;
            // rowOffset_ is added when the tap comes, so the same buttons serve whichever rows are
            // scrolled into view.
            const size_t index = size_t(row * kColumns + column);
            if (index < cellButtons.size())
                Bind(cellButtons[index], [this, row, column] {
                    // A shift drag painted this cell already as it passed.
                    if (dragged_.erase({column, row + rowOffset_})) return;
                    TapCell(BoardVector(column, row + rowOffset_));
                });
        }
    // The capture makes a copy of the loop's binding, which the action needs because it runs long
    // after the loop has ended.
    for (const auto& [tool, button] : toolButtons) Bind(button, [this, tool = tool] { SelectTool(tool); });
    for (const auto& [type, button] : typeButtons) Bind(button, [this, type = type] { ShowObjects(type); });
    // Stepping back is guarded here because 0 - 1 would wrap around in an unsigned index. Stepping
    // forward needs no guard, as ShowWave limits the index to the last wave.
    Bind(previousWaveButton, [this] { ShowWave(waveIndex_ == 0 ? 0 : waveIndex_ - 1); });
    Bind(nextWaveButton, [this] { ShowWave(waveIndex_ + 1); });
    Bind(addWaveButton, [this] { AddWave(); });
    Bind(deleteWaveButton, [this] { DeleteWave(); });
    Bind(moveWaveLeftButton, [this] {
        if (waveIndex_ > 0) SwapWaves(waveIndex_, waveIndex_ - 1);
    });
    // At the last wave the second index is out of range, and SwapWaves then returns without a
    // change.
    Bind(moveWaveRightButton, [this] { SwapWaves(waveIndex_, waveIndex_ + 1); });
    Bind(noRepeatsButton, [this] { ToggleNoRepeats(); });
    Bind(convertButton, [this] { ConvertStage(); });
    Bind(teamPresetButton, [this] { OpenTeamPreset(); });
    if (engine::InputField* initial = initialRowCountField.Get())
        subscriptions_.push_back(initial->onEndEdit.Subscribe([this](const std::string& text) {
            // strtol leaves `end` at the first character it could not read, so "12" is accepted
            // and "12a" is not. The limits keep the value within an int before the cast. A refused
            // text leads to Refresh, which writes the kept count back when the field has no focus.
            char* end = nullptr;
            const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
            // Anything but a whole number leaves the count as it was.
            if (!text.empty() && end && *end == '\0' && value > -1000000 && value < 1000000) SetInitialRowCount(int(value));
            else Refresh();
        }));
    Bind(spawnModeButton, [this] { NextSpawnMode(); });
    Bind(nextGroupButton, [this] { NextGroup(); });
    // Scrolling stops when the top row of the wave reaches the top of the window: a wave 6 rows
    // higher than the window allows offsets 0 to 6. The inner max keeps the offset at 0 for a wave
    // lower than the window.
    Bind(rowsUpButton, [this] { rowOffset_ = std::min(rowOffset_ + 1, std::max(0, ActiveWave().GridHeight() - kVisibleRows)), Refresh(); });
    Bind(rowsDownButton, [this] { rowOffset_ = std::max(0, rowOffset_ - 1), Refresh(); });
    Bind(testButton, [this] { StartGame(); });
    Bind(simulateButton, [this] { StartSimulation(); });
    Bind(testsButton, [] { PanelRegistry::OfRun().Open(TestButtonsPanels::kTestButtonsPanel); });
    // The button stays hidden until SetSimulationParameters is given something to simulate with.
    if (simulateButton) simulateButton->gameObject().SetActive(false);
    Bind(saveButton, [this] { SaveToFile(fileNameField ? fileNameField->Text() : std::string()); });
    Bind(loadButton, [this] { LoadFromFile(fileNameField ? fileNameField->Text() : std::string()); });
    Bind(loadDesignButton, [this] { LoadDesign(designIdField ? designIdField->Text() : std::string()); });
    Bind(conditionsButton, [this] { OpenConditions(); });
    for (const auto& [type, button] : chunkTypeButtons) Bind(button, [this, type = type] { ToggleChunkType(type); });
    if (engine::InputField* weight = groupWeightField.Get())
        subscriptions_.push_back(weight->onValueChanged.Subscribe([this](const std::string& text) {
            // Refresh writes this field too, and a text set by the editor itself must not count as
            // typing, or it would mark the stage as changed.
            if (refreshingFields_) return;
            // Only a whole number changes the weight; anything else waits for more typing.
            char* end = nullptr;
            const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
            if (!text.empty() && end && *end == '\0' && value < 1000000) SetGroupWeight(int(value));
        }));
    // Key and value fields work in pairs, so the shorter list sets how many are wired. Both fields
    // of a pair share one handler, which sends the key and the value together whichever of them
    // was edited.
    for (size_t i = 0; i < std::min(blockKeyFields.size(), blockValueFields.size()); ++i) {
        auto edited = [this, i](const std::string&) {
            if (refreshingFields_) return;
            SetBlockSetting(i, blockKeyFields[i] ? blockKeyFields[i]->Text() : std::string(),
                            blockValueFields[i] ? blockValueFields[i]->Text() : std::string());
        };
        if (engine::InputField* key = blockKeyFields[i].Get()) subscriptions_.push_back(key->onValueChanged.Subscribe(edited));
        if (engine::InputField* value = blockValueFields[i].Get())
            subscriptions_.push_back(value->onValueChanged.Subscribe(edited));
    }
    blockSettings_.AddDefaults(PlacableObjectType::Block, BlockSettings::DefaultBlockParams());
    ShowObjects(PlacableObjectType::Block);
    if (profileLabel) profileLabel->SetText("No Profile Selected");
    SetStatus("Pick an object, then tap the grid");
    ShowSaveState();
}

void StageEditorPanel::OnEnable() {
    PanelScript::OnEnable();
    // Back from a test battle: the status says so rather than still testing.
    if (testing_) {
        testing_ = false;
        SetStatus("Tested " + stage_->StageName());
    }
}

void StageEditorPanel::OnDestroy() {
    if (counted_) --DeveloperOverrides::OfRun().openEditors;
    counted_ = false;
    subscriptions_.clear();
    PanelScript::OnDestroy();
}

// Hovering and auto-saving come before the focus checks, so they go on while a text field has the
// keys; only the shortcuts below wait.
void StageEditorPanel::Update() {
    ReadHover();
    // Unscaled time keeps the interval the same when the game's time scale changes. The timer
    // restarts even if AutoSave finds nothing to write.
    if (const double now = engine::Time::Current().UnscaledTime(); now - lastAutoSave_ >= kAutoSaveSeconds) {
        lastAutoSave_ = now;
        AutoSave();
    }
    // The editor's shortcuts, only while no text field has the keys.
    if ((fileNameField && fileNameField->IsFocused()) || (designIdField && designIdField->IsFocused()) ||
        (groupWeightField && groupWeightField->IsFocused()) || (initialRowCountField && initialRowCountField->IsFocused()))
        return;
    for (const auto& fields : {&blockKeyFields, &blockValueFields})
        for (const auto& field : *fields)
            if (field && field->IsFocused()) return;
    const engine::Input& input = engine::Input::Current();
    // With shift held, the digits choose tools and P takes a screenshot, while the group keys W
    // and E are not read. The keys after this block work with or without shift.
    if (input.GetKey(engine::Key::LeftShift) || input.GetKey(engine::Key::RightShift)) {
        const std::pair<engine::Key, Tool> tools[] = {{engine::Key::Digit1, Tool::Place},
                                                      {engine::Key::Digit2, Tool::Erase},
                                                      {engine::Key::Digit3, Tool::Move},
                                                      {engine::Key::Digit4, Tool::Clone}};
        for (const auto& [key, tool] : tools)
            if (input.GetKeyDown(key)) SelectTool(tool);
        if (input.GetKeyDown(engine::Key::P)) TakeScreenshot();
    } else if (stage_->SpawnMode() == CoreGameSpawnMode::Random) {
        // W switches between grouping and placing: from Group it goes to Place, from another tool
        // to Group.
        if (input.GetKeyDown(engine::Key::W)) SelectTool(tool_ == Tool::Group ? Tool::Place : Tool::Group);
        if (input.GetKeyDown(engine::Key::E)) NextGroup(), SelectTool(Tool::Group);
    }
    if (input.GetKeyDown(engine::Key::F1)) SaveToFile(fileNameField ? fileNameField->Text() : std::string());
    if (input.GetKeyDown(engine::Key::F2)) LoadFromFile(fileNameField ? fileNameField->Text() : std::string());
    if (input.GetKeyDown(engine::Key::Delete)) SelectTool(Tool::Erase);
    if (input.GetKeyDown(engine::Key::Return)) StartGame();
    if (input.GetKeyDown(engine::Key::Left) && waveIndex_ > 0) ShowWave(waveIndex_ - 1);
    if (input.GetKeyDown(engine::Key::Right)) ShowWave(waveIndex_ + 1);
    if (input.GetKeyDown(engine::Key::Up))
        rowOffset_ = std::min(rowOffset_ + 1, std::max(0, ActiveWave().GridHeight() - kVisibleRows)), Refresh();
    if (input.GetKeyDown(engine::Key::Down)) rowOffset_ = std::max(0, rowOffset_ - 1), Refresh();
}

// Takes over the stage and resets what referred to the old one. groups_ is keyed by Wave address,
// so its entries mean nothing once the old waves are gone and must be cleared before ReadGroups
// fills it again. currentGroup_ is reset first as well, because ReadGroups only ever raises it.
void StageEditorPanel::ReplaceStage(std::unique_ptr<StageEditor::Stage> stage) {
    stage_ = std::move(stage);
    // A width of 0 marks a wave that has no size yet, such as the one a new Stage starts with.
    // Waves that were sized while loading keep their size.
    for (auto& wave : stage_->Waves())
        if (wave->GridWidth() == 0) wave->UpdateWaveSize(ServerVarsModel::StageWidth, ServerVarsModel::StageHeight);
    groups_.clear();
    currentGroup_ = 1;
    ReadGroups();
    waveIndex_ = 0;
    rowOffset_ = 0;
    picked_.reset();
    Refresh();
}

// Reuses the list's rows: a row is made when the list outgrows those at hand, and later hidden
// rather than destroyed. The loop runs to the larger of both counts so that leftovers are hidden;
// going from 12 kinds to 5 hides rows 5 to 11.
void StageEditorPanel::ShowObjects(PlacableObjectType type) {
    objectType_ = type;
    objectIds_ = KindsOf(type);
    const std::vector<std::string>& ids = objectIds_;
    for (size_t i = 0; i < std::max(ids.size(), objectRows_.size()); ++i) {
        if (i >= objectRows_.size()) {
            engine::GameObject* made = engine::Templates::Instantiate(
                ObjectRow::kTemplate, objectList ? &objectList->transform() : &transform());
            if (!made) return;
            made->SetLayerRecursively(gameObject().Layer());
            made->transform().SetLocalPosition({0, 0, 0});
            ObjectRow* row = made->GetComponent<ObjectRow>();
            objectRows_.emplace_back(row);
            // The row remembers its position, not its id, because the same row shows another id
            // once a different type is listed. The id is looked up when the row is tapped.
            const size_t index = i;
            Bind(row->button, [this, index] {
                if (index < objectIds_.size()) SelectObject(objectType_, objectIds_[index]);
            });
        }
        ObjectRow* row = objectRows_[i].Get();
        if (!row) continue;
        const bool shown = i < ids.size();
        row->gameObject().SetActive(shown);
        if (!shown) continue;
        row->gameObject().SetName("Object_" + ids[i]);
        if (row->label) row->label->SetText(ids[i]);
    }
    // The first kind becomes the brush at once, so no object of the former type stays selected
    // under the new list.
    SelectObject(type, ids.empty() ? std::string() : ids.front());
    RefreshBlockSettings();
}

// Settings are kept per object type. They are read when an object is placed, so changing them
// alters no object already on the grid and does not mark the stage as changed.
void StageEditorPanel::SetBlockSetting(size_t index, std::string key, std::string value) {
    blockSettings_.SetRow(objectType_, index, std::move(key), std::move(value));
}

void StageEditorPanel::RefreshBlockSettings() {
    // While the flag is up, the field handlers return at once. Without it, writing a new key could
    // store it together with the value still showing from the former type.
    refreshingFields_ = true;
    const std::vector<BlockSettings::Row>& rows = blockSettings_.Rows(objectType_);
    for (size_t i = 0; i < std::min(blockKeyFields.size(), blockValueFields.size()); ++i) {
        // Fields beyond the stored rows are blanked, so they do not keep the text of another type.
        const bool has = i < rows.size();
        if (engine::InputField* key = blockKeyFields[i].Get()) key->SetText(has ? rows[i].key : "");
        if (engine::InputField* value = blockValueFields[i].Get()) value->SetText(has ? rows[i].value : "");
    }
    refreshingFields_ = false;
}

// A picked cell is dropped with the tool, so a pick made for Move cannot be finished as a Clone.
void StageEditorPanel::SelectTool(Tool tool) {
    tool_ = tool;
    picked_.reset();
    Refresh();
}

void StageEditorPanel::SelectObject(PlacableObjectType type, const std::string& id) {
    objectType_ = type;
    objectId_ = id;
    // Choosing an object implies placing it. The id is stored before this call because SelectTool
    // already redraws the label that shows it.
    if (tool_ != Tool::Place) SelectTool(Tool::Place);
    Refresh();
}

// Applies the current tool to a cell given in wave coordinates. A refused tap returns from inside
// the switch, usually with a status; a `break` leads on to MarkChanged and Refresh, so a new tool
// has to keep to the same pattern.
void StageEditorPanel::TapCell(BoardVector cell) {
    Wave& wave = ActiveWave();
    if (!wave.Contains(cell)) return;
    switch (tool_) {
        case Tool::Place:
            if (objectId_.empty()) return SetStatus("Pick an object first");
            // The settings go into the object only if they were modified for this type. Otherwise
            // it carries an empty dictionary, not the defaults shown in the fields.
            if (!wave.OccupyCell(MakeObject(objectType_, objectId_,
                                            blockSettings_.WasModified(objectType_) ? blockSettings_.Export(objectType_)
                                                                                    : engine::Dictionary()),
                                 cell))
                return SetStatus(objectId_ + " does not fit at " + std::to_string(cell.Column) + "," +
                                 std::to_string(cell.Row));
            break;
        case Tool::Erase: wave.ClearCell(cell); break;
        case Tool::Move:
        case Tool::Clone: {
            // Move and Clone take two taps: the first remembers a cell that holds something, the
            // second places its objects. The first tap only redraws, since nothing in the stage
            // has changed yet.
            if (!picked_) {
                if (wave.CellAt(cell)->IsEmpty()) return;
                picked_ = cell;
                return Refresh();
            }
            const BoardVector from = *picked_;
            // The pick ends here whether or not the objects fit, so the next tap starts a new one.
            picked_.reset();
            std::vector<PlacedObjectPtr> objects = wave.CellAt(from)->GetAllPlacableObjects();
            // New objects are made because a clone must not share them with its source. For a move
            // the source is cleared before the copies are placed, so that an object two cells wide
            // can shift by one cell and overlap its former place.
            std::vector<PlacedObjectPtr> copies;
            for (const PlacedObjectPtr& object : objects)
                copies.push_back(std::make_shared<PlacedObject>(object->ID(), object->Type(), object->Width(),
                                                                object->Height(), object->AdditionalData()));
            if (tool_ == Tool::Move) wave.ClearCell(from);
            bool placedAll = true;
            // The placement stands to the left of &&, so each copy is tried even after an earlier
            // one was refused.
            for (const PlacedObjectPtr& copy : copies) placedAll = wave.OccupyCell(copy, cell) && placedAll;
            if (!placedAll) SetStatus("Not everything fits at " + std::to_string(cell.Column) + "," + std::to_string(cell.Row));
            break;
        }
        // InsertRow and RemoveRow neither mark the change nor redraw; for both tools that is done
        // after the switch.
        case Tool::AddRow: InsertRow(cell.Row); break;
        case Tool::RemoveRow: RemoveRow(cell.Row); break;
        case Tool::Group: {
            if (stage_->SpawnMode() != CoreGameSpawnMode::Random) return SetStatus("Groups are for the Random mode");
            if (!CanAddRowToGroup(cell.Row)) {
                const std::string row = "Row " + std::to_string(cell.Row);
                return SetStatus(GroupOfRow(cell.Row) == currentGroup_
                                     ? row + " is in group " + std::to_string(currentGroup_) + " already"
                                     : row + " is not next to group " + std::to_string(currentGroup_));
            }
            WaveGroups& groups = groups_[&wave];
            // Assigning replaces an earlier membership, so a row of another group moves to the
            // current one. try_emplace gives the group default settings on first use and leaves
            // existing ones alone.
            groups.groupOfRow[cell.Row] = currentGroup_;
            groups.groups.try_emplace(currentGroup_);
            break;
        }
        case Tool::Ungroup: {
            WaveGroups& groups = groups_[&wave];
            // Only the row leaves the group. The group's weight and types stay stored and apply
            // again when a row joins it.
            if (!groups.groupOfRow.erase(cell.Row)) return SetStatus("Row " + std::to_string(cell.Row) + " is in no group");
            break;
        }
    }
    MarkChanged();
    Refresh();
}

// An index past the end shows the last wave. This relies on the stage having at least one wave,
// which is why DeleteWave refuses to remove the last. Scroll position and picked cell belong to
// the wave shown before, so both are reset.
void StageEditorPanel::ShowWave(size_t index) {
    waveIndex_ = std::min(index, stage_->Waves().size() - 1);
    rowOffset_ = 0;
    picked_.reset();
    Refresh();
}

void StageEditorPanel::AddWave() {
    Wave& wave = stage_->AddWave();
    // A wave comes from the stage without a size, and it needs its cells before ShowWave draws it.
    wave.UpdateWaveSize(ServerVarsModel::StageWidth, ServerVarsModel::StageHeight);
    MarkChanged();
    ShowWave(stage_->Waves().size() - 1);
}

void StageEditorPanel::DeleteWave() {
    if (stage_->Waves().size() <= 1) return;
    // The groups go while the wave still exists, because they are found by its address. An entry
    // left behind could be picked up by a later wave that is allocated at the same address.
    groups_.erase(&ActiveWave());
    stage_->DeleteWave(waveIndex_);
    MarkChanged();
    ShowWave(waveIndex_ == 0 ? 0 : waveIndex_ - 1);
}

void StageEditorPanel::SwapWaves(size_t first, size_t second) {
    auto& waves = stage_->Waves();
    if (first == second || first >= waves.size() || second >= waves.size()) return;
    // The groups are kept by wave, so they travel with theirs.
    std::swap(waves[first], waves[second]);
    MarkChanged();
    // The wave buttons pass the shown wave as `first`, so showing `second` keeps that wave in view
    // at its new place.
    ShowWave(second);
}

void StageEditorPanel::NextSpawnMode() {
    stage_->NextSpawnMode();
    // Passing the full stage height as the wanted count gives the highest count the new mode
    // allows: were StageHeight 9, that is 9 in Default mode and 8 in Random mode.
    ActiveWave().SetInitialRowCount(Stage::GetInitialRowCountForSpawnMode(stage_->SpawnMode(), ServerVarsModel::StageHeight,
                                                                       ServerVarsModel::StageHeight));
    // Refresh hides the two group tools outside Random mode, so neither may stay selected there.
    if (stage_->SpawnMode() == CoreGameSpawnMode::Default && (tool_ == Tool::Group || tool_ == Tool::Ungroup))
        tool_ = Tool::Place;
    MarkChanged();
    Refresh();
}

void StageEditorPanel::ToggleNoRepeats() {
    stage_->SetNoRepeats(!stage_->NoRepeats());
    MarkChanged();
    Refresh();
}

// Returns the count that was kept, which differs from the requested one when that lies outside the
// range of the spawn mode. Refresh then shows the kept count in the field.
int StageEditorPanel::SetInitialRowCount(int count) {
    const int kept = Stage::GetInitialRowCountForSpawnMode(stage_->SpawnMode(), count, ServerVarsModel::StageHeight);
    ActiveWave().SetInitialRowCount(kept);
    MarkChanged();
    Refresh();
    return kept;
}

void StageEditorPanel::InsertRow(int row) {
    Wave& wave = ActiveWave();
    // A row equal to the height is accepted and adds a row on top of the wave.
    if (row < 0 || row > wave.GridHeight()) return;
    WaveGroups& groups = groups_[&wave];
    // A row put between two rows of one group belongs to it; at a group's edge, to none.
    const auto below = groups.groupOfRow.find(row - 1), above = groups.groupOfRow.find(row);
    const bool inside = below != groups.groupOfRow.end() && above != groups.groupOfRow.end() && below->second == above->second;
    // Rows at or above the new one move up by one. They go into a second map, since renumbering in
    // place would run into keys still in use. With rows 2 and 3 in a group, inserting at 3 gives
    // the group rows 2 to 4; inserting at 2 leaves row 2 free and the group on rows 3 and 4.
    std::map<int, int> moved;
    for (const auto& [at, group] : groups.groupOfRow) moved[at >= row ? at + 1 : at] = group;
    // `below` points into the old map, so it has to be read before that map is replaced.
    if (inside) moved[row] = below->second;
    groups.groupOfRow = std::move(moved);
    wave.InsertRow(row);
    // The remembered cell is a pair of coordinates, which may mean another row after the shift.
    picked_.reset();
}

void StageEditorPanel::RemoveRow(int row) {
    Wave& wave = ActiveWave();
    if (row < 0 || row >= wave.GridHeight()) return;
    wave.RemoveRow(row);
    // A wave is never lower than the board: an empty row comes in at the top.
    if (wave.GridHeight() < ServerVarsModel::StageHeight) wave.InsertRow(wave.GridHeight());
    WaveGroups& groups = groups_[&wave];
    // Rows above the removed one come down by one: a group on rows 2 to 4 that loses row 3 is left
    // with rows 2 and 3. A row added at the top to keep the height belongs to no group.
    std::map<int, int> moved;
    for (const auto& [at, group] : groups.groupOfRow)
        if (at != row) moved[at > row ? at - 1 : at] = group;
    groups.groupOfRow = std::move(moved);
    // The wave may have become lower, so the window is pulled back to where it still shows rows of
    // the wave.
    rowOffset_ = std::min(rowOffset_, std::max(0, wave.GridHeight() - kVisibleRows));
    picked_.reset();
}

// Looks the row up with find, so that asking never creates an entry. An unknown wave and an
// ungrouped row both give no value.
std::optional<int> StageEditorPanel::GroupOfRow(int row) const {
    const auto groups = groups_.find(stage_->Waves()[waveIndex_].get());
    if (groups == groups_.end()) return std::nullopt;
    const auto found = groups->second.groupOfRow.find(row);
    if (found == groups->second.groupOfRow.end()) return std::nullopt;
    return found->second;
}

// Tells whether the Group tool may add the row to the current group. A group that holds rows 2 and
// 3 accepts 1 and 4 and refuses 6, while a group without rows may start anywhere. An ungrouped row
// passes the first test because an empty optional equals no number.
bool StageEditorPanel::CanAddRowToGroup(int row) const {
    if (GroupOfRow(row) == currentGroup_) return false;
    const auto groups = groups_.find(stage_->Waves()[waveIndex_].get());
    if (groups == groups_.end()) return true;
    // A group grows as one run of rows: only next to a row it holds.
    bool holds = false;
    for (const auto& [at, group] : groups->second.groupOfRow)
        if (group == currentGroup_) {
            if (at == row - 1 || at == row + 1) return true;
            holds = true;
        }
    return !holds;
}

void StageEditorPanel::ConvertStage() {
    if (stage_->SpawnMode() != CoreGameSpawnMode::Random) return SetStatus("Convert makes groups of the Random mode");
    Wave& wave = ActiveWave();
    WaveGroups& groups = groups_[&wave];
    for (int row = 0; row < wave.GridHeight(); ++row) {
        // Groups are numbered from 1, so row 0 becomes group 1. Earlier memberships are
        // overwritten, but a group number that already has settings keeps them.
        groups.groupOfRow[row] = row + 1;
        groups.groups.try_emplace(row + 1);
    }
    SetStatus("Each row is a group: 1 to " + std::to_string(wave.GridHeight()));
    MarkChanged();
    Refresh();
}

// Describes a group for its label: group 2 with the types Intro and Body and a weight of 3 reads
// "Group 2 Intro,Body x3". A group without stored settings shows the defaults, and an empty set of
// types reads as Body, which is also what ApplyGroups makes of it.
std::string StageEditorPanel::GroupLabel(int group) const {
    Group settings;
    if (const auto groups = groups_.find(stage_->Waves()[waveIndex_].get()); groups != groups_.end())
        if (const auto found = groups->second.groups.find(group); found != groups->second.groups.end())
            settings = found->second;
    std::string types;
    const std::pair<IGEChunkType, const char*> names[] = {
        {IGEChunkType::Intro, "Intro"}, {IGEChunkType::Body, "Body"}, {IGEChunkType::Outro, "Outro"}};
    for (const auto& [type, name] : names)
        if (settings.types.count(type) || (type == IGEChunkType::Body && settings.types.empty()))
            types += (types.empty() ? "" : ",") + std::string(name);
    return "Group " + std::to_string(group) + " " + types + " x" + std::to_string(settings.weight);
}

void StageEditorPanel::OpenTeamPreset() {
    TeamPresetPanel* preset = HeroPanels::CreateTeamPresetPanel();
    if (!preset) return SetStatus("No team presets");
    preset->gameObject().SetActive(true);
    // Init dropped the listeners of earlier openers: the editor listens after opening it.
    preset->AddDisableListener([self = engine::Handle<StageEditorPanel>(this)] {
        // The listener holds a handle rather than `this`, because the preset panel can close after
        // the editor is gone. Each of the three parts is checked before the label is written.
        StageEditorPanel* editor = self.Get();
        const TeamPresetPanel* shown = HeroPanels::CurrentTeamPresetPanel();
        TeamPreset* chosen = shown ? const_cast<TeamPresetPanel*>(shown)->CurrentTeamPreset() : nullptr;
        if (!editor || !chosen || !editor->profileLabel) return;
        editor->profileLabel->SetText(TeamPresetPanel::ShownName(*chosen) + ", enemy level " +
                                      std::to_string(chosen->EnemyLevel));
    });
}

// Sets two separate marks: dirty_ tells AutoSave that there is something to write, while the state
// text is for the developer. An auto-save clears the first and leaves the label at "Not Saved",
// since a draft is not a save under a name.
void StageEditorPanel::MarkChanged() {
    dirty_ = true;
    MarkSaved("Not Saved");
}

void StageEditorPanel::MarkSaved(std::string state) {
    saveState_ = std::move(state);
    ShowSaveState();
}

void StageEditorPanel::ShowSaveState() {
    if (ZVText* label = saveStateLabel.Get()) {
        label->SetText(saveState_);
        // The colour is chosen by comparing the text, so it has to stay the same string that
        // MarkChanged passes.
        label->SetColour(saveState_ == "Not Saved" ? kUnsaved : engine::Color::White());
    }
}

// Returns true only when a draft was written. With no change since the last attempt it does
// nothing, and the draft on disk stays as it is.
bool StageEditorPanel::AutoSave() {
    if (!dirty_) return false;
    // The mark is cleared before the write, so a failure is reported once, and the next attempt
    // follows the next change rather than the next interval.
    dirty_ = false;
    std::string problem;
    // A draft: written as it stands, playable or not, beside the named files.
    if (MakeFolder(problem))
        if (const engine::Result<void> written = engine::Files::WriteAtomic(Folder() / kAutoSaveName, Document()); !written)
            problem = written.Error();
    if (!problem.empty()) {
        engine::Log::Error("Auto-save failed: " + problem, "StageEditor");
        SetStatus("Auto-save failed: " + problem);
        return false;
    }
    return true;
}

void StageEditorPanel::ReadHover() {
    // Only the first touch is followed; with no touch at all the highlight goes away.
    const std::vector<engine::Touch>& touches = engine::Input::Current().Touches();
    if (touches.empty()) return EndHover();
    const engine::Touch& touch = touches.front();
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        // The end of the touch forgets the cells it painted, so the next drag can act on them
        // again.
        dragged_.clear();
        return EndHover();
    }
    // The topmost item under the finger: a panel over the editor hides its cells.
    const engine::Clickable* under = engine::UISystem::HasCurrent() ? engine::UISystem::Current().Pick(touch.position) : nullptr;
    // Reverses the numbering of the cell buttons: with 7 columns, index 13 is column 6 in screen
    // row 1, and the scroll offset then gives the wave row. When nothing was hit, the loop ends
    // before its first step.
    for (size_t index = 0; under && index < cellButtons.size(); ++index)
        if (cellButtons[index].Get() == under)
            return HoverCell(BoardVector(int(index) % kColumns, int(index) / kColumns + rowOffset_));
    EndHover();
}

void StageEditorPanel::HoverCell(BoardVector cell) {
    if (!ActiveWave().Contains(cell)) return EndHover();
    const engine::Input& input = engine::Input::Current();
    const bool shift = input.GetKey(engine::Key::LeftShift) || input.GetKey(engine::Key::RightShift);
    // Dragging with shift paints or erases each cell passed, once.
    if (shift && (tool_ == Tool::Place || tool_ == Tool::Erase) && dragged_.insert({cell.Column, cell.Row}).second)
        TapCell(cell);
    // The cell is shown after a possible TapCell, so the highlight judges the grid as the edit
    // left it.
    hovered_ = cell;
    ShowHover(cell);
}

void StageEditorPanel::EndHover() {
    hovered_.reset();
    if (engine::SpriteRenderer* highlight = hoverHighlight.Get()) highlight->gameObject().SetActive(false);
}

bool StageEditorPanel::HoverShown() const {
    const engine::SpriteRenderer* highlight = hoverHighlight.Get();
    return highlight && highlight->gameObject().ActiveSelf();
}

engine::Color StageEditorPanel::HoverColor() const {
    const engine::SpriteRenderer* highlight = hoverHighlight.Get();
    return highlight ? highlight->color : engine::Color{};
}

// Previews what TapCell would do with the current tool, without changing the wave. Each case
// repeats the footprint and the test of its counterpart there, so a change to a tool has to be
// made in both places.
void StageEditorPanel::ShowHover(BoardVector cell) {
    Wave& wave = ActiveWave();
    const engine::Color whole{1, 1, 1, 0.35f};
    switch (tool_) {
        case Tool::Place: {
            if (objectId_.empty()) return EndHover();
            const PlacedObjectPtr brush = MakeObject(objectType_, objectId_,
                                                     blockSettings_.WasModified(objectType_) ? blockSettings_.Export(objectType_)
                                                                                             : engine::Dictionary());
            return PlaceHighlight(cell, brush->Width(), brush->Height(), wave.CanFit(*brush, cell) ? kFits : kRefused);
        }
        case Tool::Erase: return PlaceHighlight(cell, 1, 1, whole);
        case Tool::Move:
        case Tool::Clone: {
            // Before a cell is picked, an empty one shows as refused, because TapCell ignores a
            // first tap on it.
            if (!picked_) return PlaceHighlight(cell, 1, 1, wave.CellAt(cell)->IsEmpty() ? kRefused : whole);
            int width = 1, height = 1;
            bool fits = true;
            for (const PlacedObjectPtr& object : wave.CellAt(*picked_)->GetAllPlacableObjects()) {
                width = std::max(width, object->Width());
                height = std::max(height, object->Height());
                // A move may overlap where the object lies now; a clone may not.
                const PlacedObject copy(object->ID(), object->Type(), object->Width(), object->Height(), object->AdditionalData());
                // The placed object itself is passed for a move, so CanFit can tell it from others
                // in its way. The copy is a different object and is therefore tested against its
                // own source as well.
                fits = fits && wave.CanFit(tool_ == Tool::Move ? *object : copy, cell);
            }
            return PlaceHighlight(cell, width, height, fits ? kFits : kRefused);
        }
        // A height of 0 asks PlaceHighlight for a thin bar at the lower edge of the row, where
        // InsertRow puts the new one.
        case Tool::AddRow: return PlaceHighlight(BoardVector(0, cell.Row), wave.GridWidth(), 0, kFits);
        case Tool::RemoveRow: return PlaceHighlight(BoardVector(0, cell.Row), wave.GridWidth(), 1, kRowHighlight);
        case Tool::Group:
            return PlaceHighlight(BoardVector(0, cell.Row), wave.GridWidth(), 1, CanAddRowToGroup(cell.Row) ? kFits : kRefused);
        case Tool::Ungroup:
            return PlaceHighlight(BoardVector(0, cell.Row), wave.GridWidth(), 1, GroupOfRow(cell.Row) ? kRowHighlight : kRefused);
    }
}

void StageEditorPanel::PlaceHighlight(BoardVector at, int columns, int rows, engine::Color colour) {
    engine::SpriteRenderer* highlight = hoverHighlight.Get();
    if (!highlight) return;
    // Only the part in view is drawn; rows 0 is the seam under the row `at`.
    const int first = std::max(at.Row, rowOffset_);
    // Cuts the area to the rows in view. With an offset of 4 and 8 visible rows the window holds
    // rows 4 to 11, so an area of three rows from row 3 is drawn on rows 4 and 5. The columns are
    // cut at the right edge in the same way.
    const int last = std::min(at.Row + std::max(rows, 1) - 1, rowOffset_ + kVisibleRows - 1);
    columns = std::min(columns, kColumns - at.Column);
    const size_t index = size_t((first - rowOffset_) * kColumns + at.Column);
    // An area entirely out of view, or one whose first cell has no button, shows no highlight.
    if (last < first || columns < 1 || index >= cellButtons.size() || !cellButtons[index]) return EndHover();
    const engine::Vec2 corner = engine::RectTransform::On(cellButtons[index]->gameObject()).AnchoredPosition();
    const float spanned = float(last - first + 1);
    // The position belongs to the first cell, so the centre of a span lies (n - 1) / 2 cells
    // further on: half a cell for two columns, a whole cell for three.
    engine::Vec2 centre{corner.x + float(columns - 1) / 2 * kCellSize, corner.y + (spanned - 1) / 2 * kCellSize};
    engine::Vec2 size{columns * kCellSize - 0.04f, spanned * kCellSize - 0.04f};
    if (rows == 0) centre.y = corner.y - kCellSize / 2, size.y = 0.14f;
    highlight->color = colour;
    highlight->size = size;
    engine::RectTransform& rect = engine::RectTransform::On(highlight->gameObject());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    highlight->gameObject().SetActive(true);
}

void StageEditorPanel::RefreshGroupLabels() {
    const bool random = stage_->SpawnMode() == CoreGameSpawnMode::Random;
    for (int shown = 0; shown < int(groupLabels.size()); ++shown) {
        ZVText* label = groupLabels[size_t(shown)].Get();
        if (!label) continue;
        const int row = shown + rowOffset_;
        // Outside Random mode there is no group to show, so the labels are hidden even though the
        // memberships are still stored. In Random mode a group on rows 2 to 4 has its label on row
        // 4.
        const std::optional<int> group = random ? GroupOfRow(row) : std::nullopt;
        // Over the top row of each run of a group's rows, or the highest row in view.
        const bool top = group && (GroupOfRow(row + 1) != group || shown == kVisibleRows - 1);
        label->gameObject().SetActive(top);
        if (top) label->SetText(GroupLabel(*group));
    }
}


// Creates the entries for the wave and the group if they are missing, so even a call that only
// reads leaves default settings behind. Code that must not add anything uses find instead, as
// Refresh and GroupLabel do.
StageEditorPanel::Group& StageEditorPanel::CurrentGroupSettings() {
    return groups_[&ActiveWave()].groups[currentGroup_];
}

// Chooses the group that the next rows are painted into. While the wave has no grouped rows, the
// number stays and only the type is set.
void StageEditorPanel::NextGroup() {
    WaveGroups& groups = groups_[&ActiveWave()];
    if (groups.groupOfRow.empty()) {
        // The first group of a wave opens it.
        CurrentGroupSettings().types = {IGEChunkType::Intro};
    } else {
        // Copied before the number changes, because the new group takes over the types of the one
        // before it, or Body if that had none. Its weight starts at 1.
        const std::set<IGEChunkType> types = CurrentGroupSettings().types;
        int highest = currentGroup_;
        for (const auto& [row, group] : groups.groupOfRow) highest = std::max(highest, group);
        // The search started from the current number, so the result is above that one and above
        // those in use: with rows in groups 1 and 4 and group 2 current, the next is 5.
        currentGroup_ = highest + 1;
        groups.groups[currentGroup_] = Group{1, types.empty() ? std::set<IGEChunkType>{IGEChunkType::Body} : types};
    }
    MarkChanged();
    Refresh();
}

void StageEditorPanel::ToggleChunkType(IGEChunkType type) {
    std::set<IGEChunkType>& types = CurrentGroupSettings().types;
    // erase returns how many it removed, so 0 means that the type was off and is switched on. The
    // last type can be switched off too; an empty set is written as Body.
    if (!types.erase(type)) types.insert(type);
    MarkChanged();
    Refresh();
}

bool StageEditorPanel::SetGroupWeight(int weight) {
    // The weight field passes on whole numbers as they are typed, so a 0 arrives here and is
    // answered with a status, and the stored weight stays.
    if (weight < 1) {
        SetStatus("A group's weight is a whole number from 1");
        return false;
    }
    CurrentGroupSettings().weight = weight;
    MarkChanged();
    Refresh();
    return true;
}

ConditionsPanel* StageEditorPanel::OpenConditions() {
    auto* panel = PanelModel::Open<ConditionsPanel>(ConditionsPanel::kTemplate);
    if (!panel) return nullptr;
    if (ZVText* heading = panel->title.Get()) {
        heading->skipLocalization = true;
        heading->SetText("Conditions");
    }
    // The panel works on its own copies of both lists. The stage changes only when the panel hands
    // lists back through the callback, which is also where the change is marked.
    panel->Init(stage_->WinConditions(), stage_->LoseConditions(),
                [this](GameConditionInfos win, GameConditionInfos lose) {
                    stage_->SetConditions(std::move(win), std::move(lose));
                    MarkChanged();
                    SetStatus("Conditions kept");
                });
    return panel;
}

// Makes the chunks of each wave match the groups painted in the editor. It runs for each Document
// call, so it has to give the same result when repeated; that is why the old chunks are removed
// before new ones are added.
void StageEditorPanel::ApplyGroups() {
    for (auto& wave : stage_->Waves()) {
        // The chunks are made again from the groups and the grid's content now.
        while (!wave->Chunks().empty()) {
            const ChunkInfo& chunk = wave->Chunks().front();
            // RemoveRowFromGroup wants a row and a group number. The row is that of the chunk's
            // first cell, or -1 without cells, and the number is what follows the first five
            // characters of the id.
            const int row = chunk.Cells().empty() ? -1 : chunk.Cells().front().BoardVector().Row;
            wave->RemoveRowFromGroup(row, std::stoi(chunk.ID().substr(5)));
        }
        // This check comes after the removal, so a stage in Default mode is written without
        // chunks. groups_ keeps the memberships, and they return when the mode goes back to
        // Random.
        if (stage_->SpawnMode() != CoreGameSpawnMode::Random) continue;
        const WaveGroups& groups = groups_[wave.get()];
        std::map<int, std::pair<int, int>> rows;  // group -> lowest, highest row
        for (const auto& [row, group] : groups.groupOfRow) {
            // The first row of a group sets both bounds and later rows widen them. Rows 2, 3 and 4
            // end as lowest 2 and highest 4, and AddRowToGroup then gets a start of 2 and a height
            // of 3.
            auto [at, fresh] = rows.try_emplace(group, row, row);
            if (!fresh) at->second = {std::min(at->second.first, row), std::max(at->second.second, row)};
        }
        for (const auto& [row, group] : groups.groupOfRow) {
            // A copy, so the Body filled in for an empty set reaches the chunk but not the
            // editor's own settings.
            Group settings = groups.groups.count(group) ? groups.groups.at(group) : Group{};
            if (settings.types.empty()) settings.types = {IGEChunkType::Body};
            const auto [lowest, highest] = rows.at(group);
            wave->AddRowToGroup(row, lowest, highest - lowest + 1, group, settings.weight, settings.types);
        }
    }
}

// Fills the editor's groups from the chunks of a stage that was just put in place, the reverse of
// ApplyGroups. ReplaceStage calls it on an empty map.
void StageEditorPanel::ReadGroups() {
    for (auto& wave : stage_->Waves()) {
        WaveGroups& groups = groups_[wave.get()];
        for (const ChunkInfo& chunk : wave->Chunks()) {
            const int number = std::stoi(chunk.ID().substr(5));
            groups.groups[number] = Group{chunk.Weight(), chunk.ChunkTypes()};
            // A chunk that starts at row 2 with a height of 3 claims rows 2, 3 and 4. If two
            // chunks claim a row, the first one listed keeps it.
            for (int row = chunk.StartingRowIndex(); row < chunk.StartingRowIndex() + chunk.ChunkHeight(); ++row)
                groups.groupOfRow.try_emplace(row, number);
            // Ends one above the highest number found in the waves, so the next rows painted start
            // a new group instead of joining a loaded one.
            currentGroup_ = std::max(currentGroup_, number + 1);
        }
    }
}

// Saving and testing take their text from here rather than from GenerateJSON, which would write
// the chunks as they were before the latest group edits.
std::string StageEditorPanel::Document() {
    ApplyGroups();
    return stage_->GenerateJSON();
}

// Puts the edited stage into the design model so that a battle can find it by name. It is checked
// first, and a stage with problems never reaches the model; the status names the first problem.
// Without a model it returns false and leaves the status alone.
bool StageEditorPanel::RegisterDesign() {
    StageDesignModel* designs = StageDesignModel::instance();
    if (!designs) return false;
    const std::string document = Document();
    const StagePlayability playable = CheckStagePlayable(document, *designs);
    if (!playable.problems.empty()) {
        SetStatus("Cannot test: " + playable.problems.front());
        return false;
    }
    designs->LoadStagesFromJSON(document, "StageEditor");
    return true;
}

void StageEditorPanel::StartGame() {
    if (!RegisterDesign()) return;
    GameController* spine = GameController::instance();
    if (!spine) return SetStatus("No game to test in");
    SetStatus("Testing " + stage_->StageName());
    // Lets OnEnable replace the "Testing" status when the editor is shown again after the battle.
    testing_ = true;
    engine::Dictionary extra;
    // The theme of the first wave is passed for both theme arguments, whichever wave is being
    // edited.
    const std::string theme = ZVTool::GetEnumString(stage_->Waves().front()->Theme());
    BattleStarters::SetThemes(extra, theme, theme);
    BattleStarters::StartCoreGame(*spine, {.stage = StageRef::Design(stage_->StageName()),
                                           .enemyBaseLevel = 1,
                                           .team = DeveloperBattle::FirstHeroes("StageEditor"),
                                           .gameType = GameType::Offline,
                                           .onComplete = BattleStarters::EndCoreGameAction(),
                                           .extraParameters = std::move(extra)});
    // The test battle offers the battle's self-test.
    EditorBattleTools::Create();
}

// An empty dictionary takes the Simulate button away again.
void StageEditorPanel::SetSimulationParameters(engine::Dictionary parameters) {
    simulationParameters_ = std::move(parameters);
    if (simulateButton) simulateButton->gameObject().SetActive(!simulationParameters_.Empty());
}

void StageEditorPanel::StartSimulation() {
    if (simulationParameters_.Empty() || !RegisterDesign()) return;
    GameController* spine = GameController::instance();
    if (!spine) return SetStatus("No game to simulate in");
    SetStatus("Simulating " + stage_->StageName());
    // The parameters are copied, not moved, so the same simulation can be started again with the
    // button. Apart from them and the game type, the battle gets the same arguments as a test
    // battle.
    BattleStarters::StartCoreGame(*spine, {.stage = StageRef::Design(stage_->StageName()),
                                           .enemyBaseLevel = 1,
                                           .team = DeveloperBattle::FirstHeroes("StageEditor"),
                                           .gameType = GameType::Simulation,
                                           .onComplete = BattleStarters::EndCoreGameAction(),
                                           .extraParameters = simulationParameters_});
}

std::optional<std::filesystem::path> StageEditorPanel::TakeScreenshot() {
    // A name the editor makes itself, inside its own folder.
    const std::filesystem::path file = Folder() / ("Screenshot_" + Simulator::LocalTimeStamp() + ".jpg");
    // Each step runs only if the one before it succeeded, so this ends up with the first failure.
    // The picture is encoded before the folder is made, so a failed encoding leaves no new folder
    // behind.
    std::string problem;
    const engine::Result<std::vector<uint8_t>> encoded = engine::Engine::Current().renderer().ScreenshotJpeg(kScreenshotQuality);
    if (!encoded) problem = encoded.Error();
    else if (MakeFolder(problem))
        if (const engine::Result<void> written = engine::Files::WriteAtomic(file, engine::ByteView(encoded.Value())); !written)
            problem = written.Error();
    if (!problem.empty()) {
        SetStatus("No screenshot: " + problem);
        return std::nullopt;
    }
    SetStatus("Screenshot " + file.filename().string());
    return file;
}

std::filesystem::path StageEditorPanel::Folder() const { return engine::DataFolder::Path() / kFolderName; }

bool StageEditorPanel::MakeFolder(std::string& problem) const {
    // The folder is the editor's own: a link or a file in its place is not followed or replaced.
    const std::filesystem::path folder = Folder();
    struct stat info {};
    // lstat describes a link itself instead of its target, so a link to a folder does not pass
    // S_ISDIR. If nothing can be found under the name, the folder is created below.
    if (::lstat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        problem = std::string(kFolderName) + " is not a folder";
        return false;
    }
    if (const engine::Result<void> made = engine::Files::CreateDirectories(folder); !made) {
        problem = made.Error();
        return false;
    }
    return true;
}

// Writes the stage under a name the developer chose. The name, the playability and the folder are
// checked in that order before the file is touched, and each refusal gives its reason in the
// status. Unlike the auto-saved draft, a stage that cannot be played is not written.
bool StageEditorPanel::SaveToFile(std::string_view name) {
    std::string problem;
    const std::optional<std::filesystem::path> file = EditorFile(Folder(), name, &problem);
    if (!file) {
        SetStatus("Not saved: " + problem);
        return false;
    }
    StageDesignModel* designs = StageDesignModel::instance();
    const std::string document = Document();
    // Without the design model the stage cannot be checked. That counts as a problem of its own,
    // so the save is refused rather than made unchecked.
    const StagePlayability playable =
        designs ? CheckStagePlayable(document, *designs) : StagePlayability{nullptr, {"no stage designs"}};
    if (!playable.problems.empty()) {
        SetStatus("Not saved: " + playable.problems.front());
        return false;
    }
    if (!MakeFolder(problem)) {
        SetStatus("Not saved: " + problem);
        return false;
    }
    // As the saves are written: a failed write leaves the older file whole, and a link in the
    // folder is replaced, never followed out of it.
    if (const engine::Result<void> written = engine::Files::WriteAtomic(*file, document); !written) {
        engine::Log::Error("[StageEditor] " + written.Error());
        SetStatus("Not saved: " + written.Error());
        return false;
    }
    SetStatus("Saved " + file->filename().string());
    MarkSaved("Saved");
    return true;
}

bool StageEditorPanel::LoadFromFile(std::string_view name) {
    std::string problem;
    const std::optional<std::filesystem::path> file = EditorFile(Folder(), name, &problem);
    if (!file) {
        SetStatus("Not loaded: " + problem);
        return false;
    }
    // A regular file only, read without blocking: a FIFO in the folder is refused at once.
    const engine::Result<std::string> text = engine::Files::ReadText(*file);
    if (!text) {
        SetStatus("Not loaded: " + text.Error());
        return false;
    }
    // `stages` points into `parsed`, which therefore has to live until the designs are read. Text
    // that is not JSON, JSON that is not an object and a missing model all end in an empty list,
    // and one message answers them.
    auto parsed = engine::Value::FromJson(text.Value());
    const engine::Dictionary* stages = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    StageDesignModel* designs = StageDesignModel::instance();
    const std::vector<StageDesignModel::DesignPtr> read =
        stages && designs ? designs->AddStagesFromJSON(*stages, false) : std::vector<StageDesignModel::DesignPtr>();
    if (read.empty()) {
        SetStatus("Not loaded: " + file->filename().string() + " holds no stage design");
        return false;
    }
    auto stage = std::make_unique<StageEditor::Stage>(engine::Engine::Current().cosmeticRandom());
    // Only the first design that was read is opened. It is loaded into a separate Stage, and an
    // empty string means success, so on a problem the stage being edited is still whole.
    problem = LoadStageFromDesign(*read.front(), EnemyModel::instance(), ServerVarsModel::StageWidth,
                                  ServerVarsModel::StageHeight, *stage);
    if (!problem.empty()) {
        SetStatus("Not loaded: " + problem);
        return false;
    }
    // Tested under the editor's own id, whatever the file names its stage.
    stage->SetStageName(std::string(Stage::DefaultStageName));
    ReplaceStage(std::move(stage));
    // A stage just loaded holds no edits, so AutoSave leaves the former draft alone until
    // something is changed.
    dirty_ = false;
    MarkSaved("No Changes");
    SetStatus("Loaded " + file->filename().string());
    return true;
}

bool StageEditorPanel::LoadDesign(std::string_view stageId) {
    StageDesignModel* designs = StageDesignModel::instance();
    // An empty id is not looked up; it gets the same answer as an unknown one.
    StageDesignModel::DesignPtr design = designs && !stageId.empty() ? designs->GetStageDesignInfo(stageId) : nullptr;
    if (!design) {
        SetStatus("No stage design \"" + std::string(stageId) + "\"");
        return false;
    }
    auto stage = std::make_unique<StageEditor::Stage>(engine::Engine::Current().cosmeticRandom());
    const std::string problem = LoadStageFromDesign(*design, EnemyModel::instance(), ServerVarsModel::StageWidth,
                                                    ServerVarsModel::StageHeight, *stage);
    if (!problem.empty()) {
        SetStatus("Not loaded: " + problem);
        return false;
    }
    // The loaded design is tested under the editor's own id, never over the shipped one.
    stage->SetStageName(std::string(Stage::DefaultStageName));
    ReplaceStage(std::move(stage));
    // The id is remembered only after a successful load. Awake puts it into the id field when the
    // editor is next opened.
    engine::Preferences::Default().SetString(kTestStageKey, stageId);
    dirty_ = false;
    MarkSaved("No Changes");
    SetStatus("Loaded " + std::string(stageId));
    return true;
}

void StageEditorPanel::SetStatus(std::string text) {
    status_ = std::move(text);
    if (statusLabel) statusLabel->SetText(status_);
}

// Refresh hides a cell's pictures before it draws the objects there, so nothing remains of what
// the cell showed before an edit or a scroll.
void StageEditorPanel::HidePictures(CellPictures& pictures) {
    for (auto* picture : {&pictures.ground, &pictures.enemy, &pictures.powerUp, &pictures.top, &pictures.bottom,
                          &pictures.left, &pictures.right})
        if (engine::SpriteRenderer* sprite = picture->Get()) sprite->gameObject().SetActive(false);
    if (ZVText* level = pictures.level.Get()) level->gameObject().SetActive(false);
}

// Returns false when the object has no usable picture, and Refresh then shows its id instead. The
// whole footprint is drawn from one cell; the other cells it covers return true without drawing,
// so they get no text either.
bool StageEditorPanel::ShowPicture(CellPictures& pictures, const PlacedObject& object, BoardVector at) {
    // A footprint is drawn from its lowest visible row, so an enemy that starts below the
    // shown rows still shows the part of it that is in view.
    const BoardVector corner = object.BottomLeftCoord();
    const int firstRow = std::max(corner.Row, rowOffset_);
    // The height is cut to the window. For an enemy on rows 3 to 5 and an offset of 4, the first
    // row is 4, so the cell at its left column in row 4 draws a picture two rows high.
    const int lastRow = std::min(corner.Row + object.Height() - 1, rowOffset_ + kVisibleRows - 1);
    if (corner.Column != at.Column || firstRow != at.Row) return true;
    const CellPicture picture = PictureOf(object, PowerUpModel::instance(), TerrainModel::instance());
    if (picture.sprite.empty()) return false;
    if (!engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(picture.collection, picture.sprite), "StageEditor"))
        return false;
    const auto place = [&](engine::Handle<engine::SpriteRenderer>& handle, engine::Vec2 centre, engine::Vec2 size) {
        engine::SpriteRenderer* sprite = handle.Get();
        if (!sprite) return;
        sprite->SetSprite(picture.collection, picture.sprite);
        sprite->size = size;
        engine::RectTransform& rect = engine::RectTransform::On(sprite->gameObject());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        sprite->gameObject().SetActive(true);
    };
    constexpr float gap = 0.06f, wall = 0.1f, badge = 0.42f;
    // How far a wall bar's centre lies from the centre of the cell. Adding half the bar gives
    // (kCellSize - gap) / 2, so its outer side lines up with the edge of a ground picture.
    const float edge = (kCellSize - gap - wall) / 2;
    switch (object.Type()) {
        case PlacableObjectType::Block: {
            const int rows = lastRow - firstRow + 1;
            // Measured from the drawing cell, as for the hover highlight: an enemy of 2 by 2 cells
            // is centred half a cell along both axes.
            const engine::Vec2 centre{float(object.Width() - 1) / 2 * kCellSize, float(rows - 1) / 2 * kCellSize};
            place(pictures.enemy, centre, {object.Width() * kCellSize - gap, rows * kCellSize - gap});
            if (ZVText* level = pictures.level.Get(); level && picture.level > 0) {
                level->SetText("+" + std::to_string(picture.level));
                engine::RectTransform::On(level->gameObject())
                    .SetAnchoredPosition({centre.x, centre.y - (rows * kCellSize - gap) / 2 + kCellSize * 0.2f});
                level->gameObject().SetActive(true);
            }
            break;
        }
        case PlacableObjectType::Powerup:
            // Small and off centre, so whatever else lies on the cell can still be seen.
            place(pictures.powerUp, {(kCellSize - badge) / 2 - gap, (kCellSize - badge) / 2 - gap}, {badge, badge});
            break;
        case PlacableObjectType::Ground: place(pictures.ground, {0, 0}, {kCellSize - gap, kCellSize - gap}); break;
        case PlacableObjectType::Wall:
            if (picture.top) place(pictures.top, {0, edge}, {kCellSize - gap, wall});
            if (picture.bottom) place(pictures.bottom, {0, -edge}, {kCellSize - gap, wall});
            if (picture.left) place(pictures.left, {-edge, 0}, {wall, kCellSize - gap});
            if (picture.right) place(pictures.right, {edge, 0}, {wall, kCellSize - gap});
            break;
    }
    return true;
}

// Redraws the window, the labels and the toggles from the current state. It does not change the
// stage, so it can be called after an edit or after a refused input alike.
void StageEditorPanel::Refresh() {
    Wave& wave = ActiveWave();
    const WaveGroups& groups = groups_[&wave];
    for (int row = 0; row < kVisibleRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const size_t index = size_t(row * kColumns + column);
            if (index >= cellButtons.size()) continue;
            const BoardVector at(column, row + rowOffset_);
            const GridCellData* cell = wave.CellAt(at);
            std::string text;
            engine::Color colour = kEmpty;
            // Three tints are shared by number, so groups 1 and 2 differ while groups 1 and 4 look
            // alike.
            if (auto found = groups.groupOfRow.find(at.Row); found != groups.groupOfRow.end())
                colour = kGroupTints[size_t(found->second) % std::size(kGroupTints)];
            if (index < cellPictures.size()) HidePictures(cellPictures[index]);
            if (cell)
                for (const PlacedObjectPtr& object : cell->GetAllPlacableObjects()) {
                    // The last ground or enemy in the cell's list sets the colour. A power-up
                    // colours only a cell that is still plain, so it hides neither those nor a
                    // group's tint.
                    switch (object->Type()) {
                        case PlacableObjectType::Ground: colour = kGround; break;
                        case PlacableObjectType::Wall: break;  // its pieces show on the plain cell
                        case PlacableObjectType::Block: colour = kEnemy; break;
                        case PlacableObjectType::Powerup:
                            if (colour == kEmpty) colour = kPowerUp;
                            break;
                    }
                    if (index >= cellPictures.size() || ShowPicture(cellPictures[index], *object, at)) continue;
                    text += object->ID().substr(0, 4);  // a kind without a picture shows its id
                    if (object->Type() == PlacableObjectType::Wall) colour = kWall;
                }
            // No cell data means that the place lies outside the wave, for example above its top
            // row.
            if (!cell) colour = {0.1f, 0.1f, 0.1f, 1};
            if (picked_ && picked_->Column == at.Column && picked_->Row == at.Row) colour = kPicked;
            // The sprites and labels run parallel to cellButtons, whose size was checked above for
            // the same index.
            if (engine::SpriteRenderer* sprite = cellSprites[index].Get()) sprite->color = colour;
            if (ZVText* label = cellLabels[index].Get()) label->SetText(text);
        }
    // Waves are counted from 1 for the reader and rows from 0 as in the data; the last row shown
    // is limited to the top of the wave.
    if (waveLabel)
        waveLabel->SetText("Wave " + std::to_string(waveIndex_ + 1) + "/" + std::to_string(stage_->Waves().size()) +
                           " rows " + std::to_string(rowOffset_) + "-" +
                           std::to_string(std::min(wave.GridHeight(), rowOffset_ + kVisibleRows) - 1));
    if (modeLabel)
        modeLabel->SetText(ZVTool::GetEnumString(stage_->SpawnMode()) +
                           (stage_->SpawnMode() == CoreGameSpawnMode::Random ? " G" + std::to_string(currentGroup_) : ""));
    const bool random = stage_->SpawnMode() == CoreGameSpawnMode::Random;
    const Group* shownGroup = nullptr;
    if (auto found = groups.groups.find(currentGroup_); found != groups.groups.end()) shownGroup = &found->second;
    for (const auto& [type, button] : chunkTypeButtons)
        if (engine::Clickable* clickable = button.Get()) {
            clickable->gameObject().SetActive(random);
            // A group without stored settings shows Body as switched on, which is what its chunk
            // would get.
            const bool on = shownGroup ? shownGroup->types.count(type) > 0 : type == IGEChunkType::Body;
            if (auto* sprite = clickable->gameObject().GetComponent<engine::SpriteRenderer>())
                sprite->color = on ? kToggleOn : kToggleOff;
        }
    for (const auto& button : {nextGroupButton, convertButton, noRepeatsButton, toolButtons[Tool::Group], toolButtons[Tool::Ungroup]})
        if (engine::Clickable* clickable = button.Get()) clickable->gameObject().SetActive(random);
    if (engine::Clickable* noRepeats = noRepeatsButton.Get())
        if (auto* sprite = noRepeats->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->color = stage_->NoRepeats() ? kToggleOn : kToggleOff;
    // A field in use is left alone, so a redraw does not overwrite a number that is still being
    // typed.
    if (engine::InputField* initial = initialRowCountField.Get(); initial && !initial->IsFocused())
        initial->SetText(std::to_string(wave.InitialRowCount()));
    RefreshGroupLabels();
    // An edit can change whether the brush fits under the finger, so the highlight is judged
    // again.
    if (hovered_) ShowHover(*hovered_);
    if (engine::InputField* weight = groupWeightField.Get()) {
        weight->gameObject().SetActive(random);
        // Raised around SetText for the field's own handler, which would otherwise take this
        // number for an edit and call back into Refresh.
        refreshingFields_ = true;
        if (!weight->IsFocused()) weight->SetText(std::to_string(shownGroup ? shownGroup->weight : 1));
        refreshingFields_ = false;
    }
    if (toolLabel) toolLabel->SetText(ToolName(tool_) + (tool_ == Tool::Place ? ": " + objectId_ : std::string()));
}

}  // namespace StageEditor
