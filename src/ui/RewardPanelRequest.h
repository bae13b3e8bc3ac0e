#pragma once
// What the reward screen (src/features/store/MainQuestRewardPanelScript) is opened with, through
// StorePanels::CreateRewardPanel: the menus that grant items fill it without including the screen.

#include <functional>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/Item.h"

/// What the reward screen is opened with (StorePanels::CreateRewardPanel).
struct RewardPanelRequest {
    std::vector<Item> rewards;
    std::function<void()> retryButtonDelegate;  ///< accepted, never run
    std::function<void()> exitToMenuButtonDelegate;
    bool overrideChestOpen = false;
    bool prependChestAnimation = false;
    bool shouldFlyItems = true;
    std::vector<Item> playerLevelUpRewards;
    engine::Dictionary extraParams;  ///< kept with the panel; nothing reads it
};
