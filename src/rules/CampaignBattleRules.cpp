// A played campaign battle's start and end. The start checks the stage (in the layout,
// unlocked, a heroic stage within its plays of the day), the team (heroes the player owns) and
// the energy, charges the design's energy, counts a heroic stage's play and notes the battle as
// paid for. The end grants on a win the stage's farm rewards, its first-win rewards the first
// time, and the rewards of the player levels the xp reaches, keeps the best stars (never more
// than a stage gives) and opens what the win opens; a loss keeps the drops the battle reports,
// never more than the design's share of each farm reward. An end whose start was not seen (a
// host that does not keep the state between the calls) pays the energy and counts the play
// then: a battle is paid once. A spend from a full pool names the recharge start it begins
// (EnergySpend); a start refused for want of energy names the pool and its recharge start.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/BattleGrants.h"
#include "src/rules/CampaignBattleTags.h"
#include "src/rules/CampaignStageCall.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/DailyTally.h"
#include "src/rules/EnergySpend.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using CampaignStageCall::StageCall;
using Tags = ItemTypeServerTags;

constexpr std::string_view kTeam = "team";
constexpr std::string_view kResult = "result";
constexpr std::string_view kDrops = "coregame_rewards";

/// The started battle's entry of the stage.
engine::Value StartedKey(const StageCall& at) {
    return engine::Value(std::to_string(at.area) + "-" + std::to_string(at.difficulty) + "-" + std::to_string(at.stage));
}

/// The energy item of `energy` spent from the call's pool, or nothing for a free stage.
engine::List EnergySpent(const RuleCall& call, int energy) {
    if (energy <= 0) return {};
    return engine::List{EnergySpend::SpentItem(call.state, call.design, Tags::Energy, energy)};
}

/// The "campaign_stage_attempt" section with one more play of a heroic stage; none for a stage
/// of the first difficulty, which counts no plays.
std::optional<engine::Dictionary> PlayCounted(const PlayerState& state, const StageCall& at) {
    if (at.difficulty <= 0) return std::nullopt;
    const int played = state.Stage(at.area, at.difficulty, at.stage).dailyAttempts;
    return state.StageAttemptsWith(at.area, at.difficulty, at.stage, played + 1);
}

RuleReply StartStage(const RuleCall& call) {
    const StageCall at = CampaignStageCall::StageOf(call.body);
    const std::optional<RuleDesign::CampaignStageDesign> stage = call.design.CampaignStage(at.area, at.difficulty, at.stage);
    if (!stage) return Invalid("StageNotFound");
    const PlayerState& state = call.state;
    if (!CampaignStageCall::Unlocked(call, at)) return Invalid("StageNotUnlocked");
    if (at.difficulty > 0 &&
        state.Stage(at.area, at.difficulty, at.stage).dailyAttempts >= call.design.AutoBattle().stageDailyCap)
        return Invalid("StageDailyCapReached");
    const engine::List team = ZVTool::GetValueOrEmpty<engine::List>(kTeam, call.body);
    if (team.empty()) return Invalid("InvalidTeam");
    for (const engine::Value& uuid : team) {
        const auto* id = uuid.TryGet<std::string>();
        if (!id || !state.OwnedHeroByUuid(*id)) return Invalid("HeroNotOwned");
    }
    if (state.PlayerCount(Tags::Energy) < stage->energy) {
        // The pool as the host counts it, and its recharge start, which the energy check takes.
        RuleReply reply = Refusal(400, ZVConst::ERROR_CODE_PLAYER_ENERGY_INSUFFICIENT, "NotEnoughEnergy");
        reply.data.Set(Tags::Energy, state.PlayerCount(Tags::Energy));
        const engine::Dictionary player = state.Section(PlayerSyncTags::Player);
        if (const engine::Value* start = player.Find(PlayerSyncTags::ENERGY_RECHARGE_START_TIME))
            reply.data.Set(PlayerSyncTags::ENERGY_RECHARGE_START_TIME, *start);
        return reply;
    }

    RuleReply reply = Success(Transaction({}, EnergySpent(call, stage->energy)));
    engine::List started = ZVTool::GetValueOrEmpty<engine::List>(CampaignBattleTags::Started, state.SyncData());
    if (std::find(started.begin(), started.end(), StartedKey(at)) == started.end()) started.push_back(StartedKey(at));
    reply.replaced.Set(CampaignBattleTags::Started, std::move(started));
    // The battle's hero xp goes to the team's first hero, as the game gives it.
    engine::Dictionary leaders = state.Section(CampaignBattleTags::StartedLeaders);
    leaders.Set(StartedKey(at).AsString(), state.OwnedHeroByUuid(team.front().AsString())->id);
    reply.replaced.Set(CampaignBattleTags::StartedLeaders, std::move(leaders));
    if (std::optional<engine::Dictionary> attempts = PlayCounted(state, at))
        reply.replaced.Set(CampaignSyncTags::CampaignStageAttempt, std::move(*attempts));
    return reply;
}

