// The templates of the chest panel, a pool's row, a pool's odds panel, an item's chance row and
// the ad chest panel, in world units for the narrowest screen the cameras fit.

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/AdChestPanels.h"
#include "src/features/store/ChestInfoPanelScript.h"
#include "src/features/store/ChestOddsPanels.h"
#include "src/features/store/ChestViewScript.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// The full height is for the chest panel; the others take the width from here and set a lower
// height of their own.
constexpr Vec2 kSheet{9.8f, 15.5f};
// Also the size of the header in a pool's odds panel and of the next reward strip in the ad chest
// panel, so these line up with the list rows.
constexpr Vec2 kRow{8.6f, 1.3f};
constexpr float kRowSpacing = 0.12f;

// A fixed-size row for a vertical list.
RectTransform& ListRow(const char* name, engine::Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    RectTransform& rect = RectTransform::On(*root);
    rect.SetSizeDelta(kRow);
    // The layout element repeats the rect's size as the preferred one, so a list that lays the row
    // out arrives at the same 8.6 by 1.3. Change both together through kRow.
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->preferredWidth = kRow.x;
    element->preferredHeight = kRow.y;
    panelparts::Sprite(rect, "backgroundDarkBrown");
    return rect;
}

// A column of rows hanging from its top.
void Column(RectTransform& rect) {
    auto* column = rect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    // Without forced expansion, few rows keep their height and gather at the top instead of
    // spreading over the whole column.
    column->childForceExpandHeight = false;
    // Width is left to the rows, which bring their own from ListRow.
    column->childControlWidth = false;
    column->childForceExpandWidth = false;
}

// Shared by the list row and the header of the pool's odds panel, so both offer the same handles
// to RewardPoolDisplayScript::Init. Positions count from the row's centre, whose half width is
// 4.3: the texts span -2.9 to 1.7, the range 1.75 to 3.15 and the button 3.25 to 4.15, so widening
// one runs into its neighbour.
void BuildPoolRowParts(GameObject& row, RewardPoolDisplayScript& pool) {
    pool.iconSprite = heroparts::Sprite(row, "Icon", "iconDefault", {1, 1}, -3.6f, 0);
    pool.typeText = heroparts::Label(row, "Type", {4.6f, 0.6f}, -0.6f, 0.22f, 3.5f);
    pool.guaranteeText = heroparts::Label(row, "Guarantee", {4.6f, 0.45f}, -0.6f, -0.35f, 2.6f);
    pool.rangeText = heroparts::Label(row, "Range", {1.4f, 0.8f}, 2.45f, 0, 4);
    RectTransform& detail = Element("Detail", row, {0.9f, 0.9f}, 3.7f, 0);
    // The container, not the button, is what Init switches on and off, so the button disappears
    // together with its holder.
    pool.detailContainer = Handle<GameObject>(&detail.gameObject());
    panelparts::Button info = panelparts::MakeButton("DetailButton", detail.gameObject(), {0.9f, 0.9f}, 0, 0, "buttonInfo");
    // Set before the text, so that the question mark is shown literally and not looked up as a
    // key.
    info.caption->skipLocalization = true;
    info.caption->SetText("?");
    pool.detailButton = Handle<engine::Clickable>(info.clickable);
}

GameObject* BuildPoolRow(engine::Transform* parent) {
    RectTransform& rect = ListRow("RewardPoolDisplay", parent);
    // The component sits on the root object, where the panels look for it with GetComponent after
    // instantiating the row.
    auto* pool = rect.gameObject().AddComponent<RewardPoolDisplayScript>();
    BuildPoolRowParts(rect.gameObject(), *pool);
    return &rect.gameObject();
}

