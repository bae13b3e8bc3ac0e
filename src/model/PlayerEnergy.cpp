/*
 * Sets up the player's three energy pools, giving each its kind, its interval tunable, its change
 * event and the component that owns its timer. The settings document is then applied to the two
 * event pools: each pool's own server key finds its object, whose numbers go to the pool, the
 * shared tunable and the purchase terms. Lookups by item type go through the same pool list, and
 * today's count of normal purchases is checked against the date of the last one.
 */
#include "src/model/PlayerEnergy.h"

#include "engine/core/Log.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVTime.h"

namespace {

const EnergyPool::Kind kNormalKind{ItemType::Energy, "Energy", PlayerSyncTags::Energy,
                                   PlayerSyncTags::ENERGY_RECHARGE_START_TIME, "IncrementEnergy"};
// ReadGeneralizedEventsEnergy finds the pool's settings through the kind's serverValueKey, so
// changing that key also changes which object of the document is read.
const EnergyPool::Kind kLegendaryKind{ItemType::LegendaryHeroEventEnergy, "Legendary Hero Event Energy",
                                      PlayerSyncTags::LegendaryHeroEventEnergy,
                                      PlayerSyncTags::LEGENDARY_HERO_EVENT_ENERGY_RECHARGE_START_TIME,
                                      "IncrementLegendaryHeroEventEnergy"};
const EnergyPool::Kind kHolidayKind{ItemType::HolidayEventEnergy, "Holiday Hero Event Energy",
                                    PlayerSyncTags::HolidayEventEnergy,
                                    PlayerSyncTags::HOLIDAY_EVENT_ENERGY_RECHARGE_START_TIME,
                                    "IncrementHolidayEventEnergy"};

// Columns of an event pool's object in "GeneralizedEventsEnergy".
constexpr std::string_view kDiamondRefreshAmount = "DiamondRefreshAmount";
constexpr std::string_view kAdRefreshAmount = "AdRefreshAmount";
constexpr std::string_view kEventEnergyMax = "EventEnergyMax";
constexpr std::string_view kEventEnergyBase = "EventEnergyBase";
constexpr std::string_view kEventEnergyRefreshIntervalMinute = "EventEnergyRefreshIntervalMinute";
constexpr std::string_view kDiamondRefreshCost = "DiamondRefreshCost";
constexpr std::string_view kDiamondRefreshMax = "DiamondRefreshMax";

/// Applies one event pool's object; absent keys read 0.
void ReadEventPool(const engine::Dictionary& settings, EnergyPool& pool, float& intervalTunable,
                   PlayerEnergy::EventEnergyPurchase& purchase) {
    // An absent key overwrites the old value with 0 instead of keeping it. An object holding just
    // "EventEnergyMax": 20 leaves the maximum at 20 and sets base, interval, cost, daily limit and
    // both boost amounts to 0.
    auto read = [&settings](std::string_view key) { return ZVTool::GetValueOrDefault<int>(key, settings, 0); };
    purchase.boostAmount = read(kDiamondRefreshAmount);
    purchase.adBoostAmount = read(kAdRefreshAmount);
    pool.maximum = read(kEventEnergyMax);
    pool.base = read(kEventEnergyBase);
    // Read as a float, unlike its neighbours, so an interval such as 7.5 minutes keeps its
    // fraction.
    intervalTunable = ZVTool::GetValueOrDefault<float>(kEventEnergyRefreshIntervalMinute, settings, 0);
    purchase.currencyRequired = read(kDiamondRefreshCost);
    purchase.maxRefresh = read(kDiamondRefreshMax);
}

}  // namespace

// The events are declared before the pools in the class, so they are already constructed when the
// pools receive them here, and they are destroyed after the pools.
PlayerEnergy::PlayerEnergy(engine::Component& owner)
    : normal_(kNormalKind, ServerVarsModel::EnergyIncrementInterval, EnergyChangedDelegate, owner),
      legendary_(kLegendaryKind, ServerVarsModel::LegendaryHeroEventEnergyIncrementInterval,
                 LegendaryHeroEventEnergyChangedDelegate, owner),
      holiday_(kHolidayKind, ServerVarsModel::HolidayEventEnergyIncrementInterval, HolidayEventEnergyChangedDelegate,
               owner) {}

void PlayerEnergy::ReadGeneralizedEventsEnergy(std::string_view json) {
    auto parsed = engine::Value::FromJson(json);
    if (!parsed || !parsed.Value().IsDictionary()) {
        engine::Log::Error("Failed to parse " + std::string(GENERALIZED_EVENTS_ENERGY_DOC) + ": " +
                           (parsed ? std::string("not a JSON object") : parsed.Error()));
        return;
    }
    const engine::Dictionary& document = parsed.Value().AsDictionary();
    // The optional separates a missing object, which leaves the pool alone, from an empty one,
    // which is applied and resets the pool's settings to 0.
    auto settingsOf = [&document](const EnergyPool& pool) {
        return ZVTool::GetValueOrDefault<std::optional<engine::Dictionary>>(pool.GetKind().serverValueKey, document,
                                                                           std::nullopt);
    };
    if (auto settings = settingsOf(legendary_))
        ReadEventPool(*settings, legendary_, ServerVarsModel::LegendaryHeroEventEnergyIncrementInterval,
                      legendaryHeroEventEnergyPurchase);
    if (auto settings = settingsOf(holiday_))
        ReadEventPool(*settings, holiday_, ServerVarsModel::HolidayEventEnergyIncrementInterval,
                      holidayEventEnergyPurchase);
}

// The returned pointer refers to a member of this object, so the caller doesn't own it and may use
// it only while this object lives.
EnergyPool* PlayerEnergy::PoolOf(ItemType type) {
    for (EnergyPool* pool : Pools())
        if (pool->GetKind().itemType == type) return pool;
    return nullptr;
}

int PlayerEnergy::EnergyPurchasesToday() const {
    // The stored count isn't cleared, only reported as 0: with 3 purchases stored and one day
    // elapsed since the last, the result is 0. Without a date the stored count is returned as it
    // is.
    if (lastEnergyPurchase_ && ZVTime::GetDaysElapsed(*lastEnergyPurchase_, ZVTime::CurrentTimeUTC()) > 0) return 0;
    return energyPurchasesToday_;
}
