#pragma once
// The currency offers: diamond packs for real money, gold for diamonds, gold for time stones,
// and the battle pass (a real-money product the store lists in its own section).

#include <string>

#include "engine/core/Math.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/model/StoreProduct.h"

/// A diamond pack sold for real money; its banners come from "Banners" and "PurchaseBonus".
class CashForHardCurrencyStoreProduct : public CashProduct<StoreProduct> {
public:
    explicit CashForHardCurrencyStoreProduct(const engine::Dictionary& productData);

    std::string_view ClassName() const override { return "CashForHardCurrencyStoreProduct"; }
};

/// Something sold for diamonds ("HardCurrency" is the price).
class HardCurrencyForProductStoreProduct : public StoreProduct {
public:
    explicit HardCurrencyForProductStoreProduct(const engine::Dictionary& productData);

    int BaseCost = 0;
    int Cost() const { return DiscountedCost(BaseCost); }

    std::string_view ClassName() const override { return "HardCurrencyForProductStoreProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
};

/// Gold for diamonds: "SoftCurrency" of the rewards is the gold given.
class HardCurrencyForSoftCurrencyStoreProduct : public HardCurrencyForProductStoreProduct {
public:
    explicit HardCurrencyForSoftCurrencyStoreProduct(const engine::Dictionary& productData);

    int SoftCurrencyReward = 0;

    std::string_view ClassName() const override { return "HardCurrencyForSoftCurrencyStoreProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
};

/// Time stones for gold: "TimeStones" is the price (never discounted); the single reward
/// entry is the amount.
class TimeStoneExchangeProduct : public StoreProduct {
public:
    explicit TimeStoneExchangeProduct(const engine::Dictionary& productData);

    int TimeStoneCost = 0;

    std::string_view ClassName() const override { return "TimeStoneExchangeProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
};

class BattlePassStoreProduct : public CashProduct<StoreProduct> {
public:
    explicit BattlePassStoreProduct(const engine::Dictionary& productData);

    std::string ImageUrl;
    DateTimeOffset ExpireTime = DateTimeOffset::MaxValue();
    engine::Color BorderColor = engine::Color::White();

    std::string_view ClassName() const override { return "BattlePassStoreProduct"; }

protected:
    void MergeFields(const StoreProduct& fresh) override;
};
