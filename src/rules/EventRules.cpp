// The events' rules. An event's energy is bought for the pool's diamond price up to the pool's
// purchases a day, kept in their own section of the state ("generalized_event_energy_purchases");
// the free collection comes after an advertisement, which only a server can verify. A mastered
// regular stage (won with full stars, as "generalized_event_stages" keeps the stages won) is
// auto-battled for its energy and a time stone a battle unless the infinity stone is owned:
// it gives its farm rewards and its limited reward while the stage has given less than its
// maximum, counted on the stage. The reply carries no "sync_data": the auto-battle panel counts
// the limited rewards in the events model itself.

#include <algorithm>
#include <string>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/BattleGrants.h"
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

/// The most battles one auto-battle may ask for: the largest count the event panel offers.
constexpr int kMaxAutoBattles = 3;

/// The record of a stage won in "generalized_event_stages"; none for a stage never won.
std::optional<engine::Dictionary> StageWon(const engine::Dictionary& stages, std::string_view eventID, int chapter,
                                           int stage) {
    const auto event = ZVTool::GetValueOrEmpty<engine::Dictionary>(eventID, stages);
    const auto chapterRecords = ZVTool::GetValueOrEmpty<engine::Dictionary>(std::to_string(chapter), event);
    const engine::Value* record = chapterRecords.Find(std::to_string(stage));
    const auto* won = record ? record->TryGet<engine::Dictionary>() : nullptr;
    return won ? std::optional(*won) : std::nullopt;
}

/// `stages` with the stage's collected limited reward raised by `share`.
engine::Dictionary WithLimited(engine::Dictionary stages, std::string_view eventID, int chapter, int stage,
                               int collected) {
    engine::Dictionary event = ZVTool::GetValueOrEmpty<engine::Dictionary>(eventID, stages);
    engine::Dictionary chapterRecords = ZVTool::GetValueOrEmpty<engine::Dictionary>(std::to_string(chapter), event);
    engine::Dictionary record = ZVTool::GetValueOrEmpty<engine::Dictionary>(std::to_string(stage), chapterRecords);
    record.Set(S::Limited, collected);
    chapterRecords.Set(std::to_string(stage), std::move(record));
    event.Set(std::to_string(chapter), std::move(chapterRecords));
    stages.Set(eventID, std::move(event));
    return stages;
}

RuleReply AutoBattleEventStage(const RuleCall& call) {
    const std::string eventID = ZVTool::GetValueOrDefault<std::string>("event_id", call.body, "");
    const int chapter = ZVTool::GetValueOrDefault<int>("chapter_number", call.body, -1);
    const int stageIndex = ZVTool::GetValueOrDefault<int>("stage_number", call.body, -1);
    const std::optional<RuleDesign::EventStageDesign> stage =
        call.design.EventStage(eventID, chapter, stageIndex, call.state.PlayerLevel());
    if (!stage || ZVTool::GetValueOrDefault<std::string>("chapter_id", call.body, "") != stage->chapterID ||
        ZVTool::GetValueOrDefault<std::string>("stage_id", call.body, "") != stage->stageID)
        return Invalid("StageNotFound");
    const PlayerState& state = call.state;
    const int battles = ZVTool::GetValueOrDefault<int>("num_battles", call.body, 0);
    const engine::Dictionary stages = state.Section(S::EventStages);
    const std::optional<engine::Dictionary> won = StageWon(stages, eventID, chapter, stageIndex);
    const bool infinity = state.InfinityStone();
    if (battles < 1 || battles > kMaxAutoBattles) return Invalid("InvalidBattleCount");
    if (!stage->playable) return Invalid("StageNotAvailable");
    if (stage->bonus || !won || ZVTool::GetValueOrDefault<int>(S::Stars, *won, 0) < call.design.AutoBattle().maxStarsPerStage)
        return Invalid("StageNotMastered");
    if (stage->energyType.empty() || state.PlayerCount(stage->energyType) < int64_t(stage->energy) * battles)
        return Invalid("NotEnoughEnergy");
    if (!infinity && state.Balance(ItemTypeServerTags::TimeStones) < battles) return Invalid("NotEnoughTimeStones");

    engine::List consumed;
    if (stage->energy > 0) consumed.push_back(ServerItem(stage->energyType, stage->energy * battles, std::nullopt));
    if (!infinity) consumed.push_back(ServerItem(ItemTypeServerTags::TimeStones, battles, std::nullopt));
    engine::List reward = BattleGrants::Times(stage->farmRewards, battles);
    const int playerXp = BattleGrants::PlayerXpOf(reward);
    const int collected = ZVTool::GetValueOrDefault<int>(S::Limited, *won, 0);
    const int perBattle = stage->limitedReward ? ZVTool::GetValueOrDefault<int>("amount", *stage->limitedReward, 0) : 0;
    const int share = perBattle > 0 ? std::clamp(stage->limitedMax - collected, 0, perBattle * battles) : 0;
    if (share > 0) {
        engine::Dictionary limited = *stage->limitedReward;
        limited.Set("amount", share);
        reward.emplace_back(std::move(limited));
    }
    RuleReply reply = BattleGrants::Reply(state, call.design, std::move(reward), std::move(consumed), playerXp);
    if (share > 0) reply.replaced.Set(S::EventStages, WithLimited(stages, eventID, chapter, stageIndex, collected + share));
    return reply;
}

}  // namespace

std::vector<Rule> EventRules() {
    return {
        {HttpVerb::POST, "/player/event_energy/buy", &BuyEventEnergy},
        {HttpVerb::POST, "/generalized_event/auto_battle", &AutoBattleEventStage},
    };
}

}  // namespace RuleSets
