// The tiered bundles' layout: the store tile (title and tier over a row of the heroes on
// offer, the description, the timer and the button with the first tier's price, an ordinary
// bundle tile in its place for a single bundle) and the panel (a row of hero buttons to choose
// from; once chosen, the hero's name between arrows, the tier, the tier's bundle tile with its
// buy button, and what buying opens next).

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/SequentialBundles.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/VisualRenderers.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroShardVisuals.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;
using storeparts::kInk;

constexpr Vec2 kTile{10.2f, 6.4f};  // the bundle tile's, so a single bundle fits in its place
constexpr int kHeroIcons = 5;
constexpr float kHeroIcon = 1.5f;
constexpr const char* kHeroButtonTemplate = "Prefabs/Store/SequentialHeroButton";
constexpr Vec2 kPanel{10.6f, 11.0f};
constexpr float kTileScaleInPanel = 0.92f;

ZVText* Text(GameObject& parent, const char* name, Vec2 size, float x, float y, float points, bool localized = true) {
    ZVText* text = storeparts::Text(parent, name, size, x, y, points, localized).Get();
    text->SetColour(kInk);
    return text;
}

GameObject* BuildTile(engine::Transform* parent) {
    GameObject* root = GameObject::Create("SequentialBundleTile", parent);
    storeparts::Fixed(*root, kTile);
    auto* tile = root->AddComponent<SequentialBundleListItem>();

    GameObject& tiers = Element("Tiers", *root, kTile).gameObject();
    panelparts::Sprite(RectTransform::On(tiers), "bgStoreCard");
    tile->tieredParts = tiers.handle();
    RectTransform& frame = Element("Border", tiers, kTile);
    tile->borderSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(frame, "frameStoreBundle"));
    tile->rendererVisibilityListener =
        engine::Handle<RendererVisibilityListener>(tiers.AddComponent<RendererVisibilityListener>());

    const float top = kTile.y / 2;
    tile->titleText = engine::Handle<ZVText>(Text(tiers, "Title", {kTile.x - 3.4f, 0.8f}, -0.9f, top - 0.6f, 5));
    tile->tierText = engine::Handle<ZVText>(Text(tiers, "Tier", {2.4f, 0.7f}, kTile.x / 2 - 1.5f, top - 0.6f, 4.2f, false));

    // The heroes on offer, side by side.
    const float step = kHeroIcon + 0.25f;
    tile->heroIconStep = step;
    for (int i = 0; i < kHeroIcons; ++i)
        tile->heroIcons.push_back(
            heroparts::ShardIcon(tiers, kHeroIcon, (float(i) - float(kHeroIcons - 1) / 2) * step, top - 2.1f));
    tile->descriptionText =
        engine::Handle<ZVText>(Text(tiers, "Description", {kTile.x - 1.0f, 1.1f}, 0, top - 3.6f, 3.4f));

    GameObject& timer = Element("Timer", tiers, {4.4f, 0.6f}, 0, -top + 1.6f).gameObject();
    panelparts::Sprite(Element("Icon", timer, {0.45f, 0.45f}, -1.0f, 0), "iconTimer");
    auto* countdown = timer.AddComponent<TimerDisplay>();
    countdown->timeText = engine::Handle<ZVText>(Text(timer, "Value", {1.6f, 0.6f}, 0.2f, 0, 3.2f, false));
    tile->timerDisplay = engine::Handle<TimerDisplay>(countdown);

    // One button: it opens the panel in which a hero is chosen and its tier bought.
    panelparts::Button choose = panelparts::MakeButton("ChooseButton", tiers, {4.6f, 1.0f}, 0, -top + 0.7f, "buttonGreen");
    choose.caption->gameObject().SetActive(false);  // the price stands in its place
    tile->infoPanelButton = engine::Handle<engine::Clickable>(choose.clickable);
    tile->buyButtonSprite = engine::Handle<engine::SpriteRenderer>(choose.sprite);
    // The price text draws its currency's icon before the number.
    tile->priceText =
        engine::Handle<ZVText>(storeparts::Text(choose.clickable->gameObject(), "Price", {3.0f, 0.8f}, 0, 0, 4.5f, false));
    tile->salePriceText = tile->priceText;

    RectTransform& badge = Element("Badge", tiers, {0.5f, 0.5f}, -kTile.x / 2 + 0.25f, top - 0.25f);
    badge.transform().SetLocalPosition({-kTile.x / 2 + 0.25f, top - 0.25f, 3 * panelparts::kFrontZ});
    badge.gameObject().SetActive(false);
    auto* badgeSprite = badge.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    badgeSprite->size = {0.5f, 0.5f};
    auto* badgeScript = badge.gameObject().AddComponent<NotificationBadgeScript>();
    badgeScript->sprite = engine::Handle<engine::SpriteRenderer>(badgeSprite);
    badgeScript->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId("HUD", "badgeRed");
    badgeScript->defaultText = "!";
    tile->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(badgeScript);

    GameObject* single = engine::Templates::Instantiate(CashForBundleListItem::kTemplate, &root->transform());
    if (single) {
        single->SetActive(false);
        tile->cashForBundleListItem = engine::Handle<CashForBundleListItem>(single->GetComponent<CashForBundleListItem>());
    }
    return root;
}

