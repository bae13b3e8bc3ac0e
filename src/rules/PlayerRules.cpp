// The player's own purchases and reports.

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;

// The design's price is charged in the transaction that grants, whatever the request names.
// A purchase paid by an ad needs the ad's verification, which only a server gives.
RuleReply BuyTimeStones(const RuleCall& call) {
    if (ZVTool::GetValueOrDefault<bool>("from_ad", call.body, false))
        return Refusal(400, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED, "AdUnverified");
    const RuleDesign::Values values = call.design.Constants();
    std::optional<engine::List> consumed = Charge(call.state, ItemTypeServerTags::HardCurrency, values.timeStoneCost);
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction(
        engine::List{ServerItem(ItemTypeServerTags::TimeStones, values.timeStoneAmount, std::nullopt)},
        std::move(*consumed)));
}

// Calls that only report: nothing to check, nothing to give.
RuleReply Acknowledge(const RuleCall&) { return Success(); }

}  // namespace

std::vector<Rule> PlayerRules() {
    return {
        {HttpVerb::POST, "/player/time_stones/buy", &BuyTimeStones},
        {HttpVerb::POST, "/tutorials/start", &Acknowledge},
        {HttpVerb::POST, "/tutorials/complete", &Acknowledge},
        {HttpVerb::POST, "/analytics/upgrade_button", &Acknowledge},
        {HttpVerb::POST, "/analytics/upgrade_action", &Acknowledge},
        {HttpVerb::POST, "/player/social_media", &Acknowledge},
    };
}

}  // namespace RuleSets
