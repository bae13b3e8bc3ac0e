/*
 * Carries out the store's purchases: an order goes to the server API, the reply's rewards are
 * applied to the inventories, the held products are updated or reloaded, and the caller and
 * listeners are told. Purchases with game currency do this in the lambda that receives the reply.
 * Real-money purchases go through IAPController: BuyProductWithCash starts one and keeps its
 * product in iapPendingProduct_, and the handlers subscribed in Awake finish it through
 * EndRealMoneyPurchase. That single slot allows one such purchase at a time, and Awake must have
 * run before one can start.
 */
#include "src/features/store/StorePurchaseController.h"

#include "src/net/AnalyticsController.h"

#include "engine/scene/GameObject.h"
#include "src/features/store/IAPController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreModel.h"
#include "src/net/AnalyticsController.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr std::string_view kUpdatedProducts = StoreServerTags::UpdatedProductsTag;
constexpr std::string_view kUnlockedInfinityStone = StoreServerTags::UnlockedInfinityStoneTag;
constexpr std::string_view kDeals = "deals";
/// The category the tiered and free bundle replies place their "updated_products" under.
constexpr std::string_view kSequentialBundlesCategory = "SequentialHeroChoiceBundles";

void Call(const StorePurchaseController::PurchaseCallback& callback, const ServerResponse& reply,
          const std::vector<Item>& items) {
    // A caller may pass no callback, and invoking an empty std::function would throw.
    if (callback) callback(reply, items);
}

/// Places a reply's "updated_products" under the tiered bundles' category.
void PlaceUpdatedBundles(const ServerResponse& reply) {
    const engine::Value* updated = reply.Data() ? reply.Data()->Find(kUpdatedProducts) : nullptr;
    StoreModel* store = StoreModel::instance();
    // The entry is wrapped under its category because the store parses lists keyed by category: a
    // reply listing X is parsed as {"SequentialHeroChoiceBundles": X}. Without data or without the
    // entry, the store stays as it is.
    if (updated && store) store->ParseServerStoreList(engine::Dictionary{{std::string(kSequentialBundlesCategory), *updated}});
}

}  // namespace

IAPController* StorePurchaseController::InAppPurchases() {
    StorePurchaseController* purchases = instance();
    // Null when there is no controller or its IAPController is gone, so callers have to check the
    // result.
    return purchases ? purchases->iap_.Get() : nullptr;
}

void StorePurchaseController::Awake() {
    IAPController* iap = gameObject().AddComponent<IAPController>();
    iap_ = engine::Handle<IAPController>(iap);
    // The subscriptions capture a handle instead of this, so an event that arrives after the
    // component is destroyed finds it empty and does nothing.
    engine::Handle<StorePurchaseController> self(this);
    iapPurchased_ = iap->IAPPurchasedDelegate.Subscribe(
        [self](const IAPProduct* product, const engine::PurchaseRecord& purchase, const engine::Dictionary& data) {
            if (self) self->IAPPurchasedHandler(product, purchase, data);
        });
    iapFailed_ = iap->IAPPurchaseFailedDelegate.Subscribe([self](const IAPProduct* product) {
        if (self) self->IAPPurchaseFailedHandler(product);
    });
    iapAnswered_ = iap->PurchaseServerAnsweredDelegate.Subscribe([self](const std::string& productId, bool granted) {
        if (self) self->IAPServerAnsweredHandler(productId, granted);
    });
}

std::vector<Item> StorePurchaseController::Apply(const ServerResponse& reply) {
    InventoryResponseHandler* inventories = InventoryResponseHandler::instance();
    // An empty list does not mean failure by itself: a successful reply that grants nothing gives
    // one too, so callers test IsSuccess separately. Processing is what changes the inventories,
    // so each reply goes through here once.
    if (!reply.IsSuccess() || !reply.Data() || !inventories) return {};
    return inventories->Process(*reply.Data()).rewardList;
}

void StorePurchaseController::RebuildWhenOutOfDate(const ServerResponse& reply) {
    // This one error code means the held list offers something the server no longer sells; other
    // refusals leave the list alone.
    if (reply.ErrorCode().errorVal != ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE) return;
    if (StoreModel* store = StoreModel::instance()) store->GetStoreList();
}

// The count is in units of the product: a bulk chest purchase passes its BulkPurchaseAmount, every
// other purchase here passes 1.
void StorePurchaseController::RaisePurchased(const StoreProduct& product, int count) {
    if (StoreModel* store = StoreModel::instance()) store->StoreProductPurchasedDelegate.Invoke(product, count);
}

