// What the store's screen gives the store-side popups below it: the diamond purchase panel's
// factory and the catalogue tabs the store tab's badge counts over.

#include "src/features/store/DiamondPurchasePanelScript.h"
#include "src/features/store/StoreMenu.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabNotificationControllers.h"
#include "src/features/store/StorePanels.h"

namespace {

[[maybe_unused]] const bool kShownTabIdsInstalled = (StoreTabNotificationController::SetShownTabIds(StoreMenu::ShownIds), true);

}  // namespace

DiamondPurchasePanelScript* StorePanels::CreateDiamondPurchasePanel() {
    auto* panel = PanelModel::Open<DiamondPurchasePanelScript>(DiamondPurchasePanelScript::kTemplate);
    if (!panel || panel->RetriedPendingPurchase()) return nullptr;  // a pending purchase shows no panel
    panel->Init();
    return panel;
}
