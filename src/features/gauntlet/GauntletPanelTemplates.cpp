// The gauntlet's panels: a merchant's, tavern's or vault's panel with its three kinds of card,
// and the potions inventory with its rows.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/features/gauntlet/GauntletMapObjects.h"
#include "src/features/gauntlet/GauntletMetaNodeDisplayCards.h"
#include "src/features/gauntlet/GauntletMetaNodePanelScript.h"
#include "src/features/gauntlet/GauntletPotionsInventory.h"
#include "src/features/gauntlet/GauntletTemplateParts.h"
#include "src/features/gauntlet/GauntletTemplates.h"
#include "src/features/store/StoreCard.h"
#include "src/features/store/StoreDisplay.h"
#include "src/foundation/ZVText.h"
#include "src/ui/CostWidget.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/IconModel.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kNodePanel{10.4f, 12.6f};
// Three cards and two gaps of 0.15 take 3 * 3.2 + 0.3 = 9.9, just inside the 10.0 wide card
// section of the node panel. Widening a card means widening the panel too.
constexpr Vec2 kCard{3.2f, 6.4f};
constexpr Vec2 kInfoBox{9.8f, 2.4f};
constexpr Vec2 kPotionsPanel{9.6f, 11};
constexpr Vec2 kPotionRow{8.8f, 1.5f};
/// Dark writing on the light cards and headers.
constexpr engine::Color kInk{0.16f, 0.12f, 0.18f, 1};

using gauntletparts::Fixed;
using gauntletparts::Text;

/// A cost line inside `parent`: the currency icon, then the price (or "FREE").
CostContainerScript* Cost(GameObject& parent, Vec2 size) {
    // The line is centred on `parent`, so a caller that wants it elsewhere passes a child element
    // placed there.
    GameObject& price = Element("Price", parent, size).gameObject();
    // Twice the front offset, to draw the price over the button's own face.
    price.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    auto* cost = price.AddComponent<CostContainerScript>();
    // The icon keeps to the left edge and the text takes the rest. For a width of 2.8 the icon is
    // centred at -1.0 and ends at -0.725, and the 1.9 wide text starts at -0.6.
    RectTransform& icon = Element("CostIcon", price, {0.55f, 0.55f}, -size.x / 2 + 0.4f, 0);
    // Only a starting icon; Init, for one, replaces it on the diamond reshuffle button.
    cost->currencyIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(icon, "iconCoin"));
    cost->costText = Text(price, "Cost", {size.x - 0.9f, size.y}, 0.35f, 0, 4.2f);
    return cost;
}

/// A card's buy button with its cost line in place of a caption, set on `card`.
template <class Card>
void BuyButton(GameObject& root, Card& card) {
    // A template because the merchant and tavern cards each declare these handles themselves;
    // their base class has none. The button is centred at -3.2 + 0.65 = -2.55, which leaves 0.2
    // below it on the card.
    const panelparts::Button buy =
        panelparts::MakeButton("BuyButton", root, {kCard.x - 0.4f, 0.9f}, 0, -kCard.y / 2 + 0.65f, "buttonGreen");
    buy.caption->gameObject().SetActive(false);  // the price stands in its place
    card.buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    card.buyButtonSprite = engine::Handle<engine::SpriteRenderer>(buy.sprite);
    // The cost line is a child of the button, so it moves and hides with it.
    card.costContainerScript = engine::Handle<CostContainerScript>(Cost(buy.clickable->gameObject(), {kCard.x - 0.4f, 0.9f}));
}

// ---- the cards ----

GameObject* BuildMerchantCard(engine::Transform* parent) {
    // From top to bottom: title around 2.6, flask around 1.0, description around -0.95, buy button
    // at -2.55. The description ends at -1.9 and the button begins at -2.1, so a taller
    // description would run into it.
    GameObject* root = GameObject::Create("GauntletMerchantCard", parent);
    // The card stays inactive until its handles are set and is switched on at the end.
    root->SetActive(false);
    Fixed(*root, kCard);
    panelparts::Sprite(RectTransform::On(*root), "backgroundPotionLight");
    auto* card = root->AddComponent<GauntletMerchantDisplayCard>();
    card->titleText = Text(*root, "Title", {kCard.x - 0.3f, 0.9f}, 0, kCard.y / 2 - 0.6f, 3.8f);
    ItemDisplayScript* potion = ItemDisplayScript::Build(*root, "Potion", {2, 2}, 0, 1.0f);
    // The card's title names the potion; the flask stands alone.
    if (potion->itemNameText) potion->itemNameText->gameObject().SetActive(false);
    if (potion->amountText) potion->amountText->gameObject().SetActive(false);
    card->itemDisplayScript = engine::Handle<ItemDisplayScript>(potion);
    card->descriptionText = Text(*root, "Description", {kCard.x - 0.4f, 1.9f}, 0, -0.95f, 3);
    card->titleText->SetColour(kInk);
    card->descriptionText->SetColour(kInk);
    BuyButton(*root, *card);
    root->SetActive(true);
    return root;
}

