// The link to the platform's purchasing service: product ids, the fallbacks before the
// catalogue comes, purchases the platform does not offer, and completed purchases confirmed
// one at a time, only once the server has answered with their transaction.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PurchaseService.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "tests/src/features/store/ScriptedStore.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using nettest::NetRun;
using storetest::ScriptedStore;

// Expectations built with this follow the controller's own mapping, so only the ids written out in
// the first test pin the actual format.
std::string Id(IAPItem item) { return IAPController::GetIAPIdentifier(item); }

TEST(IAPController, ProductIdsAreTheApplicationIdAndTheItemsName) {
    EXPECT_EQ(Id(IAPItem::diamonds1), "com.zelvanecorp.brackenfall2.diamonds1");
    EXPECT_EQ(Id(IAPItem::cost150), "com.zelvanecorp.brackenfall2.cost150");
    EXPECT_EQ(IAPController::GetIAPItem("com.zelvanecorp.brackenfall2.diamonds1"), IAPItem::diamonds1);
    EXPECT_EQ(IAPController::GetIAPItem(Id(IAPItem::milestone_tower7_25)), IAPItem::milestone_tower7_25);
    // The enum counts from 0, so a last value of 115 makes 116 products. The platform call
    // "initialize 116" expected further down carries the same number, and both change when a
    // product is added.
    EXPECT_EQ(int(IAPItem::cost150), 115) << "116 products";
    testsupport::LogCapture log;
    // An unknown id comes back as diamonds1, which is also a real product, so the returned value
    // alone cannot tell a caller that the lookup failed. Only the log shows it, and it names the
    // part left after the application id.
    EXPECT_EQ(IAPController::GetIAPItem("com.zelvanecorp.brackenfall2.nothing"), IAPItem::diamonds1);
    EXPECT_TRUE(log.Contains("Failed to convert <nothing> to IAPItem"));
    // A store product names its platform product by the item's name; an unknown name buys nothing.
    EXPECT_EQ(IAPController::PlatformIdOfSku("special1"), Id(IAPItem::special1));
    // An id that already carries the application id passes through unchanged, so it is not
    // prefixed twice.
    EXPECT_EQ(IAPController::PlatformIdOfSku(Id(IAPItem::weekly2)), Id(IAPItem::weekly2));
    // Unlike GetIAPItem, this lookup has no substitute product: it returns an empty optional, so a
    // misspelt store product cannot turn into a purchase of diamonds1.
    EXPECT_EQ(IAPController::PlatformIdOfSku("diamonds99"), std::nullopt);
    EXPECT_EQ(IAPController::PlatformIdOfSku(""), std::nullopt);
    EXPECT_TRUE(log.Contains("No real-money product is named diamonds99; nothing is bought"));
}

TEST(IAPController, BeforeItsCatalogueEveryLookupFallsBackAndNoPurchaseStarts) {
    testsupport::TempFolder folder;
    // The folder is declared before the run that uses it, and locals are destroyed in reverse
    // order, so the folder outlives the run.
    NetRun run(folder);
    IAPController& iap = *StorePurchaseController::InAppPurchases();
    testsupport::LogCapture log;
    EXPECT_FALSE(iap.IsInitialized());
    // Before the catalogue is there, callers still get values they can show: "0" as text, 0 as a
    // number and USD as the currency.
    EXPECT_EQ(iap.GetFormattedPrice(IAPItem::diamonds1), "0");
    EXPECT_TRUE(log.Contains("Shop not initialized yet"));
    EXPECT_EQ(iap.GetIAPPrice(IAPItem::diamonds2), 0);
    EXPECT_EQ(iap.GetIAPCurrencyCode(IAPItem::diamonds2), "USD");
    EXPECT_FALSE(iap.PurchaseIAP(Id(IAPItem::diamonds1)));
    // The desktop's service has no store: starting it leaves the controller uninitialised.
    iap.InitIAP();
    // Checked without stepping a frame, because the failure is reported inside the InitIAP call
    // itself.
    EXPECT_FALSE(iap.IsInitialized());
    EXPECT_TRUE(log.Contains("IAP OnInitializeFailed InitializationFailureReason: PurchasingUnavailable"));
}

