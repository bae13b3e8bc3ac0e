// What the events' rules read: an event's energy purchase from the player's energy settings,
// while the event runs on the host's clock, a stage as the events model built it, and a stage's
// limited reward as the design documents name it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/CombinedRewards.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"

namespace {

using GeneralizedEvents::GeneralizedEventEnergyType;
using Parsing = GeneralizedEventModel::GeneralizedEventParsingTags;

/// The pool's purchase settings, or null for an event without a known pool.
const PlayerEnergy::EventEnergyPurchase* PurchaseOf(const PlayerModel& player, GeneralizedEventEnergyType type) {
    // A further pool type needs a case here and also in the `known` test of EventStage. Without
    // the case, EventEnergy offers no purchase for it.
    switch (type) {
        case GeneralizedEventEnergyType::legendary_hero_event_energy: return &player.legendaryHeroEventEnergyPurchase;
        case GeneralizedEventEnergyType::holiday_event_energy: return &player.holidayEventEnergyPurchase;
        default: return nullptr;
    }
}

}  // namespace

// Offers energy only while the event's timer status is Started, so an event that is known but not
// running gets the same nullopt as an unknown one.
std::optional<RuleDesign::EventEnergyOffer> ModelRules::EventEnergy(std::string_view eventID) const {
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    const PlayerModel* player = PlayerModel::instance();
    GeneralizedEventModel::EventPtr event = events ? events->GetEventInfo(eventID) : nullptr;
    if (!player || !event ||
        event->GetGeneralizedEventTimerStatus().TimeStatus != GeneralizedEvents::GeneralizedEventStatus::Started)
        return std::nullopt;
    const PlayerEnergy::EventEnergyPurchase* purchase = PurchaseOf(*player, event->EventEnergyType());
    if (!purchase) return std::nullopt;
    // A pool's name is its energy's item type.
    return EventEnergyOffer{ZVTool::GetEnumString(event->EventEnergyType()), purchase->boostAmount,
                            purchase->currencyRequired, purchase->maxRefresh};
}

// Joins two sources: the stage as the events model built it, and the raw entry for its limited
// reward from the events document. A stage that cannot be played now still gets a design, with its
// playable flag false; nullopt is left for a missing model, stage or event.
std::optional<RuleDesign::EventStageDesign> ModelRules::EventStage(std::string_view eventID, int chapter, int stage,
                                                                   int playerLevel) const {
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    const GeneralizedEventModel::StagePtr info =
        events ? events->GetGeneralizedEventStageInfo(eventID, chapter, stage) : nullptr;
    // A non-null `info` implies a non-null `events`, so the dereference holds, and the one test of
    // `event` below covers the model, the stage and the event together.
    const GeneralizedEventModel::EventPtr event = info ? events->GetEventInfo(info->EventID) : nullptr;
    if (!event) return std::nullopt;
    const GeneralizedEventEnergyType pool = event->EventEnergyType();
    // An event with another pool keeps its design but carries an empty pool name, whereas
    // EventEnergy answers nullopt for it.
    const bool known = pool == GeneralizedEventEnergyType::legendary_hero_event_energy ||
                       pool == GeneralizedEventEnergyType::holiday_event_energy;
    // The initializers go by position and must follow the member order of EventStageDesign. The
    // trailing empty values are starting points: a stage without a limited reward keeps its
    // nullopt and its maximum of 0.
    EventStageDesign design{info->ChapterID,
                            info->StageId(),
                            known ? ZVTool::GetEnumString(pool) : std::string(),
                            event->GetGeneralizedEventTimerStatus(ZVTime::CurrentTimeUTC(), playerLevel).IsPlayable(),
                            info->IsBonusStage,
                            info->Energy,
                            OfflineAnswers::ServerItemsOf(info->FarmRewards),
                            std::nullopt,
                            0,
                            {},
                            std::nullopt};
    // The first win includes the farm rewards, which also stand alone in the design for the wins
    // that follow.
    CombinedRewards firstWin;
    firstWin.Add(info->FarmRewards);
    firstWin.Add(info->Rewards());
    design.firstWinRewards = OfflineAnswers::ServerItemsOf(firstWin.Result());
    // The document is addressed by list positions, ChapterIndex and StageIndex, not by the
    // ChapterID and StageId() that the design carries. Mixing the two pairs could pick another
    // stage's entry.
    const engine::Dictionary* document = EventStageDocument(info->EventID, info->ChapterIndex, info->StageIndex);
    const engine::Value* entry = document ? document->Find(Parsing::LIMITED_REWARDS) : nullptr;
    // A missing stage object, a missing entry and an entry that is not an object all end in null
    // here, and limitedEntry then stays unset.
    if (const auto* limitedEntry = entry ? entry->TryGet<engine::Dictionary>() : nullptr)
        design.limitedEntry = *limitedEntry;
    // The design's limited reward: the first of the stage's, before any is collected.
    if (!info->AllLimitedRewards().empty()) {
        const LimitedItem& limited = info->AllLimitedRewards().front();
        // The item is built for one grant and the cap travels beside it: with an amount of 5 and a
        // maxAmount of 20, the item is made for 5 and limitedMax becomes 20.
        engine::Dictionary item = OfflineAnswers::ServerItemOf(limited, limited.amount);
        // This flag in the item's data is what tells a limited reward from an ordinary item of the
        // same type and amount.
        item.Set("data", engine::Dictionary{{std::string(GeneralizedEventModel::LIMITED_REWARD_DATA_KEY), true}});
        design.limitedReward = std::move(item);
        design.limitedMax = limited.maxAmount;
    }
    return design;
}

