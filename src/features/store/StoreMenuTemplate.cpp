// The store's layout. The Store page: the discount line, the tab strip of the catalogue's
// tabs, the header (the tab's title, the shop reset timer and the daily-deal refresh button)
// and the scroll list the display fills with sections; a spinner stands in while the
// catalogue loads. A section is a column (its divider, description and rows), a row a line
// of cards. A card: its frame, the product's tile, its name, the owned-amount line, the buy
// button with its cost, and the sold-out and banner overlays.

#include "engine/render/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/render/SpriteLibrary.h"
#include "src/features/store/ChestListItem.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/SpecialOffersStorePanel.h"
#include "src/features/store/StoreBundleTemplates.h"
#include "src/features/store/BundlePanels.h"
#include "src/features/store/RewardPreviewPanelScript.h"
#include "src/features/store/RewardTileWidgets.h"
#include "src/features/store/SequentialBundles.h"
#include "src/features/store/StoreCard.h"
#include "src/features/store/StoreDisplay.h"
#include "src/features/store/StoreMenu.h"
#include "src/features/store/StoreRefreshButton.h"
#include "src/features/store/StoreSectionParts.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/ZVText.h"
#include "src/ui/CostWidget.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TabNavigator.h"
#include "src/ui/TimerDisplay.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

constexpr float kListWidth = 10.2f;
// The fixed bands above the list add up to 0.6 + 1.1 + 0.1 + 1.0 + 0.1 = 2.9; BuildStoreDisplay
// gives the list whatever height remains.
constexpr float kDiscountHeight = 0.6f;
constexpr float kTabHeight = 1.1f;
constexpr float kHeaderHeight = 1.0f;
constexpr float kSpacing = 0.25f;
// Three cards and two gaps take 3 * 3.2 + 2 * 0.25 = 10.1 of the list's 10.2, so a wider card or
// gap would push a row of three past the edges.
constexpr Vec2 kCard{3.2f, 4.4f};
constexpr float kOwnedBarHeight = 0.36f;
// Two chest cards and a gap take 2 * 4.9 + 0.25 = 10.05, just inside the list's width.
constexpr Vec2 kChestCard{4.9f, 5.0f};
constexpr Vec2 kDivider{kListWidth, 1.0f};
constexpr Vec2 kDescription{kListWidth, 0.7f};
constexpr float kBadge = 0.5f;
// Matches the six ids of StoreMenu::ShownIds. Both the store page and the special-offers panel get
// this many buttons, whatever number of ids their display is given.
constexpr int kTabs = 6;
constexpr Vec2 kTab{3.3f, kTabHeight};
using storeparts::Fixed;
using storeparts::kInk;
using storeparts::Text;

// Builds a hidden count badge centred on x, y in the parent's space and returns its script, for
// the caller to hand to whatever drives the count.
NotificationBadgeScript* Badge(GameObject& parent, float x, float y) {
    RectTransform& rect = Element("Badge", parent, {kBadge, kBadge}, x, y);
    // Element takes just x and y, so the depth is set afterwards. Three steps of kFrontZ put the
    // badge in front of a tab's caption, which sits at one.
    rect.transform().SetLocalPosition({x, y, 3 * panelparts::kFrontZ});
    rect.gameObject().SetActive(false);
    auto* background = rect.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    background->size = {kBadge, kBadge};
    GameObject& count = Element("Count", rect.gameObject(), {kBadge, kBadge}).gameObject();
    auto* text = count.AddComponent<engine::TextRenderer>();
    text->fontSize = 0.3f;
    text->alignment = engine::TextAlign::Center;
    auto* script = rect.gameObject().AddComponent<NotificationBadgeScript>();
    script->countText = engine::Handle<engine::TextRenderer>(text);
    script->sprite = engine::Handle<engine::SpriteRenderer>(background);
    script->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId("HUD", "badgeRed");
    script->defaultText = "!";
    return script;
}

// ---- the page -----------------------------------------------------------------------------------

