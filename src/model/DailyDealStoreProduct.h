#pragma once
// One daily deal: an item (shards, runes, ...) sold for the currency of the category the
// server listed it under. `ProductId` is the sold item's id, `UUID` the server's id of the
// deal: two deals of one item in one category are equal, and only a re-sent deal with the
// same UUID hashes like the held one.

#include <string>

#include "src/model/Currency.h"
#include "src/model/StoreProduct.h"

class DailyDealStoreProduct : public StoreProduct {
public:
    DailyDealStoreProduct(const engine::Dictionary& productData, std::string productCategoryId);

    int BaseCost = 0;
    std::string UUID;
    bool IsSold = false;
    std::string ProductCategoryId;
    Currency currency = Currency::Unknown;

    int Cost() const { return DiscountedCost(BaseCost); }

    std::string_view ClassName() const override { return "DailyDealStoreProduct"; }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override;
    size_t HashFields() const override;
    void MergeFields(const StoreProduct& fresh) override;
};
