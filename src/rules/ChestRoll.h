#pragma once
// What a store draws when a chest is opened. Each pool gives its `select` items, each drawn by
// its weight (different items when the pool says so), in an amount drawn by the weights of the
// amounts the player is shown; a chest that earns its purchase bonus rolls its bonus pools too.
// Every Frequency-th purchase of a chest product brings its bonus: the ledger's counter names
// the purchases still needed, Frequency .. 1.

#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

namespace ChestRoll {

/// The opened chest as a transaction item: the table's chest with its rolled contents under
/// "contents" in its model object.
engine::Dictionary Open(const RuleDesign::ChestTable& table, bool withBonus, engine::Random roll);
/// Whether the n-th (0-based) chest bought now brings the bonus, `counter` purchases being
/// still needed before this purchase.
bool EarnsBonus(int frequency, int counter, int n);
/// The counter after `bought` more chests: Frequency again after the purchase that earns it.
int CounterAfter(int frequency, int counter, int bought);
/// The counters the game's store shows ("chest_bonus" of the account sync): for each product
/// of the store's listing (a chest) with a bonus, the state's ledger counter, or Frequency before its
/// first purchase. O(products).
engine::Dictionary BonusCounters(const PlayerState& state, const RuleDesign& design);

}  // namespace ChestRoll
