// The events' rules, on the stages won as "generalized_event_stages" keeps them. A start takes
// the stage's energy, and its report then owes none ("generalized_event_started"); a report
// without a start pays what the pool holds of it, the battle being over. A won stage counts as
// completed with at least one star (bonus stages award none), gives its farm rewards, its
// first-clear rewards the first time, and its limited reward while the stage has given less
// than its maximum, marked "limited_reward" in the item's data; the report's reply carries the
// events' progress as "generalized_event_progression" in its "sync_data", which the events model
// replays. A mastered regular stage is auto-battled for its energy and a time stone a battle
// unless the infinity stone is owned, with the same farm and limited rewards; its reply carries
// no "sync_data": the auto-battle panel counts the limited rewards itself, and a replay would
// count them twice. An event's energy is bought for the pool's diamond price up to the pool's
// purchases a day ("generalized_event_energy_purchases"); the free collection comes after an
// advertisement, which only a server can verify.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/BattleGrants.h"
#include "src/rules/EnergySpend.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using S = PlayerSections;

/// The members of a limited reward's design entry.
constexpr std::string_view kAmount = "Amount";
constexpr std::string_view kMax = "Max";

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

/// A decimal index of the state (a chapter or stage key), or nothing for one that is not a
/// whole number >= 0.
std::optional<int> IndexOf(std::string_view text) {
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || index < 0) return std::nullopt;
    return index;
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

/// The stage a call names by event id, chapter and stage number, with the stage's own chapter
/// and stage ids.
struct StageCall {
    std::string eventID;
    int chapter = -1;
    int stage = -1;
    RuleDesign::EventStageDesign design;
};

/// The stage the body names, when its chapter and stage ids match the design's; none otherwise.
std::optional<StageCall> StageOf(const RuleCall& call) {
    StageCall named{ZVTool::GetValueOrDefault<std::string>("event_id", call.body, ""),
                    ZVTool::GetValueOrDefault<int>("chapter_number", call.body, -1),
                    ZVTool::GetValueOrDefault<int>("stage_number", call.body, -1),
                    {}};
    std::optional<RuleDesign::EventStageDesign> stage =
        call.design.EventStage(named.eventID, named.chapter, named.stage, call.state.PlayerLevel());
    if (!stage || ZVTool::GetValueOrDefault<std::string>("chapter_id", call.body, "") != stage->chapterID ||
        ZVTool::GetValueOrDefault<std::string>("stage_id", call.body, "") != stage->stageID)
        return std::nullopt;
    named.design = std::move(*stage);
    return named;
}

/// Whether the stage is open: the event's first stage always; any other when the stage before
/// it (across chapters) was won, or is a bonus stage that is open itself. O(stages).
bool Unlocked(const engine::Dictionary& stages, const RuleDesign& design, const StageCall& at) {
    if (at.chapter == 0 && at.stage == 0) return true;
    const std::vector<std::vector<bool>> layout = design.EventLayout(at.eventID);
    int chapter = at.chapter;
    int stage = at.stage;
    while (true) {
        if (stage > 0) {
            --stage;
        } else {
            do {
                if (--chapter < 0) return false;
            } while (size_t(chapter) >= layout.size() || layout[size_t(chapter)].empty());
            stage = int(layout[size_t(chapter)].size()) - 1;
        }
        if (StageWon(stages, at.eventID, chapter, stage)) return true;
        if (size_t(chapter) >= layout.size() || size_t(stage) >= layout[size_t(chapter)].size() ||
            !layout[size_t(chapter)][size_t(stage)])
            return false;
    }
}

std::string StartedKey(const StageCall& at) {
    return at.eventID + "/" + std::to_string(at.chapter) + "/" + std::to_string(at.stage);
}

/// `stages` with the stage's record set to `stars` and `collected`.
engine::Dictionary WithRecord(engine::Dictionary stages, const StageCall& at, int stars, int collected) {
    engine::Dictionary event = ZVTool::GetValueOrEmpty<engine::Dictionary>(at.eventID, stages);
    engine::Dictionary chapter = ZVTool::GetValueOrEmpty<engine::Dictionary>(std::to_string(at.chapter), event);
    chapter.Set(std::to_string(at.stage),
                engine::Dictionary{{std::string(S::Stars), stars}, {std::string(S::Limited), collected}});
    event.Set(std::to_string(at.chapter), std::move(chapter));
    stages.Set(at.eventID, std::move(event));
    return stages;
}

/// What the stage's limited reward gives for `battles` won battles now: the per-battle amount
/// each time, never past the maximum. 0 without a limited reward.
int LimitedShare(const RuleDesign::EventStageDesign& stage, int collected, int battles) {
    const int perBattle = stage.limitedReward ? ZVTool::GetValueOrDefault<int>("amount", *stage.limitedReward, 0) : 0;
    return perBattle > 0 ? std::clamp(stage.limitedMax - collected, 0, perBattle * battles) : 0;
}

