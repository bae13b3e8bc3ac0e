#include "src/features/store/StoreRefreshButton.h"

#include "engine/ui/Clickable.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/ZVText.h"
#include "src/model/StoreModel.h"
#include "src/model/StoreSection.h"

void StoreRefreshButton::Awake() {
    if (button) click = button->onClick.Subscribe([this] { RefreshButtonHandler(); });
}

void StoreRefreshButton::Init(const StoreTab& storeTab) {
    ProductCategoryIds = storeTab.AllProductCategories();
    HardCurrencyCost = 0;
    if (const StoreModel* store = StoreModel::instance())
        for (const std::string& category : ProductCategoryIds)
            if (auto cost = store->DailyDealRefreshCost().find(category); cost != store->DailyDealRefreshCost().end())
                HardCurrencyCost += cost->second;
    if (priceText) priceText->SetText(std::to_string(HardCurrencyCost));
    if (refreshText) refreshText->SetText(kRefreshText);
}

void StoreRefreshButton::RefreshButtonHandler() {
    storetiles::PlayTap();
    // waits: StorePurchaseController
}
