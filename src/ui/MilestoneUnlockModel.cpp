/*
 * Carries a milestone bundle announcement from a server reply to its unlock popup.
 * OnServerResponse records the product id and criteria, OnStoreListLoaded finds the matching
 * bundle in the store's list, and TryShowPopup opens the popup or waits for whatever stands in the
 * way. The pending fields act as the lock that keeps a second announcement out until Clear empties
 * them.
 */
#include "src/ui/MilestoneUnlockModel.h"

#include "src/foundation/GameSpine.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/BundleProduct.h"
#include "src/model/StoreModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"
#include "src/ui/UiPanelIds.h"

void MilestoneUnlockModel::Awake() {
    replies_ = ServerAPI::OnServerResponse().Subscribe([this](const ServerResponse& reply) { OnServerResponse(reply); });
}

void MilestoneUnlockModel::OnDestroy() {
    // Dropping the subscriptions here keeps later events from calling into a destroyed model,
    // since their callbacks capture this.
    replies_.Reset();
    storeLoaded_.Reset();
    waiting_.Reset();
}

void MilestoneUnlockModel::OnServerResponse(const ServerResponse& reply) {
    if (IsPending()) return;
    const engine::Value* announced = reply.Item(NEW_MILESTONE_BUNDLE_PRODUCTS_KEY);
    const auto* products = announced ? announced->TryGet<engine::Dictionary>() : nullptr;
    if (!products || products->Empty()) return;
    // The first product only; the others, and announcements while one is pending, are dropped.
    const auto& [productId, data] = *products->begin();
    const auto* fields = data.TryGet<engine::Dictionary>();
    unlockProductId = productId;
    // Criteria are set even when the product's data is no dictionary; they are then read from an
    // empty one, so the later steps find a value.
    unlockCriteria = MilestoneUnlockCriteria::FromDictionary(fields ? *fields : engine::Dictionary());
    StoreModel* store = StoreModel::instance();
    if (!store) return;
    // Subscribed before any refresh is requested, so that the list it brings cannot be missed.
    storeLoaded_ = store->StoreListLoadedDelegate.Subscribe([this](const StoreTabList&) { OnStoreListLoaded(); });
    // The listing's own reply is placed right after this, and the store announces it; an
    // announcement in another reply asks for the listing that holds the bundle.
    if (!reply.Item(StoreModel::STORE_OFFERS_KEY)) store->RefreshStoreList();
}

void MilestoneUnlockModel::OnStoreListLoaded() {
    if (unlockProductId.empty() || !unlockCriteria) {
        storeLoaded_.Reset();
        return;
    }
    const StoreModel* store = StoreModel::instance();
    if (!store) return;
    for (const auto& bundle : store->GetProductsOfType<BundleProduct>())
        if (bundle->ProductId == unlockProductId) {
            unlockProduct = bundle;
            // The bundle is held now, so later store lists must not start the popup again.
            storeLoaded_.Reset();
            TryShowPopup();
            return;
        }
    // Not listed yet: the next list may hold it.
}

void MilestoneUnlockModel::TryShowPopup() {
    // Each wake-up drops the old wait and repeats the checks from the start, because another
    // obstacle may have appeared meanwhile. At most one wait is held at a time.
    waiting_.Reset();
    if (TutorialModel::OfRun().ATutorialIsActive()) {
        Clear();
        return;
    }
    if (GameSpine::gameState() != GameState::Menu) {
        if (GameSpine* spine = GameSpine::current())
            waiting_ = spine->GameStateChangedDelegate.Subscribe([this](GameState) { TryShowPopup(); });
        return;
    }
    if (ScreenBlocker::IsBlockerActive()) {
        if (ScreenBlocker* blocker = ScreenBlocker::instance())
            waiting_ = blocker->ScreenBlockerRemovedDelegate.Subscribe([this] { TryShowPopup(); });
        return;
    }
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    // A panel being destroyed (the one whose destruction woke this) no longer counts.
    for (const PanelScript* panel : panels->GetAllPanels())
        if (!panel->gameObject().IsDestroyRequested() && (panel->IsFullscreen() || !panel->DarkScreenCanClose())) {
            waiting_ = panels->OnPanelDestroyed.Subscribe([this](PanelScript*) { TryShowPopup(); });
            return;
        }
    // Product and criteria are copied out first because Clear empties the fields. Clearing before
    // opening means the model is no longer pending when the popup starts.
    std::shared_ptr<BundleProduct> product = unlockProduct;
    MilestoneUnlockCriteria criteria = *unlockCriteria;
    Clear();
    PanelRegistry::OfRun().Open(UiPanelIds::kBundleUnlockPopup, {.product = product, .criteria = criteria});
}

void MilestoneUnlockModel::Clear() {
    unlockProductId.clear();
    unlockProduct.reset();
    unlockCriteria.reset();
}
