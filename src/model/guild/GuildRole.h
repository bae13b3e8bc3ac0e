#pragma once
// A member's rank in a guild. Stored and sent as its integer; a lower value is a higher rank,
// so every rank test is an integer comparison.

#include <string>

// GuildRole itself is declared with the player profile, which shows a player's guild rank.
#include "src/model/PlayerInfo.h"

/// The role a chat sender block or an affected player has when the server names none: one past
/// the last role.
inline constexpr GuildRole kNoGuildRole = GuildRole(4);

/// The settings of the own guild are open to the leader and the co-leaders.
inline bool CanChangeGuildSettings(GuildRole role) { return int(role) < 2; }

/// Promote, demote and kick are offered against a member of strictly lower rank.
inline bool OutranksMember(GuildRole viewer, GuildRole member) { return int(member) > int(viewer); }

/// The localization id of the role's name: "GUILD_ROLE_0" for the leader up to "GUILD_ROLE_3".
inline std::string GuildRoleTextId(GuildRole role) { return "GUILD_ROLE_" + std::to_string(int(role)); }
