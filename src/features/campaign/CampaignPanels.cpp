/*
 * Ties two panel ids to the factories that build a stage's team selection, so a caller can open
 * one with just an id and a stage pointer; a null stage gives no panel.
 */
#include "src/features/campaign/CampaignPanels.h"

#include "src/battle/presentation/BattlePanelIds.h"
#include "src/features/heroes/TeamSelectPanel.h"

void RegisterCampaignPanels() {
    PanelRegistry& registry = PanelRegistry::OfRun();
    registry.Register(BattlePanelIds::kDungeonStageTeam, [](const DungeonStageInfo* const& stage) -> PanelScript* {
        return stage ? CampaignPanels::CreateDungeonStagePanel(*stage) : nullptr;
    });
    registry.Register(BattlePanelIds::kCampaignStageTeam, [](CampaignStageInfo* const& stage) -> PanelScript* {
        return stage ? CampaignPanels::CreateMainCampaignStagePanel(*stage) : nullptr;
    });
}