/// The limited reward's item with `amount`.
engine::Dictionary LimitedGrant(const RuleDesign::EventStageDesign& stage, int amount) {
    engine::Dictionary item = *stage.limitedReward;
    item.Set("amount", amount);
    return item;
}

/// The stage's "LimitedRewards" entry of its limited item with `collected` as the amount: the
/// collected share as the progression reports it. Nothing when the design has no such entry.
std::optional<engine::Dictionary> CollectedLimited(const RuleDesign& design, const std::string& eventID, int chapter,
                                                   int stage, int collected) {
    const std::optional<RuleDesign::EventStageDesign> info = design.EventStage(eventID, chapter, stage, 0);
    if (!info || !info->limitedEntry) return std::nullopt;
    auto withAmount = [collected](engine::Dictionary entry) {
        entry.Set(kAmount, collected);
        return entry;
    };
    // An entry is {"Amount", "Max"} under its reward key, or under an item id of an id-keyed one.
    for (const auto& [key, value] : *info->limitedEntry) {
        const auto* entry = value.TryGet<engine::Dictionary>();
        if (!entry) continue;
        if (entry->Contains(kMax)) return engine::Dictionary{{key, withAmount(*entry)}};
        for (const auto& [itemId, inner] : *entry)
            if (const auto* item = inner.TryGet<engine::Dictionary>(); item && item->Contains(kMax))
                return engine::Dictionary{{key, engine::Dictionary{{itemId, withAmount(*item)}}}};
    }
    return std::nullopt;
}

/// The refusal of a start the pool cannot pay: error 1211 with the pool's amount and its
/// recharge start, the keys the battle start hands to the energy check.
RuleReply NotEnoughEnergy(const PlayerState& state, std::string_view energyType) {
    RuleReply reply = Refusal(400, ZVConst::ERROR_CODE_PLAYER_ENERGY_INSUFFICIENT, "NotEnoughEnergy");
    const std::string rechargeStart = std::string(energyType) + "_recharge_start_time";
    reply.data.Set(energyType, state.PlayerCount(energyType));
    reply.data.Set(rechargeStart,
                   ZVTool::GetValueOrEmpty<std::string>(rechargeStart, state.Section(PlayerSyncTags::Player)));
    return reply;
}

RuleReply StartStage(const RuleCall& call) {
    const std::optional<StageCall> at = StageOf(call);
    if (!at) return Invalid("StageNotFound");
    const RuleDesign::EventStageDesign& stage = at->design;
    if (!stage.playable || !Unlocked(call.state.Section(S::EventStages), call.design, *at) || stage.energyType.empty())
        return Invalid("StageNotAvailable");
    if (call.state.PlayerCount(stage.energyType) < stage.energy) return NotEnoughEnergy(call.state, stage.energyType);
    engine::List consumed;
    if (stage.energy > 0)
        consumed.push_back(EnergySpend::SpentItem(call.state, call.design, stage.energyType, stage.energy));
    RuleReply reply = Success(Transaction({}, std::move(consumed)));
    engine::List started = ZVTool::GetValueOrEmpty<engine::List>(S::EventStarted, call.state.SyncData());
    const engine::Value key(StartedKey(*at));
    if (std::find(started.begin(), started.end(), key) == started.end()) started.push_back(key);
    reply.replaced.Set(S::EventStarted, std::move(started));
    return reply;
}

/// The stages won as the events model replays them ("generalized_event_progression"): per
/// chapter, one entry per stage from stage 0 to the last won one (a stage not won, such as a
/// skipped bonus stage, with 0 stars), with the limited reward collected on it.
engine::Dictionary Progression(const engine::Dictionary& stages, const RuleDesign& design) {
    engine::Dictionary events;
    for (const auto& [eventID, chaptersValue] : stages) {
        const auto* chapters = chaptersValue.TryGet<engine::Dictionary>();
        engine::Dictionary chapterDict;
        for (const auto& [chapterKey, stagesValue] : chapters ? *chapters : engine::Dictionary{}) {
            const auto* won = stagesValue.TryGet<engine::Dictionary>();
            const std::optional<int> chapter = IndexOf(chapterKey);
            int last = -1;
            for (const auto& [stageKey, record] : won ? *won : engine::Dictionary{})
                last = std::max(last, IndexOf(stageKey).value_or(-1));
            if (!chapter || last < 0) continue;
            engine::List completed;
            for (int stage = 0; stage <= last; ++stage) {
                const engine::Dictionary record = ZVTool::GetValueOrEmpty<engine::Dictionary>(std::to_string(stage), won);
                engine::Dictionary entry{
                    {"stage", engine::Dictionary{{"stars", ZVTool::GetValueOrDefault<int>(S::Stars, record, 0)}}}};
                const int collected = ZVTool::GetValueOrDefault<int>(S::Limited, record, 0);
                std::optional<engine::Dictionary> limited =
                    collected > 0 ? CollectedLimited(design, eventID, *chapter, stage, collected) : std::nullopt;
                if (limited) entry.Set("limited_rewards", std::move(*limited));
                completed.push_back(std::move(entry));
            }
            chapterDict.Set(chapterKey, engine::Dictionary{{"completed_stages", std::move(completed)}});
        }
        events.Set(eventID, std::move(chapterDict));
    }
    return events;
}

