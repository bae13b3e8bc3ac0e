#pragma once
// The campaign's and the towers' panels: a stage's team selection and the attempt reset.
// Each returns the panel component, or null when the panel could not be made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CampaignStageInfo;
class DungeonAttemptResetPanel;
struct DungeonStageInfo;
class TeamSelectPanel;

namespace CampaignPanels {

/// The team selection of a campaign stage, whose start button plays it.
TeamSelectPanel* CreateMainCampaignStagePanel(CampaignStageInfo& stageInfo);
/// The panel that buys today's dungeon attempts again; `onReset` runs after an accepted reset.
DungeonAttemptResetPanel* CreateDungeonAttemptResetPanel(const std::string& dungeonId, std::function<void()> onReset);
/// The team selection of a tower stage, whose start button plays it.
TeamSelectPanel* CreateDungeonStagePanel(const DungeonStageInfo& stageInfo);

}  // namespace CampaignPanels

/// Registers the stages' team selections that the battle reopens by id; the composition calls it.
void RegisterCampaignPanels();
