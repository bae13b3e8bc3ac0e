#pragma once
// Chests on sale, and the free and ad chests collected once their time has come. The chest's
// contents come from the chest catalogue (StoreChestsModel) by its "ChestId"; a product whose
// chest the catalogue lacks still sells, with no contents to show.

#include <memory>
#include <string>

#include "src/foundation/DateTimeOffset.h"
#include "src/model/Currency.h"
#include "src/model/StoreProduct.h"

class ChestInfo;

class ChestProduct : public StoreProduct {
public:
    static constexpr std::string_view FREE_CHEST_ID = "FreeChest";
    static constexpr std::string_view AD_CHEST_ID = "AdChest";

    explicit ChestProduct(const engine::Dictionary& productData);
    /// A FreeChestProduct for the ids "FreeChest" and "AdChest", else a ChestProduct.
    static std::shared_ptr<ChestProduct> CreateProduct(const engine::Dictionary& productData);

    Currency currency = Currency::HardCurrency;
    int BaseCost = 0;
    std::string ChestId;
    std::shared_ptr<const ChestInfo> chestInfo;
    /// The chest key that opens it (also the key's sprite name).
    std::string ChestKeyId;
    int BaseChestKeyCost = 0;
    int BulkPurchaseAmount = 0;
    int BaseBulkPurchaseCost = 0;

    int Cost() const { return DiscountedCost(BaseCost); }
    int ChestKeyCost() const { return DiscountedCost(BaseChestKeyCost); }
    int BulkPurchaseCost() const { return DiscountedCost(BaseBulkPurchaseCost); }

    std::string_view ClassName() const override { return "ChestProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
};

class FreeChestProduct : public ChestProduct {
public:
    explicit FreeChestProduct(const engine::Dictionary& productData);

    bool IsAdChest = false;
    /// When it can next be collected; the earliest instant when the dictionary has none.
    DateTimeOffset NextFreeTime = DateTimeOffset::MinValue();
    /// Ad chests collected in the current cycle.
    int NumCollected = 0;

    /// NextFreeTime strictly before now.
    bool CanCollect() const;

    std::string_view ClassName() const override { return "FreeChestProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
    void MergeFields(const StoreProduct& fresh) override;
};
