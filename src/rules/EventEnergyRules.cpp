// An event's energy, bought for the pool's diamond price up to the pool's purchases a day. The
// day's purchases live in their own section of the state ("generalized_event_energy_purchases").
// The free collection comes after an advertisement, which only a server can verify.

#include <string>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using S = PlayerSections;

RuleReply BuyEventEnergy(const RuleCall& call) {
    if (ZVTool::GetValueOrDefault<bool>("from_ad", call.body, false))
        return Refusal(400, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED, "AdUnverified");
    const std::optional<RuleDesign::EventEnergyOffer> offer =
        call.design.EventEnergy(ZVTool::GetValueOrDefault<std::string>("event_id", call.body, ""));
    if (!offer || offer->amount <= 0) return Invalid("EventNotRunning");
    engine::Dictionary purchases = call.state.Section(S::EventEnergyPurchases);
    const engine::Dictionary made = ZVTool::GetValueOrEmpty<engine::Dictionary>(offer->energyType, purchases);
    const std::string last = ZVTool::GetValueOrEmpty<std::string>(S::Last, made);
    const int today = !last.empty() && call.design.IsToday(last) ? ZVTool::GetValueOrDefault<int>(S::Count, made, 0) : 0;
    if (offer->maxPerDay > 0 && today >= offer->maxPerDay) return Invalid("PurchaseLimitReached");
    std::optional<engine::List> consumed = Charge(call.state, ItemTypeServerTags::HardCurrency, offer->price);
    if (!consumed) return Invalid("InvalidCurrency");
    RuleReply reply = Success(
        Transaction(engine::List{ServerItem(offer->energyType, offer->amount, std::nullopt)}, std::move(*consumed)));
    purchases.Set(offer->energyType, engine::Dictionary{{std::string(S::Count), today + 1},
                                                        {std::string(S::Last), call.design.Now()}});
    reply.replaced.Set(S::EventEnergyPurchases, std::move(purchases));
    return reply;
}

}  // namespace

std::vector<Rule> EventEnergyRules() { return {{HttpVerb::POST, "/player/event_energy/buy", &BuyEventEnergy}}; }

}  // namespace RuleSets
