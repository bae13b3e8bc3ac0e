// The gauntlet's entry and sub-menu, laid out on the Event page (10.8 by 16.5 units): a header
// (back button, title, hero limits; the tier and the reset countdown or button; the progress
// bar), the map area, the potions strip and the info section, with the templates the map
// screen makes its objects and rows from.

#include "src/features/gauntlet/GauntletTemplates.h"
#include "src/features/gauntlet/GauntletTemplateParts.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/campaign/StageIcon.h"
#include "src/features/gauntlet/GauntletHeroRequirementDisplay.h"
#include "src/features/gauntlet/GauntletMap.h"
#include "src/features/gauntlet/GauntletMapInfoListItems.h"
#include "src/features/gauntlet/GauntletMapObjects.h"
#include "src/features/gauntlet/GauntletMenuListItem.h"
#include "src/features/gauntlet/GauntletPotionsInventory.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PulseScaleScript.h"
#include "src/ui/SubMenuParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;
using submenuparts::kPage;

// Heights are measured from the page's centre, so kTop is 8.25 on the 16.5-unit page. The map area
// spans 1.45 ± 4.2, from 5.65 down to -2.75, and the potion strip begins at -3.45 + 0.6 = -2.85, a
// gap of 0.1. These are fixed positions, so a change to one size or centre has to be matched in
// its neighbours.
constexpr float kTop = kPage.y / 2;
constexpr Vec2 kMapArea{10.4f, 8.4f};
constexpr float kMapY = 1.45f;
constexpr Vec2 kStrip{10.4f, 1.2f};
constexpr float kStripY = -3.45f;
constexpr Vec2 kInfo{10.4f, 4.4f};
constexpr float kInfoY = -6.1f;
// One unit, so that an object's scale equals its size on the map: a node with an XSize of 150 has
// to cover 1.5 units and is scaled by 1.5. The rings are multiples of this constant, while the
// padlock's size and offset are plain numbers fitted to 1.
constexpr float kNodeSize = 1;
constexpr Vec2 kRewardTile{1.3f, 1.3f};
constexpr Vec2 kChip{1.5f, 0.7f};
constexpr float kPotionIcon = 0.95f;

using gauntletparts::Fixed;
using gauntletparts::Text;

// Copies the rect's size to the sprite once, at this call, so the rect must have its size
// beforehand; the copy isn't repeated for a later resize.
engine::SpriteRenderer* GauntletSprite(RectTransform& rect, const char* name) {
    auto* sprite = rect.gameObject().AddComponent<engine::SpriteRenderer>(kGauntletSpriteCollection, name);
    sprite->size = rect.SizeDelta();
    return sprite;
}

// With control and expansion off in both directions the group only positions its children: each
// keeps the size its builder gave it. The row widths below are worked out from fixed tile sizes
// and count on this.
engine::HorizontalLayoutGroup* Row(GameObject& object, float spacing, engine::ChildAlignment alignment) {
    auto* row = object.AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = alignment;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return row;
}

// ---- the entry ----

GameObject* BuildGauntletEntry(engine::Transform* parent) {
    return submenuparts::BuildEntry<GauntletMenuListItem>(parent, "GauntletMenuListItem");
}

// ---- the sub-menu ----

constexpr float kHeaderY = kTop - 0.65f;