void BuildTabStrip(GameObject& root, StoreDisplay& display, float y) {
    // Fills two lists side by side: entry i of the navigator's buttonInfos and entry i of the
    // display's tabSprites belong to the same button. Keep both pushes in the same pass of the
    // loop, or icons and buttons drift apart.
    GameObject& strip = Element("StoreTabs", root, {kListWidth, kTabHeight}, 0, y).gameObject();
    auto* tabs = strip.AddComponent<TabNavigator>();
    display.tabNavigator = engine::Handle<TabNavigator>(tabs);
    // A row: the tabs the catalogue offers share the strip, the hidden ones take no room.
    auto* row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 0.1f;
    row->childAlignment = engine::ChildAlignment::MiddleCenter;
    // The row places the buttons but leaves their size alone, so they stay 3.3 wide however many
    // are shown. Three shown tabs take 3 * 3.3 + 2 * 0.1 = 10.1 of the strip's 10.2.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    const float width = kTab.x;
    for (int i = 0; i < kTabs; ++i) {
        const std::string name = "StoreTab" + std::to_string(i);
        panelparts::Button button = panelparts::MakeButton(name.c_str(), strip, kTab, 0, 0, StoreDisplay::kTabSprite);
        Fixed(button.clickable->gameObject(), kTab);
        button.caption->transform().SetLocalPosition({0.3f, 0, panelparts::kFrontZ});
        // Beside the icon: the caption's text box narrows with its rectangle.
        const Vec2 caption{width - 0.9f, kTabHeight - 0.2f};
        RectTransform::On(button.caption->gameObject()).SetSizeDelta(caption);
        button.caption->SetWidth(caption.x);
        button.caption->SetHeight(caption.y);
        RectTransform& icon = Element("Icon", button.clickable->gameObject(), {0.55f, 0.55f}, -width / 2 + 0.38f, 0);
        auto* iconSprite = panelparts::Sprite(icon, "iconDefault");
        TabNavigator::ButtonInfo info;
        info.button = engine::Handle<engine::Clickable>(button.clickable);
        info.buttonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
        // The navigator and the display's tabSprites share this one renderer, so a sprite or
        // colour set through either shows in both.
        info.buttonIcon = engine::Handle<engine::SpriteRenderer>(iconSprite);
        info.text = engine::Handle<ZVText>(button.caption);
        info.tabGO = button.clickable->gameObject().handle();
        // Puts the badge at the button's top right corner: its centre at x = 1.65 - 0.25 = 1.4
        // makes the right edges meet, and y = 0.55 - 0.17 lets it stand about 0.08 above the
        // button.
        info.notificationBadgeScript = engine::Handle<NotificationBadgeScript>(
            Badge(button.clickable->gameObject(), width / 2 - kBadge / 2, kTabHeight / 2 - kBadge / 3));
        tabs->buttonInfos.push_back(std::move(info));
        display.tabSprites.push_back(engine::Handle<engine::SpriteRenderer>(iconSprite));
        button.clickable->gameObject().SetActive(false);  // offered once the catalogue has the tab
    }
}

void BuildHeader(GameObject& root, StoreDisplay& display, float y) {
    GameObject& header = Element("StoreHeader", root, {kListWidth, kHeaderHeight}, 0, y).gameObject();
    panelparts::Sprite(RectTransform::On(header), "bgStoreHeader");
    // The title keeps to the left: centred at -5.1 + 1.8 = -3.3 and 3.2 wide, it runs from -4.9 to
    // -1.7. The timer and the refresh button are both built at the header's centre.
    display.shopTitleText = Text(header, "ShopTitle", {3.2f, kHeaderHeight}, -kListWidth / 2 + 1.8f, 0, 4.5f);
    display.shopTitleText->SetColour(kInk);
    // The timer and the button move between the header's centre and its two sides.
    GameObject& timerRoot = Element("ResetTimer", header, {2.6f, 0.7f}).gameObject();
    auto* timer = timerRoot.AddComponent<TimerDisplay>();
    timer->animatedClockIcon = panelparts::TimerClock(timerRoot, 0.55f, -1.0f, 0).handle();
    timer->showClock = true;
    timer->timeText = Text(timerRoot, "Value", {2, 0.7f}, 0.3f, 0, 3.2f, false);
    timer->timeTextColor = kInk;  // the countdown takes its own colour when it starts
    display.refreshTimerDisplay = engine::Handle<TimerDisplay>(timer);
    // The script sits on an outer object and the clickable on a child, so moving the outer one
    // carries the button, its caption, the diamond and the price together.
    GameObject& refreshRoot = Element("RefreshButton", header, {2.6f, 0.8f}).gameObject();
    auto* refresh = refreshRoot.AddComponent<StoreRefreshButton>();
    panelparts::Button button = panelparts::MakeButton("Refresh", refreshRoot, {2.6f, 0.8f}, 0, 0, "buttonBlue");
    refresh->button = engine::Handle<engine::Clickable>(button.clickable);
    refresh->refreshText = engine::Handle<ZVText>(button.caption);
    // The caption moves left of centre to leave the right half of the button to the diamond and
    // the price.
    button.caption->transform().SetLocalPosition({-0.45f, 0, panelparts::kFrontZ});
    panelparts::Sprite(Element("Diamond", button.clickable->gameObject(), {0.45f, 0.45f}, 0.55f, 0), "iconDiamond");
    refresh->priceText = Text(button.clickable->gameObject(), "Price", {0.7f, 0.6f}, 1.0f, 0, 3, false);
    display.refreshButton = engine::Handle<StoreRefreshButton>(refresh);
}

