/*
 * Parse reads the ranked list first, because the number of guilds it accepted decides whether the
 * player's own guild and the guild above it are added. A failed reply gives an empty board.
 */
#include "src/model/guild/GuildLeaderboard.h"

#include "src/foundation/ServerResponse.h"
#include "src/model/guild/Guild.h"

GuildLeaderboard GuildLeaderboard::Parse(const ServerResponse& reply) {
    GuildLeaderboard board;
    if (!reply.IsSuccess()) return board;
    if (const engine::Value* list = reply.Item("guilds"))
        if (const auto* entries = list->TryGet<engine::List>())
            for (const engine::Value& entry : *entries)
                if (auto guild = Guild::CreateGuild(entry.TryGet<engine::Dictionary>())) board.guilds.push_back(std::move(guild));
    // Without a rank this is 0, which is never past the list's end, so an own guild sent without
    // one is dropped.
    const int rank = reply.GetValueOrDefault<int>("own_rank", 0);
    auto guildAt = [&](const char* key) {
        const engine::Value* value = reply.Item(key);
        return Guild::CreateGuild(value ? value->TryGet<engine::Dictionary>() : nullptr);
    };
    std::shared_ptr<Guild> own = guildAt("own_guild"), above = guildAt("above_guild");
    // A rank inside the list would show the guild twice: beyond it, or not at all.
    if (!own || rank <= int(board.guilds.size())) return board;
    board.ownGuild = std::move(own);
    board.ownRank = rank;
    // With 50 guilds listed, own rank 51 leaves this out, since rank 50 is already the last row;
    // own rank 52 keeps the guild at rank 51.
    if (rank - 1 > int(board.guilds.size())) board.aboveGuild = std::move(above);
    return board;
}
