// The offline answers of the generalized events: a stage started and reported, kept in
// OfflineEventLedger as a server keeps a player's events (the rulebook auto-battles a stage and
// sells the energy from the same ledger). The stages are the events model's records; what a
// stage gives comes from the same documents. The client spends nothing before these calls, so
// the answers charge the stage's energy in their transaction after checking what a server
// would, and refuse the whole call otherwise.
//
// A stage report owes the stage's energy unless a start request took it first (the battle
// start sends none in this build). A won stage counts as completed with at least one star
// (bonus stages award none), gives its farm rewards, its first-clear rewards the first time,
// and its limited reward while the stage has given less than its maximum, marked
// "limited_reward" in the item's data. The report's reply carries the whole ledger as
// "generalized_event_progression" in its "sync_data", which the events model replays.

#include "src/features/events/EventOfflineAnswers.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "src/battle/controller/CoreGameRewards.h"
#include "src/features/events/OfflineEventLedger.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/RewardItemList.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ModelRules.h"
#include "src/net/ServerAPI.h"

namespace OfflineAnswers {

namespace {

using namespace GeneralizedEvents;
using Model = GeneralizedEventModel;
using Parsing = GeneralizedEventModel::GeneralizedEventParsingTags;
using Sync = GeneralizedEventModel::GeneralizedEventSyncTags;
using ResultEnum = ServerAPI::CoreGame::ResultEnum;

constexpr std::string_view kEventId = "event_id";
constexpr std::string_view kChapterId = "chapter_id";
constexpr std::string_view kChapterNumber = "chapter_number";
constexpr std::string_view kStageNumber = "stage_number";
constexpr std::string_view kStageId = "stage_id";

/// The stage the body names by event id, chapter and stage number, when its chapter and
/// stage ids match the record's; null otherwise.
Model::StagePtr StageOf(const Request& request) {
    const Model* model = Model::instance();
    if (!model || !request.body) return nullptr;
    const engine::Dictionary& body = *request.body;
    Model::StagePtr stage = model->GetGeneralizedEventStageInfo(ZVTool::GetValueOrDefault<std::string>(kEventId, body, ""),
                                                                ZVTool::GetValueOrDefault<int>(kChapterNumber, body, -1),
                                                                ZVTool::GetValueOrDefault<int>(kStageNumber, body, -1));
    if (!stage || ZVTool::GetValueOrDefault<std::string>(kChapterId, body, "") != stage->ChapterID ||
        ZVTool::GetValueOrDefault<std::string>(kStageId, body, "") != stage->StageId())
        return nullptr;
    return stage;
}

/// The item type word of the event's energy; empty for an event without a known pool.
std::string_view EnergyItemType(GeneralizedEventEnergyType type) {
    switch (type) {
        case GeneralizedEventEnergyType::legendary_hero_event_energy: return ItemTypeServerTags::LegendaryHeroEventEnergy;
        case GeneralizedEventEnergyType::holiday_event_energy: return ItemTypeServerTags::HolidayEventEnergy;
        default: return {};
    }
}

int EnergyOf(const PlayerModel& player, GeneralizedEventEnergyType type) {
    switch (type) {
        case GeneralizedEventEnergyType::legendary_hero_event_energy: return player.LegendaryHeroEventEnergy();
        case GeneralizedEventEnergyType::holiday_event_energy: return player.HolidayEventEnergy();
        default: return 0;
    }
}

/// The refusal of a start the pool cannot pay: error 1211 with the pool's amount and its
/// recharge start, the keys the battle start hands to the energy check.
Reply NotEnoughEnergy(const PlayerModel& player, GeneralizedEventEnergyType type) {
    Reply reply = Refusal(400, ZVConst::ERROR_CODE_PLAYER_ENERGY_INSUFFICIENT, "NotEnoughEnergy");
    const bool legendary = type == GeneralizedEventEnergyType::legendary_hero_event_energy;
    reply.data.Set(EnergyItemType(type), EnergyOf(player, type));
    reply.data.Set(legendary ? PlayerSyncTags::LEGENDARY_HERO_EVENT_ENERGY_RECHARGE_START_TIME
                             : PlayerSyncTags::HOLIDAY_EVENT_ENERGY_RECHARGE_START_TIME,
                   ZVTime::GetServerDateTimeOffsetString(legendary ? player.LegendaryHeroEventEnergyRechargeStartTime()
                                                                   : player.HolidayEventEnergyRechargeStartTime()));
    return reply;
}

/// The stage's limited reward as its document gives it (per-battle amount and maximum).
std::optional<LimitedItem> DesignLimitedReward(OfflineEventLedger& ledger, const GeneralizedEventStageInfo& stage) {
    const engine::Dictionary* document = ledger.StageDocument(stage.EventID, stage.ChapterIndex, stage.StageIndex);
    const engine::Value* limited = document ? document->Find(Parsing::LIMITED_REWARDS) : nullptr;
    const auto* rewards = limited ? limited->TryGet<engine::Dictionary>() : nullptr;
    if (!rewards) return std::nullopt;
    const RewardItemList list(rewards);
    if (list.GetLimitedRewardList().empty()) return std::nullopt;
    return list.GetLimitedRewardList().front();
}

/// The stage's "LimitedRewards" entry of its limited item with `collected` as the amount: the
/// collected share as the progression reports it. Nothing when the document has no such entry.
std::optional<engine::Dictionary> CollectedLimitedRewards(OfflineEventLedger& ledger, std::string_view eventID,
                                                          int chapterIndex, int stageIndex, int collected) {
    const engine::Dictionary* document = ledger.StageDocument(eventID, chapterIndex, stageIndex);
    const engine::Value* limited = document ? document->Find(Parsing::LIMITED_REWARDS) : nullptr;
    const auto* rewards = limited ? limited->TryGet<engine::Dictionary>() : nullptr;
    if (!rewards) return std::nullopt;
    auto withAmount = [collected](engine::Dictionary entry) {
        entry.Set(RewardItemList::AMOUNT_TAG, collected);
        return entry;
    };
    // An entry is {"Amount", "Max"} under its reward key, or under an item id of an id-keyed one.
    for (const auto& [key, value] : *rewards) {
        const auto* entry = value.TryGet<engine::Dictionary>();
        if (!entry) continue;
        if (entry->Contains(RewardItemList::MAX_TAG))
            return engine::Dictionary{{key, withAmount(*entry)}};
        for (const auto& [itemId, inner] : *entry)
            if (const auto* item = inner.TryGet<engine::Dictionary>(); item && item->Contains(RewardItemList::MAX_TAG))
                return engine::Dictionary{{key, engine::Dictionary{{itemId, withAmount(*item)}}}};
    }
    return std::nullopt;
}

/// Every event of the ledger as "generalized_event_progression": per chapter, one entry per
/// stage from stage 0 to the last won one (a stage not won, such as a skipped bonus stage,
/// with 0 stars).
engine::Dictionary Progression(OfflineEventLedger& ledger) {
    engine::Dictionary events;
    for (const auto& [eventID, chapters] : ledger.Events()) {
        engine::Dictionary chapterDict;
        for (const auto& [chapterIndex, stages] : chapters) {
            if (stages.empty()) continue;
            engine::List completed;
            for (int stageIndex = 0; stageIndex <= stages.rbegin()->first; ++stageIndex) {
                auto won = stages.find(stageIndex);
                engine::Dictionary entry{
                    {std::string(Sync::STAGE),
                     engine::Dictionary{{std::string(Sync::STARS), won == stages.end() ? 0 : won->second.stars}}}};
                if (won != stages.end() && won->second.limitedCollected > 0)
                    if (auto limited = CollectedLimitedRewards(ledger, eventID, chapterIndex, stageIndex,
                                                               won->second.limitedCollected))
                        entry.Set(Sync::LIMITED_REWARDS, std::move(*limited));
                completed.push_back(std::move(entry));
            }
            chapterDict.Set(std::to_string(chapterIndex),
                            engine::Dictionary{{std::string(Sync::COMPLETED_STAGES), std::move(completed)}});
        }
        events.Set(eventID, std::move(chapterDict));
    }
    return events;
}

/// `reply` with the ledger's progression as its "sync_data".
engine::Dictionary WithProgression(engine::Dictionary reply, OfflineEventLedger& ledger) {
    reply.Set(GeneralSyncTags::SyncData,
              engine::Dictionary{{std::string(Sync::GENERALIZED_EVENT_PROGRESSION), Progression(ledger)}});
    return reply;
}

/// A granted limited reward: its item with `amount`, marked in its data.
engine::Dictionary LimitedServerItem(const LimitedItem& item, int amount) {
    engine::Dictionary entry = ServerItemOf(item, amount);
    entry.Set("data", engine::Dictionary{{std::string(Model::LIMITED_REWARD_DATA_KEY), true}});
    return entry;
}

/// What the stage's limited reward gives for `battles` won battles now: the per-battle amount
/// each time, never past the maximum. 0 without a limited reward.
int LimitedShare(const std::optional<LimitedItem>& design, int collected, int battles) {
    if (!design || design->amount <= 0) return 0;
    return std::clamp(design->maxAmount - collected, 0, design->amount * battles);
}

/// What every stage call needs: the player, the ledger, the stage the body names and its
/// event, all there; nothing otherwise.
struct StageCall {
    const PlayerModel& player;
    OfflineEventLedger& ledger;
    Model::StagePtr stage;
    Model::EventPtr event;
};

std::optional<StageCall> StageCallOf(const Request& request) {
    const Model* model = Model::instance();
    const PlayerModel* player = PlayerModel::instance();
    OfflineEventLedger* ledger = &OfflineEventLedger::OfRun();
    Model::StagePtr stage = StageOf(request);
    Model::EventPtr event = model && stage ? model->GetEventInfo(stage->EventID) : nullptr;
    if (!player || !ledger || !event) return std::nullopt;
    return StageCall{*player, *ledger, std::move(stage), std::move(event)};
}

Reply StartStage(const Request& request) {
    std::optional<StageCall> call = StageCallOf(request);
    if (!call) return Invalid("StageNotFound");
    const GeneralizedEventStageInfo& stage = *call->stage;
    const GeneralizedEventEnergyType pool = call->event->EventEnergyType();
    if (!call->event->GetGeneralizedEventTimerStatus().IsPlayable() || !stage.GeneralizedEventStageData().StageUnlocked ||
        EnergyItemType(pool).empty())
        return Invalid("StageNotAvailable");
    if (EnergyOf(call->player, pool) < stage.Energy) return NotEnoughEnergy(call->player, pool);
    call->ledger.MarkStarted(stage.EventID, stage.ChapterIndex, stage.StageIndex);
    engine::List consumed;
    if (stage.Energy > 0) consumed.push_back(ServerItem(EnergyItemType(pool), stage.Energy, std::nullopt));
    return Success(Transaction({}, std::move(consumed)));
}

Reply CompleteStage(const Request& request) {
    std::optional<StageCall> call = StageCallOf(request);
    if (!call) return Invalid("StageNotFound");
    const GeneralizedEventStageInfo& stage = *call->stage;
    OfflineEventLedger& ledger = call->ledger;
    // A battle started before the event's end still counts when it is reported after it.
    if (!stage.GeneralizedEventStageData().StageUnlocked) return Invalid("StageNotAvailable");
    ResultEnum result = ResultEnum::None;
    ZVTool::TryGetEnum(ZVTool::GetValueOrDefault<std::string>("result", *request.body, ""), result);

    engine::List consumed;
    const GeneralizedEventEnergyType pool = call->event->EventEnergyType();
    if (!ledger.TakeStarted(stage.EventID, stage.ChapterIndex, stage.StageIndex) && !EnergyItemType(pool).empty()) {
        // The battle is over: what the pool holds pays, never more.
        const int cost = std::min(stage.Energy, EnergyOf(call->player, pool));
        if (cost > 0) consumed.push_back(ServerItem(EnergyItemType(pool), cost, std::nullopt));
    }
    engine::List reward;
    if (result == ResultEnum::Pass) {
        const OfflineEventLedger::StageRecord* before = ledger.Stage(stage.EventID, stage.ChapterIndex, stage.StageIndex);
        const bool firstClear = before == nullptr;
        const int collected = before ? before->limitedCollected : 0;
        const std::vector<Item> won = CoreGameRewards::WonStageRewards(
            stage.FarmRewards, firstClear ? std::span<const Item>(stage.Rewards()) : std::span<const Item>());
        reward = ServerItemsOf(won);
        const int stars = ZVTool::GetValueOrDefault<int>("stars", *request.body, 0);
        ledger.RecordWin(stage.EventID, stage.ChapterIndex, stage.StageIndex,
                         std::clamp(stars, 0, ServerVarsModel::MaxStarsPerStage));
        const std::optional<LimitedItem> limited = DesignLimitedReward(ledger, stage);
        if (const int share = LimitedShare(limited, collected, 1); share > 0) {
            reward.push_back(LimitedServerItem(*limited, share));
            ledger.AddLimitedCollected(stage.EventID, stage.ChapterIndex, stage.StageIndex, share);
        }
    }
    return Success(WithProgression(Transaction(std::move(reward), std::move(consumed)), ledger));
}

}  // namespace

std::vector<Rule> EventRules() {
    return {
        {HttpVerb::POST, "/generalized_event/stage/start", &StartStage},
        {HttpVerb::POST, "/generalized_event/stage/complete", &CompleteStage},
    };
}

}  // namespace OfflineAnswers

void RegisterEventOfflineAnswers() {
    OfflineAnswers::AddFeatureRules(&OfflineAnswers::EventRules);
    // The rulebook sells the events' energy and auto-battles their stages from the same ledger.
    ModelRules::AddLedger({&OfflineAnswers::CaptureEventLedger, &OfflineAnswers::KeepEventLedger});
}