// Builds one store display, for the store page or for the special-offers panel, from the top down.
// Here top is the upper edge of the space still free. With a height of 16 it starts at 8 - 0.6 =
// 7.4, is 6.2 below the tab strip and 5.1 below the header. The first 0.6 is left free for the
// discount line that BuildStoreMenu adds.
StoreDisplay* BuildStoreDisplay(GameObject& parent, Vec2 size, const std::vector<StoreTabId>& shownIds) {
    GameObject& displayObject = Element("StoreDisplay", parent, size).gameObject();
    auto* display = displayObject.AddComponent<StoreDisplay>();
    display->shownIds = shownIds;
    float top = size.y / 2 - kDiscountHeight;
    BuildTabStrip(displayObject, *display, top - kTabHeight / 2);
    top -= kTabHeight + 0.1f;
    BuildHeader(displayObject, *display, top - kHeaderHeight / 2);
    top -= kHeaderHeight + 0.1f;

    // The list takes what is left down to the bottom edge at -size.y / 2. In the example that is
    // 5.1 + 8 = 13.1 high, centred at 5.1 - 6.55 = -1.45, so it ends exactly at -8.
    const float viewHeight = top + size.y / 2;
    RectTransform& view = Element("StoreView", displayObject, {size.x, viewHeight}, 0, top - viewHeight / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "StoreContent", kSpacing, kSpacing, kSpacing);
    display->scrollRect = engine::Handle<engine::ScrollRect>(list.scroll);
    display->scrollListContent = list.content->gameObject().handle();
    display->Content.push_back(view.gameObject().handle());

    // The spinner shares the list's centre but is a sibling of the view and not part of Content,
    // so either can be shown without the other.
    RectTransform& spinner = Element("LoadingSpinner", displayObject, {1.4f, 1.4f}, 0, top - viewHeight / 2);
    panelparts::Sprite(spinner, "spinner");
    display->loadingSpinner = spinner.gameObject().handle();
    return display;
}

}  // namespace

