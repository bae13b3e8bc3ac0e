#pragma once
// One player's profile as the profile panel shows it: the server's profile object
// (PlayerInfoServerTags keys, each with a default when missing) or the player's own,
// built locally by PlayerModel::GetPlayerInfo. "hero_teams" maps a team name ("campaign1",
// "tournament") to a list of heroes in the server's hero format.

#include <string>

#include "engine/core/Value.h"
#include "src/foundation/ZVEnum.h"

/// A guild member's rank; a lower value is a higher rank.
ZV_ENUM(GuildRole, int, Leader = 0, CoLeader = 1, Elder = 2, Member = 3)

class PlayerInfo {
public:
    /// Parses a server profile object.
    explicit PlayerInfo(const engine::Dictionary& serverData);
    PlayerInfo(std::string countryCode, int dungeonCompletedStages, int experience, std::string guildCode,
               std::string guildIconStr, std::string guildName, GuildRole guildRole, int guildSize, int guildTokens,
               int level, double totalActiveGameTime, int campaignMedals, int numberUnlockedHeroes,
               std::string playerIcon, std::string supportCode, int score, int totalRunesDonated, std::string username,
               engine::Dictionary heroTeams = {});

    std::string CountryCode;
    int DungeonCompletedStages = 0;
    int Experience = 0;
    std::string GuildCode;
    std::string GuildIconStr;
    std::string GuildName;
    GuildRole Role = GuildRole::Leader;
    int GuildSize = 0;
    int GuildTokens = 0;
    engine::Dictionary HeroTeams;
    int Level = 0;
    int NumberUnlockedHeroes = 0;
    std::string PlayerIcon;
    std::string SupportCode;
    int Score = 0;
    int TotalRunesDonated = 0;
    std::string Username;
    int CampaignMedals = 0;
    /// Seconds.
    double TotalActiveGameTime = 0;

    void UpdateName(std::string newName) { Username = std::move(newName); }
    void UpdateIcon(std::string newIcon) { PlayerIcon = std::move(newIcon); }
    void UpdateGuildIcon(std::string newIcon) { GuildIconStr = std::move(newIcon); }
};