GameObject* BuildChanceRow(engine::Transform* parent) {
    RectTransform& rect = ListRow("ChestContentsItemDisplay", parent);
    auto* row = rect.gameObject().AddComponent<ChestContentsItemDisplayScript>();
    ItemDisplayScript* item = ItemDisplayScript::Build(rect.gameObject(), "Item", {1.1f, 1.1f}, -3.55f, 0);
    row->itemDisplayScript = Handle<ItemDisplayScript>(item);
    // The item's name reads beside its picture, not squeezed above it.
    if (ZVText* name = item->itemNameText.Get()) {
        RectTransform& nameRect = RectTransform::On(name->gameObject());
        nameRect.SetSizeDelta({4.2f, 0.6f});
        // Counted from the picture at -3.55, this centres the name at -0.8. At 4.2 wide it spans
        // -2.9 to 1.3 and ends before the chance label, which starts at 1.5.
        nameRect.SetAnchoredPosition({2.75f, 0});
        name->SetMinFontSize(2.5f);
        name->SetMaxFontSize(3.5f);
        if (engine::TextRenderer* text = name->textComponent()) {
            // The text's own limits repeat the new rect size; with the old limits the name would
            // still be fitted to its former box.
            text->maxWidth = 4.2f;
            text->maxHeight = 0.6f;
        }
    }
    row->probabilityText = heroparts::Label(rect.gameObject(), "Chance", {2.6f, 0.8f}, 2.8f, 0, 4);
    // A tap on the row shows the chances of the item's amounts.
    row->openPanel = Handle<engine::Clickable>(rect.gameObject().AddComponent<engine::Clickable>());
    return &rect.gameObject();
}

GameObject* BuildAmountRow(engine::Transform* parent) {
    RectTransform& rect = ListRow("WeightedAmountDistributionDisplayItem", parent);
    auto* row = rect.gameObject().AddComponent<WeightedAmountDistributionDisplayItem>();
    RectTransform& icon = Element("Icon", rect.gameObject(), {1.1f, 1.1f}, -3.55f, 0);
    row->iconContainer = Handle<RectTransform>(&icon);
    // The picture has the same size as its container and fills it. Its own name and amount labels
    // are hidden by the row's Init, because the count label beside it shows the amount.
    row->icon = Handle<ItemDisplayScript>(ItemDisplayScript::Build(icon.gameObject(), "Item", {1.1f, 1.1f}, 0, 0));
    row->countText = heroparts::Label(rect.gameObject(), "Count", {2.4f, 0.8f}, -1.3f, 0, 4);
    row->probabilityText = heroparts::Label(rect.gameObject(), "Chance", {2.6f, 0.8f}, 2.8f, 0, 4);
    return &rect.gameObject();
}

// A sheet with a scrolling column of rows under `headerHeight` of its top.
RectTransform& SheetColumn(GameObject& root, PanelScript& panel, float headerHeight) {
    // BuildSheet also fills in the panel's own parts, such as panelGO, which BuildAmountPanel
    // reads right after this call.
    RectTransform& body = heroparts::BuildSheet(root, panel, {kSheet.x, 13.5f});
    // Of the sheet's 13.5 units, 2.2 are kept free above and below the rows, besides the header.
    // No header leaves 11.3 for the rows, a header of 2.2 leaves 9.1.
    const float height = 13.5f - 2.2f - headerHeight;
    // The centre is placed so that the view begins 1.6 plus the header below the sheet's top edge
    // at 6.75. Without a header it spans 5.15 down to -6.15; with a header of 2.2 it spans 2.95
    // down to -6.15, so the bottom edge stays put.
    RectTransform& view = Element("Rows", body.gameObject(), {kSheet.x - 0.6f, height}, 0, 13.5f / 2 - 1.6f - headerHeight - height / 2);
    // The caller gets the scrolled content, not the view, because the rows must be instantiated
    // under the part that moves.
    return *panelparts::BuildScrollColumn(view, "Content", kRowSpacing, 0.05f, 0.2f).content;
}

// The parent argument is ignored, here and in the other panel builders: the root is created
// without one.
GameObject* BuildAmountPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("ChestContentsItemDisplayPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<ChestContentsItemDisplayPanelScript>();
    RectTransform& rows = SheetColumn(*root, *panel, 2.2f);
    // Valid only after SheetColumn, which builds the sheet.
    GameObject& body = *panel->panelGO.Get();
    // The picture is centred at 4.15 and spans 3.25 to 5.05, inside the 2.2 units that the header
    // height above keeps free between 5.15 and 2.95.
    ItemDisplayScript* item = ItemDisplayScript::Build(body, "Item", {1.8f, 1.8f}, 0, 13.5f / 2 - 2.6f);
    panel->itemDisplayScript = Handle<ItemDisplayScript>(item);
    panel->distributionContainer = Handle<RectTransform>(&rows);
    return root;
}

