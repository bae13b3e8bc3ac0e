/*
 * Ties panel ids to the StorePanels factories, so that code which knows an id and its argument
 * type can open a store panel without including the store. Each lambda takes the argument its id
 * is opened with, unpacks it and hands back the factory's panel as a PanelScript pointer, which
 * may be null. The entries go into the run's shared PanelRegistry, so they must be in place before
 * one of these ids is opened.
 */
#include "src/features/store/StorePanels.h"

#include <utility>

#include "src/battle/presentation/BattlePanelIds.h"
#include "src/features/store/BundlePanels.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/features/store/DiamondPurchasePanelScript.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/model/ModelPanels.h"
#include "src/ui/UiPanelIds.h"

void RegisterStorePanels() {
    PanelRegistry& registry = PanelRegistry::OfRun();
    // The models' grants (the daily login, shard dust, the launch's auto-claimed rewards) open the
    // reward screen, their rewards flying to the top bar.
    registry.Register(ModelPanels::kRewardPanel, [](const RewardGrant& grant) -> PanelScript* {
        // The grant is repacked as a RewardPanelRequest with its onExit as the exit button's
        // delegate; request fields not named here keep their defaults.
        return StorePanels::CreateRewardPanel({.rewards = grant.rewards, .exitToMenuButtonDelegate = grant.onExit});
    });
    registry.Register(UiPanelIds::kRewardScreen,
                      [](const RewardPanelRequest& request) -> PanelScript* { return StorePanels::CreateRewardPanel(request); });
    registry.Register(HeroPanels::kRewardFindPanel, [](const HeroPanels::RewardFindRequest& request) -> PanelScript* {
        return StorePanels::CreateRewardFindPanel(request.itemType, request.id, request.numRequired,
                                                  request.shouldFarmIndefinitely);
    });
    registry.Register(UiPanelIds::kDiamondPurchase,
                      [](const NoPanelArgs&) -> PanelScript* { return StorePanels::CreateDiamondPurchasePanel(); });
    registry.Register(UiPanelIds::kBundleUnlockPopup, [](const BundleUnlockRequest& request) -> PanelScript* {
        return StorePanels::CreateUnlockBundlePopupPanel(request.product, request.criteria);
    });
    registry.Register(ModelPanels::kDailyLoginPanel,
                      [](const NoPanelArgs&) -> PanelScript* { return StorePanels::CreateDailyLoginPanel(); });
    // No return type is spelled out because this factory already returns PanelScript*; the others
    // return derived pointers that the written type converts.
    registry.Register(BattlePanelIds::kEndGameResult, [](const ServerAPI::CoreGame::ResultEnum& result) {
        return StorePanels::CreateEndGameRewardPanel(result);
    });
}
