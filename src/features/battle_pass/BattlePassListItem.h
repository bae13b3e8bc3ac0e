#pragma once
// The pass product's store tile: the pass's name, what it brings, its countdown to the season's
// end, the border of its design, the price and the buy flow of the large tiles, and an info
// button that opens the pass's offer.

#include <memory>

#include "src/features/store/ExtendedStoreTileListItem.h"

class BattlePassStoreProduct;

class BattlePassListItem : public ExtendedStoreTileListItem {
public:
    static constexpr const char* DESC_LOCALIZATION_KEY = "STORE_PRODUCT_DESC_BATTLE_PASS";

    /// Keeps the product when it is the pass's; anything else leaves the tile as it was.
    void Init(std::shared_ptr<StoreProduct> product) override;

protected:
    DateTimeOffset expireTime() const override;
    engine::Color borderColor() const override;
    std::string titleLocalizationString() const override;
    std::string descLocalizationString() const override { return DESC_LOCALIZATION_KEY; }
    void InfoButtonHandler() override;

private:
    std::shared_ptr<BattlePassStoreProduct> battlePassStoreProduct;
};
