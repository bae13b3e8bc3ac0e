// The store's factories of the store's own panels (StorePanels.h).

#include "src/features/store/SpecialOffersStorePanel.h"
#include "src/ui/PanelModel.h"
#include "src/features/store/StorePanels.h"

SpecialOffersStorePanel* StorePanels::CreateSpecialOffersPanel() {
    return PanelModel::Open<SpecialOffersStorePanel>(SpecialOffersStorePanel::kTemplate);
}