void BuildHeader(GameObject& root, GauntletMap& map) {
    Text(root, "Title", {5, 0.9f}, 0.3f, kHeaderY, 5)->SetText("GAUNTLET_BUTTON_TITLE");
    map.heroLimitButton = submenuparts::HeroLimitButton(root, kHeaderY);

    const float row = kTop - 1.6f;
    map.tierText = Text(root, "Tier", {4.6f, 0.7f}, -kPage.x / 2 + 2.6f, row, 4.2f);
    map.resetTimer = submenuparts::ClockCountdown(
        root, {.size = {3.8f, 0.7f}, .x = kPage.x / 2 - 2.2f, .y = row, .clockX = -1.5f, .value = {3, 0.7f},
               .points = 3.6f});
    // Takes the countdown's place: it is centred at 3.4 against the countdown's 3.2 on the same
    // line, so showing both would draw one over the other. It starts hidden, which leaves the
    // countdown as the one seen first.
    const panelparts::Button reset =
        panelparts::MakeButton("ResetButton", root, {3.2f, 0.8f}, kPage.x / 2 - 2.0f, row, "buttonOrange");
    reset.caption->SetText("GAUNTLET_RESET_BUTTON");
    reset.clickable->gameObject().SetActive(false);
    map.resetButton = engine::Handle<engine::Clickable>(reset.clickable);

    // The bar's lower edge is at 5.95 - 0.225 = 5.725 and its label's at 5.95 - 0.3 = 5.65,
    // exactly the top of the map area, so the label can't move down or grow without running into
    // the map.
    const float barY = kTop - 2.3f;  // clear of the map area's top edge (kMapY + kMapArea.y / 2)
    Text(root, "ProgressLabel", {2.6f, 0.6f}, -kPage.x / 2 + 1.55f, barY, 3.2f)
        ->SetText("GAUNTLET_PROGRESS_LABEL");
    const submenuparts::ProgressBar bar = submenuparts::BuildProgressBar(root, {7.2f, 0.45f}, 1.3f, barY);
    map.progressBarFill = bar.fill;
    map.progressText = bar.text;
}

void BuildMapArea(GameObject& root, GauntletMap& map) {
    RectTransform& area = Element("MapArea", root, kMapArea, 0, kMapY);
    panelparts::Sprite(area, "backgroundDarkBrown");
    map.mapArea = engine::Handle<RectTransform>(&area);
    // A tier's map is taller than the screen: it scrolls up and down inside the area, which
    // clips it and takes the drags that begin on its nodes.
    area.gameObject().AddComponent<engine::RectMask>();
    area.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    auto* scroll = area.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    map.mapScroll = engine::Handle<engine::ScrollRect>(scroll);
    // This is the scrolled content. It starts at the area's own size, so there is nothing to
    // scroll until it is made taller than 8.4 units.
    RectTransform& picture = Element("MapPicture", area.gameObject(), kMapArea);
    map.mapPicture = engine::Handle<engine::SpriteRenderer>(GauntletSprite(picture, ""));
    scroll->content = engine::Handle<RectTransform>(&picture);
    // A child of the picture, not of the area, so that what is placed in it moves with the
    // scrolled map.
    Element("MapContent", picture.gameObject(), kMapArea);
}

void BuildPotionStrip(GameObject& root, GauntletMap& map) {
    RectTransform& strip = Element("PotionStrip", root, kStrip, 0, kStripY);
    panelparts::Sprite(strip, "backgroundPotionDark");
    auto* inventory = strip.gameObject().AddComponent<GauntletPotionsInventory>();
    Text(strip.gameObject(), "Label", {2.4f, 0.9f}, -kStrip.x / 2 + 1.35f, 0, 3.4f)->SetText("GAUNTLET_POTIONS_LABEL");
    // Room for six icons: 6 × 0.95 plus five gaps of 0.1 is 6.2 of the 6.3 units, while a seventh
    // would bring it to 7.25. The row doesn't shrink its icons, so more potions need a wider box
    // or a smaller kPotionIcon.
    GameObject& icons = Element("Potions", strip.gameObject(), {6.3f, kPotionIcon}, 0.45f, 0).gameObject();
    Row(icons, 0.1f, engine::ChildAlignment::MiddleLeft);
    inventory->potionDisplaySection = icons.handle();
    const panelparts::Button info =
        panelparts::MakeButton("PotionInfoButton", strip.gameObject(), {0.85f, 0.85f}, kStrip.x / 2 - 0.6f, 0, "buttonInfo");
    info.caption->gameObject().SetActive(false);
    panelparts::Sprite(Element("Icon", info.clickable->gameObject(), {0.55f, 0.55f}), "iconHeroInfo");
    inventory->potionInfoButton = engine::Handle<engine::Clickable>(info.clickable);
    map.potionsInventory = engine::Handle<GauntletPotionsInventory>(inventory);
}

