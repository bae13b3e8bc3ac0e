// PanelModel's factories of the store's own panels (PanelModel.h).

#include "src/features/store/SpecialOffersStorePanel.h"
#include "src/ui/PanelModel.h"

SpecialOffersStorePanel* PanelModel::CreateSpecialOffersPanel() {
    return CreatePanelAs<SpecialOffersStorePanel>(SpecialOffersStorePanel::kTemplate);
}
