// The developer tools' factory of the practice panel (PracticePanels.h) and its templates: the frame with
// its title and close button, the path and the chosen design, the scrolling stage browser, the
// hero number and enemy level fields, the preset line with its button, back and play.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/devtools/PracticeModePanelScript.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/TeamPresetStatColumn.h"
#include "src/devtools/PracticePanels.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kPanel{10.4f, 15.6f};
constexpr Vec2 kRow{9.0f, 0.8f};
constexpr float kInner = 9.4f;

GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("PracticeModeItem", parent);
    // Kept inactive until the parts are in place: the row's Awake reads bgColor for the original
    // colour and subscribes to button, so both must be set before it runs.
    root->SetActive(false);
    RectTransform::On(*root).SetSizeDelta(kRow);
    // Gives the scroll column the height to reserve for a row.
    root->AddComponent<engine::LayoutElement>()->preferredHeight = kRow.y;
    auto* row = root->AddComponent<PracticeModeItem>();
    row->bgColor = Handle<engine::SpriteRenderer>(panelparts::Sprite(Element("Background", *root, kRow), PracticeModeItem::kRowSprite));
    row->text = heroparts::Label(*root, "Text", {kRow.x - 0.4f, kRow.y - 0.1f}, 0, 0, 3.2f);
    row->text->skipLocalization = true;
    row->button = Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    root->SetActive(true);
    return root;
}

// `caption` is a localization key, not the shown text. `background`, when given, receives the
// button's sprite for a caller that wants to tint it later.
Handle<engine::Clickable> Button(GameObject& body, const char* name, const char* caption, Vec2 size, float x, float y,
                                 const char* sprite, engine::SpriteRenderer** background = nullptr) {
    const panelparts::Button button = panelparts::MakeButton(name, body, size, x, y, sprite);
    button.caption->SetText(caption);
    if (background) *background = button.sprite;
    return Handle<engine::Clickable>(button.clickable);
}

void BuildBrowser(GameObject& body, PracticeModePanelScript& panel) {
    panel.pathName = heroparts::Label(body, "PathName", {kInner, 0.6f}, 0, 5.7f, 3.2f);
    panel.pathName->skipLocalization = true;
    // The same text OnBack shows. The panel's Awake lists the folders without setting the path, so
    // the first text has to come from here.
    panel.pathName->SetText("Base");
    panel.stageDesignName = heroparts::Label(body, "StageDesignName", {kInner, 0.6f}, 0, 5.1f, 3.2f);
    panel.stageDesignName->skipLocalization = true;
    // Under the title, the path and the design, above the fields.
    RectTransform& view = Element("StageList", body, {kInner, 8.0f}, 0, 0.75f);
    const panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "Content", 0.12f, 0.1f, 0.1f);
    // New rows are parented to the column's content so that they scroll; without a container they
    // would hang on the panel itself.
    panel.container = Handle<GameObject>(&column.content->gameObject());
}

// The captions are localization keys, while the preset label shows a preset's name as it is. That
// label is left empty here and filled by OnPresetHidden.
void BuildFields(GameObject& body, PracticeModePanelScript& panel) {
    heroparts::Label(body, "HeroLabel", {2.4f, 0.6f}, -3.5f, -3.9f, 3)->SetText("PRACTICE_HERO_NUMBER");
    panel.heroIdField1 = Handle<engine::InputField>(BuildNumberField(body, "HeroIdField", {1.4f, 0.7f}, -1.6f, -3.9f, 3));
    heroparts::Label(body, "EnemyLevelLabel", {2.6f, 0.6f}, 1.3f, -3.9f, 3)->SetText("PRACTICE_ENEMY_LEVEL");
    panel.enemyLevelInputField =
        Handle<engine::InputField>(BuildNumberField(body, "EnemyLevelField", {1.4f, 0.7f}, 3.5f, -3.9f, 4));
    panel.presetLabel = heroparts::Label(body, "PresetLabel", {4.6f, 0.6f}, -2.2f, -4.95f, 3.2f);
    panel.presetLabel->skipLocalization = true;
    panel.teamPresetButton =
        Button(body, "TeamPresetButton", "PRACTICE_PRESETS", {3.6f, 0.9f}, 2.6f, -4.95f, "buttonBlue");
}

// The panel's Awake subscribes to the buttons it finds set, so the handles are filled while the
// root is inactive. Unlike a row, the root is returned still inactive.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("PracticeModePanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<PracticeModePanelScript>();
    RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kPanel);
    BuildBrowser(body.gameObject(), *panel);
    BuildFields(body.gameObject(), *panel);
    // The 0.6 is half the height of the 1.2 high buttons, so their lower edge lies one dialog
    // padding above the panel's bottom at -7.8.
    const float buttonsY = -kPanel.y / 2 + panelparts::kDialogPadding + 0.6f;
    panel->backButton = Button(body.gameObject(), "BackButton", "PRACTICE_BACK", {3.6f, 1.2f}, -2.2f, buttonsY,
                               "buttonOrange");
    // The sprite is kept for SetPlayButtonColour, which shows by its tint whether a design is
    // chosen.
    engine::SpriteRenderer* play = nullptr;
    panel->playButton = Button(body.gameObject(), "PlayButton", "PRACTICE_PLAY", {3.6f, 1.2f}, 2.2f, buttonsY,
                               "buttonGreen", &play);
    panel->playButtonSprite = Handle<engine::SpriteRenderer>(play);
    return root;
}

}  // namespace

// Has to run before a practice panel is opened, since the panel and its rows are both made by
// these template paths.
void RegisterPracticeModeTemplates() {
    engine::Templates::Register(PracticeModeItem::kTemplate, BuildRow);
    engine::Templates::Register(PracticeModePanelScript::kTemplate, BuildPanel);
}

// Returns null when the panel could not be opened. Playtest mode is switched on after opening,
// because it disables a field and adds a listener on the finished panel.
PracticeModePanelScript* PracticePanels::CreatePracticePanel(bool isPlayTestMode) {
    auto* panel = PanelModel::Open<PracticeModePanelScript>(PracticeModePanelScript::kTemplate);
    if (!panel) return nullptr;
    panel->SetTitle("PRACTICE_TITLE");
    if (isPlayTestMode) panel->SetPlayTestMode();
    return panel;
}
