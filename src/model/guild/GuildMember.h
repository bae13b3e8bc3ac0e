#pragma once
// One entry of a guild's member list, as the API server describes it.

#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/model/guild/GuildRole.h"

class Guild;
class ServerResponse;

class GuildMember {
public:
    GuildMember() = default;
    explicit GuildMember(const engine::Dictionary& member) { ModifyGuildMember(member); }
    /// Filled from the reply's whole data object (none: an empty record).
    explicit GuildMember(const ServerResponse& reply);

    /// The member's public player code: the account's support code, by which the model finds
    /// the player's own entry and promote, demote and kick address a member.
    std::string PlayerCode;
    /// Player text: shown as plain text, never as markup or a localization id.
    std::string PlayerName;
    std::string AvatarID;
    DateTimeOffset JoinedAt = DateTimeOffset::MinValue();
    /// Campaign stars.
    int PlayerScore = 0;
    int WeeklyDonations = 0;
    std::string GuildCode;
    std::string GuildName;
    std::string GuildIcon;
    GuildRole Role = GuildRole::Leader;
    int TournamentPoints = 0;
    DateTimeOffset LastActiveTime = DateTimeOffset::MinValue();
    int TotalRunesDonated = 0;
    int TotalRuneRequests = 0;
    int PlayerLevel = 0;

    /// Updates in place: a missing key keeps the current value, except the two times (the
    /// minimum date-time) and WeeklyDonations (0).
    void ModifyGuildMember(const engine::Dictionary& member);
    /// Copies the guild's code, name and icon.
    void SetGuild(const Guild& guild);
    /// The localization id of the role's name.
    std::string GuildRoleName() const { return GuildRoleTextId(Role); }

    /// The same player in the same guild is the same member, whatever else differs.
    friend bool operator==(const GuildMember& a, const GuildMember& b) {
        return a.PlayerCode == b.PlayerCode && a.GuildCode == b.GuildCode;
    }
    size_t Hash() const;
};
