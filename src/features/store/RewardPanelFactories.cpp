// The store's factories of the reward screen, the level-up panel and the end-of-battle panel
// (StorePanels.h). Each creates its panel through CreatePanel and initializes it, or returns
// null when the panel could not be made.

#include <functional>
#include <utility>
#include <vector>

#include "src/features/store/EndGameResultRewardPanel.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/PlayerLevelUpRewardPanelScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"
#include "src/features/store/StorePanels.h"

// Opens a panel by its template, hands it its data through Init and returns it, so a caller
// receives a panel that is already set up. A failed open skips Init and passes the null on, which
// callers must test for. The reward screen alone refuses its input: an empty reward list is logged
// and ends the call before a panel is opened.
MainQuestRewardPanelScript* StorePanels::CreateRewardPanel(RewardPanelRequest request) {
    if (request.rewards.empty()) {
        ZVDebug::LogError("Trying to create a reward panel with no rewards.  Aborting panel creation.");
        return nullptr;
    }
    auto* panel = PanelModel::Open<MainQuestRewardPanelScript>(MainQuestRewardPanelScript::kTemplate);
    // The request is moved away here, so the empty check has to come before this line and nothing
    // may read the request after it.
    if (panel) panel->Init(std::move(request));
    return panel;
}

PanelScript* StorePanels::CreateEndGameRewardPanel(ServerAPI::CoreGame::ResultEnum result) {
    auto* panel = PanelModel::Open<EndGameResultRewardPanel>(EndGameResultRewardPanel::kTemplate);
    if (panel) panel->Init(result);
    return panel;
}


PlayerLevelUpRewardPanelScript* StorePanels::CreatePlayerLevelUpRewardPanel(int previousLevel, int currentLevel,
                                                                           const std::vector<Item>& rewardList,
                                                                           std::function<void()> onCollectCallback,
                                                                           bool shouldFlyItems) {
    auto* panel = PanelModel::Open<PlayerLevelUpRewardPanelScript>(PlayerLevelUpRewardPanelScript::kTemplate);
    // When no panel opened, the collect callback is dropped without being called.
    if (panel) panel->Init(previousLevel, currentLevel, rewardList, std::move(onCollectCallback), shouldFlyItems);
    return panel;
}
