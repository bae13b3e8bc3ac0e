// The campaign's auto-battle: the server's side of the auto-battle panel. The client spends
// nothing before the call, so the rule checks what a server would (the stage mastered with
// full stars, a count of 1 to the largest option, the energy, the time stones unless the
// infinity stone is owned, a heroic stage's daily cap) and then grants the stage's farm rewards
// times the count, spends the energy and time stones, and grants the rewards of the player
// levels the granted xp reaches in the reply's level-up transaction. The player's new level and
// xp, what the level-up grants and a heroic stage's plays of the day are the sections the call
// replaces, as the client changes them from the reply.

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = ItemTypeServerTags;

/// The most battles one request may ask for: the largest count the panel offers.
constexpr int kMaxBattles = 10;

/// Each item of `items` with its amount times `times`.
engine::List Times(const engine::List& items, int times) {
    engine::List list;
    for (const engine::Value& element : items) {
        const auto* design = element.TryGet<engine::Dictionary>();
        engine::Dictionary item = design ? *design : engine::Dictionary{};
        item.Set(ZVConst::SERVER_AMOUNT, ZVTool::GetValueOrDefault<int>(ZVConst::SERVER_AMOUNT, item, 0) * times);
        list.emplace_back(std::move(item));
    }
    return list;
}

int PlayerXpOf(const engine::List& items) {
    int xp = 0;
    for (const engine::Value& element : items) {
        const auto* item = element.TryGet<engine::Dictionary>();
        if (ZVTool::GetValueOrEmpty<std::string>("item_type", item) == Tags::PlayerXP)
            xp += ZVTool::GetValueOrDefault<int>(ZVConst::SERVER_AMOUNT, item, 0);
    }
    return xp;
}

/// The sections that differ in `after` from `before`, whole.
engine::Dictionary Changed(const PlayerState& before, const PlayerState& after) {
    engine::Dictionary changed;
    for (const auto& [key, value] : after.SyncData()) {
        const engine::Value* was = before.SyncData().Find(key);
        if (!was || !(*was == value)) changed.Set(key, value);
    }
    return changed;
}

/// The sections the level-up changes beyond the reply's transaction: the player's level and
/// xp, and what its rewards add.
engine::Dictionary LevelUpSections(const PlayerState& state, const engine::Dictionary& data, std::pair<int, int> level,
                                   const engine::List& levelUpRewards) {
    engine::Result<PlayerState> paid = state.Applied(data);
    if (!paid) return {};  // the rulebook refuses the reply itself
    PlayerState after = paid.Value();
    if (!levelUpRewards.empty()) {
        engine::Result<PlayerState> granted = after.Applied(Transaction(levelUpRewards, {}));
        if (granted)
            after = granted.Value();
        else
            engine::Log::Error("[Rulebook] A level-up's rewards are not held by the state: " + granted.Error());
    }
    engine::Dictionary player = after.Section(PlayerSyncTags::Player);
    player.Set(PlayerSyncTags::Level, level.first);
    player.Set(PlayerSyncTags::Experience, level.second);
    return Changed(paid.Value(), after.Replaced(engine::Dictionary{{std::string(PlayerSyncTags::Player), player}}));
}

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
    if (stage->energy > 0) consumed.push_back(ServerItem(Tags::Energy, stage->energy * battles, std::nullopt));
    if (!infinity) consumed.push_back(ServerItem(Tags::TimeStones, battles, std::nullopt));
    engine::List reward = Times(stage->farmRewards, battles);
    const std::pair<int, int> level =
        call.design.PlayerLevelAfter(state.PlayerLevel(), int(state.PlayerCount(PlayerSyncTags::Experience)),
                                     PlayerXpOf(reward));
    const engine::List levelUpRewards = call.design.PlayerLevelUpRewards(state.PlayerLevel(), level.first);
    RuleReply reply = Success(Transaction(std::move(reward), std::move(consumed)));
    // Grants only: the transaction code reads an empty list as a malformed reply.
    if (!levelUpRewards.empty())
        reply.data.Set(ZVConst::SERVER_LEVEL_UP_TRANSACTION,
                       engine::Dictionary{{std::string(ZVConst::SERVER_REWARD), levelUpRewards}});
    reply.replaced = LevelUpSections(state, reply.data, level, levelUpRewards);
    // A heroic stage counts the battles among today's plays, as the panel does.
    if (difficulty > 0)
        reply.replaced.Set(CampaignSyncTags::CampaignStageAttempt,
                           state.StageAttemptsWith(area, difficulty, stageIndex, playedToday + battles));
    return reply;
}

}  // namespace

std::vector<Rule> AutoBattleRules() { return {{HttpVerb::POST, "/stage/auto_battle", &CampaignAutoBattle}}; }

}  // namespace RuleSets
