// The campaign's paid calls. The reset of a stage's daily plays charges the design's diamonds
// in its transaction (the client has not spent them) and sets the stage's counter to 0, as the
// client does from the reply.

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = CampaignSyncTags;

/// The stage (area, difficulty, stage) the body names.
struct StageCall {
    int area = -1;
    int difficulty = -1;
    int stage = -1;
};

StageCall StageOf(const engine::Dictionary* body) {
    return StageCall{ZVTool::GetValueOrDefault<int>(Tags::AreaIndex, body, -1),
                     ZVTool::GetValueOrDefault<int>(Tags::DifficultyIndex, body, -1),
                     ZVTool::GetValueOrDefault<int>(Tags::StageIndex, body, -1)};
}

/// Whether the layout has the stage and the player may play it; the very first stage always.
bool Unlocked(const RuleCall& call, const StageCall& at) {
    if (at.stage < 0 || at.stage >= call.design.CampaignStageCount(at.area, at.difficulty)) return false;
    if (at.area == 0 && at.difficulty == 0 && at.stage == 0) return true;
    return call.state.Stage(at.area, at.difficulty, at.stage).unlocked;
}

RuleReply ResetStageCount(const RuleCall& call) {
    const StageCall at = StageOf(call.body);
    if (!Unlocked(call, at)) return Invalid("StageNotUnlocked");
    std::optional<engine::List> consumed =
        Charge(call.state, ItemTypeServerTags::HardCurrency, call.design.Constants().stageCapResetCost);
    if (!consumed) return Invalid("InvalidCurrency");
    RuleReply reply = Success(Transaction({}, std::move(*consumed)));
    reply.replaced.Set(Tags::CampaignStageAttempt, call.state.StageAttemptsWith(at.area, at.difficulty, at.stage, 0));
    return reply;
}

}  // namespace

std::vector<Rule> CampaignRules() { return {{HttpVerb::POST, "/stage/reset_count", &ResetStageCount}}; }

}  // namespace RuleSets
