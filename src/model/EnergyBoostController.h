#pragma once
// Energy and time-stone purchases: the price tiers of the normal energy pool and the request
// wrapper that raises a purchase event when a purchase succeeded.
//
// The tier of the normal pool follows the pool's maximum, which follows the player's level:
// each key of "PlayerBaseEnergytoEnergyBoost" is a maximum energy from which its prices apply.
// The tier is looked up from PlayerModel's current maximum on every read (a map lookup), so it
// can never lag behind a level-up. The event pools' prices come from "GeneralizedEventsEnergy"
// (PlayerEnergy). The purchases-today counts change only with the next sync: a purchase event
// carries the count the purchase just made (last synced count + 1).
//
// Every grant reaches the inventories through the reply's "transaction", applied by the
// callers' handlers (the boost panels). FreeEnergyModel holds the controller
// (FreeEnergyModel::GetEnergyBoosts).

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/core/Value.h"
#include "src/foundation/EnergyBoostTiers.h"
#include "src/model/ItemType.h"
#include "src/foundation/ServerResponse.h"

class EnergyBoostController {
public:
    /// Each raised after a successful purchase with the pool's purchases today including it.
    engine::Event<int> onEnergyPurchased;
    engine::Event<int> onLegendaryHeroEventEnergyPurchased;
    engine::Event<int> onHolidayEventEnergyPurchased;

    /// Reads "PlayerBaseEnergytoEnergyBoost"; a defective document is logged and leaves no tiers.
    EnergyBoostController();

    const EnergyBoostTiers& Tiers() const { return tiers_; }

    // ---- the normal pool's tier, for PlayerModel's current MaxEnergy ----
    int CurrencyRequiredForEnergyBoost() const;
    int EnergyBoostAmount() const;
    int AdEnergyBoostAmount() const;

    /// The tunable EnergyCostPurchaseMultipliers at today's purchase count, its last entry once
    /// the count is past its end; 1 (logged) when the list is empty.
    static float GetEnergyMultiplier();
    /// The multiplier of the purchase after `purchasesToday`: the list's entry at that count,
    /// its last past its end; 1 (logged) when the list is empty.
    static float EnergyMultiplierAt(int purchasesToday);
    /// The list's last entry (the struck-through base price); 1 when the list is empty.
    static float GetMaxEnergyMultiplier();
    /// CurrencyRequiredForEnergyBoost x `multiplier` (GetEnergyMultiplier by default), raised
    /// to the next whole number.
    int GetEnergyBoostPrice() const { return GetEnergyBoostPrice(GetEnergyMultiplier()); }
    int GetEnergyBoostPrice(float multiplier) const;

    // ---- requests (queued; a lost connection restarts the game) ----
    /// Buys the normal pool's energy with diamonds, or with energy tokens when
    /// `spendEnergyTokens`; the reply raises onEnergyPurchased, then goes to `onComplete`.
    void BuyEnergy(bool spendEnergyTokens, ServerResponseCallback onComplete);
    /// Buys the event pool's energy for the event of that type in progress; with none in
    /// progress nothing is sent (logged) and `onComplete` is not called.
    void BuyLegendaryHeroEventEnergy(ServerResponseCallback onComplete);
    void BuyHolidayEventEnergy(ServerResponseCallback onComplete);
    /// Buys time stones for `currency` diamonds; the reply goes only to `onComplete`.
    void BuyTimeStones(int currency, ServerResponseCallback onComplete);

    /// The reply of a purchase of `purchased` (Energy, LegendaryHeroEventEnergy,
    /// HolidayEventEnergy or TimeStone): a successful energy purchase raises its pool's event
    /// with the synced purchases today + 1; then `onComplete` gets the reply, when given.
    void OnPurchaseReply(ItemType purchased, const ServerResponse& reply, const ServerResponseCallback& onComplete);

    /// The event id of the started event that owns the pool of `eventEnergy`; empty when none.
    static std::string StartedEventID(ItemType eventEnergy);

private:
    EnergyBoostTiers::EnergyBoostInformation CurrentTier() const;

    EnergyBoostTiers tiers_;
};
