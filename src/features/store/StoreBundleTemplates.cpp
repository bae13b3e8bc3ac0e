// The bundle tiles' layout: a framed panel the width of the store list -- the bundle's title
// and value multiplier on top, its reward rows in two columns, the purchase limit and the
// timer above the buy button -- and the parts the reward containers fill: a reward row, a
// day header and a featured-item icon.

#include "src/features/store/StoreBundleTemplates.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/BundleRewardContainers.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/DayIndexDisplay.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/VisualRenderers.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kTile{10.2f, 6.4f};
constexpr Vec2 kRow{9.2f, 0.55f};
constexpr Vec2 kDayHeader{9.2f, 0.45f};
constexpr float kBadge = 0.5f;
using storeparts::Fixed;
using storeparts::kInk;

ZVText* Text(GameObject& parent, const char* name, Vec2 size, float x, float y, float points, bool localized) {
    return storeparts::Text(parent, name, size, x, y, points, localized).Get();
}

GameObject* BuildContentRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("BundleContentListItem", parent);
    Fixed(*root, kRow);
    auto* row = root->AddComponent<BundleContentListItem>();
    ItemDisplayScript* display = ItemDisplayScript::Build(*root, "Item", {0.9f, 0.9f}, -kRow.x / 2 + 0.45f, 0);
    // The row's text says the amount and the name: the icon alone stands beside it.
    for (engine::Handle<ZVText>* label : {&display->itemNameText, &display->amountText}) {
        (*label)->gameObject().SetActive(false);
        *label = {};
    }
    row->itemDisplay = engine::Handle<ItemDisplayScript>(display);
    ZVText* text = Text(*root, "Text", {kRow.x - 1.2f, kRow.y}, 0.6f, 0, 3.2f, false);
    text->SetColour(kInk);
    row->itemText = engine::Handle<ZVText>(text);
    // The whole row opens the item's panel.
    row->infoButton = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    return root;
}

GameObject* BuildDayHeader(engine::Transform* parent) {
    GameObject* root = GameObject::Create("BundleDayHeader", parent);
    Fixed(*root, kDayHeader);
    panelparts::Sprite(RectTransform::On(*root), "barDivider");
    auto* day = root->AddComponent<DayIndexDisplay>();
    day->dayText = engine::Handle<ZVText>(Text(*root, "Text", kDayHeader, 0, 0, 3.2f, false));
    day->adjustColors = true;
    // Light on the dark bar: today in gold, the later days in paper white.
    day->todayColor = {1, 0.84f, 0.36f, 1};
    day->defaultColor = {1, 0.96f, 0.84f, 1};
    return root;
}

GameObject* BuildHighlightItem(engine::Transform* parent) {
    GameObject* root = GameObject::Create("BundleHighlightItem", parent);
    Fixed(*root, {1.2f, 1.2f});
    ItemDisplayScript::Build(*root, "Item", {1.1f, 1.1f}, 0, 0);
    return root;
}

