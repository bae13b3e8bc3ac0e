/*
 * Fills the bundle panels and ties them to the store's events. Awake connects buttons and purchase
 * events, Init brings the data, and the bundle tiles do the drawing once they are handed a
 * product. The offer and the unlock popup both go through ShowBundle, which switches between two
 * tiles. Products come from StoreModel and prices from the purchase controller, either of which
 * may be absent. The unlock popup accepts Awake and Init in either order, so its set-up waits for
 * the later of the two.
 */
#include "src/features/store/BundlePanels.h"

#include <algorithm>
#include <tuple>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/ImageDownloader.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/StoreModel.h"

// ---- the showcase ----------------------------------------------------------------------------

CashForBundleListItem* BundleShowcasePanel::ShownTile() const {
    // Being active is not enough, as a tile may not have been filled yet; holding a bundle is not
    // enough either, as a tile that was switched off may still hold its earlier one.
    for (const auto* tile : {&cashForBundleListItem, &progressionCashForBundleListItem})
        if (CashForBundleListItem* shown = tile->Get(); shown && shown->gameObject().ActiveSelf() && shown->Bundle())
            return shown;
    return nullptr;
}

// A null bundle leaves both tiles as they were.
void BundleShowcasePanel::ShowBundle(const std::shared_ptr<BundleProduct>& bundle) {
    if (!bundle) return;
    const bool progressive = bundle->IsProgressive();
    CashForBundleListItem* plain = cashForBundleListItem.Get();
    CashForBundleListItem* daily = progressionCashForBundleListItem.Get();
    // Both tiles are switched on every call, so paging from a progressive bundle to a plain one
    // cannot leave the two showing together. If the tile needed is missing, the other is hidden
    // all the same and nothing is filled.
    if (plain) plain->gameObject().SetActive(!progressive);
    if (daily) daily->gameObject().SetActive(progressive);
    if (CashForBundleListItem* shown = progressive ? daily : plain) shown->Init(bundle);
}

// ---- the bundle offer --------------------------------------------------------------------------

void BundlePopupPanelScript::Awake() {
    // The handlers connected here may run before Init has filled the list; ShowNext and
    // ShowPrevious do nothing while it is empty.
    BundleShowcasePanel::Awake();
    if (leftArrow) HoldSubscription(leftArrow->onClick.Subscribe([this] {
        PlayTapSound();
        ShowPrevious();
    }));
    if (rightArrow) HoldSubscription(rightArrow->onClick.Subscribe([this] {
        PlayTapSound();
        ShowNext();
    }));
    // A real-money purchase changes what is on offer: the catalogue is asked again.
    if (StorePurchaseController* purchases = StorePurchaseController::instance())
        HoldSubscription(purchases->StoreIAPPurchasedDelegate.Subscribe([](bool success, const std::vector<Item>&) {
            // Only the store's own list is asked for again. This panel's bundles stay as Init
            // collected them, so paging continues through the same entries.
            if (StoreModel* store = StoreModel::instance(); store && success) store->GetStoreList();
        }));
}

void BundlePopupPanelScript::Init() {
    SetTitle("BUNDLE_POPUP_TITLE");
    currentBundleIndex = 0;
    bundles.clear();
    StoreModel* store = StoreModel::instance();
    if (store)
        for (const auto& bundle : store->GetProductsOfType<CashForBundleProduct>())
            if (bundle->CanPurchase()) bundles.push_back(bundle);
    const IAPController* iap = StorePurchaseController::InAppPurchases();
    // Without an initialized purchase service every price counts as 0, so price no longer
    // separates bundles and ties keep the store's order through the stable sort.
    const bool priced = iap && iap->IsInitialized();
    auto price = [iap, priced](const CashForBundleProduct& bundle) { return priced ? iap->GetIAPPrice(bundle.SkuID()) : 0.0; };
    std::stable_sort(bundles.begin(), bundles.end(), [&price](const auto& a, const auto& b) {
        // Tuples compare field by field, and the negated priority turns ascending order into
        // highest first: priorities 5 and 2 become -5 and -2, so 5 leads. Expiry matters only
        // between equal priorities, and price only when both are equal.
        return std::make_tuple(-a->SortPriority, a->ExpireTime, price(*a)) <
               std::make_tuple(-b->SortPriority, b->ExpireTime, price(*b));
    });
    if (bundles.empty()) {
        ZVDebug::LogError(kNoBundlesError, this);
        DestroyPanel();
        return;
    }
    // The store needs no null check here: bundles is filled only from a store, and an empty list
    // has already returned.
    store->MarkBundleInfoPanelShown();
    // The offer keeps every bundle's picture loaded while it shows, so paging through the
    // bundles draws each at once.
    if (ImageDownloader* images = ImageDownloader::OfSpine())
        for (const auto& bundle : bundles)
            if (!bundle->ImageUrl.empty())
                imageTokens.insert(images->DownloadImage(bundle->ImageUrl, [](const CachedTexture&) {}));
    // With a single bundle both arrows would lead back to it, so they are hidden.
    const bool several = bundles.size() > 1;
    if (leftArrow) leftArrow->gameObject().SetActive(several);
    if (rightArrow) rightArrow->gameObject().SetActive(several);
    Show(0);
}

