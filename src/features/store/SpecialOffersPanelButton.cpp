#include "src/features/store/SpecialOffersPanelButton.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/features/store/SpecialOffersStorePanel.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

void SpecialOffersPanelButton::Awake() {
    if (engine::Clickable* button = specialOffersPanelButton.Get())
        clicked = button->onClick.Subscribe([] {
            storetiles::PlayTap();
            if (PanelModel* panels = PanelModel::instance()) panels->CreateSpecialOffersPanel();
        });
    gameLoaded = GameController::WhenGameLoaded([this] { GameLoadedHandler(); });
}

void SpecialOffersPanelButton::OnDestroy() {
    clicked.Reset();
    gameLoaded.Reset();
    unlocked.Reset();
    refreshes.clear();
}

void SpecialOffersPanelButton::GameLoadedHandler() {
    StoreModel* store = StoreModel::instance();
    if (!store) return;
    if (!store->IsSpecialOffersUnlocked()) {
        unlocked = store->OnSpecialOffersUnlock.Subscribe([this] { OnSpecialOffersUnlockHandler(); });
        gameObject().SetActive(false);
    }
    // A second load keeps the first subscriptions.
    if (!refreshes.empty()) return;
    refreshes.push_back(store->StoreListLoadedDelegate.Subscribe([this](const StoreTabList&) { RefreshProductNotifications(); }));
    refreshes.push_back(store->OnChestAvailable.Subscribe([this](const FreeChestProduct&) { RefreshProductNotifications(); }));
    refreshes.push_back(
        store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct&, int) { RefreshProductNotifications(); }));
    refreshes.push_back(
        store->OnNotifyProductViewed.Subscribe([this](const INotifyProduct&) { RefreshProductNotifications(); }));
    if (PlayerModel* player = PlayerModel::instance())
        refreshes.push_back(player->ChestKeyChangedDelegate.Subscribe([this](const ItemManifest&) { RefreshProductNotifications(); }));
}

void SpecialOffersPanelButton::OnSpecialOffersUnlockHandler() {
    gameObject().SetActive(true);
    RefreshProductNotifications();
    // Dropped last: the store is still raising the event that runs this handler.
    unlocked.Reset();
}

void SpecialOffersPanelButton::RefreshProductNotifications() {
    const StoreModel* store = StoreModel::instance();
    NotificationBadgeScript* badge = notificationBadgeScript.Get();
    if (!store || !badge || !store->IsStoreUnlocked()) return;
    badge->SetHighPriorityNotificationCount(store->GetNotificationCount(SpecialOffersStorePanel::ShownIds()));
}

SpecialOffersPanelButton* SpecialOffersPanelButton::Build(engine::GameObject& page, engine::Vec2 size) {
    constexpr engine::Vec2 kButton{1.5f, 1.5f};
    constexpr float kBadge = 0.5f;
    // In the gap between the area strip and the stage list, on the right.
    const float x = size.x / 2 - kButton.x / 2 - 0.35f;
    const float y = size.y / 2 - 6.6f;
    panelparts::Button button = panelparts::MakeButton("SpecialOffersButton", page, kButton, x, y, "buttonBeige");
    engine::GameObject& root = button.clickable->gameObject();
    root.transform().SetLocalPosition({x, y, 4 * panelparts::kFrontZ});
    button.caption->gameObject().SetActive(false);
    panelparts::Sprite(panelparts::Element("Icon", root, {1.0f, 1.0f}, 0, 0.15f), "iconStar");
    ZVText* caption = panelparts::Label(panelparts::Element("Caption", root, {1.5f, 0.45f}, 0, -0.55f), 2, 2.6f);
    caption->SetText("STORE_TAB_SPECIAL_OFFERS");
    caption->SetColour({0.24f, 0.16f, 0.1f, 1});
    engine::RectTransform& badgeRect = panelparts::Element("Badge", root, {kBadge, kBadge}, kButton.x / 2 - kBadge / 3,
                                                           kButton.y / 2 - kBadge / 3);
    badgeRect.gameObject().SetActive(false);
    auto* badgeSprite = badgeRect.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    badgeSprite->size = {kBadge, kBadge};
    auto* badge = badgeRect.gameObject().AddComponent<NotificationBadgeScript>();
    badge->sprite = engine::Handle<engine::SpriteRenderer>(badgeSprite);
    auto* count = panelparts::Element("Count", badgeRect.gameObject(), {kBadge, kBadge})
                      .gameObject()
                      .AddComponent<engine::TextRenderer>();
    count->fontSize = 0.3f;
    count->alignment = engine::TextAlign::Center;
    badge->countText = engine::Handle<engine::TextRenderer>(count);
    badge->defaultText = "!";
    root.SetActive(false);  // its parts are linked before it wakes
    auto* script = root.AddComponent<SpecialOffersPanelButton>();
    script->specialOffersPanelButton = engine::Handle<engine::Clickable>(button.clickable);
    script->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(badge);
    root.SetActive(true);
    return script;
}
