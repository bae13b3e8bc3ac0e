/*
 * Builds and runs the menu button that opens the special offers panel and carries a count badge.
 * Awake subscribes to the tap and to the game load; the load handler then subscribes to the store
 * and player events that recount the badge, and hides the button while the offers are locked.
 * Unlocking shows it again. The subscriptions are held as members and dropped in OnDestroy, since
 * most of their callbacks capture this.
 */
#include "src/features/store/SpecialOffersPanelButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/features/store/SpecialOffersStorePanel.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/features/store/StorePanels.h"

// Reads the button handle once, so it must be linked before the object wakes; Build keeps the
// object inactive until then.
void SpecialOffersPanelButton::Awake() {
    if (engine::Clickable* button = specialOffersPanelButton.Get())
        clicked = button->onClick.Subscribe([] {
            storetiles::PlayTap();
            StorePanels::CreateSpecialOffersPanel();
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
        // This subscription has to work while the object is inactive, since its handler is what
        // shows the button again.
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
    // Counts at once, since the badge would otherwise wait for the next store or key event.
    RefreshProductNotifications();
    // Dropped last: the store is still raising the event that runs this handler.
    unlocked.Reset();
}

void SpecialOffersPanelButton::RefreshProductNotifications() {
    const StoreModel* store = StoreModel::instance();
    NotificationBadgeScript* badge = notificationBadgeScript.Get();
    // While the store is locked the badge keeps what it had rather than going to zero.
    if (!store || !badge || !store->IsStoreUnlocked()) return;
    badge->SetHighPriorityNotificationCount(store->GetNotificationCount(SpecialOffersStorePanel::ShownIds()));
}

SpecialOffersPanelButton* SpecialOffersPanelButton::Build(engine::GameObject& page, engine::Vec2 size) {
    constexpr engine::Vec2 kButton{1.5f, 1.5f};
    constexpr float kBadge = 0.5f;
    // In the gap between the area strip and the stage list, on the right.
    const float x = size.x / 2 - kButton.x / 2 - 0.35f;
    // On a page 10 by 20 the button's centre comes to x = 5 - 0.75 - 0.35 = 3.9 and y = 10 - 6.6 =
    // 3.4.
    const float y = size.y / 2 - 6.6f;
    engine::Clickable* clickable =
        storeparts::MenuButton(page, "SpecialOffersButton", kButton, x, y, "iconStar", "STORE_TAB_SPECIAL_OFFERS");
    engine::GameObject& root = clickable->gameObject();
    // The badge's centre lies about 0.58 from the button's both ways, so it juts about 0.08 past
    // the corner.
    NotificationBadgeScript* badge = panelparts::CountBadge(root, kBadge, kButton.x / 2 - kBadge / 3, kButton.y / 2 - kBadge / 3);
    badge->defaultText = "!";
    root.SetActive(false);  // its parts are linked before it wakes
    auto* script = root.AddComponent<SpecialOffersPanelButton>();
    script->specialOffersPanelButton = engine::Handle<engine::Clickable>(clickable);
    script->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(badge);
    root.SetActive(true);
    return script;
}
