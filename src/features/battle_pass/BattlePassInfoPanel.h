#pragma once
// The offer of the pass product: what the pass brings (the premium track and the gold chest up
// to its cap) over the product's own store tile, whose buy button makes the purchase, a
// real-money one that only a game server grants. Once the product is bought the offer closes
// and the track panel opens on the Main tab, unless it is open already; the pass itself turns
// on with the purchase's reply (BattlePassModel).

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

class BattlePassListItem;
class BattlePassStoreProduct;
class StoreProduct;

class BattlePassInfoPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/BattlePassInfoPanel";
    static constexpr std::string_view GOLD_PERK_LOCALIZATION_KEY = "BATTLE_PASS_GOLD_PERK_DESC";

    /// The embedded store tile: the product's name, price and buy button; its info button,
    /// which would open this offer again, is hidden.
    engine::Handle<BattlePassListItem> storeTile;

    /// Initialises the embedded tile with `product` and keeps it.
    void Init(std::shared_ptr<BattlePassStoreProduct> product);
    const std::shared_ptr<BattlePassStoreProduct>& Product() const { return product_; }

private:
    void ProductPurchasedHandler(const StoreProduct& product);

    std::shared_ptr<BattlePassStoreProduct> product_;
    engine::Subscription purchased_;
};
