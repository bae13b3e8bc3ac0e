/*
 * Fills the large store tile of the base class with the pass product's own values. Init narrows
 * the product to the pass type and keeps it, and the overrides answer from the kept one, or with
 * neutral values while there is none.
 */
#include "src/features/battle_pass/BattlePassListItem.h"

#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/ui/TimerDisplay.h"
#include "src/model/BattlePassModel.h"
#include "src/model/StoreCurrencyProducts.h"

void BattlePassListItem::Init(std::shared_ptr<StoreProduct> product) {
    auto pass = std::dynamic_pointer_cast<BattlePassStoreProduct>(product);
    if (!pass) return;
    // Kept before the base Init runs, so an override called from there already sees this product.
    battlePassStoreProduct = std::move(pass);
    ExtendedStoreTileListItem::Init(std::move(product));
    // A product without an end has no countdown to show.
    if (timerDisplay) timerDisplay->gameObject().SetActive(battlePassStoreProduct->ExpireTime != DateTimeOffset::MaxValue());
}

DateTimeOffset BattlePassListItem::expireTime() const {
    // MaxValue stands for "no end", the same value Init tests to hide the countdown.
    return battlePassStoreProduct ? battlePassStoreProduct->ExpireTime : DateTimeOffset::MaxValue();
}

engine::Color BattlePassListItem::borderColor() const {
    return battlePassStoreProduct ? battlePassStoreProduct->BorderColor : engine::Color::White();
}

std::string BattlePassListItem::titleLocalizationString() const {
    return BattlePassModel::OfRun().LocalizedBattlePassName();
}

void BattlePassListItem::InfoButtonHandler() {
    ExtendedStoreTileListItem::InfoButtonHandler();
    if (battlePassStoreProduct) BattlePassPanels::CreateBattlePassInfoPanel(battlePassStoreProduct);
}