GameObject* BuildPoolsPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("RewardPoolsInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<RewardPoolsInfoPanelScript>();
    // A header height of 0 lets the rows start directly under the title area.
    panel->rewardPoolContainer = Handle<RectTransform>(&SheetColumn(*root, *panel, 0));
    return root;
}

GameObject* BuildPoolInfoPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("RewardPoolInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<RewardPoolInfoPanelScript>();
    RectTransform& body = heroparts::BuildSheet(*root, *panel, {kSheet.x, 13.5f});
    // The header spans 4.95 down to 3.65 and the item list below begins at 3.4, so they stay 0.25
    // apart and the header does not scroll with the items.
    RectTransform& header = Element("Header", body.gameObject(), kRow, 0, 4.3f);
    // The header is a plain element and not a ListRow, so it needs its background added here.
    panelparts::Sprite(header, "backgroundDarkBrown");
    auto* pool = header.gameObject().AddComponent<RewardPoolDisplayScript>();
    // Must be set before the panel's Init fills the header, since that is when the flag is read.
    // Otherwise the header would offer a button that opens the same odds once more.
    pool->alwaysHideFindButton = true;
    BuildPoolRowParts(header.gameObject(), *pool);
    panel->rewardPoolDisplayScript = Handle<RewardPoolDisplayScript>(pool);
    RectTransform& view = Element("Items", body.gameObject(), {kSheet.x - 0.6f, 9.2f}, 0, -1.2f);
    const panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "Content", kRowSpacing, 0.05f, 0.2f);
    panel->rewardItemContainer = Handle<RectTransform>(column.content);
    return root;
}

// A countdown with its clock at height y; `container` receives the object that shows or hides it.
Handle<TimerDisplay> Countdown(GameObject& parent, float y, Handle<GameObject>& container) {
    RectTransform& timer = Element("Timer", parent, {4, 0.6f}, 0, y);
    // The whole timer object is handed out, so hiding it takes the clock and the time away
    // together.
    container = Handle<GameObject>(&timer.gameObject());
    auto* countdown = timer.gameObject().AddComponent<TimerDisplay>();
    countdown->animatedClockIcon = panelparts::TimerClock(timer.gameObject(), 0.5f, -1.4f, 0).handle();
    countdown->showClock = true;
    countdown->timeText = heroparts::Label(timer.gameObject(), "Time", {2.6f, 0.6f}, 0.3f, 0, 3.2f);
    // The label shows a running time, which is not a key to look up.
    countdown->timeText->skipLocalization = true;
    return Handle<TimerDisplay>(countdown);
}

// A cost button: its caption above, an icon and a cost below.
panelparts::Button CostButton(GameObject& parent, const char* name, float x, float y, const char* caption,
                              Handle<engine::SpriteRenderer>* icon, Handle<ZVText>& cost) {
    panelparts::Button button = panelparts::MakeButton(name, parent, {3.8f, 1.5f}, x, y, "buttonGreenCurrency");
    engine::GameObject& face = button.clickable->gameObject();
    RectTransform::On(button.caption->gameObject()).SetSizeDelta({3.4f, 0.6f});
    // The caption moves up to make room for the cost line underneath, and keeps the front depth so
    // that it is drawn before the button's face.
    button.caption->transform().SetLocalPosition({0, 0.35f, panelparts::kFrontZ});
    button.caption->SetMaxFontSize(3.2f);
    button.caption->SetText(caption);
    // The icon is optional. A caller that passes a handle gets the sprite back through it and can
    // change the picture later.
    if (icon) *icon = heroparts::Sprite(face, "Icon", "iconDiamond", {0.55f, 0.55f}, -1.1f, -0.3f);
    // With an icon the cost shifts right to 0.35 and starts at -0.75, just past the icon's edge at
    // -0.825. Without one it is centred on the button.
    cost = heroparts::Label(face, "Cost", {2.2f, 0.5f}, icon ? 0.35f : 0, -0.38f, 3);
    return button;
}