void BuildStoreMenu(GameObject& page, Vec2 size) {
    RectTransform& root = Element("StoreMenu", page, size);
    GameObject& menuObject = root.gameObject();
    menuObject.SetActive(false);  // the parts are set before the menu and its display wake
    auto* menu = menuObject.AddComponent<StoreMenu>();
    StoreDisplay* display = BuildStoreDisplay(menuObject, size, StoreMenu::ShownIds());
    // The page has this one main display. StoreMenu's scroll methods search this list, so a
    // display left out of it is not found by them.
    menu->allMainDisplays.push_back(engine::Handle<StoreDisplay>(display));

    // The store-wide discount above the tab strip: its label on the left, its countdown on the right.
    GameObject& discount =
        Element("Discount", menuObject, {kListWidth, kDiscountHeight}, 0, size.y / 2 - kDiscountHeight / 2).gameObject();
    // Label and countdown each take half the line: the label from -5.1 to 0, the countdown from 0
    // to 5.1.
    ZVText* label = Text(discount, "DiscountText", {kListWidth / 2, kDiscountHeight}, -kListWidth / 4, 0, 3.2f, false).Get();
    menu->discountText.push_back(engine::Handle<ZVText>(label));
    // SetDiscountCountdown switches the timer's parent, so the timer needs a parent of its own.
    // Placed directly under Discount, it would take the label away with it when it is hidden.
    GameObject& countdownRoot =
        Element("DiscountCountdown", discount, {kListWidth / 2, kDiscountHeight}, kListWidth / 4, 0).gameObject();
    auto* countdown =
        Element("Timer", countdownRoot, {kListWidth / 2, kDiscountHeight}).gameObject().AddComponent<TimerDisplay>();
    countdown->timeText = Text(countdown->gameObject(), "Value", {kListWidth / 2, kDiscountHeight}, 0, 0, 3.2f, false);
    menu->discountCountdown.push_back(engine::Handle<TimerDisplay>(countdown));
    // Hides the same two objects that StoreMenu later switches: the label's own object and the
    // timer's parent. Both stay hidden until the game-loaded pass checks the discount window.
    for (GameObject* hidden : {&label->gameObject(), &countdownRoot}) hidden->SetActive(false);
    // Must come last: waking the menu runs its Awake, and by now the display, the labels and the
    // timer are in place.
    menuObject.SetActive(true);
}

namespace {

// ---- sections and rows --------------------------------------------------------------------------

GameObject* BuildSection(engine::Transform* parent) {
    // Makes an empty column of the list's width; the height of 1 is just a starting value. Its
    // children come later, from the templates below.
    GameObject* root = GameObject::Create("StoreSection", parent);
    RectTransform::On(*root).SetSizeDelta({kListWidth, 1});
    root->AddComponent<StoreSectionScript>();
    auto* column = root->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kSpacing;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    // Children keep their own width and are centred, so something narrower than the list is not
    // stretched across it.
    column->childControlWidth = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    return root;
}

GameObject* BuildDivider(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StoreDivider", parent);
    Fixed(*root, kDivider);
    auto* divider = root->AddComponent<StoreDivider>();
    divider->dividerImage = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(RectTransform::On(*root), "bannerStoreSection"));
    // The title box is 3 narrower than the divider and centred, which leaves 1.5 free at either
    // end.
    divider->dividerText.push_back(Text(*root, "Title", {kListWidth - 3, kDivider.y}, 0, 0, 5));
    GameObject& discount = Element("Discount", *root, {1.6f, 0.8f}, kListWidth / 2 - 1.0f, 0).gameObject();
    panelparts::Sprite(RectTransform::On(discount), "badgeStoreDiscount");
    divider->discountText = Text(discount, "Value", {1.4f, 0.7f}, 0, 0, 3.8f, false);
    // The container holds both the badge sprite and its value, so one switch shows or hides the
    // pair. It starts hidden, so a section without a discount needs no further step.
    divider->discountContainer = discount.handle();
    discount.SetActive(false);
    return root;
}

GameObject* BuildDescription(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StoreElementDescription", parent);
    Fixed(*root, kDescription);
    root->AddComponent<StoreElementDescription>()->descriptionText = Text(*root, "Text", kDescription, 0, 0, 3.2f);
    return root;
}

// The retry strip: a dimming sheet that swallows taps, with the retry text and button on it.
// It stands outside its section's layout; the display hangs it over the section once built.
GameObject* BuildRetryBlocker(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StoreRetryBlocker", parent);
    root->SetActive(false);  // woken once its parts are set
    RectTransform::On(*root).SetSizeDelta({kListWidth, 1});
    // Without this the section's column would count the blocker as one more row and push the real
    // rows apart.
    root->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* strip = root->AddComponent<StoreRetryBlocker>();
    GameObject& dim = Element("Dim", *root, {kListWidth, 1}).gameObject();
    engine::SpriteRenderer* shade = panelparts::Sprite(RectTransform::On(dim), "blockerDim");
    shade->color = panelparts::kDarkScreenColour;
    // The section's height is not known here, so the sheet and its collider both start 1 high. The
    // script gets a handle to each: they have to grow together, or taps would pass where the sheet
    // looks closed.
    strip->dimScreen = engine::Handle<engine::SpriteRenderer>(shade);
    strip->dimScreenBoxCollider = engine::Handle<engine::BoxCollider2D>(dim.AddComponent<engine::BoxCollider2D>(engine::Vec2{kListWidth, 1}));
    // Text and button hang under one object, so they can be moved or hidden together. The text
    // runs from -0.1 to 0.9 and the button from -0.9 to -0.1, so they meet without overlapping.
    GameObject& info = Element("RetryInfo", dim, {kListWidth - 1, 2}).gameObject();
    strip->retryInfo = info.handle();
    strip->retryText = Text(info, "Text", {kListWidth - 1, 1}, 0, 0.4f, 3.6f);
    panelparts::Button retry = panelparts::MakeButton("RetryButton", info, {2.6f, 0.8f}, 0, -0.5f, "buttonBlue");
    strip->retryButton = engine::Handle<engine::Clickable>(retry.clickable);
    strip->retryButtonText = engine::Handle<ZVText>(retry.caption);
    root->SetActive(true);
    return root;
}

