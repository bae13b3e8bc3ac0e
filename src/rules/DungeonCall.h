#pragma once
// What the dungeons' calls share: the dungeon day a request names and whether the dungeon it
// names is open to the player then.

#include <string_view>

#include "engine/core/Value.h"
#include "src/rules/Rulebook.h"

namespace DungeonCall {

/// The request's "dungeon_day", a decimal text; -1 for anything else.
int DayOf(const engine::Dictionary* body);
/// Whether the request's dungeon day is the host's, the dungeon `dungeonID` is on its schedule
/// and the player's level opens the dungeons.
bool OpenToday(const RuleCall& call, std::string_view dungeonID);
/// Gives each rune of the transaction items `reward` that has none a fresh record id, which
/// the client files its stack under, as a server does; false when no id can be made.
bool WithRecordIds(engine::List& reward);

}  // namespace DungeonCall