void BuildStageItem(GameObject& section, GauntletMap& map) {
    // The stage item and the node item fill the same rectangle of the info section and both start
    // inactive; they are meant to be shown one at a time.
    GameObject& root = Element("StageItem", section, kInfo).gameObject();
    auto* item = root.AddComponent<GauntletStageListItem>();
    item->titleText = Text(root, "Title", {8, 0.8f}, 0, kInfo.y / 2 - 0.55f, 4.6f);
    item->stageIcon = engine::Handle<StageIcon>(StageIcon::Build(root, 1.7f, -kInfo.x / 2 + 1.2f, 0.3f));
    RectTransform& locked = Element("LockedStageIcon", root, {1.2f, 1.2f}, -kInfo.x / 2 + 1.2f, 0.3f);
    panelparts::Sprite(locked, "iconLock");
    item->lockedStageIcon = locked.gameObject().handle();
    // Wide enough for four tiles: 4 × 1.3 plus three gaps of 0.2 is 5.2 + 0.6 = 5.8. The 0.6
    // belongs to the spacing passed to Row, so the two change together.
    GameObject& rewards = Element("Rewards", root, {4 * kRewardTile.x + 0.6f, kRewardTile.y}, 0.4f, 0.3f).gameObject();
    Row(rewards, 0.2f, engine::ChildAlignment::MiddleCenter);
    item->rewardOrigin = rewards.handle();
    item->requirementsLabelText = Text(root, "RequirementsLabel", {3.4f, 0.6f}, -kInfo.x / 2 + 2.0f, -1.45f, 3.2f);
    // Holds two chips, 2 × 1.5 + 0.1 = 3.1 of the 3.6 units. A third would need 4.7 and, starting
    // from -1.6, end at 3.1, past the battle button's left edge at 2.35.
    GameObject& chips = Element("Requirements", root, {3.6f, kChip.y}, 0.2f, -1.45f).gameObject();
    Row(chips, 0.1f, engine::ChildAlignment::MiddleLeft);
    item->requirementsSection = chips.handle();
    const panelparts::Button battle =
        panelparts::MakeButton("GauntletBattleButton", root, {2.6f, 1.0f}, kInfo.x / 2 - 1.55f, -1.4f, "buttonOrange");
    battle.caption->SetText("BATTLE");
    item->battleButton = engine::Handle<engine::Clickable>(battle.clickable);
    item->battleButtonSprite = engine::Handle<engine::SpriteRenderer>(battle.sprite);
    root.SetActive(false);
    map.stageItem = engine::Handle<GauntletStageListItem>(item);
}

void BuildNodeItem(GameObject& section, GauntletMap& map) {
    GameObject& root = Element("NodeItem", section, kInfo).gameObject();
    auto* item = root.AddComponent<GauntletNodeListItem>();
    item->titleText = Text(root, "Title", {8, 0.8f}, 0, kInfo.y / 2 - 0.55f, 4.6f);
    RectTransform& type = Element("NodeType", root, {1.3f, 1.3f}, -kInfo.x / 2 + 1.1f, 0.2f);
    item->nodeTypeSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(type, "iconDefault"));
    item->descriptionText = Text(root, "Description", {7.6f, 1.9f}, 0.7f, 0.25f, 3.4f);
    const panelparts::Button open =
        panelparts::MakeButton("OpenNodeButton", root, {2.6f, 1.0f}, kInfo.x / 2 - 1.55f, -1.4f, "buttonGreen");
    open.caption->SetText("GAUNTLET_OPEN_NODE");
    item->yesButton = engine::Handle<engine::Clickable>(open.clickable);
    item->yesButtonSprite = engine::Handle<engine::SpriteRenderer>(open.sprite);
    // Has the same centre as the open button and is 0.2 wider, so it can stand in the button's
    // place. It starts hidden.
    GameObject& closed = Element("ClosedSign", root, {2.8f, 1.0f}, kInfo.x / 2 - 1.55f, -1.4f).gameObject();
    panelparts::Sprite(RectTransform::On(closed), "frameBlack");
    Text(closed, "Text", {2.6f, 0.8f}, 0, 0, 3.6f)->SetText("GAUNTLET_NODE_CLOSED");
    closed.SetActive(false);
    item->closedSign = closed.handle();
    root.SetActive(false);
    map.nodeItem = engine::Handle<GauntletNodeListItem>(item);
}