// A row starts empty and as high as an ordinary card.
GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StoreRow", parent);
    RectTransform::On(*root).SetSizeDelta({kListWidth, kCard.y});
    auto* row = root->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kSpacing;
    row->childAlignment = engine::ChildAlignment::MiddleCenter;
    // With control and expansion both off, cards keep their own size and a short row stays
    // together in the middle: two cards take 2 * 3.2 + 0.25 = 6.65 and leave about 1.8 free on
    // either side.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return root;
}

// ---- cards --------------------------------------------------------------------------------------

StoreCard* BuildCardFace(GameObject& root, Vec2 size, float tileScale, float tileY, bool showsOwned) {
    // Builds the parts that ordinary and chest cards share and hands them to a new StoreCard.
    // Positions follow from size, so both card sizes keep the same margins. Depth goes in steps of
    // kFrontZ: the tile at 1, the sold-out sheet at 6, the banners at 8. A new part has to pick
    // its step with these in mind.
    Fixed(root, size);
    panelparts::Sprite(RectTransform::On(root), "bgStoreCard");
    auto* card = root.AddComponent<StoreCard>();
    card->productNameText = Text(root, "ProductName", {size.x - 0.3f, 0.7f}, 0, size.y / 2 - 0.5f, 3.6f);
    card->productNameText->SetColour(kInk);
    GameObject* tile = engine::Templates::Instantiate(MainQuestRewardPanelScript::kTileTemplate, &root.transform());
    // Without a tile the card is still completed; its rewardItem handle just stays empty.
    if (tile) {
        tile->transform().SetLocalPosition({0, tileY, panelparts::kFrontZ});
        tile->transform().SetLocalScale({tileScale, tileScale, 1});
        card->rewardItem = engine::Handle<RewardItemScript>(tile->GetComponent<RewardItemScript>());
        // The card's owned bar tells what the player holds; the tile's own count of shards
        // would repeat it over the buy button.
        if (RewardItemScript* reward = card->rewardItem.Get(); reward && showsOwned)
            if (engine::GameObject* owned = reward->inventoryDisplayContainerGO.Get()) {
                owned->SetActive(false);
                // Clearing the handle matters as much as hiding the object: the tile's script then
                // has nothing through which to switch its count back on.
                reward->inventoryDisplayContainerGO = {};
            }
    }

    // The owned bar between the tile's count and the buy button. Its fill is a child of its
    // own: a shard bar's fill is shortened, which must not move or squeeze the texts on it.
    const Vec2 bar{size.x - 0.4f, kOwnedBarHeight};
    GameObject& inventory = Element("Inventory", root, bar, 0, -size.y / 2 + 1.25f).gameObject();
    // The bar is built in both cases, so the fill and text handles below are set on chest cards
    // too. There it is hidden and inventoryGO stays empty, so the card cannot show it through that
    // handle.
    if (showsOwned) card->inventoryGO = inventory.handle();
    else inventory.SetActive(false);
    // The empty part of the bar is the same sprite as the fill in a darker colour, so the shape
    // matches where a shortened fill uncovers it.
    panelparts::Sprite(RectTransform::On(inventory), "barFillBlue")->color = StoreCard::darkFillColor;
    GameObject& fill = Element("Fill", inventory, bar).gameObject();
    // Half a step of kFrontZ puts the fill in front of the dark bar while staying behind whatever
    // sits a full step forward.
    fill.transform().SetLocalPosition({0, 0, panelparts::kFrontZ / 2});
    card->inventoryFillBar = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(RectTransform::On(fill), "barFillBlue"));
    // The two texts split the bar: on an ordinary card the label takes -1.4 to 0 and the amount 0
    // to 1.4.
    card->youOwnText = Text(inventory, "YouOwn", {bar.x / 2, bar.y}, -bar.x / 4, 0, 2.6f);
    card->inventoryAmountText = Text(inventory, "Amount", {bar.x / 2, bar.y}, bar.x / 4, 0, 2.6f, false);

    panelparts::Button buy = panelparts::MakeButton("BuyButton", root, {size.x - 0.4f, 0.9f}, 0, -size.y / 2 + 0.6f,
                                                    "buttonGreen");
    card->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    buy.caption->gameObject().SetActive(false);  // the price stands in its place
    // Icon, cost and old price share one object over the button, so a single switch clears the
    // button's face. ChestListItem is given this same object as its purchaseContainer.
    GameObject& price = Element("Price", buy.clickable->gameObject(), {size.x - 0.4f, 0.9f}).gameObject();
    card->priceGO = price.handle();
    auto* cost = price.AddComponent<CostContainerScript>();
    RectTransform& icon = Element("CostIcon", price, {0.55f, 0.55f}, -0.75f, 0);
    icon.transform().SetLocalPosition({-0.75f, 0, 2 * panelparts::kFrontZ});
    cost->currencyIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(icon, "iconDiamond"));
    // On an ordinary card the cost box is 1.6 wide and runs from -0.5 to 1.1, starting where the
    // currency icon ends at about -0.48.
    cost->costText = Text(price, "Cost", {size.x - 1.6f, 0.8f}, 0.3f, 0, 4.5f, false);
    // The old price with a thin strike across it stands above and to the right of the current
    // cost. It starts hidden, so a plain price shows alone.
    GameObject& base = Element("BaseCost", price, {1.0f, 0.4f}, 0.9f, 0.55f).gameObject();
    cost->baseCostContainer = base.handle();
    cost->baseCostText = Text(base, "Value", {1.0f, 0.4f}, 0, 0, 2.4f, false);
    panelparts::Sprite(Element("Strike", base, {0.9f, 0.06f}), "barDivider");
    base.SetActive(false);
    card->costContainerScript = engine::Handle<CostContainerScript>(cost);

    RectTransform& faded = Element("SoldOut", root, size);
    // Six steps forward, the sheet covers the tile, the name and the price, so the whole card
    // looks faded when it is shown.
    faded.transform().SetLocalPosition({0, 0, 6 * panelparts::kFrontZ});
    panelparts::Sprite(faded, "blockerDim")->color = panelparts::kDarkScreenColour;
    card->darkFadedBgGO = faded.gameObject().handle();
    faded.gameObject().SetActive(false);
    GameObject& purchased = Element("Purchased", buy.clickable->gameObject(), {size.x - 0.4f, 0.9f}).gameObject();
    // This depth counts from the button, which is its parent. At seven steps the text stays in
    // front of the sold-out sheet and can be read while the rest of the card is dimmed.
    purchased.transform().SetLocalPosition({0, 0, 7 * panelparts::kFrontZ});
    Text(purchased, "Text", {size.x - 0.4f, 0.9f}, 0, 0, 4)->SetText("PURCHASED");
    card->purchasedGO = purchased.handle();
    purchased.SetActive(false);

    GameObject& banner = Element("Banner", root, {size.x, 0.55f}, 0, size.y / 2 + 0.05f).gameObject();
    // The banner sits across the card's top edge: on an ordinary card it runs from about 1.98 to
    // 2.53 while the card ends at 2.2. Eight steps forward, it also shows over the sold-out sheet.
    banner.transform().SetLocalPosition({0, size.y / 2 + 0.05f, 8 * panelparts::kFrontZ});
    card->bannerContainer = banner.handle();
    card->bannerSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(RectTransform::On(banner), "bgStoreBannerRed"));
    card->bannerText = Text(banner, "Text", {size.x - 0.2f, 0.5f}, 0, 0, 3);
    banner.SetActive(false);
    GameObject& bonus = Element("Bonus", root, {size.x, 0.7f}, 0, size.y / 2 - 1.1f).gameObject();
    bonus.transform().SetLocalPosition({0, size.y / 2 - 1.1f, 8 * panelparts::kFrontZ});
    card->bannerImage =
        engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(RectTransform::On(bonus), "bgStorePurchaseBannerRed"));
    card->mutliplierText = Text(bonus, "Multiplier", {1, 0.6f}, -size.x / 2 + 0.6f, 0, 3.4f, false);
    card->bonusAmountText = Text(bonus, "Amount", {1.2f, 0.6f}, 0.2f, 0, 3.4f, false);
    card->bonusInfoText = Text(bonus, "Info", {size.x - 0.4f, 0.4f}, 0, -0.5f, 2.4f);
    // The bonus strip is the parent of its three texts, so this one entry is enough to show or
    // hide them with it.
    card->bonusOnlyObjects.push_back(bonus.handle());
    bonus.SetActive(false);
    return card;
}

