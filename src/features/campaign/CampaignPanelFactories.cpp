// PanelModel's factories of the campaign screens.

#include "src/features/campaign/CampaignStageInfo.h"
#include "src/ui/PanelModel.h"

TeamSelectPanel* PanelModel::CreateMainCampaignStagePanel(CampaignStageInfo& stageInfo) {
    // The team selection opens here (TeamSelectPanel::CreateCampaignPanel) once it exists.
    (void)stageInfo;
    return nullptr;
}