void StorePurchaseController::BuySoftCurrency(const std::string& productId, PurchaseCallback callback) {
    // The lambda needs no controller, because the helpers it uses are free of instance state; the
    // reply is applied even if the controller is gone by then. Only an id is at hand, not a
    // StoreProduct, so no purchased event is raised on this path.
    ServerAPI::Store::BuyHardCurrencyProduct(productId, [callback = std::move(callback)](const ServerResponse& reply) {
        const std::vector<Item> items = Apply(reply);
        if (!reply.IsSuccess()) RebuildWhenOutOfDate(reply);
        Call(callback, reply, items);
    });
}

// Runs for refused replies as well: the rebuild is scheduled and the callback called either way,
// and the callers test for success afterwards.
std::vector<Item> StorePurchaseController::CompleteChest(const ServerResponse& reply, const PurchaseCallback& callback) {
    // The plain rewards, then each chest followed by its contents, all applied to the inventories.
    const std::vector<Item> items = OptionallyNestedChestRewards::ProcessRewardListWithPotentialChest(reply).GetAllRewards();
    // The delay lets the callback and the rest of the reply's handling run first, against the
    // products still held. CollectChest relies on this when it asks the held chest whether it can
    // be collected.
    Invoke([] { if (StoreModel* store = StoreModel::instance()) store->GetStoreList(); }, kChestRebuildDelay);
    Call(callback, reply, items);
    return items;
}

void StorePurchaseController::BuyChest(const std::shared_ptr<ChestProduct>& product, bool isBulkPurchase,
                                       bool useChestKeys, PurchaseCallback callback) {
    if (!product) return;
    ServerAPI::Store::BuyChest(
        product->ProductId, isBulkPurchase,
        [self = engine::Handle<StorePurchaseController>(this), product, isBulkPurchase,
         callback = std::move(callback)](const ServerResponse& reply) {
            // CompleteChest schedules its rebuild on the controller, so without a living one the
            // whole reply is passed over, callback included.
            if (!self) return;
            self->CompleteChest(reply, callback);
            // With a BulkPurchaseAmount of 10, a bulk purchase reports 10 and a single one reports
            // 1.
            if (reply.IsSuccess()) RaisePurchased(*product, isBulkPurchase ? product->BulkPurchaseAmount : 1);
        },
        useChestKeys);
}

void StorePurchaseController::CollectChest(const std::shared_ptr<ChestProduct>& product, PurchaseCallback callback) {
    if (!product) return;
    ServerAPI::Store::CollectFreeChest(
        product->ProductId,
        [self = engine::Handle<StorePurchaseController>(this), product, callback = std::move(callback)](
            const ServerResponse& reply) {
            if (!self) return;
            self->CompleteChest(reply, callback);
            // The cast gives null for a chest that is not a free one; neither event is raised
            // then, even on success.
            auto* freeChest = dynamic_cast<FreeChestProduct*>(product.get());
            if (!reply.IsSuccess() || !freeChest) return;
            // The chest's next time has passed already (the rebuild renews it): it is available now.
            if (StoreModel* store = StoreModel::instance(); store && freeChest->CanCollect())
                store->OnChestAvailable.Invoke(*freeChest);
            RaisePurchased(*product, 1);
        });
}

void StorePurchaseController::WatchAdChest(const std::shared_ptr<FreeChestProduct>&, PurchaseCallback callback) {
    // No advertisement can be shown, so no collection is sent; the caller ends its wait now.
    Call(callback,
         ServerResponse("", 400, "No advertisement available",
                        engine::Dictionary{{std::string(ServerResponse::kErrorKey),
                                            engine::Dictionary{{"identifier", ZVConst::ERROR_CODE_PLAYER_AD_UNAVAILABLE},
                                                               {"name", "AdUnavailable"}}}}),
         {});
}

void StorePurchaseController::BuyDailyDeal(const std::shared_ptr<DailyDealStoreProduct>& deal, int diamondsToSpend,
                                           PurchaseCallback callback) {
    if (!deal) return;
    ServerAPI::Store::BuyDailyDeal(
        deal->ProductCategoryId, deal->UUID, diamondsToSpend,
        [deal, callback = std::move(callback)](const ServerResponse& reply) {
            const std::vector<Item> items = Apply(reply);
            if (reply.IsSuccess()) {
                // Marked before the event and the callback, so whoever redraws in response already
                // sees the deal as sold. The captured shared pointer keeps the deal alive until
                // the reply arrives.
                deal->IsSold = true;
                RaisePurchased(*deal, 1);
            } else {
                RebuildWhenOutOfDate(reply);
            }
            Call(callback, reply, items);
        });
}