GameObject* BuildChestPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("ChestInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<ChestInfoPanelScript>();
    RectTransform& body = heroparts::BuildSheet(*root, *panel, kSheet);
    GameObject& b = body.gameObject();
    // The chest's name is the sheet's title label, so this copy of the handle has to follow
    // BuildSheet.
    panel->chestName = panel->title;

    // The chest picture comes from its own template, which must be registered by the time this
    // panel is built. If none is made, the panel is still built and chestView stays unset.
    GameObject* chest = engine::Templates::Instantiate(ChestViewScript::kTemplate, &b.transform());
    if (chest) {
        chest->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
        RectTransform::On(*chest).SetAnchoredPosition({0, 4.3f});
        panel->chestView = Handle<ChestViewScript>(chest->GetComponent<ChestViewScript>());
    }
    panel->chestKeyUnlockText = heroparts::Label(b, "KeyUnlock", {8, 0.5f}, 0, 2.55f, 3);

    RectTransform& rows = Element("PossibleRewards", b, {kRow.x, 5}, 0, -0.3f);
    Column(rows);
    // Moving the pivot to the top edge makes the list hang from a fixed height. The position is
    // set again afterwards because it now refers to that edge: centre -0.3 plus half of 5 gives
    // 2.2. Four rows with their gaps take 5.56 and end at -3.36, still above the bonus block,
    // which starts at -3.8.
    rows.SetPivot({0.5f, 1});
    rows.SetAnchoredPosition({0, 2.2f});
    panel->possibleRewardsContents = Handle<RectTransform>(&rows);

    RectTransform& bonus = Element("Bonus", b, {kRow.x, 1.1f}, 0, -4.35f);
    // Text, bar and info button are all children of this object, so the bonus part can be shown or
    // hidden as one.
    panel->bonusContainer = Handle<GameObject>(&bonus.gameObject());
    panel->bonusText = heroparts::Label(bonus.gameObject(), "BonusText", {kRow.x, 0.5f}, 0, 0.25f, 3);
    RectTransform& bar = Element("BonusBar", bonus.gameObject(), {6.5f, 0.3f}, 0, -0.3f);
    panelparts::Sprite(bar, "bar");
    panel->bonusBarItemContainer = Handle<GameObject>(&bar.gameObject());
    panelparts::Button bonusInfo =
        panelparts::MakeButton("BonusInfoButton", bonus.gameObject(), {0.7f, 0.7f}, kRow.x / 2 - 0.45f, -0.3f, "buttonInfo");
    bonusInfo.caption->skipLocalization = true;
    bonusInfo.caption->SetText("?");
    panel->bonusInfoButton = Handle<engine::Clickable>(bonusInfo.clickable);

    // Spans -5.0 to -5.6, between the bonus block's lower edge at -4.9 and the buttons' upper edge
    // at -5.75.
    panel->timerDisplay = Countdown(b, -5.3f, panel->timerContainer);

    // 1.2 above the sheet's lower edge, here -7.75 + 1.2 = -6.55. The buy buttons and the free
    // button share this height.
    const float buttonsY = -kSheet.y / 2 + 1.2f;
    RectTransform& buy = Element("BuyButtons", b, {kRow.x, 1.6f}, 0, buttonsY);
    panel->buyButtonContainer = Handle<GameObject>(&buy.gameObject());
    // The two buy buttons are 3.8 wide and centred 2.1 to either side, which leaves a gap of 0.4
    // between them.
    panelparts::Button single =
        CostButton(buy.gameObject(), "BuyButton", -2.1f, 0, "BUY", &panel->singleCostIcon, panel->singleCostText);
    panel->buyButtonClick = Handle<engine::Clickable>(single.clickable);
    panel->buyButtonSprite = Handle<engine::SpriteRenderer>(single.sprite);
    // The bulk button has a container of its own inside the buy group, so it can be hidden while
    // the single purchase stays.
    RectTransform& bulk = Element("Bulk", buy.gameObject(), {3.8f, 1.5f}, 2.1f, 0);
    panel->bulkBuyContainer = Handle<GameObject>(&bulk.gameObject());
    // A local handle: the panel gets no access to this icon, unlike the single button's, which it
    // keeps in singleCostIcon. The argument is still needed, because CostButton adds an icon only
    // when given one.
    Handle<engine::SpriteRenderer> bulkIcon;
    panelparts::Button many = CostButton(bulk.gameObject(), "BulkBuyButton", 0, 0, "BUY", &bulkIcon, panel->bulkCostText);
    panel->bulkBuyButtonClick = Handle<engine::Clickable>(many.clickable);

    // Occupies the same place as the buy group and overlaps it, so showing one container calls for
    // hiding the other.
    RectTransform& free = Element("FreeButton", b, {4, 1.5f}, 0, buttonsY);
    panel->freeButtonContainer = Handle<GameObject>(&free.gameObject());
    panelparts::Button collect = panelparts::MakeButton("CollectButton", free.gameObject(), {3.8f, 1.5f}, 0, 0, "buttonGreen");
    collect.caption->SetText("FREE");
    panel->collectButtonClick = Handle<engine::Clickable>(collect.clickable);
    return root;
}

