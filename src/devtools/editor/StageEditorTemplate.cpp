// The stage editor's factory (StageEditorPanels.h) and its templates: the wave bar, the grid of
// cells, the tool column with the test button, the object type tabs over the list of kinds,
// the status line and the files row.

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/devtools/DeveloperStart.h"
#include "src/devtools/editor/ConditionsPanel.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelFields.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using StageEditor::PlacableObjectType;
using StageEditor::StageEditorPanel;
using Tool = StageEditorPanel::Tool;

// The panel's size before kScale: at 0.88 it comes out about 9.15 wide and 13.73 high. Every
// position and size below is in these unscaled units, with x and y naming an element's centre.
constexpr Vec2 kPanel{10.4f, 15.6f};
constexpr float kScale = 0.88f;
constexpr float kCell = StageEditorPanel::kCellSize;
constexpr float kGridLeft = -4.5f;   // the centre of column 0
constexpr float kGridBottom = -2.5f;  // the centre of row 0
constexpr float kToolX = 2.9f;
constexpr Vec2 kTool{3.2f, 0.7f};
// Half-width tools sit 0.82 to either side of kToolX, so two of 1.55 leave a gap of 0.09 and
// together span 3.19, about the 3.2 of a full-width one.
constexpr Vec2 kHalfTool{1.55f, 0.7f};
constexpr Vec2 kObjectRow{5.6f, 0.55f};
constexpr float kObjectListX = -1.7f;
constexpr panelparts::InputLook kInputLook{{0.1f, 0.1f, 0.1f, 1}, {0.45f, 0.45f, 0.45f, 1}, 3.0f};

/// A button whose caption is shown as written (the editor is a developer's tool).
panelparts::Button Button(GameObject& body, const std::string& name, const char* caption, Vec2 size, float x, float y,
                          const char* sprite = "buttonBlue") {
    panelparts::Button button = panelparts::MakeButton(name.c_str(), body, size, x, y, sprite);
    button.caption->skipLocalization = true;
    // The editor's small buttons keep their caption on one line, smaller, rather than wrap it.
    button.caption->SetMinFontSize(1.9f);
    // The literal flag is set before the text here, as it is for the panel's title. An empty
    // caption is allowed: the grid cells pass one and keep the label for later.
    button.caption->SetText(caption);
    return button;
}

// Returns the label with no text of its own. Most callers store it in a handle on the panel, while
// "Start" is set on the spot and needs no handle.
ZVText* Text(GameObject& body, const char* name, Vec2 size, float x, float y, float points = 3.0f) {
    ZVText* label = panelparts::Label(panelparts::Element(name, body, size, x, y), 2.0f, points);
    label->skipLocalization = true;
    return label;
}

// Lays the bar out by hand, from -4.9 at the left edge of "<<" to 4.9 at the right edge of the
// spawn mode button. The wave label fills -3.55 to -1.25 between "<" and ">", so widening any one
// of them means moving its neighbours.
void BuildWaveBar(GameObject& body, StageEditorPanel& panel) {
    panel.testsButton = Handle<engine::Clickable>(Button(body, "TestsButton", "Tests", {1.4f, 0.6f}, -4.2f, 6.75f).clickable);
    const float y = 5.7f;
    // "<<" and ">>" move the shown wave before or after its neighbour.
    panel.moveWaveLeftButton = Handle<engine::Clickable>(Button(body, "MoveWaveLeft", "<<", {0.6f, 0.7f}, -4.6f, y).clickable);
    panel.previousWaveButton = Handle<engine::Clickable>(Button(body, "PreviousWave", "<", {0.6f, 0.7f}, -3.95f, y).clickable);
    panel.waveLabel = Handle<ZVText>(Text(body, "WaveLabel", {2.3f, 0.6f}, -2.4f, y, 2.6f));
    panel.nextWaveButton = Handle<engine::Clickable>(Button(body, "NextWave", ">", {0.6f, 0.7f}, -0.85f, y).clickable);
    panel.moveWaveRightButton = Handle<engine::Clickable>(Button(body, "MoveWaveRight", ">>", {0.6f, 0.7f}, -0.2f, y).clickable);
    panel.addWaveButton = Handle<engine::Clickable>(Button(body, "AddWave", "Add", {1.1f, 0.7f}, 0.9f, y).clickable);
    panel.deleteWaveButton =
        Handle<engine::Clickable>(Button(body, "DeleteWave", "Delete", {1.3f, 0.7f}, 2.25f, y, "buttonOrange").clickable);
    // The caption of this button doubles as the mode label: the panel gets one handle to tap and
    // another to change the text, and "Default" is only what it shows at first.
    const panelparts::Button mode = Button(body, "SpawnMode", "Default", {1.8f, 0.7f}, 4.0f, y);
    panel.spawnModeButton = Handle<engine::Clickable>(mode.clickable);
    panel.modeLabel = Handle<ZVText>(mode.caption);
}

