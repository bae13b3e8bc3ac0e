#pragma once
// The player's three energy pools as PlayerModel exposes them: the normal energy, the
// legendary-hero event's and the holiday event's (EnergyPool has the rules), the event
// pools' settings from "GeneralizedEventsEnergy", and the purchases made today.
//
// The normal pool's maximum follows the player's level (PlayerModel::SetMaxEnergy) and its
// interval is the tunable EnergyIncrementInterval; the event pools take maximum, base and
// interval from the document (the interval replaces its tunable for the rest of the run).

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/model/EnergyPool.h"

class PlayerEnergy {
public:
    static constexpr std::string_view GENERALIZED_EVENTS_ENERGY_DOC = "GeneralizedEventsEnergy";

    engine::Event<const ItemManifest&> EnergyChangedDelegate;
    engine::Event<const ItemManifest&> LegendaryHeroEventEnergyChangedDelegate;
    engine::Event<const ItemManifest&> HolidayEventEnergyChangedDelegate;

    /// What an event pool's purchases give and cost (read here, spent by the energy purchases).
    struct EventEnergyPurchase {
        int boostAmount = 0;       ///< energy bought with diamonds ("DiamondRefreshAmount")
        int adBoostAmount = 0;     ///< energy for watching an advertisement ("AdRefreshAmount")
        int currencyRequired = 0;  ///< diamonds per purchase ("DiamondRefreshCost")
        int maxRefresh = 0;        ///< purchases allowed per day ("DiamondRefreshMax")
    };
    EventEnergyPurchase legendaryHeroEventEnergyPurchase;
    EventEnergyPurchase holidayEventEnergyPurchase;

    /// Applies a "GeneralizedEventsEnergy" text: {"legendary_hero_event_energy": {...},
    /// "holiday_event_energy": {...}}; a pool whose object is absent keeps its values, and a
    /// text that is not an object is logged and applies nothing.
    void ReadGeneralizedEventsEnergy(std::string_view json);

    // ---- the normal pool ----
    int Energy() const { return normal_.Current(); }
    int MaxEnergy() const { return normal_.maximum; }
    const DateTimeOffset& EnergyRechargeStartTime() const { return normal_.RechargeStartTime(); }
    const DateTimeOffset& EnergyRechargeEndTime() const { return normal_.RechargeEndTime(); }
    TimeSpan TimeUntilNextEnergyTick() const { return normal_.TimeUntilNextTick(); }
    std::optional<ItemManifest> AddEnergy(const Item& item) { return normal_.AddItem(item); }
    std::optional<ItemManifest> SpendEnergy(const Item& item) { return normal_.SpendItem(item); }
    std::optional<ItemManifest> AddEnergy(int amount, std::optional<int> serverUpdatedValue = std::nullopt,
                                          std::optional<DateTimeOffset> rechargeStartTime = std::nullopt) {
        return normal_.Add(amount, serverUpdatedValue, rechargeStartTime);
    }
    std::optional<ItemManifest> SpendEnergy(int amount, std::optional<int> serverUpdatedValue = std::nullopt,
                                            std::optional<DateTimeOffset> rechargeStartTime = std::nullopt) {
        return normal_.Spend(amount, serverUpdatedValue, rechargeStartTime);
    }
    ItemManifest ValidateEnergyWithServer(int updatedClientValue, int updatedServerValue,
                                          const DateTimeOffset& rechargeStartTime) {
        return normal_.Validate(updatedClientValue, updatedServerValue, rechargeStartTime);
    }
    void ChangeEnergyUpdateState(bool force) { normal_.ChangeUpdateState(force); }
    void IncrementEnergy() { normal_.Increment(); }
    bool IsEnergyCoroutineRunning() const { return normal_.IsTimerRunning(); }