void StorePurchaseController::BuyTimeStoneExchange(const std::shared_ptr<TimeStoneExchangeProduct>& product,
                                                   PurchaseCallback callback) {
    if (!product) return;
    ServerAPI::Store::BuyTimeStoneExchange(
        product->ProductId, [product, callback = std::move(callback)](const ServerResponse& reply) {
            // The steps of a daily deal, except that nothing on the held product is marked: an
            // exchange has no sold state set here.
            const std::vector<Item> items = Apply(reply);
            if (reply.IsSuccess())
                RaisePurchased(*product, 1);
            else
                RebuildWhenOutOfDate(reply);
            Call(callback, reply, items);
        });
}

void StorePurchaseController::BuySequentialBundle(const std::shared_ptr<GameCurrencyBundleProduct>& bundle,
                                                  PurchaseCallback callback) {
    if (!bundle) return;
    ServerAPI::Store::BuySequentialBundle(
        bundle->ProductId, [bundle, callback = std::move(callback)](const ServerResponse& reply) {
            const std::vector<Item> items = Apply(reply);
            // The held bundle counts the purchase, so its tile reaches its limit with the backend.
            if (reply.IsSuccess()) bundle->MarkPurchased();
            // Comes before the callback, so the caller reads the updated bundles. It is not tied
            // to success, since a reply that lists no products changes nothing.
            PlaceUpdatedBundles(reply);
            Call(callback, reply, items);
            // Raised after the callback, so the caller has finished with the reply before the
            // purchase's listeners run; daily deals and exchanges use the opposite order.
            if (reply.IsSuccess()) RaisePurchased(*bundle, 1);
        });
}

void StorePurchaseController::CollectFreeBundle(const std::shared_ptr<FreeBundleProduct>& bundle,
                                                PurchaseCallback callback) {
    if (!bundle) return;
    ServerAPI::Store::CollectFreeBundle(
        bundle->ProductId, [bundle, callback = std::move(callback)](const ServerResponse& reply) {
            const std::vector<Item> items = Apply(reply);
            if (reply.IsSuccess()) {
                // The held bundle is counted first and the server's list placed second, so the
                // list has the last word on what the store shows.
                bundle->MarkPurchased();
                PlaceUpdatedBundles(reply);
            }
            Call(callback, reply, items);
            if (reply.IsSuccess()) RaisePurchased(*bundle, 1);
        });
}

void StorePurchaseController::RefreshDailyDeals(const std::vector<std::string>& sectionIds,
                                                std::function<void(const ServerResponse&)> callback) {
    // The handle guards just the refreshed event; the inventories, the store's list and the
    // callback are served even when the controller is gone.
    ServerAPI::Store::RefreshDailyDeals(
        sectionIds, [self = engine::Handle<StorePurchaseController>(this), callback = std::move(callback)](
                        const ServerResponse& reply) {
            StoreModel* store = StoreModel::instance();
            if (reply.IsSuccess()) {
                // The refresh's price is in the reply's transaction: spent now, never before.
                Apply(reply);
                // If "deals" is absent or is not a dictionary, deals stays null and the whole
                // store list is requested instead.
                const engine::Value* listed = reply.Data() ? reply.Data()->Find(kDeals) : nullptr;
                const engine::Dictionary* deals = listed ? listed->TryGet<engine::Dictionary>() : nullptr;
                if (store && deals)
                    store->ParseServerStoreList(*deals);
                else if (store)
                    store->GetStoreList();
                if (self) self->OnDailyDealsRefreshed.Invoke();
            } else {
                RebuildWhenOutOfDate(reply);
            }
            if (callback) callback(reply);
        });
}

