#pragma once
// The energy pools' refill on a host that keeps the state: each pool below its maximum gains
// one unit per whole interval since its recharge start ("player"'s "energy_recharge_start_time"
// and the event pools' keys), never past the maximum, and its start moves on by the intervals
// it gained; a pool at or above its maximum keeps no time (its start is now), so a spend from
// a full pool starts its recharge then. The game's own pools refill the same way on its timers.

#include <string_view>

#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

namespace EnergyCatchUp {

/// `state` with each energy pool caught up to the host's time (RuleDesign::Now). A pool without
/// a recharge start starts its schedule now; a pool the design does not refill (no positive
/// interval, a level the table lacks) is left as it is, and so is a state without "player".
PlayerState CaughtUp(const PlayerState& state, const RuleDesign& design);

/// The "player" member holding the recharge start of the pool `energyType` (its count's key);
/// empty for a type that is no pool.
std::string_view RechargeStartKey(std::string_view energyType);

}  // namespace EnergyCatchUp
