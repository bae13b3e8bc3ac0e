#pragma once
// The panel a completed tower stage opens that another screen owns: its auto-battle panel.
// One call, connected where that panel's factory is.

struct DungeonStageInfo;

namespace DungeonPanels {
/// PanelModel::CreateDungeonAutoBattlePanel: the auto-battle panel of a completed stage.
void OpenAutoBattlePanel(const DungeonStageInfo& stage);
}  // namespace DungeonPanels
