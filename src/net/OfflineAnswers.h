#pragma once
// The rules of OfflineBackend: which calls it answers and how. A rule names the method and a
// path pattern whose "{}" segments match any one segment (handed to the rule in order), and
// gives the reply's status and data.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/ItemType.h"
#include "src/net/IBackend.h"

class Item;

namespace OfflineAnswers {

/// One call as a rule sees it.
struct Request {
    std::vector<std::string> arguments;  ///< the segments matched by "{}", in order
    const engine::Dictionary* body = nullptr;
};

/// A rule's reply: a status and the body (an "_error" object on refusal).
struct Reply {
    int status = 200;
    engine::Dictionary data;
};

struct Rule {
    HttpVerb method;
    std::string_view pattern;
    Reply (*answer)(const Request& request);
};

/// Every rule, in matching order.
const std::vector<Rule>& Rules();
/// A refusal: `status` with {"_error": {"identifier": identifier, "name": name}}.
Reply Refusal(int status, int identifier, std::string_view name);

// ---- the pieces every feature's rules answer with ----

/// Status 200 with `data`.
Reply Success(engine::Dictionary data = {});
/// The refusal of a request a server would not take: 400 with `name`.
Reply Invalid(std::string_view name);
/// One item of a transaction list: amount, item type and model object (null without one).
engine::Dictionary ServerItem(std::string_view itemType, int amount, std::optional<engine::Dictionary> modelObject);
/// `item` as a transaction entry of `amount`; a model object without a record id takes the
/// item id (the rune inventory keeps stacks by record id).
engine::Dictionary ServerItemOf(const Item& item, int amount);
/// Every item as a transaction entry of its own amount, in order.
engine::List ServerItemsOf(const std::vector<Item>& items);
/// {"transaction": {"reward": reward, "consumed": consumed}}.
engine::Dictionary Transaction(engine::List reward, engine::List consumed);
/// The one rule every priced answer charges by: the transaction's spent list of `price` (the
/// design's, never the request's) in `type`, empty for a free one; none when the price is
/// negative, the type no currency or the player holds less. The answer grants in the same
/// transaction. O(1).
std::optional<engine::List> Charge(ItemType type, int price);

// ---- each feature's rules ----

/// "/heroes/team_upgrade": OfflineAnswersTeamUpgrade.cpp.
std::vector<Rule> TeamUpgradeRules();
/// Adds a feature's rules, after the common ones, for this run. The features above the server
/// layer call it from their Register...OfflineAnswers(), which the start-up calls
/// (RegisterGame) before the first call; a feature's rules must not overlap another's.
void AddFeatureRules(std::vector<Rule> (*rules)());

}  // namespace OfflineAnswers
