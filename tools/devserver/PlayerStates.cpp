/*
 * Keeps the player states in a map filled from the table by Load, and notes in changed_ the id of
 * each one created or replaced since, so that Save writes those rows alone. Kept rests on Apply,
 * which reads through Of and writes through Put. Load forgets both the map and the pending ids,
 * which is what undoes a request that was rolled back.
 */
#include "tools/devserver/PlayerStates.h"

#include <algorithm>
#include <utility>

#include "tools/devserver/Database.h"

namespace devserver {

void PlayerStates::Load(Database& database) {
    states_.clear();
    changed_.clear();
    Statement select(database, "SELECT player_id, sync_data FROM player_states");
    while (select.Step()) {
        auto parsed = engine::Value::FromJson(select.Text(1));
        const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
        if (!object) throw DatabaseError("the state of player \"" + select.Text(0) + "\" is not a JSON object");
        states_.insert_or_assign(select.Text(0), PlayerState(*object));
    }
}

void PlayerStates::Save(Database& database) {
    // Of and Put add an id to changed_ together with its entry in states_, so at() finds each one.
    for (const std::string& id : changed_) {
        Statement upsert(database,
                         "INSERT INTO player_states (player_id, sync_data) VALUES (?1, ?2) "
                         "ON CONFLICT (player_id) DO UPDATE SET sync_data = excluded.sync_data");
        upsert.Bind(1, id).Bind(2, engine::ToJson(engine::Value(states_.at(id).SyncData()))).Run();
    }
    changed_.clear();
}

// Even a read may add a row: a player without a state gets the starting one and is marked for the
// next Save. The reference survives the adding of other players, since a std::map does not move
// its entries, but not a Load.
const PlayerState& PlayerStates::Of(const Player& player) {
    auto found = states_.find(player.id);
    if (found != states_.end()) return found->second;
    changed_.insert(player.id);
    return states_.emplace(player.id, starting_).first->second;
}

void PlayerStates::Put(const Player& player, PlayerState state) {
    const auto standing = [](const PlayerState& of) {
        return std::pair{of.CampaignStarsAndStagesWon().first, of.PlayerLevel()};
    };
    const auto was = states_.find(player.id);
    const std::pair<int, int> now = standing(state);
    // Compared before insert_or_assign overwrites the old state. A player without an entry counts
    // as moved, so a first Put is told too.
    const bool moved = was == states_.end() || standing(was->second) != now;
    states_.insert_or_assign(player.id, std::move(state));
    changed_.insert(player.id);
    // The level told is at least 1: a state of 12 stars and level 0 is heard as 12 and 1.
    if (moved && standingChanged_) standingChanged_(player, now.first, std::max(now.second, 1));
}

std::optional<std::string> PlayerStates::Apply(const Player& player, const engine::Dictionary& reply) {
    engine::Result<PlayerState> applied = Of(player).Applied(reply);
    if (!applied) return applied.Error();
    Put(player, std::move(applied).Value());
    return std::nullopt;
}

Reply PlayerStates::Kept(const Player& player, Reply reply) {
    if (reply.status >= 400) return reply;
    // From here a refusal is a 400, so under the router the handler's other changes are rolled
    // back with the charge.
    const std::optional<std::string> refused = Apply(player, reply.body);
    if (!refused) return reply;
    // The rulebook's refusal of a price the state cannot pay.
    Reply refusal = Reply::Error(400, kCannotPay, "The player cannot pay: " + *refused);
    refusal.body.Find("_error")->AsDictionary().Set("name", "InvalidCurrency");
    return refusal;
}

}  // namespace devserver
