// The dungeons' paid calls. An attempt reset spends the design's price in attempt tokens, or
// in diamonds when the request asks to ("hard_currency_backup"), and gives every dungeon open
// today its daily attempts again, one reset fewer left: the change the client makes from the
// reply. An auto-battle farms a completed stage: its rewards times the battles, for a time
// stone a battle unless the infinity stone is owned; a completed stage costs no attempt, so
// the transaction is all it changes.

#include <charconv>

#include "engine/crypto/SecureRandom.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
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

/// The request's "dungeon_day", a decimal text; -1 for anything else.
int DayOf(const engine::Dictionary* body) {
    const std::string text = ZVTool::GetValueOrEmpty<std::string>(Tags::DungeonDay, body);
    int day = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    return error == std::errc() && end == text.data() + text.size() ? day : -1;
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
    const RuleDesign::DungeonDay today = call.design.DungeonsToday();
    if (DayOf(call.body) != today.day || !today.attempts.contains(dungeonID) ||
        call.state.PlayerLevel() < call.design.Constants().dungeonUnlockLevel)
        return Invalid("DungeonClosed");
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
        // A rune is filed under its stack's record id, which the client will not do without:
        // a fresh one, as a server gives.
        const bool rune = ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, entry) == ItemTypeServerTags::Rune;
        engine::Value* modelObject = rune ? entry->Find(ZVConst::SERVER_MODEL_OBJECT) : nullptr;
        auto* runeObject = modelObject ? modelObject->TryGet<engine::Dictionary>() : nullptr;
        if (!runeObject || runeObject->Contains(RuneSyncTags::RuneUUID)) continue;
        auto uuid = engine::SecureRandom::Guid();
        if (!uuid) return Refusal(500, ZVConst::ERROR_CODE_DATABASE_FAILED_COMMIT, "NoRecordId");
        runeObject->Set(RuneSyncTags::RuneUUID, uuid.Value());
    }
    return Success(Transaction(std::move(reward), std::move(*consumed)));
}

}  // namespace

std::vector<Rule> DungeonRules() {
    return {{HttpVerb::POST, "/dungeon/reset_attempts", &ResetAttempts},
            {HttpVerb::POST, "/dungeon/auto_battle", &AutoBattle}};
}

}  // namespace RuleSets