GameObject* BuildCard(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StoreCard", parent);
    // A smaller tile, higher up, leaves room for its count and the owned bar below it.
    BuildCardFace(*root, kCard, 0.95f, 0.6f, true);
    return root;
}

// A chest card is the shared face with a larger tile, no owned bar and a ChestListItem on the same
// object. BuildCardFace has to run first, because the chest script takes over the card's price
// object and buy button.
GameObject* BuildChestCard(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StoreCardChest", parent);
    StoreCard* card = BuildCardFace(*root, kChestCard, 1.5f, 0.35f, false);
    auto* chest = root->AddComponent<ChestListItem>();
    chest->purchaseContainer = card->priceGO;
    // Gives the chest the renderer of the card's own button, so a change of face lands on the
    // button the player taps and needs no second one. The dereference relies on BuildCardFace
    // having set buyButton.
    chest->buttonBackground = engine::Handle<engine::SpriteRenderer>(
        card->buyButton->gameObject().GetComponent<engine::SpriteRenderer>());
    // The free chest's own button face over the price, and its countdown above the button.
    // The free chest's caption on the card's own button, in place of the price.
    GameObject& free = Element("Collect", card->buyButton->gameObject(), {kChestCard.x - 0.4f, 0.9f}).gameObject();
    chest->collectionText = Text(free, "Text", {kChestCard.x - 0.6f, 0.8f}, 0, 0, 4.5f);
    chest->freeCollectionContainer = free.handle();
    free.SetActive(false);
    // The countdown is centred at -2.5 + 1.4 = -1.1 and runs from -1.35 to -0.85, just above the
    // button's top at -1.45. It uses the space of the owned bar, which is free because this card
    // was built with showsOwned false.
    GameObject& freeIn = Element("FreeIn", *root, {kChestCard.x - 0.4f, 0.5f}, 0, -kChestCard.y / 2 + 1.4f).gameObject();
    auto* countdown = freeIn.AddComponent<TimerDisplay>();
    countdown->animatedClockIcon = panelparts::TimerClock(freeIn, 0.45f, -1.3f, 0).handle();
    countdown->showClock = true;
    countdown->timeText = Text(freeIn, "Value", {2.4f, 0.5f}, 0.2f, 0, 3, false);
    countdown->timeTextColor = kInk;
    chest->freeInCountdown = engine::Handle<TimerDisplay>(countdown);
    chest->freeInContainer = freeIn.handle();
    freeIn.SetActive(false);
    // Centred at 2.45 - 0.25 = 2.2 and 2.5 - 0.25 = 2.25, the badge lies exactly in the card's top
    // right corner.
    chest->notificationBadgeScript =
        engine::Handle<NotificationBadgeScript>(Badge(*root, kChestCard.x / 2 - kBadge / 2, kChestCard.y / 2 - kBadge / 2));
    return root;
}

