#pragma once
// Bundles: a set of rewards sold together, once or up to a purchase limit, for free, for
// diamonds or for real money; a bundle with several reward days is progressive (day k's
// rewards under "Rewards"[k]), and a tiered hero bundle is a container of SequentialBundles.
// The client never grants a bundle's rewards itself: they arrive in server transactions.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/model/ChestInfo.h"
#include "src/model/Currency.h"
#include "src/model/StoreProduct.h"

class BundleProduct : public StoreProduct, public IPurchaseTrackedProduct, public INotifyProduct {
public:
    static constexpr int UNLIMITED_PURCHASES = INT_MAX;

    explicit BundleProduct(const engine::Dictionary& productData);
    /// FreeBundleProduct when "IsFree" is true, CashForBundleProduct when "SKUId" is present,
    /// GameCurrencyBundleProduct otherwise.
    static std::shared_ptr<BundleProduct> CreateBundleProduct(const engine::Dictionary& productData);

    DateTimeOffset ExpireTime = DateTimeOffset::MaxValue();
    std::string ImageUrl;
    bool showUnseenNotification = true;
    int totalPurchases = 0;
    int MaxPurchases = UNLIMITED_PURCHASES;
    /// Shown as "{n}x" for 1 and above.
    int ValueMultiplier = -1;
    /// Higher first in bundle lists.
    int SortPriority = 0;
    bool IsLastRotation = true;
    /// Border tint; white when "BorderColor" is absent or no colour.
    engine::Color BorderColor = engine::Color::White();
    /// One reward dictionary per day.
    std::vector<engine::Dictionary> DailyRewards;
    std::vector<PotentialItem> DisplayRewards;

    bool IsProgressive() const { return DailyRewards.size() > 1; }

    // IPurchaseTrackedProduct
    int TotalPurchases() const override { return totalPurchases; }
    bool CanPurchase() const override { return totalPurchases < MaxPurchases; }
    void MarkPurchased() override { ++totalPurchases; }
    // INotifyProduct
    const std::string& NotifyProductId() const override { return ProductId; }
    bool ShowUnseenNotification() const override { return showUnseenNotification; }

    std::string_view ClassName() const override { return "BundleProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
    void MergeFields(const StoreProduct& fresh) override;
};

class FreeBundleProduct : public BundleProduct {
public:
    using BundleProduct::BundleProduct;
    std::string_view ClassName() const override { return "FreeBundleProduct"; }
};

class CashForBundleProduct : public CashProduct<BundleProduct> {
public:
    using CashProduct::CashProduct;

    std::string_view ClassName() const override { return "CashForBundleProduct"; }
};

class GameCurrencyBundleProduct : public BundleProduct {
public:
    explicit GameCurrencyBundleProduct(const engine::Dictionary& productData);

    /// Diamonds, or gold when "Currency" is "SoftCurrency".
    Currency currency = Currency::HardCurrency;
    int BaseCost = 0;
    int Cost() const { return DiscountedCost(BaseCost); }

    std::string_view ClassName() const override { return "GameCurrencyBundleProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
};

class SequentialBundleContainer;

/// One tier of a tiered hero bundle.
class SequentialBundle : public GameCurrencyBundleProduct {
public:
    SequentialBundle(const engine::Dictionary& productData, const SequentialBundleContainer* parent);

    std::string HeroId;
    int CurrentTier = 0;
    /// The container that holds it; null for a tier built on its own.
    const SequentialBundleContainer* BundleParent = nullptr;

    /// The tiers of `list`: each dictionary element becomes a tier of `container`; other
    /// elements are logged and skipped.
    static std::vector<std::shared_ptr<SequentialBundle>> CreateBundleLists(const engine::List& list,
                                                                            const SequentialBundleContainer* container);

    std::string_view ClassName() const override { return "SequentialBundle"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
};

class SequentialBundleContainer : public StoreProduct, public INotifyProduct {
public:
    explicit SequentialBundleContainer(const engine::Dictionary& productData);

    bool showUnseenNotification = true;
    std::string ImageUrl;
    std::vector<std::shared_ptr<SequentialBundle>> Bundles;
    bool IsSingleBundle() const { return Bundles.size() == 1; }

    /// The tiers under "SubBundles"; a missing or non-list value is logged and gives none.
    std::vector<std::shared_ptr<SequentialBundle>> ParseSequentialBundleList(const engine::Dictionary& productData) const;

    const std::string& NotifyProductId() const override { return ProductId; }
    bool ShowUnseenNotification() const override { return showUnseenNotification; }

    std::string_view ClassName() const override { return "SequentialBundleContainer"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
};
