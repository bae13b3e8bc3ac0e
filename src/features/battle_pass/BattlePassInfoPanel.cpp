/*
 * Fills the battle pass offer panel and waits for its product to be bought. Init sets the product,
 * texts and purchase subscription; the handler then makes sure the rewards track is open and
 * closes this panel.
 */
#include "src/features/battle_pass/BattlePassInfoPanel.h"

#include "src/features/battle_pass/BattlePassListItem.h"
#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/features/battle_pass/SeasonalRewardsPanel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TextLocalization.h"
#include "src/model/BattlePassModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"

void BattlePassInfoPanel::Init(std::shared_ptr<BattlePassStoreProduct> product) {
    product_ = std::move(product);
    // The parameter was moved from above, so product_ is the one to use from here on.
    if (storeTile) storeTile->Init(product_);
    const BattlePassModel& model = BattlePassModel::OfRun();
    const SeasonalRewardsTrackInfo* track = model.CurrentSeasonalRewardsTrackInfo();
    SetTitle(model.LocalizedBattlePassName());
    SetDescription(ZVTool::Format(TextLocalization::Text(GOLD_PERK_LOCALIZATION_KEY),
                                  ZVTool::FormatLargeNumber(track ? track->GoldCap : 0)));
    // The callback holds this panel's pointer, so the subscription must not outlive the panel.
    if (StoreModel* store = StoreModel::instance())
        purchased_ = store->StoreProductPurchasedDelegate.Subscribe(
            [this](const StoreProduct& bought, int) { ProductPurchasedHandler(bought); });
}

void BattlePassInfoPanel::ProductPurchasedHandler(const StoreProduct& product) {
    // Products are compared by address: only the very object given to Init counts.
    if (!product_ || &product != product_.get()) return;
    bool trackOpen = false;
    // A track panel already asked to close is not counted, so a new one is opened in its place.
    if (const PanelModel* panels = PanelModel::instance())
        for (PanelScript* panel : panels->GetAllPanels(true))
            if (dynamic_cast<SeasonalRewardsPanel*>(panel) && !panel->IsDestroyRequested()) trackOpen = true;
    if (!trackOpen) {
        if (TabMenu* tabs = TabMenu::instance()) tabs->SwitchTab(Tab::Main);
        BattlePassPanels::CreateSeasonalRewardsPanel();
    }
    DestroyPanel();
}
