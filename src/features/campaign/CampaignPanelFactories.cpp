// The campaign's factories of the campaign screens.

#include "src/app/GameController.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/HeroModel.h"
#include "src/model/TeamModel.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/campaign/StageCapResetPanel.h"
#include "src/features/campaign/StageRequirementsPanel.h"
#include "src/features/campaign/StageRewardsPanel.h"

// Without the team or hero model there is nothing to choose from, so no panel is opened. Otherwise
// the Default team is fetched, or created if absent, and offered with the unlocked heroes.
TeamSelectPanel* CampaignPanels::CreateMainCampaignStagePanel(CampaignStageInfo& stageInfo) {
    TeamModel* teams = TeamModel::instance();
    HeroModel* heroes = HeroModel::instance();
    if (!teams || !heroes) return nullptr;
    std::shared_ptr<Team> team = teams->GetOrCreateTeam(ZVTool::GetEnumString(TeamModel::TeamID::Default));
    // The key is copied by value because the start callback can run long after this call returns;
    // it must not hold a reference to `stageInfo`.
    const CampaignStageKey key = stageInfo.StageKey;
    return TeamSelectPanel::CreateCampaignPanel(std::move(team), heroes->GetAllUnlockedHeroes(), stageInfo,
                                                stageInfo.StageData, [key](Team& selected) {
                                                    // The controller is looked up when the callback
                                                    // runs, not when the panel is built; if there is
                                                    // none, the start does nothing.
                                                    if (GameController* spine = GameController::instance())
                                                        BattleStarters::StartMainStages(*spine, key, selected);
                                                });
}

StageCapResetPanel* CampaignPanels::CreateStageCapResetPanel(const CampaignStageKey& stageKey,
                                                             std::function<void()> onComplete) {
    // Opening and filling are separate steps: a panel that could not be opened is never
    // initialised, and `onComplete` is then dropped without being run. The caller gets the null.
    auto* panel = PanelModel::Open<StageCapResetPanel>(StageCapResetPanel::kTemplate);
    if (panel) panel->InitPanel(stageKey, std::move(onComplete));
    return panel;
}

StageRewardsPanel* CampaignPanels::CreateStageRewardsPanel(const std::optional<std::vector<Item>>& initialRewards,
                                                           const std::optional<std::vector<Item>>& farmedRewards,
                                                           const std::optional<std::vector<Item>>& limitedRewards) {
    auto* panel = PanelModel::Open<StageRewardsPanel>(StageRewardsPanel::kTemplate);
    // The optionals are handed on as they came, so an absent group still differs from a present
    // but empty one when it reaches Init.
    if (panel) panel->Init(initialRewards, farmedRewards, limitedRewards);
    return panel;
}

StageRequirementsPanel* CampaignPanels::CreateStageRequirementsPanel(
    const std::vector<std::pair<std::string, bool>>& requirements, const std::string& panelTitle,
    const std::string& requirementsLabel, const std::string& additionalText) {
    auto* panel = PanelModel::Open<StageRequirementsPanel>(StageRequirementsPanel::kTemplate);
    // An empty requirement list is not filtered out here; the panel opens for it as well.
    if (panel) panel->Init(requirements, panelTitle, requirementsLabel, additionalText);
    return panel;
}