    // ---- the legendary-hero event pool ----
    int LegendaryHeroEventEnergy() const { return legendary_.Current(); }
    int LegendaryHeroEventMaxEnergy() const { return legendary_.maximum; }
    int LegendaryHeroEventBaseEnergy() const { return legendary_.base; }
    const DateTimeOffset& LegendaryHeroEventEnergyRechargeStartTime() const { return legendary_.RechargeStartTime(); }
    TimeSpan TimeUntilNextLegendaryHeroEventEnergyTick() const { return legendary_.TimeUntilNextTick(); }
    std::optional<ItemManifest> AddLegendaryHeroEventEnergy(const Item& item) { return legendary_.AddItem(item); }
    std::optional<ItemManifest> SpendLegendaryHeroEventEnergy(const Item& item) { return legendary_.SpendItem(item); }
    std::optional<ItemManifest> AddLegendaryHeroEventEnergy(int amount, std::optional<int> serverUpdatedValue = std::nullopt,
                                                            std::optional<DateTimeOffset> rechargeStartTime = std::nullopt) {
        return legendary_.Add(amount, serverUpdatedValue, rechargeStartTime);
    }
    std::optional<ItemManifest> SpendLegendaryHeroEventEnergy(
        int amount, std::optional<int> serverUpdatedValue = std::nullopt,
        std::optional<DateTimeOffset> rechargeStartTime = std::nullopt) {
        return legendary_.Spend(amount, serverUpdatedValue, rechargeStartTime);
    }
    ItemManifest ValidateLegendaryHeroEventEnergyWithServer(int updatedClientValue, int updatedServerValue,
                                                            const DateTimeOffset& rechargeStartTime) {
        return legendary_.Validate(updatedClientValue, updatedServerValue, rechargeStartTime);
    }
    void ChangeLegendaryHeroEventEnergyUpdateState(bool force) { legendary_.ChangeUpdateState(force); }
    void IncrementLegendaryHeroEventEnergy() { legendary_.Increment(); }
    void ResetLegendaryHeroEventEnergyToBase() { legendary_.ResetToBase(); }

    // ---- the holiday event pool ----
    int HolidayEventEnergy() const { return holiday_.Current(); }
    int HolidayEventMaxEnergy() const { return holiday_.maximum; }
    int HolidayEventBaseEnergy() const { return holiday_.base; }
    const DateTimeOffset& HolidayEventEnergyRechargeStartTime() const { return holiday_.RechargeStartTime(); }
    TimeSpan TimeUntilNextHolidayEventEnergyTick() const { return holiday_.TimeUntilNextTick(); }
    std::optional<ItemManifest> AddHolidayEventEnergy(const Item& item) { return holiday_.AddItem(item); }
    std::optional<ItemManifest> SpendHolidayEventEnergy(const Item& item) { return holiday_.SpendItem(item); }
    std::optional<ItemManifest> AddHolidayEventEnergy(int amount, std::optional<int> serverUpdatedValue = std::nullopt,
                                                      std::optional<DateTimeOffset> rechargeStartTime = std::nullopt) {
        return holiday_.Add(amount, serverUpdatedValue, rechargeStartTime);
    }
    std::optional<ItemManifest> SpendHolidayEventEnergy(int amount, std::optional<int> serverUpdatedValue = std::nullopt,
                                                        std::optional<DateTimeOffset> rechargeStartTime = std::nullopt) {
        return holiday_.Spend(amount, serverUpdatedValue, rechargeStartTime);
    }
    ItemManifest ValidateHolidayEventEnergyWithServer(int updatedClientValue, int updatedServerValue,
                                                      const DateTimeOffset& rechargeStartTime) {
        return holiday_.Validate(updatedClientValue, updatedServerValue, rechargeStartTime);
    }
    void ChangeHolidayEventEnergyUpdateState(bool force) { holiday_.ChangeUpdateState(force); }
    void IncrementHolidayEventEnergy() { holiday_.Increment(); }
    void ResetHolidayEventEnergyToBase() { holiday_.ResetToBase(); }

    /// Purchases made today, as the last sync reported them. The normal pool's count is none
    /// once the daily reset has passed the last boost the sync dated.
    int EnergyPurchasesToday() const;
    /// The last boost of the normal pool as the sync dated it; none when it was not dated.
    const std::optional<DateTimeOffset>& LastEnergyPurchase() const { return lastEnergyPurchase_; }
    int LegendaryHeroEventEnergyPurchasesToday() const { return legendaryHeroEventEnergyPurchasesToday_; }
    int HolidayEventEnergyPurchasesToday() const { return holidayEventEnergyPurchasesToday_; }

protected:
    /// The refill timers run as routines of `owner` (the model's component).
    explicit PlayerEnergy(engine::Component& owner);
    PlayerEnergy(const PlayerEnergy&) = delete;
    PlayerEnergy& operator=(const PlayerEnergy&) = delete;
    ~PlayerEnergy() = default;

    /// The pool of an energy item type, or nullptr for any other type.
    EnergyPool* PoolOf(ItemType type);
    /// The three pools in the order normal, legendary-hero event, holiday event.
    std::array<EnergyPool*, 3> Pools() { return {&normal_, &legendary_, &holiday_}; }

    EnergyPool normal_;
    EnergyPool legendary_;
    EnergyPool holiday_;
    int energyPurchasesToday_ = 0;
    std::optional<DateTimeOffset> lastEnergyPurchase_;
    int legendaryHeroEventEnergyPurchasesToday_ = 0;
    int holidayEventEnergyPurchasesToday_ = 0;
};
