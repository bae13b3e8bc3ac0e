/*
 * Turns a tap into a price check, a confirmation panel and, once confirmed, one refresh request.
 * Init takes the category ids and the summed cost from the tab. The tap handler copies them into
 * the panel's callback, so a confirmation works with the values of the tap even if Init has run
 * again since. The callbacks hold no pointer to the button.
 */
#include "src/features/store/StoreRefreshButton.h"

#include "engine/ui/Clickable.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "src/model/StoreSection.h"
#include "src/ui/PanelModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/StorePopupPanels.h"

void StoreRefreshButton::Awake() {
    if (button) click = button->onClick.Subscribe([this] { RefreshButtonHandler(); });
}

void StoreRefreshButton::Init(const StoreTab& storeTab) {
    tabTitle = storeTab.storeTabDisplayInfo.TabTitle;
    ProductCategoryIds = storeTab.AllProductCategories();
    // Starts again from 0, so a second Init does not add to the first sum. A category without an
    // entry adds nothing: 10, 20 and a missing one give 30.
    HardCurrencyCost = 0;
    if (const StoreModel* store = StoreModel::instance())
        for (const std::string& category : ProductCategoryIds)
            if (auto cost = store->DailyDealRefreshCost().find(category); cost != store->DailyDealRefreshCost().end())
                HardCurrencyCost += cost->second;
    if (priceText) priceText->SetText(std::to_string(HardCurrencyCost));
    if (refreshText) refreshText->SetText(kRefreshText);
}

void StoreRefreshButton::RefreshButtonHandler() {
    const PlayerModel* player = PlayerModel::instance();
    const int owned = player ? player->Diamond() : 0;
    // Without a player model the player counts as owning 0, so any positive cost leads to the
    // not-enough branch.
    const bool canAfford = owned >= HardCurrencyCost;
    storetiles::PlayTap();
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    const int cost = HardCurrencyCost;
    const std::vector<std::string> categories = ProductCategoryIds;
    StorePopupPanels::CreateDailyDealRefreshConfirmationPanel(canAfford, tabTitle, cost, [canAfford, owned, cost, categories] {
        if (!canAfford) {
            // The diamond store's way in: the not-enough panel and its button for more diamonds.
            AlertPanels::CreateNotEnoughHCPanel(cost - owned);
            return;
        }
        StorePurchaseController* purchases = StorePurchaseController::instance();
        if (!purchases) return;
        const int blocker = storetiles::HoldBlocker();
        // The server charges the refresh in its reply's transaction, applied only on success.
        purchases->RefreshDailyDeals(categories, [blocker](const ServerResponse& reply) {
            // FinishPurchase takes the id by reference and writes to it, while the captured copy
            // is const, hence this local.
            int held = blocker;
            // Success only lifts the blocker: FinishPurchase would open a reward screen, and a
            // refresh grants no items.
            if (reply.IsSuccess()) {
                if (held != -1) ScreenBlocker::Remove(held);
                return;
            }
            storetiles::FinishPurchase(held, reply, {});
        });
    });
}