RuleReply CompleteStage(const RuleCall& call) {
    const std::optional<StageCall> at = StageOf(call);
    if (!at) return Invalid("StageNotFound");
    const RuleDesign::EventStageDesign& stage = at->design;
    engine::Dictionary stages = call.state.Section(S::EventStages);
    // A battle started before the event's end still counts when it is reported after it.
    if (!Unlocked(stages, call.design, *at)) return Invalid("StageNotAvailable");
    const bool won = ZVTool::GetValueOrDefault<std::string>("result", call.body, "") == "Pass";

    RuleReply reply;
    engine::List consumed;
    engine::List started = ZVTool::GetValueOrEmpty<engine::List>(S::EventStarted, call.state.SyncData());
    const auto start = std::find(started.begin(), started.end(), engine::Value(StartedKey(*at)));
    if (start != started.end()) {
        started.erase(start);
        reply.replaced.Set(S::EventStarted, started);
    } else if (!stage.energyType.empty()) {
        // The battle is over: what the pool holds pays, never more.
        const int cost = int(std::min<int64_t>(stage.energy, call.state.PlayerCount(stage.energyType)));
        if (cost > 0) consumed.push_back(EnergySpend::SpentItem(call.state, call.design, stage.energyType, cost));
    }
    engine::List reward;
    if (won) {
        const std::optional<engine::Dictionary> before = StageWon(stages, at->eventID, at->chapter, at->stage);
        reward = before ? stage.farmRewards : stage.firstWinRewards;
        const int collected = before ? ZVTool::GetValueOrDefault<int>(S::Limited, *before, 0) : 0;
        const int stars = std::clamp(ZVTool::GetValueOrDefault<int>("stars", call.body, 0), 0,
                                     call.design.AutoBattle().maxStarsPerStage);
        const int share = LimitedShare(stage, collected, 1);
        if (share > 0) reward.push_back(LimitedGrant(stage, share));
        const int best = std::max({before ? ZVTool::GetValueOrDefault<int>(S::Stars, *before, 0) : 0, stars, 1});
        stages = WithRecord(std::move(stages), *at, best, collected + share);
        reply.replaced.Set(S::EventStages, stages);
    }
    reply.data = Transaction(std::move(reward), std::move(consumed));
    reply.data.Set(GeneralSyncTags::SyncData,
                   engine::Dictionary{{"generalized_event_progression", Progression(stages, call.design)}});
    return reply;
}

RuleReply AutoBattleEventStage(const RuleCall& call) {
    const std::optional<StageCall> at = StageOf(call);
    if (!at) return Invalid("StageNotFound");
    const std::string& eventID = at->eventID;
    const int chapter = at->chapter;
    const int stageIndex = at->stage;
    const RuleDesign::EventStageDesign* stage = &at->design;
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
    if (stage->energy > 0)
        consumed.push_back(EnergySpend::SpentItem(state, call.design, stage->energyType, stage->energy * battles));
    if (!infinity) consumed.push_back(ServerItem(ItemTypeServerTags::TimeStones, battles, std::nullopt));
    engine::List reward = BattleGrants::Times(stage->farmRewards, battles);
    const int playerXp = BattleGrants::PlayerXpOf(reward);
    const int collected = ZVTool::GetValueOrDefault<int>(S::Limited, *won, 0);
    const int share = LimitedShare(*stage, collected, battles);
    if (share > 0) reward.emplace_back(LimitedGrant(*stage, share));
    RuleReply reply = BattleGrants::Reply(state, call.design, std::move(reward), std::move(consumed), playerXp);
    if (share > 0)
        reply.replaced.Set(S::EventStages,
                           WithRecord(stages, *at, ZVTool::GetValueOrDefault<int>(S::Stars, *won, 0), collected + share));
    return reply;
}

}  // namespace

std::vector<Rule> EventRules() {
    return {
        {HttpVerb::POST, "/player/event_energy/buy", &BuyEventEnergy},
        {HttpVerb::POST, "/generalized_event/stage/start", &StartStage},
        {HttpVerb::POST, "/generalized_event/stage/complete", &CompleteStage},
        {HttpVerb::POST, "/generalized_event/auto_battle", &AutoBattleEventStage},
    };
}

}  // namespace RuleSets