// The outer index is the chapter and the inner one the stage, with true for a bonus stage. Two
// normal stages followed by a bonus stage give {false, false, true}; an unknown event gives an
// empty layout.
std::vector<std::vector<bool>> ModelRules::EventLayout(std::string_view eventID) const {
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    const GeneralizedEventModel::EventPtr event = events ? events->GetEventInfo(eventID) : nullptr;
    std::vector<std::vector<bool>> layout;
    if (!event) return layout;
    for (const auto& chapter : event->AllChapters()) {
        // The row is added before its stages are read, so a chapter without stages still holds its
        // place and later chapters keep their index.
        std::vector<bool>& bonus = layout.emplace_back();
        for (const GeneralizedEventModel::StagePtr& stage : chapter->Stages) bonus.push_back(stage->IsBonusStage);
    }
    return layout;
}

// Steps from the event's chapter list to the chapter object, its stage list and the stage object,
// and returns null at the first step that is absent or of another type. The pointer leads into
// eventsDocument_, so it must not outlive this ModelRules.
const engine::Dictionary* ModelRules::EventStageDocument(std::string_view eventID, int chapter, int stage) const {
    if (!eventsDocument_) {
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(Parsing::GENERALIZED_EVENTS_CLIENT));
        const auto* events = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
        if (!events)
            ZVDebug::LogError("[ModelRules] \"" + std::string(Parsing::GENERALIZED_EVENTS_CLIENT) +
                              "\" is missing or not an object: the events name no limited reward");
        // A failed read is cached as an empty dictionary, so the error is logged once per
        // ModelRules and later lookups return null without loading the text again.
        eventsDocument_ = events ? *events : engine::Dictionary{};
    }
    const engine::Value* event = eventsDocument_->Find(eventID);
    const auto* chapters = event ? event->TryGet<engine::List>() : nullptr;
    // Chapters count from 0: in an event with three chapters, index 2 is the last one found and
    // index 3 returns null.
    if (!chapters || chapter < 0 || size_t(chapter) >= chapters->size()) return nullptr;
    const auto* chapterObject = (*chapters)[size_t(chapter)].TryGet<engine::Dictionary>();
    const engine::Value* stagesValue = chapterObject ? chapterObject->Find(Parsing::STAGES) : nullptr;
    const auto* stages = stagesValue ? stagesValue->TryGet<engine::List>() : nullptr;
    if (!stages || stage < 0 || size_t(stage) >= stages->size()) return nullptr;
    return (*stages)[size_t(stage)].TryGet<engine::Dictionary>();
}