GameObject* BuildGauntletSubMenu(engine::Transform* parent) {
    GameObject& root = submenuparts::BuildPage(parent, "GauntletSubMenu", kHeaderY);
    auto* map = root.AddComponent<GauntletMap>();
    BuildHeader(root, *map);
    BuildMapArea(root, *map);
    BuildPotionStrip(root, *map);
    RectTransform& info = Element("InfoSection", root, kInfo, 0, kInfoY);
    panelparts::Sprite(info, "backgroundWood");
    BuildStageItem(info.gameObject(), *map);
    BuildNodeItem(info.gameObject(), *map);
    root.SetActive(true);
    return &root;
}

// ---- the map's objects ----

GameObject* BuildTerrain(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletTerrain", parent);
    RectTransform& rect = RectTransform::On(*root);
    rect.SetSizeDelta({1, 1});
    auto* terrain = root->AddComponent<GauntletMapTerrainObject>();
    terrain->terrainSprite = engine::Handle<engine::SpriteRenderer>(GauntletSprite(rect, ""));
    return root;
}

/// A node object's parts on `root`: the node sprite and its markers, the selection ring behind.
template <class Node>
Node* BuildNodeParts(GameObject& root, const char* nodeSprite, const char* completedIcon) {
    // Fills the handles declared by GauntletMapNodeObject; Node only decides which component class
    // is added, and with it how SetNodeSprites behaves. All three state markers are left active
    // here, and SetActiveVisuals picks the one to show.
    RectTransform& rect = RectTransform::On(root);
    rect.SetSizeDelta({kNodeSize, kNodeSize});
    auto* node = root.AddComponent<Node>();
    node->tapItem = engine::Handle<engine::Clickable>(root.AddComponent<engine::Clickable>());
    // This ring reaches 0.225 past the node on each side and the unlocked ring 0.125, so at rest
    // 0.1 of it stays visible around the other. From back to front come the selection, the
    // unlocked ring at half that depth, the node sprite, then the completed icon and the padlock
    // at twice kFrontZ.
    RectTransform& selection = Element("Selection", root, {1.45f * kNodeSize, 1.45f * kNodeSize});
    selection.transform().SetLocalPosition({0, 0, -panelparts::kFrontZ});  // behind the node
    GauntletSprite(selection, "gauntletNodeSelection");
    node->selectionBackground = selection.gameObject().handle();
    RectTransform& picture = Element("NodeSprite", root, {kNodeSize, kNodeSize});
    node->nodeSprite = engine::Handle<engine::SpriteRenderer>(GauntletSprite(picture, nodeSprite));
    RectTransform& unlocked = Element("UnlockedMarker", root, {1.25f * kNodeSize, 1.25f * kNodeSize});
    unlocked.transform().SetLocalPosition({0, 0, -panelparts::kFrontZ / 2});
    GauntletSprite(unlocked, "gauntletNodeUnlockedRing");
    // Sits on the ring's own object instead of the root, so that the node sprite and the other
    // markers aren't children of what it works on.
    auto* pulse = unlocked.gameObject().AddComponent<PulseScaleScript>();
    pulse->startPulse = true;
    node->unlockedMarker = unlocked.gameObject().handle();
    RectTransform& completed = Element("CompletedMarker", root, {kNodeSize, kNodeSize}, 0, 0);
    completed.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    // The icon handle and the marker handle lead to the same object, so hiding completedMarker
    // hides the icon too.
    node->completedIconSprite = engine::Handle<engine::SpriteRenderer>(GauntletSprite(completed, completedIcon));
    node->completedMarker = completed.gameObject().handle();
    RectTransform& locked = Element("LockedMarker", root, {0.42f, 0.42f}, 0.34f, -0.34f);
    // Setting the position replaces x and y as well as z, so the offset given to Element has to be
    // repeated; with zeros the padlock would jump to the node's centre. Its outer edge is at 0.34
    // + 0.21 = 0.55, a little past the node's at 0.5.
    locked.transform().SetLocalPosition({0.34f, -0.34f, 2 * panelparts::kFrontZ});
    panelparts::Sprite(locked, "iconLock");
    node->lockedMarker = locked.gameObject().handle();
    return node;
}

