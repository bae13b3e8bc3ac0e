// The rune information panel's template: the badge and rarity at the top, the description,
// the bonus rows, the level requirement, then either the button row (find, equip, request)
// or the crafting section (the recipe's ingredients and the craft button with its price).

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/RuneInfoPanel.h"
#include "src/features/heroes/RuneWidgets.h"

namespace {

/// The height the hero strip adds at the foot of the panel, inside its frame: hung under the
/// frame, it lay on the tab bar.
constexpr float kStripRoom = BottomHeroList::kHeight;
constexpr engine::Vec2 kBodySize{10, 15 + kStripRoom};
/// The contents keep their distance from the top, where the frame puts the title.
constexpr float kLift = kStripRoom / 2;
/// The level requirement, the buttons and the recipe sit this much higher again, in the room
/// of the bonus rows a rune does not have (it has one), so that the strip and its header fit
/// above the frame's foot.
constexpr float kLowerLift = 1.1f;
constexpr float kInnerWidth = 9;
constexpr float kBadgeSize = 2.6f;
constexpr float kTextPoints = 3.2f;
constexpr engine::Vec2 kButtonSize{4, 1.4f};
/// From the panel's lower edge up to the hero strip's lower edge: clear of the frame's foot,
/// which the frame's art draws that thick.
constexpr float kStripMargin = 1.25f;
/// The strip's width: its portraits clear of the frame's side lines, as in the item panel.
constexpr float kStripWidth = 8.6f;

ZVText* Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y, bool composed) {
    ZVText* label = panelparts::Label(panelparts::Element(name, parent, size, x, y), kTextPoints - 0.7f, kTextPoints);
    label->skipLocalization = composed;
    return label;
}

template <class T>
engine::Handle<T> H(T* part) {
    return engine::Handle<T>(part);
}

void BuildButtonRow(engine::GameObject& body, RuneInfoPanel& panel) {
    engine::GameObject& row =
        panelparts::Element("ButtonSection", body, {kInnerWidth, 1.6f}, 0, -5.6f + kLift + kLowerLift).gameObject();
    panel.buttonSection = row.handle();
    panelparts::Button find = panelparts::MakeButton("FindButton", row, kButtonSize, -2.3f, 0, "buttonGreen");
    find.caption->SetText("FIND");
    panel.findButton = H(find.clickable);
    panelparts::Button equip = panelparts::MakeButton("EquipButton", row, kButtonSize, 0, 0, "buttonOrange");
    equip.caption->SetText("EQUIP");
    panel.equipButton = H(equip.clickable);
    panel.equipButtonSprite = H(equip.sprite);
    panelparts::Button request = panelparts::MakeButton("RequestButton", row, kButtonSize, 2.3f, 0, "buttonOrange");
    request.caption->SetText("REQUEST");
    panel.requestButton = H(request.clickable);
    panel.requestButtonSprite = H(request.sprite);
    panel.requestCountText = H(Text(request.clickable->gameObject(), "Count", {1, 0.6f}, 1.6f, 0.5f, true));
}

void BuildCraftingSection(engine::GameObject& body, RuneInfoPanel& panel) {
    engine::GameObject& section =
        panelparts::Element("CraftingSection", body, {kInnerWidth, 5}, 0, -4.4f + kLift + kLowerLift).gameObject();
    panel.craftingSection = section.handle();
    panel.ingredientContainer = panelparts::Element("Ingredients", section, {kInnerWidth, 2.8f}, 0, 1).gameObject().handle();
    panelparts::Button craft = panelparts::MakeButton("CraftButton", section, {4.4f, 1.4f}, 0, -1.5f, "buttonGreenCurrency");
    craft.caption->skipLocalization = true;  // the price
    panel.craftButton = H(craft.clickable);
    panel.craftButtonSprite = H(craft.sprite);
    panel.craftCostText = H(craft.caption);
    engine::RectTransform& coin = panelparts::Element("Coin", craft.clickable->gameObject(), {0.9f, 0.9f}, -1.5f, 0);
    panel.craftCoinIcon = H(panelparts::Sprite(coin, "iconCoin"));
}

engine::GameObject* BuildRuneInfoPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("RuneInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<RuneInfoPanel>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kBodySize).gameObject();

    panel->runeBaseUISetter = H(RuneBaseUISetter::Build(body, kBadgeSize, -3, 4.3f + kLift));
    engine::RectTransform& banner = panelparts::Element("RarityBanner", body, {5, 0.9f}, 1.5f, 5 + kLift);
    panel->rarityBanner = H(panelparts::Sprite(banner, "bannerRarity"));
    panel->rarityText = H(panelparts::Label(banner, kTextPoints, kTextPoints + 0.8f));
    panel->ownedText = H(Text(body, "OwnedText", {5, 0.7f}, 1.5f, 3.7f + kLift, true));
    panel->descriptionText = H(Text(body, "Description", {kInnerWidth, 1.2f}, 0, 2.3f + kLift, false));
    panel->statsContainer =
        panelparts::Element("Stats", body, {kInnerWidth, 2.4f}, 0, 0.5f + kLift).gameObject().handle();

    engine::RectTransform& level = panelparts::Element("LevelRequirement", body, {8, 0.8f}, 0, -1.2f + kLift + kLowerLift);
    panel->levelRequirementBackground = H(panelparts::Sprite(level, "panelBG2"));
    panel->levelRequirementText = H(Text(level.gameObject(), "Text", {8, 0.8f}, 0, 0, true));

    BuildButtonRow(body, *panel);
    BuildCraftingSection(body, *panel);
    // At the foot of the frame, its header clear of the buttons and the recipe above.
    const float stripY = -kBodySize.y / 2 + kStripMargin + BottomHeroList::kHeight / 2;
    panel->bottomHeroList = H(BottomHeroList::Build(body, kStripWidth, 0, stripY, true));
    return root;
}

}  // namespace

void RegisterRuneInfoPanelTemplates() {
    RegisterRuneWidgetTemplates();
    engine::Templates::Register(RuneInfoPanel::kTemplate, BuildRuneInfoPanel);
}
