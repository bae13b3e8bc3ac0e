#pragma once
// The game's link to the platform's in-app purchasing service (engine::PurchaseService).
// It registers every IAPItem as a consumable product, keeps the catalogue the service returns
// (local prices, price texts, currency codes), starts purchases, and keeps each purchase the
// service reports completed pending until the game server has granted it: the purchase's
// receipt goes to the server, whose reply carries the purchase's "transaction"; only that
// confirmed reply completes the purchase, confirms it to the service and raises
// IAPPurchasedDelegate. A refused or unanswered verification leaves the purchase pending
// (RetryVerifyingPurchase sends it again), so nothing is ever granted without a server's
// confirmed transaction. Pending purchases are confirmed one at a time, one second apart.
//
// Nothing starts the service on its own (InitIAP has no caller in this build, and the
// desktop's service has no store), so prices fall back to their placeholders and every
// purchase is refused with "Shop not initialized yet". StorePurchaseController makes it and
// hands it out (StorePurchaseController::InAppPurchases).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/platform/PurchaseService.h"
#include "src/foundation/DictionaryReaders.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

class ServerResponse;

// Every real-money product; its platform id is kAppId + "." + the member's name.
ZV_ENUM(IAPItem, int, diamonds1, diamonds2, diamonds3, diamonds4, diamonds5, diamonds6, special1, special2, special3,
        special4, special5, monthly1, monthly2, weekly1, weekly2, weekly3, weekly4, biweeklyepic1, biweeklyepic2,
        biweeklyrare1, biweeklyrare2, halloween1, halloween2, halloween3, blackfriday1, blackfriday2, blackfriday3,
        blackfriday4, christmas1, christmas2, christmas3, holiday1, holiday2, holiday3, holiday4, holiday5,
        event_legendaryhero1, event_legendaryhero2, event_legendaryhero3, event_legendaryhero4, battlepass1,
        milestone_level6, milestone_normalarea2, milestone_normalarea3, milestone_normalarea5, milestone_normalarea7,
        milestone_normalarea9, milestone_tower1_4, milestone_tower2_4, milestone_tower3_4, milestone_tower4_4,
        milestone_tower5_4, milestone_tower6_4, milestone_tower7_4, milestone_tower1_10, milestone_tower2_10,
        milestone_tower3_10, milestone_tower4_10, milestone_tower5_10, milestone_tower6_10, milestone_tower7_10,
        milestone_tower1_15, milestone_tower2_15, milestone_tower3_15, milestone_tower4_15, milestone_tower5_15,
        milestone_tower6_15, milestone_tower7_15, milestone_tower1_25, milestone_tower2_25, milestone_tower3_25,
        milestone_tower4_25, milestone_tower5_25, milestone_tower6_25, milestone_tower7_25, milestone_tournament2,
        milestone_tournament4, milestone_tournament6, milestone_tournament8, milestone_tournament10,
        milestone_gauntlet2, milestone_gauntlet3, milestone_gauntlet5, milestone_gauntlet7, milestone_gauntlet10,
        rotating_daily_scr1, rotating_daily_scr2, rotating_daily_run1, rotating_daily_run2, rotating_daily_her1,
        rotating_daily_her2, rotating_weekly_res1, rotating_weekly_res2, rotating_weekly_scr1, rotating_weekly_scr2,
        rotating_weekly_run1, rotating_weekly_run2, rotating_weekly_her1, rotating_weekly_her2, rotating_monthly_res1,
        rotating_monthly_res2, rotating_monthly_scr1, rotating_monthly_scr2, rotating_monthly_run1,
        rotating_monthly_run2, rotating_monthly_her1, rotating_monthly_her2, rotating_monthly_her3,
        rotating_monthly_her4, cost10, cost15, cost20, cost25, cost50, cost100, cost150)

/// One product of the platform's catalogue as the store reads it.
struct IAPProduct {
    IAPItem iapItem = IAPItem::diamonds1;
    engine::PurchaseProduct platformProduct;
    std::string productID;
    double price = 0;
    std::string formattedPrice;
    std::string currencyCode;
    std::string title;
    std::string description;
};

class IAPController : public engine::Component {
public:
    /// The application id every platform product id begins with.
    static constexpr std::string_view kAppId = "com.zelvanecorp.brackenfall2";
    /// Seconds between the confirmations of two pending purchases.
    static constexpr double kRetryDelay = 1.0;

