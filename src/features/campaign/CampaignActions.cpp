/*
 * Asks the server to reset a stage's attempts and, once the reply succeeds, books its inventory
 * changes before zeroing the count, so the caller's callback sees both applied.
 */
#include "src/features/campaign/CampaignActions.h"

#include "src/foundation/ZVConst.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"

namespace CampaignActions {

void StageCapHCReset(MainCampaignModel& campaign, const CampaignStageKey& stageKey, ServerResponseCallback callback) {
    ServerAPI::CoreGame::StageAttemptReset(
        stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex, ServerVarsModel::StageCapResetCost,
        [model = engine::Handle<MainCampaignModel>(&campaign), stageKey,
         callback = std::move(callback)](const ServerResponse& reply) {
            // The handle reads false if the model went while the request was out; then nothing is
            // applied, but the callback still runs.
            if (reply.IsSuccess() && model) {
                if (InventoryResponseHandler* router = InventoryResponseHandler::instance())
                    router->Process(reply.Data() ? *reply.Data() : engine::Dictionary(), ZVConst::SERVER_TRANSACTION, false);
                model->UpdateStageAttempts(stageKey, 0);
            }
            if (callback) callback(reply);
        });
}

}  // namespace CampaignActions
