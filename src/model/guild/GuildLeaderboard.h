#pragma once
// The guilds' ranking by score, as the server answers GET "/guild/leaderboard": the top guilds
// in rank order, and, when the player's guild ranks below them, that guild with its rank and
// the guild just above it, so that the player sees whom to overtake.
//
// Reply: {"guilds": [guild object, ...], "own_rank": int, "above_guild": guild object,
// "own_guild": guild object}; the last three only for a player in a guild beyond the list.

#include <memory>
#include <vector>

class Guild;
class ServerResponse;

struct GuildLeaderboard {
    /// Rank order: guilds[i] has rank i + 1.
    std::vector<std::shared_ptr<Guild>> guilds;
    /// The player's guild when it ranks beyond the list, with its 1-based rank; else none and 0.
    std::shared_ptr<Guild> ownGuild;
    int ownRank = 0;
    /// The guild one rank above ownGuild (rank ownRank - 1), when that rank is beyond the list too.
    std::shared_ptr<Guild> aboveGuild;

    /// Reads a reply: an entry that is no guild object is skipped, and an own guild whose rank
    /// is not past the list's end is left out, so that no guild shows twice. O(guilds).
    static GuildLeaderboard Parse(const ServerResponse& reply);
};
