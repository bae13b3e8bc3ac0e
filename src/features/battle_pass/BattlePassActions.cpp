/*
 * Sends the three tier requests and handles their replies in one shared way. Each request first
 * adds a screen blocker and passes its number to the callback, which removes it, then either
 * reports the error or processes the rewards, saves and shows them.
 */
#include "src/features/battle_pass/BattlePassActions.h"

#include "src/app/SaveModel.h"
#include "src/features/store/StorePanels.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/BattlePassModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/net/ServerAPI.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/RewardPanelRequest.h"

namespace BattlePassActions {

namespace {

/// The reply handler of the three requests, with the blocker they hold.
ServerAPI::Callback TierActionResponse(int blocker) {
    // The number is captured by value because the reply arrives after the requesting function has
    // returned.
    return [blocker](const ServerResponse& reply) {
        // Removed before any of the early returns below, so a refusal or an empty reply cannot
        // leave the screen blocked.
        ScreenBlocker::Remove(blocker);
        if (!reply.IsSuccess()) {
            if (BattlePassModel::IsRestartErrorCode(reply.ErrorCode()))
                GameSpine::RestartGameWithPanel(reply.ErrorCode(), true);
            else
                AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
            return;
        }
        InventoryResponseHandler* inventories = InventoryResponseHandler::instance();
        if (!inventories || !reply.Data()) return;
        auto [granted, levelUp] = inventories->ProcessAndGetAllRewards(*reply.Data());
        // The server has granted and charged for good: the files hold it before anything else.
        SaveModel::Save();
        // Tested after the save, so a reply that grants nothing to show is still stored.
        if (granted.empty() && levelUp.empty()) return;
        StorePanels::CreateRewardPanel(
            RewardPanelRequest{.rewards = std::move(granted), .shouldFlyItems = true, .playerLevelUpRewards = std::move(levelUp)});
    };
}

}  // namespace

void SkipRewardTier(const BattlePassModel& model) {
    // The blocker is added while the arguments are evaluated, so it is up before the request goes
    // out.
    ServerAPI::SeasonalRewards::SkipTier(model.CurrentTier(), TierActionResponse(ScreenBlocker::Add(0, true)));
}

void ClaimReward(int tier, bool isFreeReward) {
    ServerAPI::SeasonalRewards::ClaimRewards(tier, isFreeReward, TierActionResponse(ScreenBlocker::Add(0, true)));
}

void ClaimAllRewards() { ServerAPI::SeasonalRewards::ClaimAllRewards(TierActionResponse(ScreenBlocker::Add(0, true))); }

}  // namespace BattlePassActions
