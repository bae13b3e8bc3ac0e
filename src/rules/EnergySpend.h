#pragma once
// A spend of energy as the client's pool takes it. A spend that takes a pool from its maximum
// (or above it) to below it starts the pool's recharge now: the spent item carries the new
// recharge start in its model object (the pool's "player" key, "energy_recharge_start_time"
// for the normal pool), where the client's pool takes its schedule from, so its countdown is
// the host's; the state takes the same start when the transaction is applied. Any other spend
// leaves the schedule as it runs and carries none.

#include <string_view>

#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

namespace EnergySpend {

/// The transaction item of `amount` of the pool `energyType` spent from `state`'s pool.
engine::Dictionary SpentItem(const PlayerState& state, const RuleDesign& design, std::string_view energyType,
                             int amount);

}  // namespace EnergySpend
