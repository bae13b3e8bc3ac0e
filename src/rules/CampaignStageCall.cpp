/*
 * Reads the stage a request names and decides whether it may be played; the -1 of an omitted stage
 * number is turned down by the range check in Unlocked.
 */
#include "src/rules/CampaignStageCall.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/rules/CampaignSync.h"

namespace CampaignStageCall {

StageCall StageOf(const engine::Dictionary* body) {
    using Tags = CampaignSyncTags;
    return StageCall{ZVTool::GetValueOrDefault<int>(Tags::AreaIndex, body, -1),
                     ZVTool::GetValueOrDefault<int>(Tags::DifficultyIndex, body, -1),
                     ZVTool::GetValueOrDefault<int>(Tags::StageIndex, body, -1)};
}

bool Unlocked(const RuleCall& call, const StageCall& at) {
    // Stages are 0-based: with a count of 10, stage 9 passes and 10 fails.
    if (at.stage < 0 || at.stage >= call.design.CampaignStageCount(at.area, at.difficulty)) return false;
    if (at.area == 0 && at.difficulty == 0 && at.stage == 0) return true;
    return call.state.Stage(at.area, at.difficulty, at.stage).unlocked;
}

}  // namespace CampaignStageCall
