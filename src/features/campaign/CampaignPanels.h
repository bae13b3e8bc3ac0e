#pragma once
// The campaign's and the towers' panels: a stage's team selection, its requirements and rewards,
// the daily cap's reset and the towers' attempt reset.
// Each returns the panel component, or null when the panel could not be made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CampaignStageInfo;
class DungeonAttemptResetPanel;
struct CampaignStageKey;
struct DungeonStageInfo;
class Item;
class StageCapResetPanel;
class StageRequirementsPanel;
class StageRewardsPanel;
class TeamSelectPanel;

namespace CampaignPanels {

/// The team selection of a campaign stage, whose start button plays it.
TeamSelectPanel* CreateMainCampaignStagePanel(CampaignStageInfo& stageInfo);
/// What a team must meet to fight a stage, each requirement (already localized text, met) a
/// row under `requirementsLabel`, and `additionalText` after them unless blank.
StageRequirementsPanel* CreateStageRequirementsPanel(const std::vector<std::pair<std::string, bool>>& requirements,
                                                     const std::string& panelTitle, const std::string& requirementsLabel,
                                                     const std::string& additionalText);
/// What a stage can give, in three groups of which any may be absent.
StageRewardsPanel* CreateStageRewardsPanel(const std::optional<std::vector<Item>>& initialRewards,
                                           const std::optional<std::vector<Item>>& farmedRewards,
                                           const std::optional<std::vector<Item>>& limitedRewards);
/// The panel that buys a reset of the stage's daily cap; `onComplete` runs whenever it closes.
StageCapResetPanel* CreateStageCapResetPanel(const CampaignStageKey& stageKey, std::function<void()> onComplete);
/// The panel that buys today's dungeon attempts again; `onReset` runs after an accepted reset.
DungeonAttemptResetPanel* CreateDungeonAttemptResetPanel(const std::string& dungeonId, std::function<void()> onReset);
/// The team selection of a tower stage, whose start button plays it.
TeamSelectPanel* CreateDungeonStagePanel(const DungeonStageInfo& stageInfo);

}  // namespace CampaignPanels

/// Registers the stages' team selections that the battle reopens by id; the composition calls it.
void RegisterCampaignPanels();