/// The bundle tile; a progressive bundle's shows one featured item per day in a row, the
/// plain one a row per reward.
GameObject* BuildBundleTile(engine::Transform* parent, bool progressive) {
    GameObject* root = GameObject::Create("StoreBundleTile", parent);
    Fixed(*root, kTile);
    engine::SpriteRenderer* card = panelparts::Sprite(RectTransform::On(*root), "bgStoreCard");
    auto* tile = root->AddComponent<CashForBundleListItem>();
    // The card's picture is the bundle's banner: the downloaded one when the bundle names one.
    tile->bannerSpriteRenderer = engine::Handle<engine::SpriteRenderer>(card);
    tile->defaultSpriteCollection = card->Collection();
    tile->defaultSprite = card->SpriteName();
    RectTransform& frame = Element("Border", *root, kTile);
    tile->borderSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(frame, "frameStoreBundle"));
    tile->rendererVisibilityListener =
        engine::Handle<RendererVisibilityListener>(root->AddComponent<RendererVisibilityListener>());

    const float top = kTile.y / 2;
    ZVText* title = Text(*root, "Title", {kTile.x - 3.0f, 0.8f}, -0.6f, top - 0.6f, 5, true);
    title->SetColour(kInk);
    tile->titleText = engine::Handle<ZVText>(title);

    GameObject& multiplier = Element("ValueMultiplier", *root, {1.6f, 0.8f}, kTile.x / 2 - 1.1f, top - 0.6f).gameObject();
    panelparts::Sprite(RectTransform::On(multiplier), "badgeStoreDiscount");
    ZVText* multiplierValue = Text(multiplier, "Value", {1.4f, 0.7f}, 0, 0, 4.5f, false);
    multiplierValue->SetColour(kInk);
    tile->multiplierText = engine::Handle<ZVText>(multiplierValue);
    tile->valueMultiplierGO = multiplier.handle();
    multiplier.SetActive(false);

    // The rewards: one row each under the title, the days of a progressive bundle under headers.
    GameObject& rewards = Element("Rewards", *root, {kRow.x, 3.6f}, 0, top - 1.2f - 1.8f).gameObject();
    BundleRewardContainerManager* container = nullptr;
    if (progressive) {
        auto* row = rewards.AddComponent<engine::HorizontalLayoutGroup>();
        row->childAlignment = engine::ChildAlignment::MiddleCenter;
        row->spacing = 0.3f;
        row->childControlWidth = row->childControlHeight = false;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        container = root->AddComponent<ProgressiveBundleHighlightContainerManager>();
    } else {
        auto* column = rewards.AddComponent<engine::VerticalLayoutGroup>();
        column->childAlignment = engine::ChildAlignment::UpperCenter;
        column->childControlWidth = column->childControlHeight = false;
        column->childForceExpandWidth = column->childForceExpandHeight = false;
        container = root->AddComponent<BundleRewardsDetailedContainerManager>();
    }
    container->rewardsContainer = rewards.handle();
    tile->rewardContainerManager = engine::Handle<BundleRewardContainerManager>(container);

    // The purchase limit on the left, the timer on the right, above the buy button.
    const float infoY = -top + 1.55f;
    GameObject& limit = Element("Limit", *root, {4.4f, 0.6f}, -kTile.x / 4, infoY).gameObject();
    ZVText* limitLabel = Text(limit, "Label", {2.6f, 0.6f}, -0.8f, 0, 3.2f, true);
    limitLabel->SetText("STORE_BUNDLE_LIMIT_LABEL");
    limitLabel->SetColour(kInk);
    tile->limitLabelText = engine::Handle<ZVText>(limitLabel);
    ZVText* limitValue = Text(limit, "Value", {1.4f, 0.6f}, 1.4f, 0, 3.4f, false);
    limitValue->SetColour(kInk);
    tile->limitText = engine::Handle<ZVText>(limitValue);
    tile->limitContainerGo = limit.handle();

    GameObject& timer = Element("Timer", *root, {4.4f, 0.6f}, kTile.x / 4, infoY).gameObject();
    ZVText* expires = Text(timer, "Label", {2.4f, 0.6f}, -0.9f, 0, 3.2f, true);
    expires->SetColour(kInk);
    tile->expiresLabel = engine::Handle<ZVText>(expires);
    panelparts::Sprite(Element("Icon", timer, {0.45f, 0.45f}, 0.55f, 0), "iconTimer");
    auto* countdown = timer.AddComponent<TimerDisplay>();
    ZVText* time = Text(timer, "Value", {1.4f, 0.6f}, 1.5f, 0, 3.2f, false);
    time->SetColour(kInk);
    countdown->timeText = engine::Handle<ZVText>(time);
    tile->timerDisplay = engine::Handle<TimerDisplay>(countdown);

    panelparts::Button buy = panelparts::MakeButton("BuyButton", *root, {4.6f, 1.0f}, 0, -top + 0.7f, "buttonGreen");
    buy.caption->gameObject().SetActive(false);  // the price stands in its place
    tile->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    tile->buyButtonSprite = engine::Handle<engine::SpriteRenderer>(buy.sprite);
    tile->disabledButtonSprite = "buttonDisabled";
    // A game-currency price draws its currency's icon before the number.
    tile->priceText = engine::Handle<ZVText>(Text(buy.clickable->gameObject(), "Price", {3.0f, 0.8f}, 0, 0, 4.5f, false));
    // The bundle in its own panel, right of the buy button.
    panelparts::Button info = panelparts::MakeButton("InfoButton", *root, {0.9f, 0.9f}, kTile.x / 2 - 0.9f, -top + 0.7f, "buttonInfo");
    info.caption->skipLocalization = true;
    info.caption->SetText("i");
    tile->infoPanelButton = engine::Handle<engine::Clickable>(info.clickable);
    GameObject& sale = Element("Sale", buy.clickable->gameObject(), {1.6f, 0.5f}, 1.6f, 0.7f).gameObject();
    tile->salePriceText = engine::Handle<ZVText>(Text(sale, "Value", {1.6f, 0.5f}, 0, 0, 3, false));
    tile->saleOnlyObjects.push_back(sale.handle());
    sale.SetActive(false);

    // The unseen badge on the top left corner, clear of the multiplier.
    RectTransform& badge = Element("Badge", *root, {kBadge, kBadge}, -kTile.x / 2 + kBadge / 2, top - kBadge / 2);
    badge.transform().SetLocalPosition({-kTile.x / 2 + kBadge / 2, top - kBadge / 2, 3 * panelparts::kFrontZ});
    badge.gameObject().SetActive(false);
    auto* badgeSprite = badge.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    badgeSprite->size = {kBadge, kBadge};
    auto* badgeScript = badge.gameObject().AddComponent<NotificationBadgeScript>();
    badgeScript->sprite = engine::Handle<engine::SpriteRenderer>(badgeSprite);
    badgeScript->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId("HUD", "badgeRed");
    badgeScript->defaultText = "!";
    tile->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(badgeScript);
    return root;
}

}  // namespace

void RegisterStoreBundleTemplates() {
    engine::Templates::Register(CashForBundleListItem::kTemplate, [](engine::Transform* parent) { return BuildBundleTile(parent, false); });
    engine::Templates::Register(CashForBundleListItem::kProgressiveTemplate,
                                [](engine::Transform* parent) { return BuildBundleTile(parent, true); });
    engine::Templates::Register(BundleContentListItem::kTemplate, BuildContentRow);
    engine::Templates::Register(BundleRewardsDetailedContainerManager::kDayTemplate, BuildDayHeader);
    engine::Templates::Register(BundleRewardHighlightContainerManager::kEntryTemplate, BuildHighlightItem);
}
