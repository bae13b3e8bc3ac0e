// The campaign's paid calls. The reset of a stage's daily plays charges the design's diamonds
// in its transaction (the client has not spent them) and sets the stage's counter to 0, as the
// client does from the reply.

#include "src/foundation/SyncTags.h"
#include "src/rules/CampaignStageCall.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = CampaignSyncTags;
using CampaignStageCall::StageCall;
using CampaignStageCall::StageOf;
using CampaignStageCall::Unlocked;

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
