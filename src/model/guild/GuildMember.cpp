/*
 * Fills a member record from a server dictionary, in place. The guild's code, name and icon are
 * not read from that dictionary but copied in by SetGuild, and Hash depends on the code, so a
 * record's hash changes when its guild is set.
 */
#include "src/model/guild/GuildMember.h"

#include <functional>

#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVTime.h"
#include "src/model/guild/Guild.h"

using ZVTool::GetValueOrDefault;
using Tags = GuildPlayerServerTags;

GuildMember::GuildMember(const ServerResponse& reply) {
    if (const engine::Dictionary* data = reply.Data()) ModifyGuildMember(*data);
}

void GuildMember::ModifyGuildMember(const engine::Dictionary& member) {
    PlayerCode = GetValueOrDefault<std::string>(Tags::Code, member, PlayerCode);
    PlayerName = GetValueOrDefault<std::string>(Tags::Name, member, PlayerName);
    PlayerLevel = GetValueOrDefault<int>(Tags::Level, member, PlayerLevel);
    TournamentPoints = GetValueOrDefault<int>(Tags::TournamentPoints, member, TournamentPoints);
    LastActiveTime = ZVTime::ParseDateTimeOffset(Tags::LastUpdated, member, DateTimeOffset::MinValue());
    TotalRunesDonated = GetValueOrDefault<int>(Tags::TotalRunesDonated, member, TotalRunesDonated);
    TotalRuneRequests = GetValueOrDefault<int>(Tags::TotalRuneRequests, member, TotalRuneRequests);
    AvatarID = GetValueOrDefault<std::string>(Tags::Avatar, member, AvatarID);
    JoinedAt = ZVTime::ParseDateTimeOffset(Tags::JoinedTime, member, DateTimeOffset::MinValue());
    PlayerScore = GetValueOrDefault<int>(Tags::Score, member, PlayerScore);
    // A role past the last one is no role a member can have: the record keeps its own.
    const int role = GetValueOrDefault<int>(Tags::Role, member, int(Role));
    // The test runs on the plain number before the cast, so a negative value is turned away too.
    if (role >= int(GuildRole::Leader) && role <= int(GuildRole::Member)) Role = GuildRole(role);
    WeeklyDonations = GetValueOrDefault<int>(Tags::WeeklyDonation, member, 0);
}

// These are copies: a later change of the guild's name or icon shows here only after another call.
void GuildMember::SetGuild(const Guild& guild) {
    GuildCode = guild.Code;
    GuildName = guild.Name;
    GuildIcon = guild.IconID;
}

// Uses just the fields operator== compares, so equal members hash alike; a field may be added here
// only if operator== compares it too. The product may wrap, which is well defined for size_t.
size_t GuildMember::Hash() const {
    const size_t player = PlayerCode.empty() ? 0 : std::hash<std::string>{}(PlayerCode);
    const size_t guild = GuildCode.empty() ? 0 : std::hash<std::string>{}(GuildCode);
    return (player * 397) ^ guild;
}