    /// The catalogue has arrived.
    engine::Event<> IAPInitializedDelegate;
    /// A completed purchase the server has granted: the catalogue entry (null when the
    /// catalogue lacks it), the purchase and the reply data carrying its "transaction".
    engine::Event<const IAPProduct*, const engine::PurchaseRecord&, const engine::Dictionary&> IAPPurchasedDelegate;
    /// The service reported a failed or cancelled purchase (the entry, null when missing).
    engine::Event<const IAPProduct*> IAPPurchaseFailedDelegate;
    /// A completed purchase's receipt has gone to the server (its platform product id).
    engine::Event<const std::string&> PurchaseSentToServerDelegate;
    /// The server has answered a purchase's verification: true when it granted the purchase,
    /// false when it refused it or could not be reached (the purchase then stays pending).
    engine::Event<const std::string&, bool> PurchaseServerAnsweredDelegate;

    /// The player's real-money spending in US dollars; nothing in this build changes it.
    double IAPSpendingInUSD = 0;

    /// The catalogue has arrived from the service.
    bool IsInitialized() const { return initialized_; }
    bool HasPendingPurchases() const { return !pendingPurchases_.empty(); }
    /// Product ids of the purchases reported completed and not yet confirmed, oldest first.
    std::vector<std::string> PendingProductIds() const;

    /// Registers every IAPItem with the service and asks for the catalogue; once initialised, nothing.
    void InitIAP();

    /// kAppId + "." + the item's name.
    static std::string GetIAPIdentifier(IAPItem item);
    /// The item named by `id` after kAppId and the dot; a name it does not know logs the
    /// conversion error and gives diamonds1 (value 0).
    static IAPItem GetIAPItem(std::string_view id);

    /// The platform id of a store product's SkuID: the IAPItem it names (or the full id of one);
    /// none, logged, for a name that is no IAPItem, so data never buys another product.
    static std::optional<std::string> PlatformIdOfSku(std::string_view skuId);

    /// The catalogue entry, or null after logging "IAP not found: " + id. O(log n).
    const IAPProduct* GetIAPProduct(const std::string& id) const;
    const IAPProduct* GetIAPProduct(IAPItem item) const { return GetIAPProduct(GetIAPIdentifier(item)); }
    /// The entry's price, or 0 after logging "productID not found: " + id.
    double GetIAPPrice(const std::string& id) const;
    double GetIAPPrice(IAPItem item) const { return GetIAPPrice(GetIAPIdentifier(item)); }
    /// The entry's price text; "0" before initialisation ("Shop not initialized yet") or for an
    /// id not in the catalogue ("productSkuID not found: " + id).
    std::string GetFormattedPrice(const std::string& skuId) const;
    std::string GetFormattedPrice(IAPItem item) const { return GetFormattedPrice(GetIAPIdentifier(item)); }
    /// The entry's currency code, or "USD" after logging "productID not found: " + id.
    std::string GetIAPCurrencyCode(const std::string& id) const;
    std::string GetIAPCurrencyCode(IAPItem item) const { return GetIAPCurrencyCode(GetIAPIdentifier(item)); }

    /// Starts a purchase; true exactly when one was started (see the class comment).
    bool PurchaseIAP(const std::string& skuId);
    void PurchaseIAP(IAPItem item) { PurchaseIAP(GetIAPIdentifier(item)); }

    /// Removes the purchase from the pending ones, confirms it to the service and, while others
    /// remain, verifies the next one kRetryDelay seconds later.
    void CompletePendingPurchase(const std::string& productId);
    /// Verifies the oldest pending purchase again, as when the service reported it; nothing
    /// when none is pending.
    void RetryVerifyingPurchase();

    // ---- the service's callbacks ----
    void OnInitialized(const std::vector<engine::PurchaseProduct>& catalogue);
    void OnInitializeFailed(engine::PurchaseInitFailure reason, const std::string& message);
    /// Keeps the purchase pending (an earlier one of the same id is replaced) and sends it to
    /// the server for its transaction.
    void ProcessPurchase(const engine::PurchaseRecord& purchase);
    void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailure reason);

    /// The server's answer to a pending purchase's verification: a success completes it and
    /// raises IAPPurchasedDelegate; anything else leaves it pending.
    void OnVerified(const std::string& productId, const ServerResponse& reply);

private:
    engine::PurchaseListener Listener();

    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<IAPProduct> allIAPProducts_;  // sorted by productID
    std::vector<std::pair<std::string, engine::PurchaseRecord>> pendingPurchases_;  // in the order reported
    std::vector<std::string> verifying_;  // ids whose verification awaits its reply
};
