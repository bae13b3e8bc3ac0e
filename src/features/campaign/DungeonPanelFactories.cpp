// PanelModel's factory of the dungeon screens, and the calls into the panels other screens
// own that a dungeon stage opens.

#include "src/features/campaign/DungeonAttemptResetPanel.h"
#include "src/features/campaign/DungeonPanels.h"
#include "src/ui/PanelModel.h"

DungeonAttemptResetPanel* PanelModel::CreateDungeonAttemptResetPanel(const std::string& dungeonId,
                                                                     std::function<void()> onReset) {
    auto* panel = CreatePanelAs<DungeonAttemptResetPanel>(DungeonAttemptResetPanel::kTemplate);
    if (panel) panel->InitPanel(dungeonId, std::move(onReset));
    return panel;
}

// The team selection of a dungeon stage (PanelModel::CreateDungeonStagePanel) comes with the
// team selection panel; until it is connected here no panel opens.
void DungeonPanels::OpenStagePanel(const DungeonStageInfo&) {}

// The auto-battle panel (PanelModel::CreateDungeonAutoBattlePanel) comes with the team
// upgrade screens; until it is connected here no panel opens.
void DungeonPanels::OpenAutoBattlePanel(const DungeonStageInfo&) {}