GameObject* BuildTavernCard(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletTavernCard", parent);
    root->SetActive(false);
    Fixed(*root, kCard);
    panelparts::Sprite(RectTransform::On(*root), "backgroundCharCard");
    auto* card = root->AddComponent<GauntletTavernDisplayCard>();
    // If the hero template cannot be made, the card is still returned, with an empty heroListItem.
    if (GameObject* hero = engine::Templates::Instantiate(HeroListItem::kTemplate, &root->transform())) {
        hero->transform().SetLocalPosition({0, 0.75f, panelparts::kFrontZ});
        card->heroListItem = engine::Handle<HeroListItem>(hero->GetComponent<HeroListItem>());
    }
    // The mercenary and donor icons share one spot, centred at -1.1, so showing both at once would
    // overlap them.
    RectTransform& mercenary = Element("MercenaryIcon", *root, {0.6f, 0.6f}, -kCard.x / 2 + 0.5f, -1.65f);
    card->mercenaryIconSprite =
        engine::Handle<engine::SpriteRenderer>(mercenary.gameObject().AddComponent<engine::SpriteRenderer>(
            kGauntletSpriteCollection, "iconGauntletMercenary"));
    // The sprite is added directly, so its size is copied from the element by hand.
    card->mercenaryIconSprite->size = mercenary.SizeDelta();
    RectTransform& donor = Element("DonorIcon", *root, {0.6f, 0.6f}, -kCard.x / 2 + 0.5f, -1.65f);
    // The donor's avatar, named by its id among the players' icons.
    auto* avatar = donor.gameObject().AddComponent<engine::SpriteRenderer>(IconModel::kPlayerIconCollection, "");
    avatar->size = donor.SizeDelta();
    card->donorIconSprite = engine::Handle<engine::SpriteRenderer>(avatar);
    // The text is 2.1 wide around 0.35, so it starts at -0.7, just right of the icon's edge at
    // -0.8.
    card->donorText = Text(*root, "Donor", {kCard.x - 1.1f, 0.6f}, 0.35f, -1.65f, 3);
    BuyButton(*root, *card);
    root->SetActive(true);
    return root;
}

// No buy button is built here: the vault card's only handle is the store card, which serves as its
// whole face.
GameObject* BuildVaultCard(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletVaultCard", parent);
    root->SetActive(false);
    Fixed(*root, kCard);
    auto* card = root->AddComponent<GauntletVaultDisplayCard>();
    if (GameObject* face = engine::Templates::Instantiate(StoreDisplay::kCardTemplate, &root->transform())) {
        face->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
        card->storeCard = engine::Handle<StoreCard>(face->GetComponent<StoreCard>());
    }
    root->SetActive(true);
    return root;
}

// ---- the node panel ----

GameObject* BuildMetaNodePanel(engine::Transform*) {
    // The parent argument is ignored, and unlike the cards this root is returned inactive.
    GameObject* root = GameObject::Create("GauntletMetaNodePanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<GauntletMetaNodePanelScript>();
    GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kNodePanel).gameObject();
    // The info box spans 2.35 to 4.75 in height, the cards -4.15 to 2.25 and the buttons -5.95 to
    // -4.95. Changing one height means moving its neighbours.
    RectTransform& info = Element("Info", body, kInfoBox, 0, kNodePanel.y / 2 - 2.75f);
    // A placeholder sprite; Init sets the one for the node's type.
    panel->infoBG = engine::Handle<engine::SpriteRenderer>(
        info.gameObject().AddComponent<engine::SpriteRenderer>(kGauntletSpriteCollection, "gauntlet_panel_tavern"));
    panel->infoBG->size = kInfoBox;
    // Shifted right: the text begins at -1.85 while the box begins at -4.9, which keeps the left
    // third of the background free of writing.
    panel->infoText = Text(info.gameObject(), "InfoText", {kInfoBox.x - 3.4f, kInfoBox.y - 0.3f}, 1.35f, 0, 3.4f);
    panel->infoText->SetColour(kInk);

    GameObject& cards = Element("Cards", body, {kNodePanel.x - 0.4f, kCard.y}, 0, -0.95f).gameObject();
    auto* row = cards.AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 0.15f;
    row->childAlignment = engine::ChildAlignment::MiddleCenter;
    // With control and expansion off, the row only places the cards: they keep their fixed size
    // and stand together in the middle, even when there are fewer than three.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    panel->cardsSection = cards.handle();

    // All the buttons share this height. The sort button ends at -0.9 and the reshuffle buttons
    // begin at 0.2.
    const float buttonsY = -kNodePanel.y / 2 + 0.85f;
    const panelparts::Button ad = panelparts::MakeButton("AdRefreshButton", body, {4.4f, 1}, 2.4f, buttonsY, "buttonBlue");
    ad.caption->SetText("GAUNTLET_RESHUFFLE_AD");
    panel->adRefreshButton = engine::Handle<engine::Clickable>(ad.clickable);
    // Same size and place as the advert button; ShowRefreshButtons keeps just one of them active.
    const panelparts::Button diamonds =
        panelparts::MakeButton("DiamondRefreshButton", body, {4.4f, 1}, 2.4f, buttonsY, "buttonOrange");
    // The button's own caption gives way to a narrower one on the left, which ends at 0.3, where
    // the cost slot begins.
    diamonds.caption->gameObject().SetActive(false);
    Text(diamonds.clickable->gameObject(), "Caption", {2.4f, 0.8f}, -0.9f, 0, 4)->SetText("GAUNTLET_RESHUFFLE");
    // Cost centres its line on the parent, so this slot is what moves the price to the right half.
    GameObject& cost = Element("CostSlot", diamonds.clickable->gameObject(), {1.8f, 0.8f}, 1.2f, 0).gameObject();
    panel->diamondRefreshButtonCostContainer = engine::Handle<CostContainerScript>(Cost(cost, {1.8f, 0.8f}));
    panel->diamondRefreshButton = engine::Handle<engine::Clickable>(diamonds.clickable);
    const panelparts::Button sort = panelparts::MakeButton("TavernSortButton", body, {3.4f, 1}, -2.6f, buttonsY, "buttonBeige");
    panel->gauntletTavernHeroSortButton = engine::Handle<engine::Clickable>(sort.clickable);
    // The button's own caption serves as the sort label, which WriteSortLabel rewrites after each
    // change.
    panel->gauntletTavernHeroSortText = engine::Handle<ZVText>(sort.caption);
    return root;
}

