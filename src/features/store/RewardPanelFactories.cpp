// PanelModel's factories of the reward screen, the level-up panel and the end-of-battle panel
// (PanelModel.h). Each creates its panel through CreatePanel and initializes it, or returns
// null when the panel could not be made.

#include <functional>
#include <utility>
#include <vector>

#include "src/features/store/EndGameResultRewardPanel.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/RewardPanelTemplates.h"
#include "src/features/store/PlayerLevelUpRewardPanelScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ModelPanels.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"

namespace {

// The models' grants (the daily login, shard dust, the launch's auto-claimed rewards) open the
// reward screen, their rewards flying to the top bar.
bool OpenRewardPanel(std::vector<Item> rewards, std::function<void()> onExit) {
    PanelModel* panels = PanelModel::instance();
    return panels &&
           panels->CreateRewardPanel({.rewards = std::move(rewards), .exitToMenuButtonDelegate = std::move(onExit)});
}

}  // namespace

void RegisterRewardPanelOpener() {
    ModelPanels::SetRewardPanelOpener(OpenRewardPanel);
}

MainQuestRewardPanelScript* PanelModel::CreateRewardPanel(RewardPanelRequest request) {
    if (request.rewards.empty()) {
        ZVDebug::LogError("Trying to create a reward panel with no rewards.  Aborting panel creation.");
        return nullptr;
    }
    auto* panel = CreatePanelAs<MainQuestRewardPanelScript>(MainQuestRewardPanelScript::kTemplate);
    if (panel) panel->Init(std::move(request));
    return panel;
}

PanelScript* PanelModel::CreateEndGameRewardPanel(ServerAPI::CoreGame::ResultEnum result) {
    auto* panel = CreatePanelAs<EndGameResultRewardPanel>(EndGameResultRewardPanel::kTemplate);
    if (panel) panel->Init(result);
    return panel;
}

bool PanelModel::DisplayEndGameResult(PanelScript* panel, const EndGameResultContent& content) {
    auto* result = dynamic_cast<EndGameResultRewardPanel*>(panel);
    if (!result) return false;
    if (content.gameType == ::GameType::Tournament)
        result->DisplayContentTournament(content);
    else
        result->DisplayContentStandard(content);
    return true;
}

PlayerLevelUpRewardPanelScript* PanelModel::CreatePlayerLevelUpRewardPanel(int previousLevel, int currentLevel,
                                                                           const std::vector<Item>& rewardList,
                                                                           std::function<void()> onCollectCallback,
                                                                           bool shouldFlyItems) {
    auto* panel = CreatePanelAs<PlayerLevelUpRewardPanelScript>(PlayerLevelUpRewardPanelScript::kTemplate);
    if (panel) panel->Init(previousLevel, currentLevel, rewardList, std::move(onCollectCallback), shouldFlyItems);
    return panel;
}
