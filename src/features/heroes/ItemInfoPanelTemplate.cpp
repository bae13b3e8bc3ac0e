// The item information panel's template: the item's picture under the name, the description,
// the shard progress, the owned count, the stat rows, the two skill widgets or a rune's hero
// strip, and the buy button.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/CostWidget.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/ItemInfoPanelScript.h"

namespace {

constexpr engine::Vec2 kBodySize{9.6f, 13};
constexpr float kInnerWidth = 8.6f;
constexpr float kTextPoints = 3.2f;
constexpr engine::Vec2 kBarSize{6, 0.5f};
/// The middle of the skills block, and of the hero strip that takes its place for a rune.
constexpr float kSkillsY = -3;

template <class T>
engine::Handle<T> H(T* part) {
    return engine::Handle<T>(part);
}

ZVText* Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y, bool composed) {
    ZVText* label = panelparts::Label(panelparts::Element(name, parent, size, x, y), kTextPoints - 0.7f, kTextPoints);
    label->skipLocalization = composed;
    return label;
}

void BuildShardBlock(engine::GameObject& body, ItemInfoPanelScript& panel) {
    engine::GameObject& block = panelparts::Element("ShardInventory", body, {kInnerWidth, 1.4f}, 0, 1.2f).gameObject();
    panel.shardInventoryGO = block.handle();
    panel.shardAmountText = H(Text(block, "ShardAmount", {kInnerWidth, 0.6f}, 0, 0.35f, true));
    engine::RectTransform& frame = panelparts::Element("Bar", block, kBarSize, 0, -0.35f);
    panelparts::Sprite(frame, "bar");
    // The fill grows from the bar's left end: the scaled object stands there and the sprite,
    // which draws about its own centre, half a bar to its right.
    engine::RectTransform& fill = panelparts::Element("Fill", frame.gameObject(), {0, kBarSize.y}, -kBarSize.x / 2, 0);
    panelparts::Sprite(panelparts::Element("FillSprite", fill.gameObject(), kBarSize, kBarSize.x / 2, 0), "barFillGreen");
    panel.inventoryFillBar = fill.gameObject().handle();
}

ItemInfoPanelScript::SkillWidget BuildSkill(engine::GameObject& container, const char* name, float x) {
    engine::RectTransform& rect = panelparts::Element(name, container, {4, 2}, x, 0);
    ItemInfoPanelScript::SkillWidget widget;
    widget.button = H(rect.gameObject().AddComponent<engine::Clickable>());
    engine::RectTransform& icon = panelparts::Element("Icon", rect.gameObject(), {1.4f, 1.4f}, -1.2f, 0);
    widget.sprite = H(panelparts::Sprite(icon, "iconPassiveSkillDefault"));
    widget.text = H(Text(rect.gameObject(), "Label", {2.4f, 0.6f}, 0.8f, 0.4f, false));
    widget.nameText = H(Text(rect.gameObject(), "Name", {2.4f, 0.8f}, 0.8f, -0.35f, false));
    return widget;
}

engine::GameObject* BuildItemInfoPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("ItemInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<ItemInfoPanelScript>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kBodySize).gameObject();
    panel->itemNameText = panel->title;
    panel->rewardItem = H(ItemDisplayScript::Build(body, "RewardItem", {2.8f, 2.8f}, 0, 3.7f));
    panel->rewardItem->itemNameText = {};  // the title names the item

    engine::RectTransform& description = panelparts::Element("Description", body, {kInnerWidth, 1.6f}, 0, 1.4f);
    panel->descriptionTextContainer = description.gameObject().handle();
    panel->itemDescText = H(panelparts::Label(description, kTextPoints - 0.7f, kTextPoints));
    BuildShardBlock(body, *panel);
    panel->amountOwnedText = H(Text(body, "AmountOwned", {kInnerWidth, 0.7f}, 0, 0.1f, true));
    panel->extraInfoGO = panelparts::Element("ExtraInfo", body, {kInnerWidth, 2}, 0, -0.8f).gameObject().handle();

    engine::GameObject& skills = panelparts::Element("Skills", body, {kInnerWidth, 2}, 0, kSkillsY).gameObject();
    panel->skillsContainer = skills.handle();
    panel->activeSkill = BuildSkill(skills, "FirstSkill", -2.2f);
    panel->passiveSkill = BuildSkill(skills, "SecondSkill", 2.2f);

    panelparts::Button buy = panelparts::MakeButton("BuyButton", body, {4.4f, 1.4f}, 0, -5.3f, "buttonGreen");
    panel->buyButton = H(buy.clickable);
    panel->buyButtonText = H(buy.caption);
    auto* cost = buy.clickable->gameObject().AddComponent<CostContainerScript>();
    panel->buyButtonCostContainer = H(cost);
    // The store's price, over the button: the currency's icon and the cost, a struck base cost
    // beside them while a discount applies.
    engine::GameObject& price = panelparts::Element("Price", buy.clickable->gameObject(), {3.4f, 0.6f}, 0, 1.05f).gameObject();
    cost->currencyIcon = H(panelparts::Sprite(panelparts::Element("Icon", price, {0.55f, 0.55f}, -0.9f, 0), "iconDiamond"));
    cost->costText = H(Text(price, "Cost", {1.4f, 0.6f}, 0.1f, 0, true));
    engine::GameObject& base = panelparts::Element("BaseCost", price, {1.0f, 0.5f}, 1.3f, 0).gameObject();
    cost->baseCostContainer = base.handle();
    cost->baseCostText = H(Text(base, "Value", {1.0f, 0.5f}, 0, 0, true));
    panelparts::Sprite(panelparts::Element("Strike", base, {0.9f, 0.06f}), "barDivider");
    base.SetActive(false);
    // Inside the frame, over the price: a strip hung under the panel would lie on the tab bar.
    panel->bottomHeroList = H(BottomHeroList::Build(body, kInnerWidth, 0, kSkillsY, true));
    panel->bottomHeroList->gameObject().SetActive(false);
    return root;
}

}  // namespace

void RegisterItemInfoPanelTemplates() { engine::Templates::Register(ItemInfoPanelScript::kTemplate, BuildItemInfoPanel); }
