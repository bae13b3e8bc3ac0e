#pragma once
// A daily deal's tile: the sold item on the store card, its name, the price in the deal's
// currency (with the owned amount beside it when `showCurrentCurrency` is set) and the sold-out
// look once bought. The buy button opens the item panel for the deal; the panel's action is
// chosen when it opens, from the amount owned then: too few diamonds open the not-enough panel,
// too few tokens or shard dust the insufficient-currency alert, too little gold nothing;
// otherwise it buys.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "src/features/store/StoreListItem.h"
#include "src/model/Currency.h"

class DailyDealStoreProduct;
class StoreProduct;
class TopPlayerBarDisplayOptions;

class DailyDealListItem : public StoreListItem {
public:
    /// Set by the template.
    bool showCurrentCurrency = false;

    /// Raised after a successful purchase through this tile.
    engine::Event<> OnDealBought;

    void Init(std::shared_ptr<DailyDealStoreProduct> product);
    void RefreshUi() override;

    /// The player's amount of a deal currency; any other logs "Unhandled currency provided {0}" and is 0.
    static int GetCurrencyAmount(Currency currency);
    /// The top bar while the deal's panel is open: the deal's currency, time stones for a
    /// time-stone item.
    static TopPlayerBarDisplayOptions DisplayOptionsFor(Currency currency, bool itemIsTimeStone);
    /// What the panel's buy button will do, decided from the amounts owned now.
    std::function<void()> ChooseBuyAction();
    /// The tap sound, then the deal's item panel with the action ChooseBuyAction picks.
    void BuyButtonHandler();

    const DailyDealStoreProduct* Product() const { return dailyDealStoreProduct.get(); }

protected:
    void OnDestroy() override;

private:
    void SetPrice();
    void Buy();

    std::shared_ptr<DailyDealStoreProduct> dailyDealStoreProduct;
    /// The blocker held while the purchase request is out; -1 when none.
    int screenBlockerID = -1;
    engine::Subscription purchased;
};
