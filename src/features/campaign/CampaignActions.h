#pragma once
// The player's campaign actions that reach the server for what MainCampaignModel keeps.

#include "src/foundation/ServerResponse.h"
#include "src/model/MainCampaignModel.h"

namespace CampaignActions {

/// Buys a reset of the stage's daily attempts for StageCapResetCost diamonds ("/stage/reset_count");
/// a successful reply takes the diamonds and sets the attempts to 0. The callback gets every reply.
void StageCapHCReset(MainCampaignModel& campaign, const CampaignStageKey& stageKey, ServerResponseCallback callback);

}  // namespace CampaignActions
