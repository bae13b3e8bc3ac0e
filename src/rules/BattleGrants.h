#pragma once
// What the auto-battles of the campaign and the events grant alike: a battle's items times the
// battles, the player xp among them, and the level-up that xp reaches with its rewards.

#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"
#include "src/rules/Rulebook.h"

namespace BattleGrants {

/// Each transaction item of `items` with its amount times `times`. O(items).
engine::List Times(const engine::List& items, int times);
/// The summed amount of the player xp items of `items`. O(items).
int PlayerXpOf(const engine::List& items);
/// The reply of auto-battles that grant `reward` (of which `playerXp` is player xp) and spend
/// `consumed`: their transaction, the level-up transaction of the rewards of the player levels
/// the xp reaches (when there are any), and as the sections it replaces "player" with its new
/// level and xp and each section those rewards change, whole. O(state).
RuleReply Reply(const PlayerState& state, const RuleDesign& design, engine::List reward, engine::List consumed,
                int playerXp);

}  // namespace BattleGrants
