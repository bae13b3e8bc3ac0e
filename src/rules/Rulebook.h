#pragma once
// The rules that price, check and charge what a player does and grant what it gives: a
// function of the player's state, the design and the request, giving the reply and the new
// state. A rule names the method and a path pattern (RulePath) and answers with a status and
// the reply's data (an "_error" object on refusal); what the reply's transaction charges and
// grants, and the state sections the rule replaces, are applied to the state by the rulebook,
// so a reply and its new state always agree.
//
// The offline backend runs the rulebook on the player's save; the developer server runs it on
// the state it keeps for each player. The client applies the reply's transaction as it applies
// a server's, so nothing is charged twice.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/HttpVerb.h"
#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

/// One call as a rule sees it.
struct RuleCall {
    const PlayerState& state;
    const RuleDesign& design;
    std::vector<std::string> arguments;  ///< the segments matched by "{}", in order
    const engine::Dictionary* body = nullptr;
};

/// A rule's reply: a status and the body, and what the call changes other than by the
/// transaction: "sync_data" sections it replaces whole (a section's key -> its new value, set
/// after the transaction is applied). The client makes the same change from the reply (the
/// upgraded hero records it carries, a counter it resets), so only a host that keeps the
/// state (the developer server) keeps these.
struct RuleReply {
    int status = 200;
    engine::Dictionary data;
    engine::Dictionary replaced;
    /// What the call counts toward the day's objectives beyond what its new state shows (a
    /// battle won, a purchase): requirement word -> amount (DailyTally).
    std::map<std::string, int, std::less<>> counted;
};

struct Rule {
    HttpVerb method;
    std::string_view pattern;
    RuleReply (*answer)(const RuleCall& call);
};

/// A reply and the state it leaves.
struct RuleAnswer {
    RuleReply reply;
    PlayerState state;
};

namespace Rulebook {

/// Every rule of the rulebook, in matching order.
const std::vector<Rule>& Rules();
/// The first of `rules` for `method` at `path` with the arguments it matched, or nothing.
/// O(rules x path).
std::optional<std::pair<const Rule*, std::vector<std::string>>> Find(const std::vector<Rule>& rules, HttpVerb method,
                                                                    std::string_view path);
/// The answer of the rulebook's rule for the call, or nothing when no rule answers it: the
/// state after the reply's transaction, then the sections the rule replaces, then the day's
/// objective counts (DailyTally), which the reply then carries too. A refusal leaves
/// the state as it was; a reply whose transaction the state cannot take (a rule
/// at fault) becomes a refusal of 500, logged.
std::optional<RuleAnswer> Answer(const PlayerState& state, const RuleDesign& design, HttpVerb method,
                                 std::string_view path, const engine::Dictionary* body);

// ---- the pieces every rule answers with ----

/// Status 200 with `data`.
RuleReply Success(engine::Dictionary data = {});
/// A refusal: `status` with {"_error": {"identifier": identifier, "name": name}}.
RuleReply Refusal(int status, int identifier, std::string_view name);
/// The refusal of a request a server would not take: 400 with `name`.
RuleReply Invalid(std::string_view name);
/// One item of a transaction list: amount, item type and model object (null without one).
engine::Dictionary ServerItem(std::string_view itemType, int amount, std::optional<engine::Dictionary> modelObject);
/// {"transaction": {"reward": reward, "consumed": consumed}}.
engine::Dictionary Transaction(engine::List reward, engine::List consumed);
/// The one rule every priced answer charges by: the transaction's spent list of `price` (the
/// design's, never the request's) in the currency `itemType`, empty for a free one; none when
/// the price is negative, the type no currency or the state holds less. O(1).
std::optional<engine::List> Charge(const PlayerState& state, std::string_view itemType, int price);

}  // namespace Rulebook
