#pragma once
// The platform's in-app purchasing service: a catalogue of consumable products by id, a
// purchase call, the callbacks of initialisation, completed and failed purchases, and the
// confirmation of a completed purchase that the game has granted.
//
// A desktop has no store platform, so the service installed by default is NoPurchaseService:
// it reports that purchasing is unavailable, keeps no catalogue and refuses every purchase.
// Every call is recorded, so tests and a headless run can see what the game asked; a test
// that needs a store installs its own service (the outside world) with Install.
//
// Callbacks are plain functions given at Initialize: a receiver that may go first captures a
// handle, never a pointer. They run on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One product of the platform's catalogue, in the platform's own words.
struct PurchaseProduct {
    std::string id;
    double price = 0;             ///< the localized price
    std::string formattedPrice;   ///< the price as the platform shows it ("1,99 €")
    std::string currencyCode;     ///< ISO 4217
    std::string title;
    std::string description;
    bool availableToPurchase = false;
};

/// A purchase the platform reports completed: pending until the game confirms it.
struct PurchaseRecord {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

enum class PurchaseInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

/// What the service tells the game.
struct PurchaseListener {
    std::function<void(const std::vector<PurchaseProduct>& catalogue)> onInitialized;
    std::function<void(PurchaseInitFailure reason, const std::string& message)> onInitializeFailed;
    std::function<void(const PurchaseRecord& purchase)> onPurchaseCompleted;
    std::function<void(const std::string& productId, PurchaseFailure reason)> onPurchaseFailed;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    /// Registers the consumable products and asks for their catalogue; the listener hears the
    /// answer (at once or later) and every purchase from then on.
    virtual void Initialize(const std::vector<std::string>& consumableProductIds, PurchaseListener listener) = 0;
    /// Starts the purchase of a catalogue product; the listener hears how it ends.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Tells the platform that a completed purchase has been granted, so it stops reporting it.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;

    /// The service of this engine's run: NoPurchaseService until a service is installed.
    static PurchaseService& Current();
    /// Replaces the run's service (a test's scripted store). Null restores NoPurchaseService.
    static void Install(std::unique_ptr<PurchaseService> service);
};

/// The service of a build without a store platform: no catalogue, every purchase refused.
class NoPurchaseService : public PurchaseService {
public:
    static constexpr const char* kUnavailable = "This build has no store platform";

    /// Answers onInitializeFailed(PurchasingUnavailable) at once.
    void Initialize(const std::vector<std::string>& consumableProductIds, PurchaseListener listener) override;
    /// Answers onPurchaseFailed(PurchasingUnavailable) at once.
    void InitiatePurchase(const std::string& productId) override;
    /// Nothing can be pending: recorded only.
    void ConfirmPendingPurchase(const std::string& productId) override;

    /// What was asked, in order: "initialize", "purchase <id>", "confirm <id>".
    const std::vector<std::string>& Requested() const { return requested_; }

private:
    std::vector<std::string> requested_;
    PurchaseListener listener_;
};

}  // namespace engine