// True means only that the platform purchase has started; its outcome arrives later through
// StoreIAPPurchasedDelegate. After false no outcome follows, so the caller must not wait for one.
bool StorePurchaseController::BuyProductWithCash(const std::shared_ptr<StoreProduct>& product) {
    const auto* cash = dynamic_cast<const ICashProduct*>(product.get());
    if (!cash) {
        ZVDebug::LogError("Tried to buy a product for real money that has no platform product: " +
                          (product ? product->ProductId : std::string("none")));
        return false;
    }
    // There is one slot for the product being paid for, and the handlers read it to know what was
    // bought, so a second purchase is refused until the first has ended.
    if (iapPendingProduct_) {
        ZVDebug::LogError("Tried to buy a new product " + product->ProductId + " while another purchase for product " +
                          iapPendingProduct_->ProductId + " is still pending.");
        return false;
    }
    IAPController* iap = iap_.Get();
    const std::optional<std::string> platformId = IAPController::PlatformIdOfSku(cash->SkuID());
    // The order of the tests matters: PurchaseIAP is reached only with a controller and a platform
    // id, so the optional is never read while empty.
    if (!iap || !platformId || !iap->PurchaseIAP(*platformId)) {
        AlertPanels::CreateAlertPanel({.title = "ERROR", .description = std::string(kPurchasesNeedServer)});
        return false;
    }
    // Filled only once the platform has accepted the purchase, so a refused start leaves the slot
    // free for the next try.
    iapPendingProduct_ = product;
    StoreIAPPurchaseInitiatedDelegate.Invoke();
    return true;
}

void StorePurchaseController::IAPPurchasedHandler(const IAPProduct* product, const engine::PurchaseRecord& purchase,
                                                  const engine::Dictionary& data) {
    if (AnalyticsController* analytics = AnalyticsController::instance()) {
        // The product can be null; the item is then looked up from the record's product id, and
        // the report falls back to USD and a price of 0.0.
        const IAPItem item = product ? product->iapItem : IAPController::GetIAPItem(purchase.productId);
        analytics->IAPPurchasedHandler({.currencyCode = product ? product->currencyCode : std::string("USD"),
                                        .price = product ? product->price : 0.0,
                                        .itemName = ZVTool::GetEnumString(item),
                                        .receipt = purchase.receipt});
    }
    InventoryResponseHandler* inventories = InventoryResponseHandler::instance();
    const std::vector<Item> rewards = inventories ? inventories->Process(data).rewardList : std::vector<Item>{};
    StoreModel* store = StoreModel::instance();
    const engine::Value* listed = data.Find(kUpdatedProducts);
    // Here the entry is already keyed by category, so it is parsed as it stands, whereas
    // PlaceUpdatedBundles has to add the category.
    if (const engine::Dictionary* updated = listed ? listed->TryGet<engine::Dictionary>() : nullptr; updated && store)
        store->ParseServerStoreList(*updated);
    if (ZVTool::GetValueOrDefault<bool>(kUnlockedInfinityStone, data, false))
        if (PlayerModel* player = PlayerModel::instance()) player->UnlockInfinityStone();
    // The steps below concern the product the player tapped, whatever platform product was granted.
    const std::shared_ptr<StoreProduct> pending = iapPendingProduct_;
    // With no pending product the casts below give null, so the marking, the notifications and the
    // purchased event are skipped while the rewards above have still been applied.
    if (auto* tracked = dynamic_cast<IPurchaseTrackedProduct*>(pending.get())) tracked->MarkPurchased();
    if (auto* bundle = dynamic_cast<CashForBundleProduct*>(pending.get()); bundle && bundle->IsProgressive() && store)
        store->ScheduleProgressiveBundleNotifications(*bundle);
    if (pending) RaisePurchased(*pending, 1);
    // Must stay last, because it empties the slot and reports the end of the purchase; the
    // rewards, product lists and purchase count are in place by then.
    EndRealMoneyPurchase(true, rewards);
}

// The failed product is not compared with the pending one: any failure event ends the purchase in
// progress, with no rewards.
void StorePurchaseController::IAPPurchaseFailedHandler(const IAPProduct*) { EndRealMoneyPurchase(false, {}); }

void StorePurchaseController::IAPServerAnsweredHandler(const std::string& productId, bool granted) {
    // A grant ends the purchase through IAPPurchasedHandler; a refusal of an older pending
    // purchase leaves the one the player started alone.
    const auto* cash = dynamic_cast<const ICashProduct*>(iapPendingProduct_.get());
    // With A pending, a refusal of B returns here and a refusal of A goes on to end the purchase.
    // A SKU without a platform id gives an empty optional, which never equals the id, so it
    // returns too.
    if (granted || !cash || IAPController::PlatformIdOfSku(cash->SkuID()) != productId) return;
    EndRealMoneyPurchase(false, {});
}

void StorePurchaseController::EndRealMoneyPurchase(bool success, const std::vector<Item>& rewards) {
    // Emptied before the event, so a listener that starts another purchase at once is not turned
    // away by the pending check in BuyProductWithCash.
    iapPendingProduct_.reset();
    StoreIAPPurchasedDelegate.Invoke(success, rewards);
}
