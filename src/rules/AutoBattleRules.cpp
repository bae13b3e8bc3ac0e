// The campaign's auto-battle: the server's side of the auto-battle panel. The client spends
// nothing before the call, so the rule checks what a server would (the stage mastered with
// full stars, a count of 1 to the largest option, the energy, the time stones unless the
// infinity stone is owned, a heroic stage's daily cap) and then grants the stage's farm rewards
// times the count, spends the energy and time stones, and grants the rewards of the player
// levels the granted xp reaches in the reply's level-up transaction. The player's new level and
// xp, what the level-up grants and a heroic stage's plays of the day are the sections the call
// replaces, as the client changes them from the reply.

#include <utility>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/BattleGrants.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/EnergySpend.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = ItemTypeServerTags;

/// The most battles one request may ask for: the largest count the panel offers.
constexpr int kMaxBattles = 10;

RuleReply CampaignAutoBattle(const RuleCall& call) {
    const int area = ZVTool::GetValueOrDefault<int>(CampaignSyncTags::AreaIndex, call.body, -1);
    const int difficulty = ZVTool::GetValueOrDefault<int>(CampaignSyncTags::DifficultyIndex, call.body, -1);
    const int stageIndex = ZVTool::GetValueOrDefault<int>(CampaignSyncTags::StageIndex, call.body, -1);
    const int battles = ZVTool::GetValueOrDefault<int>("num_battles", call.body, 0);
    const std::optional<RuleDesign::CampaignStageDesign> stage = call.design.CampaignStage(area, difficulty, stageIndex);
    if (!stage) return Invalid("StageNotFound");
    const RuleDesign::AutoBattleLimits limits = call.design.AutoBattle();
    const PlayerState& state = call.state;
    const bool infinity = state.InfinityStone();
    const int playedToday = state.Stage(area, difficulty, stageIndex).dailyAttempts;
    if (battles < 1 || battles > kMaxBattles) return Invalid("InvalidBattleCount");
    if (state.StageStars(area, difficulty, stageIndex) < limits.maxStarsPerStage) return Invalid("StageNotMastered");
    if (state.PlayerCount(Tags::Energy) < int64_t(stage->energy) * battles) return Invalid("NotEnoughEnergy");
    if (!infinity && state.Balance(Tags::TimeStones) < battles) return Invalid("NotEnoughTimeStones");
    if (difficulty > 0 && playedToday + battles > limits.stageDailyCap) return Invalid("StageDailyCapReached");

    engine::List consumed;
    if (stage->energy > 0)
        consumed.push_back(EnergySpend::SpentItem(state, call.design, Tags::Energy, stage->energy * battles));
    if (!infinity) consumed.push_back(ServerItem(Tags::TimeStones, battles, std::nullopt));
    engine::List reward = BattleGrants::Times(stage->farmRewards, battles);
    const int playerXp = BattleGrants::PlayerXpOf(reward);
    RuleReply reply = BattleGrants::Reply(state, call.design, std::move(reward), std::move(consumed), playerXp);
    // A heroic stage counts the battles among today's plays, as the panel does.
    if (difficulty > 0)
        reply.replaced.Set(CampaignSyncTags::CampaignStageAttempt,
                           state.StageAttemptsWith(area, difficulty, stageIndex, playedToday + battles));
    return reply;
}

}  // namespace

std::vector<Rule> AutoBattleRules() { return {{HttpVerb::POST, "/stage/auto_battle", &CampaignAutoBattle}}; }

}  // namespace RuleSets
