/*
 * Guards the two ends of a boost purchase. ConfirmDiamondSpend decides before the purchase whether
 * the player can pay and asks for consent; the purchase itself is left to the callback.
 * ShowGrantedRewards takes the reply afterwards, checks its shape and only then lets
 * InventoryResponseHandler process it, so the reward screen is filled from the processed
 * transaction and not from the raw reply.
 */
#include "src/ui/BoostPurchase.h"

#include <string>

#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/UiPanelIds.h"

namespace boostpurchase {

namespace {
constexpr const char* kGrantedList = "reward";
constexpr const char* kSpentList = "consumed";
constexpr float kConfirmMinFontSize = 2.5f;
constexpr float kConfirmMaxFontSize = 3;
}  // namespace

void ConfirmDiamondSpend(int cost, std::function<void()> onConfirmed) {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    // Owning exactly the cost is enough. With 30 diamonds and a cost of 50, the other panel opens
    // with 20. The balance is compared only here, not again when "YES" is pressed.
    if (player->Diamond() < cost) {
        AlertPanels::CreateNotEnoughHCPanel(cost - player->Diamond());
        return;
    }
    AlertPanels::CreateConfirmationPanel({.title = "CONFIRM",
                                     .description = "ENERGY_BOOST_SPEND_TOKENS",
                                     .yes = [onConfirmed = std::move(onConfirmed)](PanelScript*) {
                                         // An empty callback is allowed: "YES" then does nothing
                                         // beyond the panel's own handling.
                                         if (onConfirmed) onConfirmed();
                                     },
                                     .minFontSize = kConfirmMinFontSize,
                                     .maxFontSize = kConfirmMaxFontSize,
                                     .yesButtonText = "YES",
                                     .noButtonText = "NO"});
}

bool ShowGrantedRewards(const ServerResponse& response, std::string_view badPayloadError) {
    const engine::Dictionary* data = response.Data();
    const engine::Value* transaction = data ? data->Find(ZVConst::SERVER_TRANSACTION) : nullptr;
    // Stays null when the data, the transaction entry or its dictionary type is missing, so one
    // test below covers each of these cases. A non-null `lists` also proves that `data` is set,
    // which the later `*data` relies on.
    const engine::Dictionary* lists = transaction && transaction->IsDictionary() ? &transaction->AsDictionary() : nullptr;
    if (!lists || !lists->Contains(kGrantedList) || !lists->Contains(kSpentList)) {
        ZVDebug::LogError(std::string(badPayloadError));
        return false;
    }
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    // This false comes without a log line, unlike the one for a malformed reply.
    if (!router) return false;
    const GameTransaction applied = router->Process(*data, ZVConst::SERVER_TRANSACTION, false);
    // A transaction that granted nothing opens no reward screen but still counts as success.
    if (!applied.rewardList.empty())
        PanelRegistry::OfRun().Open(UiPanelIds::kRewardScreen,
                                    RewardPanelRequest{.rewards = applied.rewardList, .shouldFlyItems = true});
    return true;
}

}  // namespace boostpurchase
