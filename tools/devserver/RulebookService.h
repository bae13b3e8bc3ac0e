#pragma once
// The player's own game on the server: every rule of the rulebook, answered from the state the
// server keeps for the caller (PlayerStates) and the design read from the documents folder. A
// reply below 400 keeps the state the rule leaves; a refusal keeps nothing. Besides the rule's
// reply, "sync_data" carries the sections the rule replaced, so that the game's models follow
// the server, but for the sections a transaction changes (PlayerState::TransactionSections:
// the player's counts and level, the heroes, the stacks): the game takes those from the reply
// as it does offline, and a sync of them before it applies the transaction would grant it twice.
//
// Before every answer the player's energy pools are caught up to the server's clock
// (EnergyCatchUp), and the rule answers on the caught-up state (which a reply below 400 keeps),
// so the account's sync and every spend see the energy refilled as the game's own pools refill
// it.
//
// The quest points an answer grants (the state counts them) fill the battle pass, which its own
// service keeps.
//
// A call without a login is not served: the game answers it by its own rules, as before its
// account is made. Routes another service serves (the battle pass) stay that service's: the router answers a
// path by the first route registered for it, and this service registers last.

#include <functional>
#include <utility>

#include "src/rules/RuleDesign.h"
#include "tools/devserver/Accounts.h"
#include "tools/devserver/PlayerStates.h"
#include "tools/devserver/Router.h"

namespace devserver {

class RulebookService : public Service {
public:
    /// Hears the quest points an answer gained the player (an objective's reward), which fill
    /// the battle pass the server keeps on its own; in the answer's transaction.
    using QuestPointsEarned = std::function<void(const Player& player, int points)>;

    RulebookService(PlayerStates& states, const RuleDesign& design, QuestPointsEarned questPointsEarned)
        : states_(states), design_(design), questPointsEarned_(std::move(questPointsEarned)) {}
    void Register(Router& router) override;

private:
    Reply Answer(Request& request);

    PlayerStates& states_;
    const RuleDesign& design_;
    QuestPointsEarned questPointsEarned_;
};

}  // namespace devserver