void BundlePopupPanelScript::OnDestroy() {
    // Each token is handed back to the cache that issued it, except while the game quits, when the
    // cache is left alone and the tokens are merely forgotten.
    if (!GameSpine::isGameQuitting())
        if (ImageDownloader* images = ImageDownloader::OfSpine())
            for (int32_t token : imageTokens) images->UnregisterLoadedTexture(token);
    imageTokens.clear();
    BundleShowcasePanel::OnDestroy();
}

void BundlePopupPanelScript::ShowNext() {
    // The remainder wraps the end to the start: with three bundles, index 2 goes to 3 % 3 = 0.
    if (!bundles.empty()) Show((currentBundleIndex + 1) % int(bundles.size()));
}

void BundlePopupPanelScript::ShowPrevious() {
    if (bundles.empty()) return;
    const int previous = currentBundleIndex - 1;
    // In C++ the remainder of -1 stays negative, so the wrap is done by adding the size: with
    // three bundles, index 0 gives -1, then 2.
    Show(previous < 0 ? previous + int(bundles.size()) : previous);
}

// The index must already lie within bundles, as it is not checked here; the callers wrap it and
// rule out an empty list.
void BundlePopupPanelScript::Show(int index) {
    currentBundleIndex = index;
    ShowBundle(bundles[size_t(index)]);
}

// ---- one bundle ----------------------------------------------------------------------------------

void BundleInfoPanelScript::Init(std::shared_ptr<BundleProduct> product) {
    SetTitle("BUNDLE_INFO_TITLE");
    bundleProduct = std::move(product);
    // Without a product the panel keeps its title but fills no tile and listens for no purchase.
    if (!bundleProduct) return;
    if (CashForBundleListItem* tile = bundleListItem.Get()) tile->Init(bundleProduct);
    if (StoreModel* store = StoreModel::instance())
        HoldSubscription(store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct& bought, int) {
            // The event reports purchases of other products too, so the bought one is compared
            // with this bundle before closing.
            if (bundleProduct && SameProduct(&bought, bundleProduct.get())) DestroyPanel();
        }));
}

// ---- the milestone unlock ----------------------------------------------------------------------

void BundleUnlockPopupPanelScript::Awake() {
    BundleShowcasePanel::Awake();
    if (StorePurchaseController* purchases = StorePurchaseController::instance())
        HoldSubscription(purchases->StoreIAPPurchasedDelegate.Subscribe([](bool success, const std::vector<Item>&) {
            if (StoreModel* store = StoreModel::instance(); store && success) store->GetStoreList();
        }));
    isAwake = true;
    // A bundle present here means that Init came first and left the set-up to Awake. If Awake
    // comes first, bundle is still null and Init sets up instead.
    if (bundle) SetUp();
}

void BundleUnlockPopupPanelScript::Init(std::shared_ptr<BundleProduct> product, MilestoneUnlockCriteria criteria) {
    bundle = std::move(product);
    milestoneUnlockCriteria = std::move(criteria);
    // Once the panel is awake, a further Init sets it up again with the new bundle and criteria.
    if (isAwake) SetUp();
}

std::string BundleUnlockPopupPanelScript::Message(const MilestoneUnlockCriteria& criteria) {
    const std::string format =
        LocalizationModel::GetLocalizedString(kMessagePrefix + criteria.UnlockType.value_or(std::string()));
    // The argument order is part of the contract with the translations: the value first, then the
    // id.
    return ZVTool::Format(format, criteria.GetLocalizedUnlockValue(), criteria.GetLocalizedUnlockId());
}

void BundleUnlockPopupPanelScript::SetUp() {
    SetTitle("MILESTONE_BUNDLE_UNLOCK_TITLE");
    if (ZVText* message = unlockMessage.Get()) message->SetText(Message(milestoneUnlockCriteria));
    ShowBundle(bundle);
}

// ---- the purchase confirmation ------------------------------------------------------------------

void BundlePurchasePanelScript::Awake() {
    PanelScript::Awake();
    if (buyButton) HoldSubscription(buyButton->onClick.Subscribe([this] {
        PlayTapSound();
        // The handler is a member of this panel, so it runs before the panel is destroyed. An
        // empty handler just closes the panel.
        if (buyHandler) buyHandler();
        DestroyPanel();
    }));
}

void BundlePurchasePanelScript::Init(const std::string& price, std::function<void()> handler, const std::vector<Item>& granted) {
    SetTitle("BUNDLE_INFO_TITLE");
    if (ZVText* cost = buyButtonCostText.Get()) cost->SetText(price);
    buyHandler = std::move(handler);
    items = granted;
    engine::GameObject* container = itemContainer.Get();
    if (!container) return;
    // The tiles in one centred row.
    constexpr float kStep = 1.9f;
    // Tile centres lie 1.9 apart around zero. Three items start at -1.9 * 2 / 2 = -1.9 and
    // continue at 0 and 1.9; two stand at -0.95 and 0.95.
    float x = -kStep * float(items.size() - 1) / 2;
    for (const Item& item : items) {
        engine::GameObject* made = engine::Templates::Instantiate(rewardTileTemplate, &container->transform());
        RewardItemScript* tile = made ? made->GetComponent<RewardItemScript>() : nullptr;
        // An item whose tile cannot be made is skipped before x advances, so the next tile takes
        // its place.
        if (!tile) continue;
        made->SetLayerRecursively(container->Layer());
        made->transform().SetLocalPosition({x, 0, -0.1f});
        x += kStep;
        tile->Init(item, nullptr, {.isCenterItem = true});
        tiles.push_back(made->handle());
    }
}
