#pragma once
// The offline store's chest roll: what a store server draws when a chest is opened. Each pool
// gives its NumberToSelect items, each drawn by its weight (different items when the pool
// guarantees them), in an amount drawn by the weights of the amounts the player is shown; a
// chest that earns its purchase bonus rolls its bonus pools too. The generator comes from the
// save's ledger, so a copy of a save rolls the same chests and another save rolls others.

#include <string_view>

#include "engine/core/Value.h"
#include "src/net/OfflineAnswers.h"

class ChestInfo;
class OfflineStoreLedger;
class StoreChestsModel;

namespace OfflineAnswers {

/// One opened chest as a transaction entry: the chest, its id under "item_id" and its rolled
/// contents under "contents" in its model object. Counts one opening in the ledger.
engine::Dictionary OpenChest(const ChestInfo& chest, bool withBonus, OfflineStoreLedger& ledger);

/// Whether the n-th (0-based) of the chests of a product bought now brings the product's bonus:
/// the ledger's counter names the purchases still needed, then every Frequency-th one brings
/// it. Never for a bonus that is inactive or has no positive frequency.
bool EarnsBonus(const StoreChestsModel& chests, const OfflineStoreLedger& ledger, std::string_view productId, int n);
/// Counts `bought` chests of the product down the ledger's bonus counter, as the game counts
/// its own (ChestBonusInfo::CounterAfter); nothing for a product without an active bonus.
void CountChestsBought(const StoreChestsModel& chests, OfflineStoreLedger& ledger, std::string_view productId,
                       int bought);
/// The "chest_bonus" of the account sync: the ledger's counter of every product with an active
/// bonus.
engine::Dictionary ChestBonusCounters(const StoreChestsModel& chests, const OfflineStoreLedger& ledger);

}  // namespace OfflineAnswers