GameObject* BuildStageNode(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletStageNode", parent);
    // Inactive until the handles are filled, so that nothing which waits for activation meets a
    // half-built node. The merchant, tavern and vault builders keep the same order.
    root->SetActive(false);
    // The art of a stage without an effect: each name is one of GauntletStageNodeObject's base
    // strings plus the suffix None. For a boss the suffix is Boss, which makes the node sprite
    // gauntlet_node_stage_Boss.
    auto* node = BuildNodeParts<GauntletStageNodeObject>(*root, "gauntlet_node_stage_None", "gauntlet_stageIcon_off_None");
    RectTransform& boss = Element("BossSelection", *root, {1.7f * kNodeSize, 1.7f * kNodeSize});
    boss.transform().SetLocalPosition({0, 0, -panelparts::kFrontZ});
    GauntletSprite(boss, "gauntletBossSelection");
    boss.gameObject().SetActive(false);
    node->bossSelectionBackground = boss.gameObject().handle();
    root->SetActive(true);
    return root;
}

GameObject* BuildMerchantNode(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletMerchantNode", parent);
    root->SetActive(false);
    // Starting art only, as GauntletMerchantNodeObject overrides SetNodeSprites.
    BuildNodeParts<GauntletMerchantNodeObject>(*root, "gauntlet_node_soft_currency_merchant",
                                               "gauntlet_nodeIcon_off_soft_currency_merchant");
    root->SetActive(true);
    return root;
}

GameObject* BuildTavernNode(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletTavernNode", parent);
    root->SetActive(false);
    // Uses the base class, whose SetNodeSprites does nothing, so these two names are the art the
    // node keeps. The vault below works the same way.
    BuildNodeParts<GauntletMapNodeObject>(*root, "gauntlet_node_tavern", "gauntlet_nodeIcon_off_tavern");
    root->SetActive(true);
    return root;
}

GameObject* BuildVaultNode(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletVaultNode", parent);
    root->SetActive(false);
    BuildNodeParts<GauntletMapNodeObject>(*root, "gauntlet_node_vault", "gauntlet_nodeIcon_off_vault");
    root->SetActive(true);
    return root;
}

GameObject* BuildPath(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletPath", parent);
    auto* path = root->AddComponent<GauntletPath>();
    // The back line is the wider one behind; the front line is drawn over it.
    GameObject* back = GameObject::Create("BackLine", &root->transform());
    // A greater z is further from the camera, which puts this line behind. With the width
    // multipliers 0.25 and 0.15 it shows as an edge of 0.05 on either side of the front line, for
    // a base width of 1.
    back->transform().SetLocalPosition({0, 0, 0.01f});
    path->backLine = engine::Handle<engine::LineRenderer>(back->AddComponent<engine::LineRenderer>());
    GameObject* front = GameObject::Create("FrontLine", &root->transform());
    path->frontLine = engine::Handle<engine::LineRenderer>(front->AddComponent<engine::LineRenderer>());
    return root;
}