/// A hidden picture on `cell`, `depth` in front of it; the panel sizes and places it.
Handle<engine::SpriteRenderer> Picture(GameObject& cell, const char* name, float depth) {
    engine::RectTransform& rect = panelparts::Element(name, cell, {kCell, kCell});
    engine::Vec3 at = rect.transform().LocalPosition();
    // Only z changes, and a lower z is nearer the viewer. The depth is local to the cell, so it
    // orders the pictures of one cell among themselves.
    rect.transform().SetLocalPosition({at.x, at.y, depth});
    engine::SpriteRenderer* sprite = panelparts::Sprite(rect, "");
    rect.gameObject().SetActive(false);
    return Handle<engine::SpriteRenderer>(sprite);
}

// The floor lies at the back and the wall pieces over it; an enemy covers its whole footprint,
// and a power-up sits as a badge in front of it, so nothing on a cell hides another.
StageEditorPanel::CellPictures BuildCellPictures(GameObject& cell) {
    // From back to front the depths are floor -0.15, walls -0.2, enemy -0.4, power-up -0.5 and
    // level text -0.6. The four walls share one depth, so depth gives no order between them. A new
    // kind of picture needs its own place in this sequence.
    StageEditorPanel::CellPictures pictures;
    pictures.ground = Picture(cell, "GroundPicture", -0.15f);
    pictures.top = Picture(cell, "TopWallPicture", -0.2f);
    pictures.bottom = Picture(cell, "BotWallPicture", -0.2f);
    pictures.left = Picture(cell, "LeftWallPicture", -0.2f);
    pictures.right = Picture(cell, "RightWallPicture", -0.2f);
    pictures.enemy = Picture(cell, "EnemyPicture", -0.4f);
    pictures.powerUp = Picture(cell, "PowerUpPicture", -0.5f);
    // A strip 0.4 of a cell high for the level text, put in front of the power-up badge so that
    // neither the badge nor the enemy covers it.
    engine::RectTransform& level = panelparts::Element("LevelOffset", cell, {kCell, kCell * 0.4f});
    level.transform().SetLocalPosition({level.transform().LocalPosition().x, level.transform().LocalPosition().y, -0.6f});
    ZVText* label = panelparts::Label(level, 2.0f, 2.6f);
    label->skipLocalization = true;
    level.gameObject().SetActive(false);
    pictures.level = Handle<ZVText>(label);
    return pictures;
}

// Fills four parallel lists, one entry per cell in each, row by row from the bottom. The cell at a
// column and row is entry row * kColumns + column: column 2 of row 1 is entry kColumns + 2.
// Swapping the loops, or skipping a push for some cell, would break that index.
void BuildGrid(GameObject& body, StageEditorPanel& panel) {
    // Halfway between the centres of the first and last columns, hence kColumns - 1: five columns
    // would put it two cells right of column 0. The group bands are centred here and are kColumns
    // cells wide, so they cover the grid from edge to edge.
    constexpr float middle = kGridLeft + kCell * (StageEditorPanel::kColumns - 1) / 2;
    for (int row = 0; row < StageEditorPanel::kVisibleRows; ++row)
        for (int column = 0; column < StageEditorPanel::kColumns; ++column) {
            const std::string name = "Cell_" + std::to_string(column) + "_" + std::to_string(row);
            // The button is 0.06 smaller than the cell's pitch, which leaves a thin gap between
            // neighbours. The object's name gives the column first and then the row, the reverse
            // of the order in the lists.
            const panelparts::Button cell = Button(body, name, "", {kCell - 0.06f, kCell - 0.06f}, kGridLeft + kCell * float(column),
                                                   kGridBottom + kCell * float(row), "buttonBeige");
            panel.cellButtons.emplace_back(cell.clickable);
            panel.cellSprites.emplace_back(cell.sprite);
            panel.cellLabels.emplace_back(cell.caption);
            // The pictures are children of the cell's button object, so they move with it and are
            // hidden with it.
            panel.cellPictures.push_back(BuildCellPictures(cell.clickable->gameObject()));
        }
    // The preview of a tap lies over the cells, and each group's label over its top row; both
    // take no taps, so the cells under them still do.
    engine::RectTransform& hover = panelparts::Element("HoverHighlight", body, {kCell, kCell});
    // At -0.8 the highlight is in front of the cells' own pictures, the nearest of which is at
    // -0.6, and behind the group bands at -0.9.
    hover.transform().SetLocalPosition({hover.transform().LocalPosition().x, hover.transform().LocalPosition().y, -0.8f});
    panel.hoverHighlight = Handle<engine::SpriteRenderer>(panelparts::Sprite(hover, "barBackground"));
    hover.gameObject().SetActive(false);
    for (int row = 0; row < StageEditorPanel::kVisibleRows; ++row) {
        const std::string name = "GroupLabel_" + std::to_string(row);
        // The band is 0.32 of a cell high and centred 0.32 above the row's centre, so it runs from
        // 0.16 to 0.48 of a cell above it, just inside the top edge at 0.5. There is one band for
        // each visible row, and groupLabels is indexed by that row.
        engine::RectTransform& band = panelparts::Element(name.c_str(), body, {kCell * StageEditorPanel::kColumns, kCell * 0.32f},
                                                          middle, kGridBottom + kCell * (float(row) + 0.32f));
        band.transform().SetLocalPosition({band.transform().LocalPosition().x, band.transform().LocalPosition().y, -0.9f});
        engine::SpriteRenderer* shade = panelparts::Sprite(band, "barBackground");
        // Black at 0.55 opacity, so the label reads against any picture while the cells still show
        // through.
        shade->color = {0, 0, 0, 0.55f};
        ZVText* label = panelparts::Label(band, 1.6f, 2.2f);
        label->skipLocalization = true;
        band.gameObject().SetActive(false);
        panel.groupLabels.emplace_back(label);
    }
}

