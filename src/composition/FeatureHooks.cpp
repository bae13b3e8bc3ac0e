/*
 * Fills two tables of callbacks, one that opens stage panels and event energy checks, one that
 * shows stage rows in the reward finder. Lower features call through the tables and so need no
 * include of the campaign or event code. RegisterFeatureHooks assigns both, and has to run before
 * a caller reads either one. The lambdas capture nothing, so they hold no object of a run and need
 * no renewal when one ends.
 */
#include "src/composition/FeatureHooks.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/campaign/DungeonActions.h"
#include "src/features/campaign/DungeonMenu.h"
#include "src/features/campaign/DungeonMenuItems.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/events/GeneralizedEventActions.h"
#include "src/features/events/GeneralizedEventStageListItem.h"
#include "src/features/heroes/StageModeHooks.h"
#include "src/features/store/RewardFindRows.h"
#include "src/model/CampaignStageInfo.h"

namespace {

// The team selection and the auto-battle panel play the stages of the modes built on them.
void InstallStageModeHooks() {
    // The whole table is assigned at once, so installing again replaces the entries instead of
    // adding to them. An entry left out of this list would fall back to its default, so a new hook
    // needs its line here.
    StageModeHooks::Installed() = {
        .campaignStagePanel = [](CampaignStageInfo& stage) { CampaignPanels::CreateMainCampaignStagePanel(stage); },
        .dungeonStagePanel = [](const DungeonStageInfo& stage) { CampaignPanels::CreateDungeonStagePanel(stage); },
        .stageCapResetPanel =
            [](const CampaignStageKey& stage, std::function<void()> onComplete) {
                // The callback arrives by value and is moved on, so this wrapper keeps no copy and
                // never calls it itself.
                CampaignPanels::CreateStageCapResetPanel(stage, std::move(onComplete));
            },
        .dungeonNoAttemptsPanel = DungeonActions::CreateDungeonNoAttemptsPanel,
        .stageRequirementsPanel =
            [](const std::vector<std::pair<std::string, bool>>& requirements, const std::string& title,
               const std::string& label, const std::string& additionalText) {
                CampaignPanels::CreateStageRequirementsPanel(requirements, title, label, additionalText);
            },
        .eventTopBar = GeneralizedEventActions::TopPlayerBarDisplayOptionsForEvent,
        .eventEnergyOrBoost = GeneralizedEventActions::CheckEnergyOrOfferBoost,
        .eventEnergyBoostPanel =
            [](const GeneralizedEventModel& events, const StageModeHooks::EventStage* stage,
               std::function<void()> onComplete) {
                GeneralizedEventActions::CreateAppropriateEnergyBoostPanel(events, stage, std::move(onComplete));
            },
        .startEventAutoBattle = GeneralizedEventActions::StartAutoBattleStage,
    };
}

// The reward finder lists the stage modes' own rows in find mode.
void InstallRewardFindRows() {
    RewardFindRows::Installed() = {
        .campaignTemplate = StageListItem::kTemplate,
        .dungeonTemplate = DungeonMenu::kRowTemplate,
        .eventTemplate = GeneralizedEventStageListItem::kTemplate,
        .showCampaign =
            [](engine::GameObject& row, const CampaignStageInfo& stage) {
                // The row comes from a template chosen by path, so its component is looked up at
                // run time. A row without it is left untouched and the hook answers false, which
                // tells the finder that nothing was shown.
                StageListItem* item = row.GetComponent<StageListItem>();
                if (item) item->Init(stage.StageData, true);
                return item != nullptr;
            },
        .showDungeon =
            [](engine::GameObject& row, const DungeonStageInfo& stage) {
                DungeonListItem* item = row.GetComponent<DungeonListItem>();
                // Unlike the campaign and event rows, this one takes no find-mode flag.
                if (item) item->Display(stage);
                return item != nullptr;
            },
        .showEvent =
            [](engine::GameObject& row, const RewardFindRows::EventStage& stage) {
                GeneralizedEventStageListItem* item = row.GetComponent<GeneralizedEventStageListItem>();
                if (item) item->Init(stage, true);
                return item != nullptr;
            },
        .animateCampaignStars =
            [](engine::GameObject& row) {
                // A row without the component is skipped silently, since this hook has no result
                // to report.
                if (StageListItem* item = row.GetComponent<StageListItem>()) item->AnimateStarsReceived({});
            },
    };
}

}  // namespace

void RegisterFeatureHooks() {
    InstallStageModeHooks();
    InstallRewardFindRows();
}