GameObject* BuildInfinityStoneDisplay(engine::Transform* parent) {
    GameObject* root = GameObject::Create("StoreInfinityStoneDisplay", parent);
    Fixed(*root, {kListWidth, 0.7f});
    panelparts::Sprite(Element("Icon", *root, {0.55f, 0.55f}, -kListWidth / 2 + 0.6f, 0), "iconInfinityStone");
    // No script is attached to this line, so its text is set here once. The box runs from -4.0 to
    // 4.6, clear of the icon, which ends at about -4.2.
    Text(*root, "Text", {kListWidth - 1.6f, 0.7f}, 0.3f, 0, 3)->SetText("STORE_INFINITY_STONE_DESC");
    return root;
}

// The watch-ad banner: this build shows no advertisements, so it offers nothing to watch and
// says so, in place of a button that could never play one.
GameObject* BuildWatchAdBanner(engine::Transform* parent) {
    constexpr Vec2 kBanner{kListWidth, 1.3f};
    GameObject* root = GameObject::Create("StoreWatchAd", parent);
    Fixed(*root, kBanner);
    panelparts::Sprite(RectTransform::On(*root), "frameBlack");
    // The icon ends at -4.35 + 0.45 = -3.9 and the text box starts at 0.55 - 3.8 = -3.25, so a
    // long message does not run under the icon.
    panelparts::Sprite(Element("Icon", *root, {0.9f, 0.9f}, -kListWidth / 2 + 0.75f, 0), "iconChestPlay");
    Text(*root, "Text", {kListWidth - 2.6f, 1.1f}, 0.55f, 0, 2.8f)->SetText(StoreDisplay::kWatchAdUnavailable);
    return root;
}