void BuildTools(GameObject& body, StageEditorPanel& panel) {
    panel.toolLabel = Handle<ZVText>(Text(body, "ToolLabel", {1.6f, 0.6f}, kToolX - 0.8f, 5.0f, 2.6f));
    // The rows the shown wave starts with.
    Text(body, "InitialRowsLabel", {0.8f, 0.6f}, kToolX + 0.45f, 5.0f, 2.4f)->SetText("Start");
    panel.initialRowCountField = Handle<engine::InputField>(
        panelparts::MakeInput("InitialRows", body, {0.7f, 0.55f}, kToolX + 1.25f, 5.0f, "Rows", kInputLook).field);
    const std::pair<Tool, const char*> tools[] = {
        {Tool::Place, "Place"},     {Tool::Erase, "Erase"},          {Tool::Move, "Move"},   {Tool::Clone, "Clone"},
        {Tool::AddRow, "Add row"},  {Tool::RemoveRow, "Remove row"}, {Tool::Group, "Group"}, {Tool::Ungroup, "Ungroup"}};
    // Two tools a line.
    constexpr float step = 0.7f;
    // The height of the current line, carried down the whole column: the tools take 4.25, 3.55,
    // 2.85 and 2.15, and the lines after the loop continue from 1.45 to -1.35.
    float y = 4.25f;
    for (size_t i = 0; i < std::size(tools); ++i) {
        const auto& [tool, caption] = tools[i];
        const float x = kToolX + (i % 2 == 0 ? -0.82f : 0.82f);
        std::string name = caption;
        // Spaces are dropped for the object's name only: "Add row" becomes "AddrowTool", with the
        // small r kept. Changing a caption therefore renames the object as well.
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        panel.toolButtons[tool] = Handle<engine::Clickable>(Button(body, name + "Tool", caption, kHalfTool, x, y).clickable);
        // Moves down only after the right-hand tool of a pair. With eight tools the loop ends on a
        // fresh line; an odd number would leave y on the last tool's line, and "Rows up" would
        // land on top of that tool.
        if (i % 2 == 1) y -= step;
    }
    panel.rowsUpButton = Handle<engine::Clickable>(Button(body, "RowsUp", "Rows up", kHalfTool, kToolX - 0.82f, y).clickable);
    panel.rowsDownButton = Handle<engine::Clickable>(Button(body, "RowsDown", "Rows down", kHalfTool, kToolX + 0.82f, y).clickable);
    y -= step;
    panel.conditionsButton =
        Handle<engine::Clickable>(Button(body, "ConditionsButton", "Conditions", kHalfTool, kToolX - 0.82f, y).clickable);
    panel.teamPresetButton = Handle<engine::Clickable>(Button(body, "TeamPresetButton", "Preset", kHalfTool, kToolX + 0.82f, y).clickable);
    y -= step;
    // The row groups' settings, shown in the Random spawn mode only.
    panel.nextGroupButton = Handle<engine::Clickable>(Button(body, "NextGroup", "Next group", kHalfTool, kToolX - 0.82f, y).clickable);
    panel.groupWeightField = Handle<engine::InputField>(
        panelparts::MakeInput("GroupWeight", body, {kHalfTool.x, 0.6f}, kToolX + 0.82f, y, "Weight", kInputLook).field);
    y -= step;
    const std::pair<IGEChunkType, const char*> chunkTypes[] = {
        {IGEChunkType::Intro, "Intro"}, {IGEChunkType::Body, "Body"}, {IGEChunkType::Outro, "Outro"}};
    // Three buttons 1.02 wide at a pitch of 1.07, centred on kToolX: they stand at 1.83, 2.9 and
    // 3.97.
    float x = kToolX - 1.07f;
    for (const auto& [type, caption] : chunkTypes) {
        panel.chunkTypeButtons[type] =
            Handle<engine::Clickable>(Button(body, std::string(caption) + "Type", caption, {1.02f, 0.6f}, x, y, "buttonBeige").clickable);
        x += 1.07f;
    }
    y -= step;
    panel.convertButton = Handle<engine::Clickable>(Button(body, "ConvertButton", "Convert", kHalfTool, kToolX - 0.82f, y).clickable);
    panel.noRepeatsButton =
        Handle<engine::Clickable>(Button(body, "NoRepeatsButton", "No repeats", kHalfTool, kToolX + 0.82f, y, "buttonBeige").clickable);
    // Simulate and Test are placed by fixed heights and do not follow y. Another line of tools
    // above would take y to -2.05 without moving them.
    panel.simulateButton =
        Handle<engine::Clickable>(Button(body, "SimulateButton", "Simulate", {kTool.x, 0.5f}, kToolX, -1.85f, "buttonOrange").clickable);
    panel.testButton = Handle<engine::Clickable>(Button(body, "TestButton", "Test", {kTool.x, 0.9f}, kToolX, -2.5f, "buttonGreen").clickable);
}

