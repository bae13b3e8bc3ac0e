#pragma once
// What the game without a server answers with beside the rulebook (src/rules): the client's
// items as the transaction entries a rule grants. The answers themselves are the rulebook's,
// run by OfflineBackend on the state ModelRules captures.

#include "engine/core/Value.h"

#include <vector>

class Item;

namespace OfflineAnswers {

/// `item` as a transaction entry of `amount`; a model object without a record id takes the
/// item id (the rune inventory keeps stacks by record id).
engine::Dictionary ServerItemOf(const Item& item, int amount);
/// Every item as a transaction entry of its own amount, in order.
engine::List ServerItemsOf(const std::vector<Item>& items);

}  // namespace OfflineAnswers
