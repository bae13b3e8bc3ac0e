#pragma once
// Every purchase the store offers: one operation per kind of product, each one request to the
// game server (ServerAPI::Store) whose reply carries the purchase's "transaction". Only a
// successful reply is applied to the inventories; its granted items go to the caller's
// callback and the product's purchase event (StoreModel::StoreProductPurchasedDelegate) is
// raised. A failed reply grants nothing and raises no purchase event, and its callback gets
// the reply (to show its error) with no items. The price is never the client's: the request
// names the product, and the server checks the price and the funds.
//
// Real-money products go through the platform (IAPController) instead: one at a time, the
// items granted only from the server's confirmed transaction that IAPPurchasedDelegate
// carries. When no purchase can be started (offline, or the platform has no store), the
// player gets an error panel saying purchases need the server, and nothing is pending.
//
// The screens check the player's currencies before they call; error 1300 (the store list is
// out of date) rebuilds the catalogue.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/PurchaseService.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/Singleton.h"
#include "src/model/Item.h"

class ChestProduct;
class FreeChestProduct;
class DailyDealStoreProduct;
class TimeStoneExchangeProduct;
class GameCurrencyBundleProduct;
class FreeBundleProduct;
class StoreProduct;
class ICashProduct;
class IAPController;
struct IAPProduct;

class StorePurchaseController : public MonoSingleton<StorePurchaseController> {
public:
    /// The link to the platform's purchasing service, made beside the controller; null while
    /// the game is quitting.
    static IAPController* InAppPurchases();
    /// The reply and the granted items (empty on failure); may be empty.
    using PurchaseCallback = std::function<void(const ServerResponse&, const std::vector<Item>&)>;

    /// The delay of the catalogue rebuild after every chest reply, in seconds.
    static constexpr double kChestRebuildDelay = 0.1;
    /// The localization id of the error shown when a real-money purchase cannot start.
    static constexpr std::string_view kPurchasesNeedServer = "STORE_PURCHASE_NEEDS_SERVER";

    /// A real-money purchase has been started on the platform.
    engine::Event<> StoreIAPPurchaseInitiatedDelegate;
    /// A real-money purchase ended: true with the granted items, false with none.
    engine::Event<bool, const std::vector<Item>&> StoreIAPPurchasedDelegate;
    /// After a successful daily-deal refresh.
    engine::Event<> OnDailyDealsRefreshed;

    /// Gold for diamonds (a HardCurrencyForSoftCurrencyStoreProduct's id). Queued.
    void BuySoftCurrency(const std::string& productId, PurchaseCallback callback);
    /// One chest, or its bulk amount; for diamonds or chest keys. Queued.
    void BuyChest(const std::shared_ptr<ChestProduct>& product, bool isBulkPurchase, bool useChestKeys,
                  PurchaseCallback callback);
    /// A free chest whose time has come. Queued.
    void CollectChest(const std::shared_ptr<ChestProduct>& product, PurchaseCallback callback);
    /// An ad chest after its advertisement. This build shows no advertisements: the callback
    /// gets the failure "no video available" (1212) at once, nothing is sent and no event raised.
    void WatchAdChest(const std::shared_ptr<FreeChestProduct>& product, PurchaseCallback callback);
    /// A daily deal; sent at once.
    void BuyDailyDeal(const std::shared_ptr<DailyDealStoreProduct>& deal, int diamondsToSpend, PurchaseCallback callback);
    void BuyTimeStoneExchange(const std::shared_ptr<TimeStoneExchangeProduct>& product, PurchaseCallback callback);
    /// A bundle bought with diamonds: one tier of a tiered bundle or a bundle of its own; sent at once.
    void BuySequentialBundle(const std::shared_ptr<GameCurrencyBundleProduct>& bundle, PurchaseCallback callback);
    /// A free bundle; sent at once.
    void CollectFreeBundle(const std::shared_ptr<FreeBundleProduct>& bundle, PurchaseCallback callback);
    /// New deals for the categories; the server charges the refresh in its reply's transaction,
    /// which is applied only when the reply confirms it. Sent at once.
    void RefreshDailyDeals(const std::vector<std::string>& sectionIds, std::function<void(const ServerResponse&)> callback);

    /// Starts a real-money purchase; true when one was started. While one is pending, logs and
    /// starts nothing; when the platform starts nothing, shows the error panel.
    bool BuyProductWithCash(const std::shared_ptr<StoreProduct>& product);
    /// The real-money product being bought; null when none.
    const std::shared_ptr<StoreProduct>& IapPendingProduct() const { return iapPendingProduct_; }

    /// A real-money purchase granted by the server: applies its transaction and ends it.
    void IAPPurchasedHandler(const IAPProduct* product, const engine::PurchaseRecord& purchase,
                             const engine::Dictionary& data);
    /// A real-money purchase failed or was cancelled: ends it with nothing.
    void IAPPurchaseFailedHandler(const IAPProduct* product);
    /// The server refused (or never received) the pending purchase's verification: the store's
    /// purchase ends with nothing, and the platform keeps the payment for a retried verification.
    void IAPServerAnsweredHandler(const std::string& productId, bool granted);

protected:
    void Awake() override;

private:
    /// Applies a successful reply's transaction; the granted items, or none for a failure.
    static std::vector<Item> Apply(const ServerResponse& reply);
    /// Error 1300: the store list is out of date.
    static void RebuildWhenOutOfDate(const ServerResponse& reply);
    static void RaisePurchased(const StoreProduct& product, int count);
    /// The completion every chest reply shares: apply, the rebuild 0.1 s later, the callback.
    std::vector<Item> CompleteChest(const ServerResponse& reply, const PurchaseCallback& callback);
    void EndRealMoneyPurchase(bool success, const std::vector<Item>& rewards);

    std::shared_ptr<StoreProduct> iapPendingProduct_;
    engine::Handle<IAPController> iap_;
    engine::Subscription iapPurchased_;
    engine::Subscription iapFailed_;
    engine::Subscription iapAnswered_;
};
