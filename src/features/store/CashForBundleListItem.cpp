/*
 * Fills a bundle's store tile from its product and keeps it current while the tile lives. Init
 * casts the product, lets the base tile set itself up, then draws the rewards, badge, limit,
 * purchase state, multiplier and timer; a later purchase of the same bundle redraws the limit and
 * purchase state. Reporting the bundle as viewed waits until the visibility listener says the tile
 * is on screen. The overridden getters answer from the shared bundle pointer and fall back to
 * neutral values when there is no bundle. Both callbacks capture a bare pointer to the tile, so
 * OnDestroy has to detach them.
 */
#include "src/features/store/CashForBundleListItem.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/store/BundleRewardContainers.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/VisualRenderers.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/StoreModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/store/StorePanels.h"

void CashForBundleListItem::Init(std::shared_ptr<StoreProduct> product) {
    // The cast comes first because the next line moves product away, and because the getters
    // overridden here read bundleStoreProduct. Any other kind of product gives null, and then only
    // the base tile is set up.
    bundleStoreProduct = std::dynamic_pointer_cast<BundleProduct>(product);
    ExtendedStoreTileListItem::Init(std::move(product));
    if (!bundleStoreProduct) return;
    const BundleProduct& bundle = *bundleStoreProduct;
    if (BundleRewardContainerManager* rewards = rewardContainerManager.Get()) rewards->Init(bundleStoreProduct);
    if (NotificationBadgeScript* badge = notificationBadgeScript.Get()) {
        const StoreModel* store = StoreModel::instance();
        const bool unseen = store && store->UnviewedNotifyProducts().contains(bundle.ProductId);
        badge->SetHighPriorityNotificationCount(unseen ? 1 : 0);
    }
    ShowLimit();
    ShowPurchaseState();
    CheckIfViewed();
    if (engine::GameObject* multiplier = valueMultiplierGO.Get()) {
        // A multiplier of 0 hides the object; a multiplier of 3 shows it with the text "3x".
        multiplier->SetActive(bundle.ValueMultiplier >= 1);
        if (ZVText* text = multiplierText.Get(); text && bundle.ValueMultiplier >= 1)
            text->SetText(std::to_string(bundle.ValueMultiplier) + MULTIPLIER_STRING);
    }
    if (ZVText* label = expiresLabel.Get()) label->SetText(bundle.IsLastRotation ? kExpiresKey : kRefreshesKey);
    // A bundle that never expires shows no countdown.
    if (TimerDisplay* timer = timerDisplay.Get()) timer->gameObject().SetActive(bundle.ExpireTime != DateTimeOffset::MaxValue());

    if (StoreModel* store = StoreModel::instance())
        purchased = store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct& bought, int) {
            if (!bundleStoreProduct || !SameProduct(&bought, bundleStoreProduct.get())) return;
            ShowPurchaseState();
            ShowLimit();
        });
    // Set only while the listener has no handler, so one that is already there is kept.
    if (RendererVisibilityListener* listener = rendererVisibilityListener.Get(); listener && !listener->onBecomeVisible)
        listener->onBecomeVisible = [this] { CheckIfViewed(); };
}

void CashForBundleListItem::OnDestroy() {
    purchased.Reset();
    if (RendererVisibilityListener* listener = rendererVisibilityListener.Get()) listener->onBecomeVisible = nullptr;
    ExtendedStoreTileListItem::OnDestroy();
}

std::string CashForBundleListItem::imageUrl() const {
    return bundleStoreProduct ? bundleStoreProduct->ImageUrl : std::string();
}

DateTimeOffset CashForBundleListItem::expireTime() const {
    // MaxValue is the same mark that Init reads as a bundle that never expires.
    return bundleStoreProduct ? bundleStoreProduct->ExpireTime : DateTimeOffset::MaxValue();
}

bool CashForBundleListItem::canPurchase() const { return bundleStoreProduct && bundleStoreProduct->CanPurchase(); }

engine::Color CashForBundleListItem::borderColor() const {
    return bundleStoreProduct ? bundleStoreProduct->BorderColor : engine::Color::White();
}

void CashForBundleListItem::InfoButtonHandler() {
    ExtendedStoreTileListItem::InfoButtonHandler();
    if (bundleStoreProduct) StorePanels::CreateBundleInfoPanel(bundleStoreProduct);
}

void CashForBundleListItem::ShowLimit() {
    ZVText* limit = limitText.Get();
    // Without a limit text the container is left as the template has it, since this check returns
    // first.
    if (!limit || !bundleStoreProduct) return;
    const BundleProduct& bundle = *bundleStoreProduct;
    const bool limited = bundle.MaxPurchases != BundleProduct::UNLIMITED_PURCHASES;
    if (engine::GameObject* container = limitContainerGo.Get()) container->SetActive(limited);
    limit->gameObject().SetActive(limited);
    if (limited) limit->SetText(ZVTool::Format("{0}/{1}", bundle.TotalPurchases(), bundle.MaxPurchases));
}

// The button follows CanPurchase both ways, but the text, sprite and colours change only once the
// bundle can no longer be bought; nothing here puts them back.
void CashForBundleListItem::ShowPurchaseState() {
    if (!bundleStoreProduct) return;
    engine::Clickable* button = buyButton.Get();
    if (button) button->interactable = bundleStoreProduct->CanPurchase();
    if (bundleStoreProduct->CanPurchase()) return;
    SetPurchaseText();
    if (engine::SpriteRenderer* sprite = buyButtonSprite.Get(); sprite && !disabledButtonSprite.empty())
        sprite->SetSprite(disabledButtonCollection, disabledButtonSprite);
    if (ZVText* limit = limitText.Get()) limit->SetColour(hitLimitTextColor);
    if (ZVText* label = limitLabelText.Get()) label->SetColour(hitLimitTextColor);
}

// Init calls this for a tile that is already on screen, and the listener for one that comes into
// view later.
void CashForBundleListItem::CheckIfViewed() {
    RendererVisibilityListener* listener = rendererVisibilityListener.Get();
    if (!listener || !listener->IsVisible() || !bundleStoreProduct || viewed) return;
    // Once: the listener keeps calling, but the bundle is recorded as seen only the first time.
    viewed = true;
    if (StoreModel* store = StoreModel::instance()) store->ViewNotifyProduct(*bundleStoreProduct);
}
