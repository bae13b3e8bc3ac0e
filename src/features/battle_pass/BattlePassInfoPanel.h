#pragma once
// The offer of the pass product: what the pass brings (the premium track and the gold chest up
// to its cap) and its purchase, a real-money one that only a game server grants. Once the
// product is bought the offer closes and the track panel opens on the Main tab, unless it is
// open already; the pass itself turns on with the purchase's reply (BattlePassModel).

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "src/ui/PanelScript.h"

class BattlePassStoreProduct;
class StoreProduct;

class BattlePassInfoPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/BattlePassInfoPanel";
    static constexpr std::string_view GOLD_PERK_LOCALIZATION_KEY = "BATTLE_PASS_GOLD_PERK_DESC";

    void Init(std::shared_ptr<BattlePassStoreProduct> product);
    const std::shared_ptr<BattlePassStoreProduct>& Product() const { return product_; }
    /// The purchase of the product.
    void YesButtonHandler() override;

private:
    void ProductPurchasedHandler(const StoreProduct& product);

    std::shared_ptr<BattlePassStoreProduct> product_;
    engine::Subscription purchased_;
};