GameObject* BuildHeroButton(engine::Transform* parent) {
    GameObject* root = GameObject::Create("SequentialHeroButton", parent);
    root->SetActive(false);  // the panel shows each one it fills
    RectTransform::On(*root).SetSizeDelta({kHeroIcon + 0.2f, kHeroIcon + 0.2f});
    auto* item = root->AddComponent<HeroSelectorItem>();
    item->clickHandler = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    item->shardVisualsScript = heroparts::ShardIcon(*root, kHeroIcon, 0, 0);
    // The hero's name under the icon, in ink on the panel.
    Text(*root, "Name", {kHeroIcon + 0.4f, 0.5f}, 0, -kHeroIcon / 2 - 0.35f, 3.2f, false);
    return root;
}

GameObject* BuildPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("SequentialBundleInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<SequentialBundleInfoPanel>();
    GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    panel->chooseHeroButtonTemplate = kHeroButtonTemplate;

    // No hero chosen yet: the prompt over the hero buttons.
    GameObject& choose = Element("ChooseHero", body, {kPanel.x - 0.6f, 4.0f}, 0, 1.0f).gameObject();
    ZVText* prompt = Text(choose, "Prompt", {kPanel.x - 1.0f, 1.2f}, 0, 1.2f, 4.2f);
    prompt->SetText("SEQUENTIAL_BUNDLE_CHOOSE_HERO");
    panel->selectionParent = Element("Heroes", choose, {kPanel.x - 1.0f, 2.0f}, 0, -0.6f).gameObject().handle();
    panel->heroSelectionPanelGos.push_back(choose.handle());

    // A hero chosen: its name between the arrows, the tier, the tier's bundle and what comes next.
    GameObject& info = Element("HeroBundle", body, {kPanel.x - 0.4f, kPanel.y - 1.6f}, 0, -0.5f).gameObject();
    const float infoTop = (kPanel.y - 1.6f) / 2;
    panel->heroText = engine::Handle<ZVText>(Text(info, "HeroName", {6.0f, 0.9f}, 0, infoTop - 0.5f, 5, false));
    panel->tierText = engine::Handle<ZVText>(Text(info, "Tier", {4.0f, 0.6f}, 0, infoTop - 1.2f, 3.6f, false));
    // The arrows step through the heroes whether one is chosen or not.
    const float arrowY = -0.5f + infoTop - 0.8f;
    panelparts::Button left = panelparts::MakeButton("LeftArrow", body, {1.0f, 1.0f}, -4.5f, arrowY, "buttonBeige");
    left.caption->SetText("<");
    panel->leftButton = engine::Handle<engine::Clickable>(left.clickable);
    panelparts::Button right = panelparts::MakeButton("RightArrow", body, {1.0f, 1.0f}, 4.5f, arrowY, "buttonBeige");
    right.caption->SetText(">");
    panel->rightButton = engine::Handle<engine::Clickable>(right.clickable);

    if (GameObject* bundle = engine::Templates::Instantiate(CashForBundleListItem::kTemplate, &info.transform())) {
        bundle->transform().SetLocalPosition({0, -0.45f, panelparts::kFrontZ});
        bundle->transform().SetLocalScale({kTileScaleInPanel, kTileScaleInPanel, 1});
        auto* tile = bundle->GetComponent<CashForBundleListItem>();
        // The panel is the tier's own page: no info button opens it again.
        if (tile->infoPanelButton) tile->infoPanelButton->gameObject().SetActive(false);
        panel->bundleListItem = engine::Handle<CashForBundleListItem>(tile);
        panel->purchaseButtonSprite = tile->buyButtonSprite;
    }
    panel->nextTierText = engine::Handle<ZVText>(Text(info, "NextTier", {kPanel.x - 1.2f, 0.9f}, 0, -infoTop + 0.5f, 3.4f, false));
    panel->infoPanelGos.push_back(info.handle());
    info.SetActive(false);
    return root;
}

}  // namespace

void RegisterSequentialBundleTemplates() {
    engine::Templates::Register(SequentialBundleListItem::kTemplate, BuildTile);
    engine::Templates::Register(kHeroButtonTemplate, BuildHeroButton);
    engine::Templates::Register(SequentialBundleInfoPanel::kTemplate, BuildPanel);
}
