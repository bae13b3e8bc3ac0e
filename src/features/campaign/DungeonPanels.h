#pragma once
// The panels a dungeon stage opens that other screens own: its team selection and its
// auto-battle panel. Each is one call, connected where those panels' factories are.

struct DungeonStageInfo;

namespace DungeonPanels {
/// PanelModel::CreateDungeonStagePanel: the team selection of the stage.
void OpenStagePanel(const DungeonStageInfo& stage);
/// PanelModel::CreateDungeonAutoBattlePanel: the auto-battle panel of a completed stage.
void OpenAutoBattlePanel(const DungeonStageInfo& stage);
}  // namespace DungeonPanels