void BuildObjects(GameObject& body, StageEditorPanel& panel) {
    // The caption is what the user reads and the enum value is the key: Block is shown as
    // "Enemies". The tab's object is named after the caption, as in "EnemiesTab".
    const std::pair<PlacableObjectType, const char*> types[] = {{PlacableObjectType::Block, "Enemies"},
                                                               {PlacableObjectType::Ground, "Ground"},
                                                               {PlacableObjectType::Wall, "Walls"},
                                                               {PlacableObjectType::Powerup, "PowerUps"}};
    // Four tabs 2.3 wide at a pitch of 2.4 stand at -3.6, -1.2, 1.2 and 3.6, which is symmetric
    // about the panel's middle. A fifth tab would need a new start and pitch.
    float x = -3.6f;
    for (const auto& [type, caption] : types) {
        panel.typeButtons[type] = Handle<engine::Clickable>(Button(body, std::string(caption) + "Tab", caption, {2.3f, 0.6f}, x, -3.45f).clickable);
        x += 2.4f;
    }
    RectTransform& view = panelparts::Element("ObjectList", body, {kObjectRow.x + 0.4f, 1.7f}, kObjectListX, -4.7f);
    const panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "Content", 0.05f, 0.05f, 0.05f);
    // The handle is to the scrolled content, not to the view that frames it. The view is 1.7 high
    // and a row 0.55, so about three rows show at once.
    panel.objectList = Handle<GameObject>(&column.content->gameObject());
    // The block settings beside the list: the data of the next objects painted.
    for (int row = 0; row < 3; ++row) {
        // Lines at -4.05, -4.7 and -5.35, the middle one level with the centre of the list. The
        // key and value fields pushed in one pass share an index, so the two lists must grow
        // together.
        const float rowY = -4.05f - 0.65f * float(row);
        const std::string n = std::to_string(row);
        panel.blockKeyFields.emplace_back(
            panelparts::MakeInput(("BlockKey_" + n).c_str(), body, {1.5f, 0.55f}, 2.3f, rowY, "Key", kInputLook).field);
        panel.blockValueFields.emplace_back(
            panelparts::MakeInput(("BlockValue_" + n).c_str(), body, {1.3f, 0.55f}, 3.8f, rowY, "Value", kInputLook).field);
    }
}

