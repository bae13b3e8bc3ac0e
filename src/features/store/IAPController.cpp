/*
 * Carries a purchase from the platform's service to the game server and back. InitIAP sends the
 * service an id for each IAPItem, and the answer fills the sorted catalogue that the price and
 * purchase calls read. A purchase reported complete goes through ProcessPurchase into
 * pendingPurchases_ and on to the server; OnVerified then leaves it there or completes it and
 * tells the listeners. verifying_ runs beside the pending list and holds back a second request
 * while one is out. Both lists are keyed by product id, so a product has at most one pending
 * entry.
 */
#include "src/features/store/IAPController.h"

#include <algorithm>

#include "src/foundation/Formatting.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/PurchaseVerification.h"

namespace {

const char* ReasonName(engine::PurchaseInitFailure reason) {
    switch (reason) {
        case engine::PurchaseInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case engine::PurchaseInitFailure::NoProductsAvailable: return "NoProductsAvailable";
        case engine::PurchaseInitFailure::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* ReasonName(engine::PurchaseFailure reason) {
    switch (reason) {
        case engine::PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case engine::PurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case engine::PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case engine::PurchaseFailure::SignatureInvalid: return "SignatureInvalid";
        case engine::PurchaseFailure::UserCancelled: return "UserCancelled";
        case engine::PurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case engine::PurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
        case engine::PurchaseFailure::Unknown: return "Unknown";
    }
    return "Unknown";
}

constexpr std::string_view kNotInitialized = "Shop not initialized yet";

}  // namespace

std::vector<std::string> IAPController::PendingProductIds() const {
    std::vector<std::string> ids;
    for (const auto& pending : pendingPurchases_) ids.push_back(pending.first);
    return ids;
}

// The service may call back after this component is gone. The callbacks hold a Handle rather than
// a plain pointer and test it before use, so a late call does nothing.
engine::PurchaseListener IAPController::Listener() {
    engine::Handle<IAPController> self(this);
    return {
        .onInitialized =
            [self](const std::vector<engine::PurchaseProduct>& catalogue) {
                if (self) self->OnInitialized(catalogue);
            },
        .onInitializeFailed =
            [self](engine::PurchaseInitFailure reason, const std::string& message) {
                if (self) self->OnInitializeFailed(reason, message);
            },
        .onPurchaseCompleted =
            [self](const engine::PurchaseRecord& purchase) {
                if (self) self->ProcessPurchase(purchase);
            },
        .onPurchaseFailed =
            [self](const std::string& productId, engine::PurchaseFailure reason) {
                if (self) self->OnPurchaseFailed(productId, reason);
            },
    };
}

void IAPController::InitIAP() {
    if (initialized_ || initializing_) return;
    std::vector<std::string> ids;
    for (const EnumTable::Member& member : EnumTableOf<IAPItem>().Members())
        ids.push_back(GetIAPIdentifier(static_cast<IAPItem>(member.value)));
    // Set before the request goes out: a service that answers inside Initialize clears the flag in
    // its callback, and setting it afterwards would leave it stuck at true.
    initializing_ = true;
    engine::PurchaseService::Current().Initialize(ids, Listener());
}

std::string IAPController::GetIAPIdentifier(IAPItem item) {
    return std::string(kAppId) + "." + ZVTool::GetEnumString(item);
}

IAPItem IAPController::GetIAPItem(std::string_view id) {
    // The extra one is the dot after the app id. An id no longer than this prefix holds no item
    // name, so GetEnum gets an empty one; the length test also keeps substr within range.
    const size_t prefix = kAppId.size() + 1;
    return ZVTool::GetEnum<IAPItem>(id.size() > prefix ? id.substr(prefix) : std::string_view());
}

std::optional<std::string> IAPController::PlatformIdOfSku(std::string_view skuId) {
    std::string_view name = skuId;
    // Both forms of a name end in the same id: "diamonds3" and kAppId + ".diamonds3" each give
    // kAppId + ".diamonds3". The size is tested before the dot is read, so a name equal to kAppId
    // is not indexed past its end.
    if (name.starts_with(kAppId) && name.size() > kAppId.size() && name[kAppId.size()] == '.')
        name.remove_prefix(kAppId.size() + 1);
    IAPItem item;
    if (!ZVTool::TryGetEnum(name, item)) {
        ZVDebug::LogError("No real-money product is named " + std::string(skuId) + "; nothing is bought");
        return std::nullopt;
    }
    return GetIAPIdentifier(item);
}

const IAPProduct* IAPController::GetIAPProduct(const std::string& id) const {
    // The search depends on the order OnInitialized sorts into. lower_bound gives the first entry
    // not less than id, which may be another product or the end, hence the test below. The
    // returned pointer goes into allIAPProducts_ and is valid until the next catalogue replaces
    // the list.
    auto it = std::lower_bound(allIAPProducts_.begin(), allIAPProducts_.end(), id,
                               [](const IAPProduct& product, const std::string& key) { return product.productID < key; });
    if (it != allIAPProducts_.end() && it->productID == id) return &*it;
    ZVDebug::LogError("IAP not found: " + id);
    return nullptr;
}

double IAPController::GetIAPPrice(const std::string& id) const {
    const IAPProduct* product = initialized_ ? GetIAPProduct(id) : nullptr;
    if (product) return product->price;
    ZVDebug::LogError("productID not found: " + id);
    return 0;
}

std::string IAPController::GetFormattedPrice(const std::string& skuId) const {
    if (!initialized_) {
        ZVDebug::LogError(std::string(kNotInitialized));
        return "0";
    }
    const IAPProduct* product = GetIAPProduct(skuId);
    if (product) return product->formattedPrice;
    ZVDebug::LogError("productSkuID not found: " + skuId);
    return "0";
}

std::string IAPController::GetIAPCurrencyCode(const std::string& id) const {
    const IAPProduct* product = initialized_ ? GetIAPProduct(id) : nullptr;
    if (product) return product->currencyCode;
    ZVDebug::LogError("productID not found: " + id);
    return "USD";
}

bool IAPController::PurchaseIAP(const std::string& skuId) {
    if (!initialized_) {
        ZVDebug::LogError(std::string(kNotInitialized));
        return false;
    }
    const IAPProduct* product = GetIAPProduct(skuId);
    if (!product) {
        ZVDebug::LogError("productSkuID does not exist: " + skuId);
        return false;
    }
    if (product->platformProduct.id.empty() || !product->platformProduct.availableToPurchase) return false;
    engine::PurchaseService::Current().InitiatePurchase(product->platformProduct.id);
    // True means that the request was handed to the service; the outcome comes through
    // onPurchaseCompleted or onPurchaseFailed.
    return true;
}

void IAPController::CompletePendingPurchase(const std::string& productId) {
    auto it = std::find_if(pendingPurchases_.begin(), pendingPurchases_.end(),
                           [&](const auto& pending) { return pending.first == productId; });
    if (it == pendingPurchases_.end()) return;
    pendingPurchases_.erase(it);
    engine::PurchaseService::Current().ConfirmPendingPurchase(productId);
    // A backlog clears as a chain: with three pending, finishing one leads to a new verification
    // of the older of the two left, kRetryDelay seconds later.
    if (HasPendingPurchases())
        Invoke([self = engine::Handle<IAPController>(this)] { if (self) self->RetryVerifyingPurchase(); }, kRetryDelay);
}

void IAPController::RetryVerifyingPurchase() {
    if (pendingPurchases_.empty()) return;
    // A copy, because ProcessPurchase writes to the same list and calls listeners while it still
    // reads the record.
    const engine::PurchaseRecord first = pendingPurchases_.front().second;
    ProcessPurchase(first);
}

void IAPController::OnInitialized(const std::vector<engine::PurchaseProduct>& catalogue) {
    initializing_ = false;
    initialized_ = true;
    allIAPProducts_.clear();
    for (const engine::PurchaseProduct& product : catalogue) {
        allIAPProducts_.push_back({.iapItem = GetIAPItem(product.id),
                                   .platformProduct = product,
                                   .productID = product.id,
                                   .price = product.price,
                                   .formattedPrice = product.formattedPrice,
                                   .currencyCode = product.currencyCode,
                                   .title = product.title,
                                   .description = product.description});
    }
    // Sorted before the delegate runs, since a listener may look up prices at once and
    // GetIAPProduct searches by this order.
    std::sort(allIAPProducts_.begin(), allIAPProducts_.end(),
              [](const IAPProduct& a, const IAPProduct& b) { return a.productID < b.productID; });
    IAPInitializedDelegate.Invoke();
}

void IAPController::OnInitializeFailed(engine::PurchaseInitFailure reason, const std::string& message) {
    initializing_ = false;
    ZVDebug::LogError(std::string("IAP OnInitializeFailed InitializationFailureReason: ") + ReasonName(reason) + ", " +
                      message);
}

void IAPController::ProcessPurchase(const engine::PurchaseRecord& purchase) {
    auto it = std::find_if(pendingPurchases_.begin(), pendingPurchases_.end(),
                           [&](const auto& pending) { return pending.first == purchase.productId; });
    // Replacing in place keeps the purchase's position, so its turn in RetryVerifyingPurchase does
    // not move to the back.
    if (it != pendingPurchases_.end())
        it->second = purchase;
    else
        pendingPurchases_.emplace_back(purchase.productId, purchase);
    // One verification of a product at a time: the server grants each transaction once.
    if (std::find(verifying_.begin(), verifying_.end(), purchase.productId) != verifying_.end()) return;
    // Entered before the request is sent, so that a reply arriving during the call finds the id to
    // remove. Added afterwards, it would stay and hold back later attempts for this product.
    verifying_.push_back(purchase.productId);
    PurchaseSentToServerDelegate.Invoke(purchase.productId);
    PurchaseVerification::VerifyPurchase(
        purchase.productId, purchase.transactionId, purchase.receipt,
        [self = engine::Handle<IAPController>(this), id = purchase.productId](const ServerResponse& reply) {
            if (self) self->OnVerified(id, reply);
        });
}

void IAPController::OnVerified(const std::string& productId, const ServerResponse& reply) {
    // Cleared first and for any answer, so a refused purchase can be sent again.
    std::erase(verifying_, productId);
    auto it = std::find_if(pendingPurchases_.begin(), pendingPurchases_.end(),
                           [&](const auto& pending) { return pending.first == productId; });
    // A grant takes three things: the purchase is still pending, the reply is a success, and it
    // carries data. A success without data counts as refused, and the purchase stays pending.
    const bool granted = it != pendingPurchases_.end() && reply.IsSuccess() && reply.Data();
    PurchaseServerAnsweredDelegate.Invoke(productId, granted);
    if (it == pendingPurchases_.end()) return;
    if (!granted) {
        ZVDebug::LogError("The purchase of " + productId + " was not confirmed and stays pending: " +
                          reply.ErrorCode().ToString());
        return;
    }
    // Copied before CompletePendingPurchase erases the entry the iterator points to. The delegate
    // runs after the purchase has left the list, so a listener that asks HasPendingPurchases hears
    // about the others alone.
    const engine::PurchaseRecord purchase = it->second;
    const engine::Dictionary data = *reply.Data();
    CompletePendingPurchase(productId);
    const IAPProduct* product = initialized_ ? GetIAPProduct(productId) : nullptr;
    IAPPurchasedDelegate.Invoke(product, purchase, data);
}

void IAPController::OnPurchaseFailed(const std::string& productId, engine::PurchaseFailure reason) {
    ZVDebug::LogError(ZVTool::Format("Failed to purchase product <{0}>: {1}", productId, ReasonName(reason)));
    // The pending list is left alone, since entries get there through ProcessPurchase after a
    // completed purchase. Before initialisation the listeners get null.
    const IAPProduct* product = initialized_ ? GetIAPProduct(productId) : nullptr;
    IAPPurchaseFailedDelegate.Invoke(product);
}