// ---- the ad chest panel ---------------------------------------------------------------------

constexpr float kTierWidth = 2.9f;

// One tier: a title and a chest picture per state, collected ones ticked, the current one framed.
AdChestInfoPanelDisplay* BuildTier(GameObject& parent, float x, float y) {
    RectTransform& rect = Element("Tier", parent, {kTierWidth, 3}, x, y);
    auto* tier = rect.gameObject().AddComponent<AdChestInfoPanelDisplay>();
    // The members are references to the tier's own handles, so assigning to them in the loop below
    // fills the component directly.
    struct Parts {
        Handle<GameObject>& title;
        Handle<ZVText>& text;
        Handle<GameObject>& display;
        Handle<ItemDisplayScript>& item;
        const char* name;
    };
    Parts states[] = {{tier->collectedTitleGO, tier->collectedTitleText, tier->collectedAdChestDisplayGO,
                       tier->collectedItemDisplay, "Collected"},
                      {tier->currentTitleGO, tier->currentTitleText, tier->currentAdChestDisplayGO,
                       tier->currentItemDisplay, "Current"},
                      {tier->futureTitleGO, tier->futureTitleText, tier->futureAdChestDisplayGO, tier->futureItemDisplay,
                       "Future"}};
    // The states are built on top of one another at the same position, each with its own title and
    // display object, so that one can be shown while the others are hidden.
    for (Parts& state : states) {
        RectTransform& title = Element("Title", rect.gameObject(), {kTierWidth, 0.5f}, 0, 1.2f);
        state.title = title.gameObject().handle();
        state.text = heroparts::Label(title.gameObject(), state.name, {kTierWidth, 0.5f}, 0, 0, 3.2f);
        RectTransform& display = Element(state.name, rect.gameObject(), {2.2f, 2.2f}, 0, -0.3f);
        state.display = display.gameObject().handle();
        // The address tells which state this is: state.item refers to the tier's own handle, so it
        // equals the current one's address for that state alone.
        if (&state.item == &tier->currentItemDisplay) panelparts::Sprite(display, "frameGreen");
        state.item = Handle<ItemDisplayScript>(ItemDisplayScript::Build(display.gameObject(), "Chest", {2, 2}, 0, 0));
        // The tick belongs to the collected display object and so appears and disappears with it.
        if (&state.item == &tier->collectedItemDisplay)
            heroparts::Sprite(display.gameObject(), "Collected", "iconCheck", {0.7f, 0.7f}, 0.7f, -0.7f);
    }
    return tier;
}