TEST(IAPController, AProductThePlatformDoesNotOfferOrSellStartsNoPurchase) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    std::vector<std::string> calls;
    auto store = std::make_unique<ScriptedStore>(&calls);
    // The catalogue sets up three cases: diamonds1 is listed and on sale, diamonds2 is listed but
    // not on sale, and diamonds3, used below, is not listed at all.
    store->catalogue = {
        {.id = Id(IAPItem::diamonds1), .price = 1.99, .formattedPrice = "1,99 €", .currencyCode = "EUR",
         .availableToPurchase = true},
        {.id = Id(IAPItem::diamonds2), .price = 4.99, .formattedPrice = "4,99 €", .currencyCode = "EUR",
         .availableToPurchase = false},
    };
    engine::PurchaseService::Install(std::move(store));
    IAPController& iap = *StorePurchaseController::InAppPurchases();
    int initialized = 0;
    // Subscribed before InitIAP because the scripted store answers within that call; a later
    // subscription would miss the one notification.
    engine::Subscription heard = iap.IAPInitializedDelegate.Subscribe([&] { ++initialized; });
    iap.InitIAP();
    ASSERT_TRUE(iap.IsInitialized());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(iap.GetFormattedPrice(IAPItem::diamonds1), "1,99 €");
    EXPECT_EQ(iap.GetIAPCurrencyCode(IAPItem::diamonds1), "EUR");
    // A product that is not on sale still has its price: availability blocks the purchase, not the
    // lookup.
    EXPECT_DOUBLE_EQ(iap.GetIAPPrice(IAPItem::diamonds2), 4.99);
    testsupport::LogCapture log;
    // The text is the same "0" as before initialisation, but the log now names the missing
    // product, which tells the two cases apart.
    EXPECT_EQ(iap.GetFormattedPrice(IAPItem::diamonds3), "0");
    EXPECT_TRUE(log.Contains("productSkuID not found: " + Id(IAPItem::diamonds3)));

    EXPECT_FALSE(iap.PurchaseIAP(Id(IAPItem::diamonds2))) << "not available";
    EXPECT_FALSE(iap.PurchaseIAP(Id(IAPItem::diamonds3))) << "not in the catalogue";
    EXPECT_TRUE(iap.PurchaseIAP(Id(IAPItem::diamonds1)));
    // Three purchases were tried and one reached the platform, so the controller itself turned the
    // other two down.
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize 116", "purchase " + Id(IAPItem::diamonds1)}));
    // The installed store writes to the local call list, so it is taken out before that list goes
    // out of scope.
    engine::PurchaseService::Install(nullptr);
}

// The purchases are handed straight to ProcessPurchase and the server's confirmation straight to
// OnVerified, so the test decides the order in which each step happens.
TEST(IAPController, PendingPurchasesAreGrantedFromTheServersTransactionAndConfirmedOneASecondApart) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    std::vector<std::string> calls;
    engine::PurchaseService::Install(std::make_unique<ScriptedStore>(&calls));
    IAPController& iap = *StorePurchaseController::InAppPurchases();
    iap.InitIAP();
    std::vector<std::string> granted;
    engine::Subscription heard = iap.IAPPurchasedDelegate.Subscribe(
        [&](const IAPProduct*, const engine::PurchaseRecord& purchase, const engine::Dictionary&) {
            granted.push_back(purchase.productId);
        });
    const std::string first = Id(IAPItem::diamonds1), second = Id(IAPItem::diamonds2);
    // Both verifications answered (behind the calls the start-up queued) before the confirmation.
    int verified = 0;
    // Each matching reply adds 1 and any other adds 0. Waiting for both keeps a late answer to the
    // first attempts from being taken for the resend measured below.
    engine::Subscription verifications = ServerAPI::OnServerResponse().Subscribe([&](const ServerResponse& reply) {
        verified += reply.Url.find("/store/buy/iap_product") != std::string::npos;
    });
    iap.ProcessPurchase({.productId = first, .transactionId = "a"});
    iap.ProcessPurchase({.productId = second, .transactionId = "b"});
    ASSERT_TRUE(run.StepUntil([&] { return verified == 2; }, 120));
    verifications.Reset();
    // The pending list keeps the order of arrival, and an attempt the server did not confirm
    // removes nothing from it.
    EXPECT_EQ(iap.PendingProductIds(), (std::vector<std::string>{first, second}))
        << "offline nobody confirms a transaction: both stay pending";
    EXPECT_TRUE(granted.empty());

    // The server's confirmation of the first: it is confirmed, and the second is sent again a second later.
    const ServerResponse confirmed("", 200, "OK",
                                   engine::Dictionary{{"transaction", engine::Dictionary{{"reward", engine::List{}},
                                                                                         {"consumed", engine::List{}}}}});
    // Drops the calls made so far, so that the list compared below holds only what OnVerified
    // causes.
    calls.clear();
    iap.OnVerified(first, confirmed);
    EXPECT_EQ(granted, std::vector<std::string>{first});
    EXPECT_EQ(iap.PendingProductIds(), std::vector<std::string>{second});
    // Granting, leaving the pending list and confirming to the platform all happen inside
    // OnVerified, and for the named product only.
    EXPECT_EQ(calls, std::vector<std::string>{"confirm " + first});
    const double confirmedAt = run.Now();
    nettest::Replies none;
    bool resent = false;
    engine::Subscription sent = ServerAPI::OnServerResponse().Subscribe([&](const ServerResponse& reply) {
        // Only the first reply after the confirmation is timed; the flag keeps later retries out.
        // The time is taken when the reply arrives, with 0.05 allowed below the retry delay.
        if (reply.Url.find("/store/buy/iap_product") != std::string::npos && !resent) {
            resent = true;
            EXPECT_GE(run.Now() - confirmedAt, IAPController::kRetryDelay - 0.05);
        }
    });
    ASSERT_TRUE(run.StepUntil([&] { return resent; }, 120)) << "the second purchase was not sent again";

    // The resend was not confirmed either, so the second purchase stayed pending until this call.
    iap.OnVerified(second, confirmed);
    EXPECT_FALSE(iap.HasPendingPurchases());
    EXPECT_EQ(granted, (std::vector<std::string>{first, second}));
    calls.clear();
    // These frames give a retry still scheduled the chance to run. The explicit retry after them
    // covers the empty pending list, which must not reach the platform either.
    run.Engine().RunFrames(120);
    EXPECT_TRUE(calls.empty()) << "nothing left to confirm";
    iap.RetryVerifyingPurchase();
    EXPECT_TRUE(calls.empty());
    engine::PurchaseService::Install(nullptr);
}