/// What a lost battle keeps: each farm reward's drop as the battle reports it (by item type),
/// at most the design's share of the reward.
engine::List LostRewards(const engine::List& farmRewards, const engine::Dictionary* drops, float shareMax) {
    engine::List kept;
    for (const engine::Value& element : farmRewards) {
        const auto* design = element.TryGet<engine::Dictionary>();
        if (!design) continue;
        const std::string type = ZVTool::GetValueOrEmpty<std::string>("item_type", design);
        const int most = int(float(ZVTool::GetValueOrDefault<int>(ZVConst::SERVER_AMOUNT, design, 0)) * shareMax);
        const int amount = std::min(ZVTool::GetValueOrDefault<int>(type, drops, 0), most);
        if (amount < 1) continue;
        engine::Dictionary item = *design;
        item.Set(ZVConst::SERVER_AMOUNT, amount);
        kept.emplace_back(std::move(item));
    }
    return kept;
}

RuleReply CompleteStage(const RuleCall& call) {
    const StageCall at = CampaignStageCall::StageOf(call.body);
    const std::optional<RuleDesign::CampaignStageDesign> stage = call.design.CampaignStage(at.area, at.difficulty, at.stage);
    const std::optional<RuleDesign::CampaignBattleDesign> battle = call.design.CampaignBattle(at.area, at.difficulty, at.stage);
    if (!stage || !battle) return Invalid("StageNotFound");
    const PlayerState& state = call.state;
    if (!CampaignStageCall::Unlocked(call, at)) return Invalid("StageNotUnlocked");
    const std::string result = ZVTool::GetValueOrEmpty<std::string>(kResult, call.body);
    const bool won = result == "Pass";
    if (!won && result != "Fail") return Invalid("InvalidResult");

    engine::List consumed;
    std::optional<engine::Dictionary> attempts;
    engine::List started = ZVTool::GetValueOrEmpty<engine::List>(CampaignBattleTags::Started, state.SyncData());
    const auto start = std::find(started.begin(), started.end(), StartedKey(at));
    if (start != started.end()) {
        started.erase(start);
    } else {
        // The battle is over: what the player holds pays, never more.
        consumed = EnergySpent(call, int(std::min<int64_t>(stage->energy, state.PlayerCount(Tags::Energy))));
        attempts = PlayCounted(state, at);
    }

    engine::List reward;
    if (won) {
        reward = state.StageStars(at.area, at.difficulty, at.stage) == 0 ? battle->firstWinRewards : stage->farmRewards;
    } else {
        reward = LostRewards(stage->farmRewards, call.body ? ZVTool::GetInPlace<engine::Dictionary>(kDrops, *call.body) : nullptr,
                             battle->lostShareMax);
    }
    // A host that kept the start knows the team's first hero, whose xp the battle's is.
    engine::Dictionary leaders = state.Section(CampaignBattleTags::StartedLeaders);
    const std::string leader = ZVTool::GetValueOrEmpty<std::string>(StartedKey(at).AsString(), leaders);
    leaders.Remove(StartedKey(at).AsString());
    if (!leader.empty())
        for (engine::Value& item : reward)
            if (item.IsDictionary() &&
                ZVTool::GetValueOrEmpty<std::string>("item_type", item.AsDictionary()) == Tags::HeroXP)
                item.AsDictionary().Set("model_object",
                                        engine::Dictionary{{std::string(ZVConst::SERVER_HERO_ID), leader}});
    const int playerXp = BattleGrants::PlayerXpOf(reward);
    RuleReply reply = BattleGrants::Reply(state, call.design, std::move(reward), std::move(consumed), playerXp);
    reply.replaced.Set(CampaignBattleTags::Started, std::move(started));
    reply.replaced.Set(CampaignBattleTags::StartedLeaders, std::move(leaders));
    if (attempts) reply.replaced.Set(CampaignSyncTags::CampaignStageAttempt, std::move(*attempts));
    if (won) {
        const int stars = std::clamp(ZVTool::GetValueOrDefault<int>(CampaignSyncTags::StarsReceived, call.body, 0), 1,
                                     call.design.AutoBattle().maxStarsPerStage);
        const bool nextArea = battle->opensNextArea && call.design.CampaignStageCount(at.area + 1, at.difficulty) > 0;
        reply.replaced.Set(CampaignSyncTags::CampaignProgression,
                           state.CampaignProgressionWith(at.area, at.difficulty, at.stage, stars, nextArea));
        reply.counted[std::string(DailyTally::CampaignWins)] += 1;
    }
    return reply;
}

}  // namespace

std::vector<Rule> CampaignBattleRules() {
    return {
        {HttpVerb::POST, "/stage/start", &StartStage},
        {HttpVerb::POST, "/stage/complete", &CompleteStage},
    };
}

}  // namespace RuleSets
