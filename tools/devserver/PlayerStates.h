#pragma once
// Each player's own game as the server keeps it: the "sync_data" dictionary the rulebook reads
// and answers with (PlayerState), one row of the database's "player_states" table per player,
// read and written inside the request's transaction like every service's records. A player
// without a row (made before the server kept states) starts from the starting state.
//
// The services that charge or grant a player (the guild's fee, a tournament attempt, the
// pass's rewards) change it here, so that a charge and its grant commit together or not at
// all.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"
#include "tools/devserver/Accounts.h"
#include "tools/devserver/Router.h"

namespace devserver {

class PlayerStates : public Service {
public:
    /// The refusal of a charge the player cannot pay: what the rulebook answers for one.
    static constexpr int kCannotPay = 400;

    /// Hears a player's campaign stars and level when a state put for him changes them.
    using StandingChanged = std::function<void(const Player& player, int stars, int level)>;

    PlayerStates(PlayerState starting, StandingChanged standingChanged)
        : starting_(std::move(starting)), standingChanged_(std::move(standingChanged)) {}

    void Register(Router&) override {}
    void Load(Database& database) override;
    void Save(Database& database) override;

    /// The player's state.
    const PlayerState& Of(const Player& player);
    /// Makes `state` the player's.
    void Put(const Player& player, PlayerState state);
    /// Gives a new player the starting state.
    void Start(const Player& player) { Put(player, starting_); }
    /// Applies `reply`'s "transaction" to the player's state; the reason when the state cannot
    /// take it (a spend beyond what is held), the state then unchanged.
    std::optional<std::string> Apply(const Player& player, const engine::Dictionary& reply);
    /// `reply` once its "transaction" is applied to the player's state (a reply of 400 or more
    /// as it is); the refusal of a charge the player cannot pay when the state cannot take it.
    Reply Kept(const Player& player, Reply reply);

private:
    PlayerState starting_;
    StandingChanged standingChanged_;
    std::map<std::string, PlayerState> states_;  ///< by player id
    std::set<std::string> changed_;
};

}  // namespace devserver