// ---- the info section's parts ----

GameObject* BuildEmptyRewardSlot(engine::Transform* parent) {
    GameObject* root = GameObject::Create("EmptyRewardSlot", parent);
    Fixed(*root, kRewardTile);
    panelparts::Sprite(RectTransform::On(*root), "frameBlack")->color.a = GauntletStageListItem::STAGE_REWARD_ALPHA;
    return root;
}

GameObject* BuildRequirementDisplay(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletHeroRequirement", parent);
    root->SetActive(false);
    Fixed(*root, kChip);
    auto* display = root->AddComponent<GauntletHeroRequirementDisplay>();
    // Stars, hero portrait and tag are all built over the same chip, so only one kind of
    // requirement can be read at a time. The star ends at -0.125; its number runs from -0.05 to
    // 0.75, the chip's right edge.
    GameObject& stars = Element("MinStars", *root, kChip).gameObject();
    panelparts::Sprite(Element("Star", stars, {0.55f, 0.55f}, -0.4f, 0), "iconStar");
    display->minStarsText = Text(stars, "Value", {0.8f, 0.6f}, 0.35f, 0, 3.6f);
    display->minStarsPart = stars.handle();
    RectTransform& portrait = Element("Hero", *root, {kChip.y, kChip.y});
    display->heroIDSprite = engine::Handle<engine::SpriteRenderer>(
        portrait.gameObject().AddComponent<engine::SpriteRenderer>(heroparts::kHeroIconCollection, ""));
    display->heroIDSprite->size = portrait.SizeDelta();
    display->heroTagListItem = heroparts::TagChip(*root, kChip, 0, 0);
    // Comes after the parts are assigned and before activation, so that Reset can reach all of
    // them and the chip isn't active before it has been reset.
    display->Reset();
    root->SetActive(true);
    return root;
}

GameObject* BuildPotionIcon(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletPotionIcon", parent);
    root->SetActive(false);
    Fixed(*root, {kPotionIcon, kPotionIcon});
    ItemDisplayScript* display = ItemDisplayScript::Build(*root, "Display", {kPotionIcon, kPotionIcon}, 0, 0);
    // The strip shows the flasks alone: a potion's name is in the inventory panel.
    if (display->itemNameText) display->itemNameText->gameObject().SetActive(false);
    if (display->amountText) display->amountText->gameObject().SetActive(false);
    return root;
}

}  // namespace

// Hands over builder functions, not built objects, and has to run before the first object is made
// from one of these keys. A new map object needs a key in the class that owns it and a line here.
// The panels' templates are registered by the last call, so callers need only this one.
void RegisterGauntletTemplates() {
    engine::Templates::Register(GauntletMenuListItem::kTemplate, BuildGauntletEntry);
    engine::Templates::Register(GauntletMenuListItem::kSubMenuTemplate, BuildGauntletSubMenu);
    engine::Templates::Register(GauntletMap::kTerrainTemplate, BuildTerrain);
    engine::Templates::Register(GauntletMap::kStageNodeTemplate, BuildStageNode);
    engine::Templates::Register(GauntletMap::kMerchantNodeTemplate, BuildMerchantNode);
    engine::Templates::Register(GauntletMap::kTavernNodeTemplate, BuildTavernNode);
    engine::Templates::Register(GauntletMap::kVaultNodeTemplate, BuildVaultNode);
    engine::Templates::Register(GauntletMap::kPathTemplate, BuildPath);
    engine::Templates::Register(GauntletStageListItem::kEmptyRewardSlotTemplate, BuildEmptyRewardSlot);
    engine::Templates::Register(GauntletStageListItem::kRequirementDisplayTemplate, BuildRequirementDisplay);
    engine::Templates::Register(GauntletPotionsInventory::kPotionIconTemplate, BuildPotionIcon);
    RegisterGauntletPanelTemplates();
}
