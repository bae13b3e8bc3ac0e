#pragma once
// The rules of OfflineBackend that are not yet the rulebook's (src/rules): the features' own,
// which read the client's models. A rule names the method and a path pattern
// (RulePath) whose "{}" segments are handed to the rule in order, and gives the reply's status
// and data.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/ItemType.h"
#include "src/net/IBackend.h"
#include "src/rules/Rulebook.h"

class Item;

namespace OfflineAnswers {

/// One call as a rule sees it.
struct Request {
    std::vector<std::string> arguments;  ///< the segments matched by "{}", in order
    const engine::Dictionary* body = nullptr;
};

/// A rule's reply: a status and the body (an "_error" object on refusal).
using Reply = RuleReply;

struct Rule {
    HttpVerb method;
    std::string_view pattern;
    Reply (*answer)(const Request& request);
};

/// Every feature's rule, in the order the features were added.
const std::vector<Rule>& Rules();

// ---- the pieces every feature's rules answer with: the rulebook's ----

using Rulebook::Invalid;
using Rulebook::Refusal;
using Rulebook::ServerItem;
using Rulebook::Success;
using Rulebook::Transaction;
/// `item` as a transaction entry of `amount`; a model object without a record id takes the
/// item id (the rune inventory keeps stacks by record id).
engine::Dictionary ServerItemOf(const Item& item, int amount);
/// Every item as a transaction entry of its own amount, in order.
engine::List ServerItemsOf(const std::vector<Item>& items);
/// Rulebook::Charge on the player's currencies: the spent list of `price` (the design's, never
/// the request's) in `type`; none when the player cannot pay it. The answer grants in the same
/// transaction. O(1).
std::optional<engine::List> Charge(ItemType type, int price);

// ---- each feature's rules ----

/// Adds a feature's rules for this run. The features above the server
/// layer call it from their Register...OfflineAnswers(), which the start-up calls
/// (RegisterGame) before the first call; a feature's rules must not overlap another's.
void AddFeatureRules(std::vector<Rule> (*rules)());

}  // namespace OfflineAnswers
