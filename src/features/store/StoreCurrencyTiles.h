#pragma once
// The tiles of the currency offers, each on a store card: a diamond pack for real money, gold
// for diamonds, and an item for time stones. The two exchanges decide their action when the
// item panel opens: too few diamonds open the not-enough-diamonds panel, too few time stones
// the insufficient-currency alert; otherwise the purchase request goes out under a dimming
// blocker and its reply shows the "ERROR" alert or the reward screen.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "src/features/store/StoreListItem.h"

class CashForHardCurrencyStoreProduct;
class HardCurrencyForSoftCurrencyStoreProduct;
class TimeStoneExchangeProduct;

class CashForHardCurrencyListItem : public StoreListItem {
public:
    /// The price text while the purchasing service has no catalogue.
    static constexpr const char* kPurchaseText = "PURCHASE";

    void Init(std::shared_ptr<CashForHardCurrencyStoreProduct> product);
    void RefreshUi() override;

protected:
    void OnDestroy() override;

private:
    void Draw();
    void BuyButtonHandler();

    std::shared_ptr<CashForHardCurrencyStoreProduct> cashForHardCurrencyStoreProduct;
    engine::Subscription purchased;
    engine::Subscription iapInitialized;
};

class HardCurrencyForSoftCurrencyListItem : public StoreListItem {
public:
    void Init(std::shared_ptr<HardCurrencyForSoftCurrencyStoreProduct> product, std::string collection);
    void RefreshUi() override;
    /// What the item panel's buy button will do, decided from the diamonds owned now.
    std::function<void()> ChooseBuyAction();

private:
    void Draw();
    void BuyButtonHandler();

    std::shared_ptr<HardCurrencyForSoftCurrencyStoreProduct> hardCurrencyForSoftCurrencyStoreProduct;
    std::string hudCollection;
    /// The blocker held while the purchase request is out; -1 when none.
    int screenBlockerID = -1;
};

class TimeStoneExchangeListItem : public StoreListItem {
public:
    void Init(std::shared_ptr<TimeStoneExchangeProduct> product);
    void RefreshUi() override;
    /// What the item panel's buy button will do, decided from the time stones owned now.
    std::function<void()> ChooseBuyAction();

private:
    void Draw();
    void BuyButtonHandler();

    std::shared_ptr<TimeStoneExchangeProduct> timeStoneExchangeProduct;
    /// The blocker held while the purchase request is out; -1 when none.
    int screenBlockerID = -1;
};
