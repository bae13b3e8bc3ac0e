// The dungeons' paid calls. An attempt reset spends the design's price in attempt tokens, or
// in diamonds when the request asks to ("hard_currency_backup"), and gives every dungeon open
// today its daily attempts again, one reset fewer left: the change the client makes from the
// reply. An auto-battle farms a completed stage: its rewards times the battles, for a time
// stone a battle unless the infinity stone is owned; a completed stage costs no attempt, so
// the transaction is all it changes.

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/DungeonCall.h"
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

// A completed stage of a dungeon open today, on today's dungeon day, at most one battle per
// attempt left.
RuleReply AutoBattle(const RuleCall& call) {
    const std::string dungeonID = ZVTool::GetValueOrEmpty<std::string>(Tags::DungeonId, call.body);
    const int stage = ZVTool::GetValueOrDefault<int>(Tags::StageNumber, call.body, -1);
    const int battles = ZVTool::GetValueOrDefault<int>(Tags::NumBattles, call.body, 0);
    const std::optional<engine::List> rewards = call.design.DungeonFarmRewards(dungeonID, stage);
    const std::optional<PlayerState::DungeonProgress> progress = call.state.Dungeon(dungeonID);
    if (!rewards || !progress || stage >= progress->completedStages) return Invalid("StageNotCompleted");
    if (!DungeonCall::OpenToday(call, dungeonID)) return Invalid("DungeonClosed");
    if (battles < 1 || battles > progress->attempts) return Invalid("NoAttemptsLeft");
    std::optional<engine::List> consumed =
        Charge(call.state, ItemTypeServerTags::TimeStones, call.state.InfinityStone() ? 0 : battles);
    if (!consumed) return Invalid("InvalidCurrency");
    engine::List reward = *rewards;
    for (engine::Value& item : reward) {
        auto* entry = item.TryGet<engine::Dictionary>();
        if (!entry) continue;
        const auto amount = ZVTool::GetValueOrDefault<int64_t>(ZVConst::SERVER_AMOUNT, entry, 0);
        entry->Set(ZVConst::SERVER_AMOUNT, amount * battles);
    }
    if (!DungeonCall::WithRecordIds(reward)) return Refusal(500, ZVConst::ERROR_CODE_DATABASE_FAILED_COMMIT, "NoRecordId");
    return Success(Transaction(std::move(reward), std::move(*consumed)));
}

}  // namespace

std::vector<Rule> DungeonRules() {
    return {{HttpVerb::POST, "/dungeon/reset_attempts", &ResetAttempts},
            {HttpVerb::POST, "/dungeon/auto_battle", &AutoBattle}};
}

}  // namespace RuleSets