TEST(IAPController, AGrantedPurchaseEndsTheStoresPendingOneAndAFailureEndsItWithNothing) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    std::vector<std::string> calls;
    auto store = std::make_unique<ScriptedStore>(&calls);
    // Taken before ownership moves to the service; the pointer is valid only while this store
    // stays installed, and the test uses it to play the platform's callbacks.
    ScriptedStore* platform = store.get();
    store->catalogue = {{.id = Id(IAPItem::diamonds1), .availableToPurchase = true}};
    engine::PurchaseService::Install(std::move(store));
    IAPController& iap = *StorePurchaseController::InAppPurchases();
    iap.InitIAP();
    StorePurchaseController& purchases = *StorePurchaseController::instance();
    bool bought = false;
    // The flag marks the arrival of the store list, not a purchase, and ignores the success value
    // passed in. The list has to be there before FindProductById can find the pack.
    StoreModel::instance()->GetStoreList([&](bool) { bought = true; });
    ASSERT_TRUE(run.StepUntil([&] { return bought; }, 30));
    StoreProductPtr pack = StoreModel::instance()->FindProductById("DiamondPackSmall");
    ASSERT_TRUE(pack);
    std::vector<std::string> ends;
    engine::Subscription heard = purchases.StoreIAPPurchasedDelegate.Subscribe(
        [&](bool success, const std::vector<Item>& items) {
            // Each end becomes a short text of its outcome and item count, such as "granted 1", so
            // one comparison checks outcomes, counts and order.
            ends.push_back(std::string(success ? "granted " : "failed ") + std::to_string(items.size()));
        });

    ASSERT_TRUE(purchases.BuyProductWithCash(pack));
    EXPECT_EQ(purchases.IapPendingProduct(), pack);
    testsupport::LogCapture log;
    EXPECT_FALSE(purchases.BuyProductWithCash(pack)) << "one real-money purchase at a time";
    EXPECT_TRUE(log.Contains("while another purchase for product DiamondPackSmall is still pending."));
    // A cancelled purchase ends with an empty item list and clears the pending product; without
    // that, the same pack could not be bought again below.
    platform->listener.onPurchaseFailed(Id(IAPItem::diamonds1), engine::PurchaseFailure::UserCancelled);
    EXPECT_EQ(ends, std::vector<std::string>{"failed 0"});
    EXPECT_EQ(purchases.IapPendingProduct(), nullptr);

    const int diamonds = PlayerModel::instance()->Diamond();
    ASSERT_TRUE(purchases.BuyProductWithCash(pack));
    // The platform's completion only starts the verification: the diamonds stay as they were until
    // OnVerified brings the transaction.
    platform->listener.onPurchaseCompleted({.productId = Id(IAPItem::diamonds1), .transactionId = "c"});
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds) << "nothing before the server's transaction";
    const ServerResponse confirmed(
        "", 200, "OK",
        engine::Dictionary{{"transaction",
                            engine::Dictionary{{"reward", engine::List{engine::Dictionary{{"amount", 80},
                                                                                          {"item_type", "hard_currency"},
                                                                                          {"model_object", engine::Value()}}}},
                                               {"consumed", engine::List{}}}}});
    iap.OnVerified(Id(IAPItem::diamonds1), confirmed);
    // The transaction's single reward of 80 hard_currency is added to the diamonds, and being one
    // item it is reported as "granted 1".
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds + 80);
    EXPECT_EQ(ends, (std::vector<std::string>{"failed 0", "granted 1"}));
    EXPECT_EQ(purchases.IapPendingProduct(), nullptr);
    engine::PurchaseService::Install(nullptr);
}

}  // namespace
