// The dungeons' paid calls. An attempt reset spends the design's price in attempt tokens, or
// in diamonds when the request asks to ("hard_currency_backup"), and gives every dungeon open
// today its daily attempts again, one reset fewer left: the change the client makes from the
// reply.

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/DungeonSyncTags.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = DungeonSyncTags;

RuleReply ResetAttempts(const RuleCall& call) {
    const RuleDesign::Values values = call.design.Constants();
    const int resets = call.state.DungeonResets().value_or(values.dungeonResetsPerDay);
    if (resets <= 0) return Invalid("NoAttemptResetsLeft");
    const bool diamonds = ZVTool::GetValueOrDefault<bool>(Tags::HardCurrencyBackup, call.body, false);
    std::optional<engine::List> consumed =
        Charge(call.state, diamonds ? ItemTypeServerTags::HardCurrency : ItemTypeServerTags::TowerAttemptTokens,
               values.dungeonResetCost);
    if (!consumed) return Invalid("InvalidCurrency");
    RuleReply reply = Success(Transaction({}, std::move(*consumed)));
    reply.replaced.Set(Tags::Progression,
                       call.state.DungeonProgressionWith(resets - 1, call.design.DungeonsToday().attempts));
    return reply;
}

}  // namespace

std::vector<Rule> DungeonRules() { return {{HttpVerb::POST, "/dungeon/reset_attempts", &ResetAttempts}}; }

}  // namespace RuleSets
