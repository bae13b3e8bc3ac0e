// The hero screens' factory of the icon picker (HeroPanels.h) and its templates: the frame with its
// title and close button, a scrolling grid of icon cells, the description line and the save
// button; a cell is the icon on its tile with the frame of the chosen cell over it.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/IconPanelScript.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// Sizes are in the panel's own units, with positions measured from its centre and y upwards. Four
// columns take 4 * 1.9 + 3 * 0.2 = 8.2 of the 9.6 width; a change to the cell, spacing or column
// count must keep the grid inside the panel.
constexpr Vec2 kPanel{9.6f, 13};
constexpr Vec2 kCell{1.9f, 1.9f};
constexpr float kIconSize = 1.5f;
constexpr float kSpacing = 0.2f;
constexpr int kColumns = 4;
constexpr float kDescriptionHeight = 1.3f;
constexpr float kSaveHeight = 1.3f;
constexpr engine::Color kChosenFrame{1, 0.82f, 0.25f, 1};

GameObject* BuildCell(engine::Transform* parent) {
    GameObject* root = GameObject::Create("IconGridItem", parent);
    // The root stays inactive until its parts are in place, because IconGridItem::Awake subscribes
    // to clickableArea only if that handle is already set.
    root->SetActive(false);
    RectTransform& rect = RectTransform::On(*root);
    rect.SetSizeDelta(kCell);
    auto* cell = root->AddComponent<IconGridItem>();
    panelparts::Sprite(Element("Tile", *root, kCell), "bgIconCell");
    RectTransform& icon = Element("Icon", *root, {kIconSize, kIconSize});
    // The collection named here is only a start value: Display sets both collection and sprite, so
    // the same cell serves guild icons too.
    cell->iconSprite = engine::Handle<engine::SpriteRenderer>(icon.gameObject().AddComponent<engine::SpriteRenderer>(
        IconModel::kPlayerIconCollection, ""));
    // 1.5 on a 1.9 tile leaves a margin of 0.2 on each side.
    cell->iconSprite->size = {kIconSize, kIconSize};
    RectTransform& chosen = Element("SelectedOverlay", *root, kCell);
    panelparts::Sprite(chosen, "frameIconSelected")->color = kChosenFrame;
    // Nothing here hides the overlay; IconPanelScript::Init switches it off on each new cell
    // before choosing one.
    cell->selectedOverlay = engine::Handle<GameObject>(&chosen.gameObject());
    cell->clickableArea = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    root->SetActive(true);
    return root;
}

void BuildGrid(GameObject& body, IconPanelScript& panel) {
    const float top = kPanel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - panelparts::kDialogSpacing;
    // Counted up from the lower edge: padding, save button, spacing, description, spacing. That is
    // -6.5 + 1.3 + 1.3 = -3.9 plus the padding and two spacings, and must match the stacking in
    // BuildPanel.
    const float bottom = -kPanel.y / 2 + panelparts::kDialogPadding + kSaveHeight + kDescriptionHeight +
                         2 * panelparts::kDialogSpacing;
    const Vec2 viewSize{kColumns * kCell.x + (kColumns - 1) * kSpacing, top - bottom};
    // The view is placed by its centre, hence the mean of the two edges.
    RectTransform& view = Element("IconGridView", body, viewSize, 0, (top + bottom) / 2);
    const panelparts::ScrollColumn grid = panelparts::BuildScrollGrid(view, "Content", kCell, kSpacing, kColumns);
    engine::ScrollRect* scroll = grid.scroll;
    RectTransform& content = *grid.content;
    // Init needs all three handles to scroll to the chosen cell, and the content is also the
    // parent it creates cells under; without it no cell is made.
    panel.scrollListScrollRect = engine::Handle<engine::ScrollRect>(scroll);
    panel.scrollListRectTransform = engine::Handle<RectTransform>(&view);
    panel.scrollListContent = engine::Handle<RectTransform>(&content);
}

GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("IconPanel", parent);
    // Kept inactive while the handles are filled, as IconPanelScript::Awake subscribes to
    // saveButton only if it is set. Unlike the cell, the panel is returned still inactive.
    root->SetActive(false);
    auto* panel = root->AddComponent<IconPanelScript>();
    RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kPanel);
    BuildGrid(body.gameObject(), *panel);
    // The button's centre: -6.5 + 0.65 = -5.85 plus the padding. The description's centre lies
    // half a button, one spacing and half its own height above it, which ends it one spacing below
    // the grid.
    const float saveY = -kPanel.y / 2 + panelparts::kDialogPadding + kSaveHeight / 2;
    RectTransform& description =
        Element("Description", body.gameObject(), {kPanel.x - 2 * panelparts::kDialogPadding, kDescriptionHeight}, 0,
                saveY + kSaveHeight / 2 + panelparts::kDialogSpacing + kDescriptionHeight / 2);
    panel->description = engine::Handle<ZVText>(panelparts::Label(description, 2.5f, 3.5f));
    const panelparts::Button save = panelparts::MakeButton(
        "SaveButton", body.gameObject(), {panelparts::kButtonWidth, kSaveHeight}, 0, saveY, "buttonGreen");
    save.caption->SetText("ICON_PANEL_SAVE");
    panel->saveButton = engine::Handle<engine::Clickable>(save.clickable);
    return root;
}

}  // namespace

// Both are needed before the picker opens, since the panel's Init instantiates the cell template
// by name.
void RegisterIconPanelTemplates() {
    engine::Templates::Register(IconGridItem::kTemplate, BuildCell);
    engine::Templates::Register(IconPanelScript::kTemplate, BuildPanel);
}

IconPanelScript* HeroPanels::CreateIconPanelScript(const std::string& currentSelectedIconID,
                                                   std::function<void(const IconObject&)> onSaveButtonDelegate,
                                                   const std::string& collectionData,
                                                   const std::vector<IconObject>& iconObjects) {
    // Checked before opening, so an empty list never leaves a panel without cells on the screen;
    // the caller gets null.
    if (iconObjects.empty()) {
        ZVDebug::LogError("List of icons to display was empty.");
        return nullptr;
    }
    // Null also comes back when the panel could not be opened, and the save function is then
    // dropped uncalled.
    auto* panel = PanelModel::Open<IconPanelScript>(IconPanelScript::kTemplate);
    if (panel) panel->Init(currentSelectedIconID, std::move(onSaveButtonDelegate), collectionData, iconObjects);
    return panel;
}
