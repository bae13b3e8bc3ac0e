// A played dungeon battle's start and end. The start checks that the dungeon is open today,
// the stage is the next one or a completed one, an attempt is left for the next one and the
// team is the player's own. The end checks the same again (a host need not keep anything
// between the calls) and, on a win, grants the stage's farm rewards (joined with its first
// rewards the first time), spends the attempt of the next stage and opens the one after it,
// with the player levels the xp reaches; a replay of a completed stage is free. A lost battle
// costs no attempt and keeps none of the drops it reports: a dungeon gives nothing for a loss.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/BattleGrants.h"
#include "src/rules/DailyTally.h"
#include "src/rules/DungeonCall.h"
#include "src/rules/DungeonSyncTags.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = DungeonSyncTags;

constexpr std::string_view kTeam = "team";
constexpr std::string_view kResult = "result";

/// The dungeon and stage a request names.
struct StageCall {
    std::string dungeonID;
    int stage = -1;
};

StageCall StageOf(const engine::Dictionary* body) {
    return {ZVTool::GetValueOrEmpty<std::string>(Tags::DungeonId, body),
            ZVTool::GetValueOrDefault<int>(Tags::StageNumber, body, -1)};
}

/// Why a battle of the stage may not be played now; none when it may.
std::optional<RuleReply> Unplayable(const RuleCall& call, const StageCall& at) {
    const std::optional<PlayerState::DungeonProgress> progress = call.state.Dungeon(at.dungeonID);
    if (!call.design.DungeonFarmRewards(at.dungeonID, at.stage) || !progress) return Invalid("StageNotFound");
    if (!DungeonCall::OpenToday(call, at.dungeonID)) return Invalid("DungeonClosed");
    if (at.stage < 0 || at.stage > progress->completedStages) return Invalid("StageNotUnlocked");
    if (at.stage == progress->completedStages && progress->attempts < 1) return Invalid("NoAttemptsLeft");
    return std::nullopt;
}

RuleReply StartStage(const RuleCall& call) {
    const StageCall at = StageOf(call.body);
    if (std::optional<RuleReply> refusal = Unplayable(call, at)) return std::move(*refusal);
    const engine::List team = ZVTool::GetValueOrEmpty<engine::List>(kTeam, call.body);
    if (team.empty()) return Invalid("InvalidTeam");
    for (const engine::Value& uuid : team) {
        const auto* id = uuid.TryGet<std::string>();
        if (!id || !call.state.OwnedHeroByUuid(*id)) return Invalid("HeroNotOwned");
    }
    return Success({});
}

RuleReply CompleteStage(const RuleCall& call) {
    const StageCall at = StageOf(call.body);
    if (std::optional<RuleReply> refusal = Unplayable(call, at)) return std::move(*refusal);
    const std::string result = ZVTool::GetValueOrEmpty<std::string>(kResult, call.body);
    if (result == "Fail" || result == "Retired") return Success(Transaction({}, {}));
    if (result != "Pass") return Invalid("InvalidResult");

    const PlayerState::DungeonProgress progress = *call.state.Dungeon(at.dungeonID);
    const bool next = at.stage == progress.completedStages;
    const std::optional<engine::List> designed = next ? call.design.DungeonFirstWinRewards(at.dungeonID, at.stage)
                                                      : call.design.DungeonFarmRewards(at.dungeonID, at.stage);
    if (!designed) return Invalid("StageNotFound");
    engine::List reward = *designed;
    if (!DungeonCall::WithRecordIds(reward)) return Refusal(500, ZVConst::ERROR_CODE_DATABASE_FAILED_COMMIT, "NoRecordId");
    const int playerXp = BattleGrants::PlayerXpOf(reward);
    RuleReply reply = BattleGrants::Reply(call.state, call.design, std::move(reward), {}, playerXp);
    reply.counted[std::string(DailyTally::DungeonWins)] += 1;
    if (next) {
        const PlayerState::DungeonProgress after{progress.completedStages + 1, progress.attempts - 1};
        reply.replaced.Set(Tags::Progression, call.state.DungeonProgressionOf(at.dungeonID, after));
        reply.data.Set(Tags::Progression, call.state.DungeonProgressionOf(at.dungeonID, after));
    }
    return reply;
}

}  // namespace

std::vector<Rule> DungeonBattleRules() {
    return {
        {HttpVerb::POST, "/dungeon/stage/start", &StartStage},
        {HttpVerb::POST, "/dungeon/stage/complete", &CompleteStage},
    };
}

}  // namespace RuleSets