void BuildFiles(GameObject& body, StageEditorPanel& panel) {
    panel.statusLabel = Handle<ZVText>(Text(body, "StatusLabel", {4.6f, 0.55f}, -2.5f, -5.95f, 2.6f));
    panel.saveStateLabel = Handle<ZVText>(Text(body, "SaveState", {1.5f, 0.55f}, 0.6f, -5.95f, 2.4f));
    panel.profileLabel = Handle<ZVText>(Text(body, "ProfileLabel", {2.9f, 0.55f}, 3.3f, -5.95f, 2.2f));
    // One line holds two separate groups: the file name with Save and Load, and the stage id with
    // Open. The three labels above share the line at -5.95.
    const float y = -6.75f;
    panel.fileNameField =
        Handle<engine::InputField>(panelparts::MakeInput("FileName", body, {2.4f, 0.7f}, -3.7f, y, "File", kInputLook).field);
    panel.saveButton = Handle<engine::Clickable>(Button(body, "SaveButton", "Save", {1.2f, 0.7f}, -1.8f, y).clickable);
    panel.loadButton = Handle<engine::Clickable>(Button(body, "LoadButton", "Load", {1.2f, 0.7f}, -0.5f, y).clickable);
    panel.designIdField = Handle<engine::InputField>(
        panelparts::MakeInput("DesignId", body, {2.4f, 0.7f}, 1.5f, y, "Stage id", kInputLook).field);
    panel.loadDesignButton =
        Handle<engine::Clickable>(Button(body, "LoadDesignButton", "Open", {1.4f, 0.7f}, 3.6f, y).clickable);
}

// Builds one line of the object list. The root stays inactive until its label and button handles
// are set, and is returned active, unlike the panel's root.
GameObject* BuildObjectRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("ObjectRow", parent);
    root->SetActive(false);
    RectTransform::On(*root).SetSizeDelta(kObjectRow);
    // The height is given twice, as the rect's own size and as the preferred height a layout
    // reads. Both come from kObjectRow, so they stay equal.
    root->AddComponent<engine::LayoutElement>()->preferredHeight = kObjectRow.y;
    auto* row = root->AddComponent<StageEditor::ObjectRow>();
    panelparts::Sprite(panelparts::Element("Background", *root, kObjectRow), "barBackground");
    ZVText* label = panelparts::Label(panelparts::Element("Text", *root, {kObjectRow.x - 0.4f, kObjectRow.y - 0.08f}), 2.0f, 2.8f);
    label->skipLocalization = true;
    row->label = Handle<ZVText>(label);
    row->button = Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    root->SetActive(true);
    return root;
}

// The panel component is added first because the frame and every builder take it and write into
// it. The builders run on a new panel whose lists are empty, and none of them reads a handle that
// another has set. The root is returned inactive.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StageEditorPanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<StageEditorPanel>();
    RectTransform& frame = panelparts::BuildPanelFrame(*root, *panel, kPanel);
    // Between the top and bottom bars of the narrowest screen.
    frame.gameObject().transform().SetLocalScale({kScale, kScale, 1});
    GameObject& body = frame.gameObject();
    // The editor closes through its close button only: a tap beside a cell must not close it.
    panel->bigCloseButtonNeedToDestroyPanel = false;
    BuildWaveBar(body, *panel);
    BuildGrid(body, *panel);
    BuildTools(body, *panel);
    BuildObjects(body, *panel);
    BuildFiles(body, *panel);
    return root;
}

}  // namespace

// Has to run before the editor is opened, since CreateStageEditorPanel finds the panel by its
// template's name. The conditions panel's template is registered along with it.
void RegisterStageEditorTemplates() {
    engine::Templates::Register(StageEditor::ObjectRow::kTemplate, BuildObjectRow);
    engine::Templates::Register(StageEditorPanel::kTemplate, BuildPanel);
    RegisterConditionsPanelTemplate();
}

void RegisterStageEditorPanels() {
    // Nothing is built here: the registry keeps the function and the panel is made when the id is
    // opened.
    PanelRegistry::OfRun().Register(StageEditorPanels::kStageEditorPanel,
                                    [](const NoPanelArgs&) -> PanelScript* { return StageEditorPanels::CreateStageEditorPanel(); });
}

StageEditorPanel* StageEditorPanels::CreateStageEditorPanel() {
    auto* panel = PanelModel::Open<StageEditorPanel>(StageEditorPanel::kTemplate);
    // A panel that could not be opened is passed on as null, so callers must check. A frame
    // without a title still gives a usable panel, with the heading left out.
    if (!panel) return nullptr;
    if (ZVText* title = panel->title.Get()) {
        title->skipLocalization = true;
        title->SetText("Stage editor");
    }
    return panel;
}

engine::Subscription StageEditorPanels::OpenOnceGameLoaded() {
    // The registry is looked up when the game has loaded, not when this is called, so
    // RegisterStageEditorPanels has to have run by then.
    return DeveloperStart::RunOnceGameLoaded("--stage-editor", [] { PanelRegistry::OfRun().Open(kStageEditorPanel); });
}
