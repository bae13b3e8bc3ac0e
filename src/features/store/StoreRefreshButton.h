#pragma once
// The header button that refreshes the current tab's daily deals for diamonds: its cost is the
// sum of the refresh costs of the tab's categories. A tap asks for confirmation; confirming
// without the diamonds opens the diamond store, otherwise it sends the refresh under a dimming
// blocker and deducts the cost only when the reply confirms the refresh.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
}  // namespace engine
struct StoreTab;
class ZVText;

class StoreRefreshButton : public engine::Component {
public:
    static constexpr const char* kRefreshText = "STORE_REFRESH";

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> button;
    engine::Handle<ZVText> priceText;
    engine::Handle<ZVText> refreshText;

    int HardCurrencyCost = 0;
    std::vector<std::string> ProductCategoryIds;

    /// Takes the tab's categories and the sum of their refresh costs, and shows the cost.
    void Init(const StoreTab& storeTab);

protected:
    void Awake() override;

private:
    void RefreshButtonHandler();

    std::string tabTitle;

    engine::Subscription click;
};
