#pragma once
// A daily deal in the reward finder's list: the shared stage row titled "STORE", the deal's
// item as its one reward and a "BUY" button that opens the deal's own panel, as its store tile
// does. The row hides itself once the deal is sold, at once for a deal already sold.

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BaseStageListItem;
class DailyDealListItem;
class StoreProduct;

class StoreStageListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/StoreStageListItem";
    static constexpr const char* kRowTitle = "STORE";
    static constexpr const char* kBuyText = "BUY";

    engine::Handle<BaseStageListItem> baseStageListItem;
    engine::Handle<DailyDealListItem> dailyDealListItem;  ///< optional

    void Init(std::shared_ptr<StoreProduct> product, bool isFindMode);
    /// Hides the row.
    void SetSoldOut();
    DailyDealListItem* GetDailyDealListItem() const;
    const StoreProduct* Product() const { return storeProduct.get(); }

    /// Registers the row's template. Once at start-up.
    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<StoreProduct> storeProduct;
    engine::Subscription dealBought_;
};
