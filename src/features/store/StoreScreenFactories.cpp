// PanelModel's factories of the store's own panels (PanelModel.h).

#include "src/features/store/SpecialOffersStorePanel.h"
#include "src/ui/PanelModel.h"
#include "src/features/store/StorePanels.h"

SpecialOffersStorePanel* StorePanels::CreateSpecialOffersPanel() {
    return PanelModel::Open<SpecialOffersStorePanel>(SpecialOffersStorePanel::kTemplate);
}
