// What the store's screen gives the store-side popups below it: the diamond purchase panel's
// factory, the sections the infinity-stone link scrolls to, and the catalogue tabs the store
// tab's badge counts over.

#include "src/features/store/DiamondPurchasePanelScript.h"
#include "src/features/store/StoreMenu.h"
#include "src/ui/PanelModel.h"
#include "src/ui/StoreNavigation.h"
#include "src/ui/TabNotificationControllers.h"

namespace {

void ScrollStoreTo(StoreElement storeElement) {
    if (StoreMenu* menu = StoreMenu::OfTabMenu()) menu->ScrollToElement(storeElement);
}

[[maybe_unused]] const bool kStoreHooksInstalled = [] {
    StoreNavigation::SetScroller(ScrollStoreTo);
    StoreTabNotificationController::SetShownTabIds(StoreMenu::ShownIds);
    return true;
}();

}  // namespace

DiamondPurchasePanelScript* PanelModel::CreateDiamondPurchasePanel() {
    auto* panel = CreatePanelAs<DiamondPurchasePanelScript>(DiamondPurchasePanelScript::kTemplate);
    if (!panel || panel->RetriedPendingPurchase()) return nullptr;  // a pending purchase shows no panel
    panel->Init();
    return panel;
}