// ---- the potions ----

GameObject* BuildPotionRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GauntletPotionRow", parent);
    root->SetActive(false);
    Fixed(*root, kPotionRow);
    panelparts::Sprite(RectTransform::On(*root), "backgroundPotionLight");
    auto* row = root->AddComponent<GauntletPotionInventoryItem>();
    // The flask ends at -2.95 and the texts start at -2.8. Name and description stand one above
    // the other, meeting near the row's middle, within its 1.5 height.
    ItemDisplayScript* display =
        ItemDisplayScript::Build(*root, "Potion", {1.3f, 1.3f}, -kPotionRow.x / 2 + 0.8f, 0);
    if (display->itemNameText) display->itemNameText->gameObject().SetActive(false);
    if (display->amountText) display->amountText->gameObject().SetActive(false);
    row->itemDisplayScript = engine::Handle<ItemDisplayScript>(display);
    row->potionNameText = Text(*root, "Name", {6.8f, 0.6f}, 0.6f, 0.35f, 3.8f);
    row->potionDescriptionText = Text(*root, "Description", {6.8f, 0.7f}, 0.6f, -0.35f, 3);
    row->potionNameText->SetColour(kInk);
    row->potionDescriptionText->SetColour(kInk);
    root->SetActive(true);
    return root;
}

GameObject* BuildPotionsPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("GauntletPotionsInventoryPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<GauntletPotionsInventoryPanel>();
    RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kPotionsPanel);
    // The view is 9.2 by 9.2 and lowered by 0.5, leaving 1.4 of the panel free above it and 0.4
    // below. The 8.8 wide rows fit its width.
    RectTransform& view = Element("Rows", body.gameObject(), {kPotionsPanel.x - 0.4f, kPotionsPanel.y - 1.8f}, 0, -0.5f);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Content", 0.15f, 0.1f, 0.1f);
    // Rows belong under the scrolled content, not under the view, or they would not scroll.
    panel->potionDisplaySection = list.content->gameObject().handle();
    // What an empty list says, over the list's middle.
    RectTransform& empty = Element("Description", body.gameObject(), {kPotionsPanel.x - 1.2f, 2}, 0, 0);
    // A child of the body, not of the list, so it neither scrolls nor takes a row's place.
    panel->description = engine::Handle<ZVText>(panelparts::Label(empty, 2.6f, 3.4f));
    return root;
}

}  // namespace

// Must run before any of these panels is opened or a card or row is made, since they are all
// looked up by these names. The panel builders return inactive roots; the card and row builders
// return active ones.
void RegisterGauntletPanelTemplates() {
    engine::Templates::Register(GauntletMetaNodePanelScript::kTemplate, BuildMetaNodePanel);
    engine::Templates::Register(GauntletMetaNodePanelScript::kMerchantCardTemplate, BuildMerchantCard);
    engine::Templates::Register(GauntletMetaNodePanelScript::kTavernCardTemplate, BuildTavernCard);
    engine::Templates::Register(GauntletMetaNodePanelScript::kVaultCardTemplate, BuildVaultCard);
    engine::Templates::Register(GauntletPotionsInventoryPanel::kTemplate, BuildPotionsPanel);
    engine::Templates::Register(GauntletPotionsInventoryPanel::kRowTemplate, BuildPotionRow);
}
