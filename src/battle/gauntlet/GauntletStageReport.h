#pragma once
// The report of a gauntlet battle's end to the server, and the run's own handling of the reply.

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/GauntletModel.h"

namespace GauntletStageReport {

/// Reports a gauntlet battle's result (a ServerAPI::CoreGame::ResultEnum name): the caller's
/// callback first, then, on a success, the run's own handling (GauntletModel::ApplyCompletedStage:
/// stamina unless a retire without a move, and on "Pass" the node).
void Send(GauntletModel& gauntlet, const std::string& gauntletNodeID, const std::vector<GauntletModel::HeroPtr>& heroesInTeam,
          const std::string& gameResult, const engine::Dictionary& rewardsCollected, const engine::Dictionary& metrics,
          ServerResponseCallback callback);

}  // namespace GauntletStageReport
