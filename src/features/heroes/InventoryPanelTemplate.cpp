// The inventory's templates: the panel (title, the two tab buttons, the scroll view whose
// content hangs from its top and holds the sections), a section (its title over a grid) and
// a tile (a background, the item's display and the fade overlay in front of it).

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TabNavigator.h"
#include "src/features/heroes/InventoryPanel.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

constexpr engine::Vec2 kBodySize{10, 15.5f};
constexpr engine::Vec2 kViewSize{9.4f, 11.6f};
constexpr float kViewY = -1.2f;
constexpr engine::Vec2 kTabSize{4.2f, 1.1f};
constexpr float kTabY = 5.6f;
constexpr float kSectionWidth = 9.2f;

// A rectangle that hangs from its parent's top edge: its anchored y is the distance down.
void HangFromTop(engine::RectTransform& rect) {
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
}

void BuildTab(engine::GameObject& body, TabNavigator& tabs, const char* name, const char* title, float x) {
    panelparts::Button button = panelparts::MakeButton(name, body, kTabSize, x, kTabY, "bgPaperTab");
    button.caption->SetText(title);
    TabNavigator::ButtonInfo info;
    info.button = engine::Handle<engine::Clickable>(button.clickable);
    info.buttonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
    info.text = engine::Handle<ZVText>(button.caption);
    tabs.buttonInfos.push_back(std::move(info));
}

engine::GameObject* BuildInventoryPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("InventoryPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<InventoryPanel>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kBodySize).gameObject();

    auto* tabs = body.AddComponent<TabNavigator>();
    panel->tabNavigator = engine::Handle<TabNavigator>(tabs);
    // In the order of the tab constants: runes, then misc.
    BuildTab(body, *tabs, "RunesTab", "RUNES", -kTabSize.x / 2 - 0.1f);
    BuildTab(body, *tabs, "MiscTab", "MISC", kTabSize.x / 2 + 0.1f);

    engine::RectTransform& view = panelparts::Element("Viewport", body, kViewSize, 0, kViewY);
    view.gameObject().AddComponent<engine::RectMask>();
    // A drag that begins on a tile finds the scroll view above it; the view's own item takes
    // the drags that begin between tiles.
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::RectTransform& content = panelparts::Element("Content", view.gameObject(), kViewSize);
    HangFromTop(content);
    scroll->content = engine::Handle<engine::RectTransform>(&content);
    panel->scrollListContent = content.gameObject().handle();
    panel->scrollListScrollRect = engine::Handle<engine::ScrollRect>(scroll);
    return root;
}

engine::GameObject* BuildSection(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("InventorySection", parent);
    engine::RectTransform& rect = engine::RectTransform::On(*root);
    rect.SetSizeDelta({kSectionWidth, InventorySection::Height(InventorySection::kColumns)});
    HangFromTop(rect);
    auto* section = root->AddComponent<InventorySection>();
    // A left-aligned label starts at its pivot: the title's is its left end.
    engine::RectTransform& title = panelparts::Element("Title", *root, {kSectionWidth, 0.8f});
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetPivot({0, 0.5f});
    title.SetAnchoredPosition({-kSectionWidth / 2 + 0.2f, -0.45f});
    ZVText* label = panelparts::Label(title, 3.5f, 4.5f);
    label->SetTextAlignmentOptions(engine::TextAlign::Left);
    section->titleText = engine::Handle<ZVText>(label);
    // The grid's origin is the centre of the first row's tiles.
    engine::RectTransform& grid = panelparts::Element("Grid", *root, {kSectionWidth, InventoryTile::kSize.y});
    grid.SetAnchors({0.5f, 1}, {0.5f, 1});
    grid.SetAnchoredPosition({0, -0.9f - InventoryTile::kSize.y / 2});
    section->itemGridTransform = grid.gameObject().handle();
    return root;
}

engine::GameObject* BuildTile(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("InventoryTile", parent);
    engine::RectTransform& rect = engine::RectTransform::On(*root);
    rect.SetSizeDelta(InventoryTile::kSize);
    auto* tile = root->AddComponent<InventoryTile>();
    tile->button = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    panelparts::Sprite(panelparts::Element("Background", *root, InventoryTile::kSize), "frameWhite");
    ItemDisplayScript* display = ItemDisplayScript::Build(*root, "Item", InventoryTile::kSize, 0, 0);
    display->InkAmount();
    tile->display = engine::Handle<ItemDisplayScript>(display);
    engine::RectTransform& fade = panelparts::Element("Fade", *root, InventoryTile::kSize);
    fade.transform().SetLocalPosition({0, 0, 4 * panelparts::kFrontZ});  // in front of the item's parts
    tile->fadeOverlay = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(fade, "blockerDim"));
    return root;
}

}  // namespace

void RegisterInventoryPanelTemplates() {
    engine::Templates::Register(InventoryPanel::kTemplate, BuildInventoryPanel);
    engine::Templates::Register(InventorySection::kTemplate, BuildSection);
    engine::Templates::Register(InventoryTile::kTemplate, BuildTile);
}