GameObject* BuildAdChestPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("AdChestInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<AdChestInfoPanelScript>();
    RectTransform& body = heroparts::BuildSheet(*root, *panel, {kSheet.x, 12});
    GameObject& b = body.gameObject();
    // The tiers stand side by side, 3.1 apart: k = 0, 1, 2 gives x = -3.1, 0, 3.1, and together
    // they span -4.55 to 4.55 on a sheet 9.8 wide. They are added from left to right, so an index
    // in adChestDisplays is also the position on screen.
    for (int k = 0; k < 3; ++k)
        panel->adChestDisplays.emplace_back(BuildTier(b, (float(k) - 1) * (kTierWidth + 0.2f), 2.6f));

    // Spans -0.25 to -1.55, below the tiers, which end at 1.1, and above the countdown, which
    // starts at -2.3.
    RectTransform& reward = Element("NextReward", b, kRow, 0, -0.9f);
    panelparts::Sprite(reward, "backgroundDarkBrown");
    GameObject& icon = Element("GenericIcon", reward.gameObject(), {1.1f, 1.1f}, -3.5f, 0).gameObject();
    auto* generic = icon.AddComponent<GenericChestItemIcon>();
    // The icon is raised by 0.1 and the amount sits over its lower edge, so both fit the square at
    // the strip's left end.
    generic->itemIcon = heroparts::Sprite(icon, "Icon", "iconRuneGeneric", {1, 1}, 0, 0.1f);
    generic->amountText = heroparts::Label(icon, "Amount", {1.1f, 0.4f}, 0, -0.45f, 2.6f);
    panel->genericRewardItemIcon = Handle<GenericChestItemIcon>(generic);
    panel->rewardTitle = heroparts::Label(reward.gameObject(), "RewardTitle", {6.4f, 0.5f}, 0.7f, 0.3f, 3.4f);
    panel->rewardDescription = heroparts::Label(reward.gameObject(), "RewardDescription", {6.4f, 0.5f}, 0.7f, -0.25f, 2.8f);

    panel->timerDisplay = Countdown(b, -2.6f, panel->timerContainer);

    // The height is taken from this sheet's own 12 units: -6 + 1.1 = -4.9. Change it together with
    // the size given to BuildSheet above.
    panelparts::Button watch = panelparts::MakeButton("WatchAdButton", b, {3.8f, 1.3f}, 0, -12.0f / 2 + 1.1f,
                                                      AdChestInfoPanelScript::kReadySprite);
    panelparts::Sprite(Element("Icon", watch.clickable->gameObject(), {0.6f, 0.6f}, -1.3f, 0), "iconChestPlay");
    panel->watchAdButton = Handle<engine::Clickable>(watch.clickable);
    // Sprite and caption are kept besides the clickable, so the panel can change the button's look
    // and wording; the sprite it starts with is the ready one.
    panel->watchAdButtonSprite = Handle<engine::SpriteRenderer>(watch.sprite);
    panel->watchAdButtonText = Handle<ZVText>(watch.caption);
    return root;
}

}  // namespace

// The name registered here is the one StorePanels passes to PanelModel::Open, so this must have
// run before the first ad chest panel is opened.
void RegisterAdChestPanelTemplate() { engine::Templates::Register(AdChestInfoPanelScript::kTemplate, BuildAdChestPanel); }

// Covers rows as well as panels, because the panels' Init instantiates the rows by these same
// names. A row whose template yields no object is skipped there without a message, so a missing
// registration shows up as an empty list.
void RegisterChestOddsTemplates() {
    engine::Templates::Register(RewardPoolDisplayScript::kTemplate, BuildPoolRow);
    engine::Templates::Register(ChestContentsItemDisplayScript::kTemplate, BuildChanceRow);
    engine::Templates::Register(RewardPoolInfoPanelScript::kTemplate, BuildPoolInfoPanel);
    engine::Templates::Register(WeightedAmountDistributionDisplayItem::kTemplate, BuildAmountRow);
    engine::Templates::Register(ChestContentsItemDisplayPanelScript::kTemplate, BuildAmountPanel);
    engine::Templates::Register(RewardPoolsInfoPanelScript::kTemplate, BuildPoolsPanel);
}

// Registered apart from the odds templates, yet the chest panel depends on them for its pool rows
// and on the chest view's template for its picture.
void RegisterChestInfoPanelTemplate() { engine::Templates::Register(ChestInfoPanelScript::kTemplate, BuildChestPanel); }
