/*
 * Sends the end of a gauntlet battle to the server and, when a successful reply arrives, passes
 * the outcome on to the run's model.
 */
#include "src/battle/gauntlet/GauntletStageReport.h"

#include "src/battle/controller/CoreStatsModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/ServerAPI.h"

namespace GauntletStageReport {

void Send(GauntletModel& gauntlet, const std::string& gauntletNodeID, const std::vector<GauntletModel::HeroPtr>& heroesInTeam,
          const std::string& gameResult, const engine::Dictionary& rewardsCollected, const engine::Dictionary& metrics,
          ServerResponseCallback callback) {
    ServerAPI::Gauntlet::CompleteStage(
        gauntletNodeID, gameResult, rewardsCollected, metrics,
        [self = engine::Handle<GauntletModel>(&gauntlet), callback = std::move(callback), gauntletNodeID, heroesInTeam,
         gameResult, metrics](const ServerResponse& reply) {
            // The caller hears of a failed reply too, and hears before the model changes. The
            // handle is resolved only afterwards, so a model that went away during the request or
            // in the callback is skipped.
            if (callback) callback(reply);
            GauntletModel* model = self.Get();
            if (!model || !reply.IsSuccess()) return;
            using ResultEnum = ServerAPI::CoreGame::ResultEnum;
            ResultEnum result = ResultEnum::None;
            if (!ZVTool::TryGetEnum(gameResult, result))
                ZVDebug::LogError("[GauntletModel] unknown battle result \"" + gameResult + "\"");
            // An unknown result name has only been logged by now; the stage is still applied.
            model->ApplyCompletedStage(gauntletNodeID, heroesInTeam,
                                       result != ResultEnum::Retired || !CoreStatsModel::DidPlayerNotPerformActions(metrics),
                                       result == ResultEnum::Pass, reply.Data());
        });
}

}  // namespace GauntletStageReport
