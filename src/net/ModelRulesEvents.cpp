// What the events' rules read: an event's energy purchase from the player's energy settings,
// while the event runs on the host's clock, and a stage as the events model built it.

#include <optional>
#include <string_view>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"

namespace {

using GeneralizedEvents::GeneralizedEventEnergyType;

/// The pool's purchase settings, or null for an event without a known pool.
const PlayerEnergy::EventEnergyPurchase* PurchaseOf(const PlayerModel& player, GeneralizedEventEnergyType type) {
    switch (type) {
        case GeneralizedEventEnergyType::legendary_hero_event_energy: return &player.legendaryHeroEventEnergyPurchase;
        case GeneralizedEventEnergyType::holiday_event_energy: return &player.holidayEventEnergyPurchase;
        default: return nullptr;
    }
}

}  // namespace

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

std::optional<RuleDesign::EventStageDesign> ModelRules::EventStage(std::string_view eventID, int chapter, int stage,
                                                                   int playerLevel) const {
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    const GeneralizedEventModel::StagePtr info =
        events ? events->GetGeneralizedEventStageInfo(eventID, chapter, stage) : nullptr;
    const GeneralizedEventModel::EventPtr event = info ? events->GetEventInfo(info->EventID) : nullptr;
    if (!event) return std::nullopt;
    const GeneralizedEventEnergyType pool = event->EventEnergyType();
    const bool known = pool == GeneralizedEventEnergyType::legendary_hero_event_energy ||
                       pool == GeneralizedEventEnergyType::holiday_event_energy;
    EventStageDesign design{info->ChapterID,
                            info->StageId(),
                            known ? ZVTool::GetEnumString(pool) : std::string(),
                            event->GetGeneralizedEventTimerStatus(ZVTime::CurrentTimeUTC(), playerLevel).IsPlayable(),
                            info->IsBonusStage,
                            info->Energy,
                            OfflineAnswers::ServerItemsOf(info->FarmRewards),
                            std::nullopt,
                            0};
    // The design's limited reward: the first of the stage's, before any is collected.
    if (!info->AllLimitedRewards().empty()) {
        const LimitedItem& limited = info->AllLimitedRewards().front();
        engine::Dictionary item = OfflineAnswers::ServerItemOf(limited, limited.amount);
        item.Set("data", engine::Dictionary{{std::string(GeneralizedEventModel::LIMITED_REWARD_DATA_KEY), true}});
        design.limitedReward = std::move(item);
        design.limitedMax = limited.maxAmount;
    }
    return design;
}