constexpr Vec2 kSpecialOffersBody{10.6f, 16.5f};

// The parent passed in is not used: the panel is created without one. Unlike BuildStoreMenu, this
// returns its root still asleep, with the display already set.
GameObject* BuildSpecialOffersPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("SpecialOffersPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<SpecialOffersStorePanel>();
    GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kSpecialOffersBody).gameObject();
    // The body less its margins gives 10.3 by 14.9: wide enough for the list's 10.2, with 14.9 -
    // 2.9 = 12.0 left for scrolling. Placed 0.65 below the centre, the area leaves 1.45 free at
    // the top of the body and 0.15 at the bottom.
    const Vec2 inner{kSpecialOffersBody.x - 0.3f, kSpecialOffersBody.y - 1.6f};
    GameObject& area = Element("Offers", body, inner, 0, -0.65f).gameObject();
    // The same display as on the store page, given the special-offers tabs. It belongs to the
    // panel and is not in StoreMenu's allMainDisplays, so StoreMenu::ScrollToElement reaches it
    // through the panel.
    panel->storeDisplay = engine::Handle<StoreDisplay>(BuildStoreDisplay(area, inner, SpecialOffersStorePanel::ShownIds()));
    return root;
}

}  // namespace

// Ties each template key to its builder; the builders themselves run when a template is
// instantiated. Registration therefore has to come before the first display asks for a section or
// card. The store page has no key here, as BuildStoreMenu is called directly.
void RegisterStoreMenuTemplates() {
    engine::Templates::Register(SpecialOffersStorePanel::kTemplate, BuildSpecialOffersPanel);
    engine::Templates::Register(StoreDisplay::kSectionTemplate, BuildSection);
    engine::Templates::Register(StoreDisplay::kDividerTemplate, BuildDivider);
    engine::Templates::Register(StoreDisplay::kDescriptionTemplate, BuildDescription);
    engine::Templates::Register(StoreDisplay::kRowTemplate, BuildRow);
    engine::Templates::Register(StoreDisplay::kRetryBlockerTemplate, BuildRetryBlocker);
    engine::Templates::Register(StoreDisplay::kCardTemplate, BuildCard);
    engine::Templates::Register(StoreDisplay::kChestCardTemplate, BuildChestCard);
    engine::Templates::Register(StoreDisplay::kInfinityStoneTemplate, BuildInfinityStoneDisplay);
    engine::Templates::Register(StoreDisplay::kWatchAdTemplate, BuildWatchAdBanner);
    // The other store templates are registered from here too, so a single call covers the bundles,
    // their panels, the reward tile widgets and the reward preview.
    RegisterStoreBundleTemplates();
    RegisterSequentialBundleTemplates();
    RegisterBundlePanelTemplates();
    RegisterRewardTileWidgetTemplates();
    RegisterRewardPreviewPanelTemplate();
}
