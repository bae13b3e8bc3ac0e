// What the events' rules read: an event's energy purchase from the player's energy settings,
// while the event runs on the host's clock.

#include <optional>
#include <string_view>

#include "src/foundation/DictionaryReaders.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/net/ModelRules.h"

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
