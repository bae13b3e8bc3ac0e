/*
 * Fills a player profile in one of two ways: from a server dictionary, where each field is looked
 * up by its tag with a fallback, or from values the caller already holds. Both set the same
 * fields, so code that reads a profile needn't know where it came from.
 */
#include "src/model/PlayerInfo.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"

// Each lookup stands alone, so a sparse object still gives a complete profile: with only a level
// of 12 present, Level is 12, the other counts are 0 and the texts are empty.
PlayerInfo::PlayerInfo(const engine::Dictionary& serverData) {
    using Tags = PlayerInfoServerTags;
    using ZVTool::GetValueOrDefault;
    CountryCode = GetValueOrDefault<std::string>(Tags::CountryCode, serverData, "");
    DungeonCompletedStages = GetValueOrDefault<int>(Tags::DungeonCompletedStages, serverData, 0);
    Experience = GetValueOrDefault<int>(Tags::Experience, serverData, 0);
    GuildCode = GetValueOrDefault<std::string>(Tags::GuildCode, serverData, "");
    GuildIconStr = GetValueOrDefault<std::string>(Tags::GuildIcon, serverData, "");
    GuildName = GetValueOrDefault<std::string>(Tags::GuildName, serverData, "");
    // The rank arrives as a number and is converted to the enum, so 2 becomes Elder. An absent
    // rank takes the same value as the field's own initialiser.
    Role = GuildRole(GetValueOrDefault<int>(Tags::GuildRole, serverData, int(GuildRole::Leader)));
    GuildSize = GetValueOrDefault<int>(Tags::GuildSize, serverData, 0);
    GuildTokens = GetValueOrDefault<int>(Tags::GuildTokens, serverData, 0);
    // The teams stay in the server's format and aren't turned into heroes here. A missing entry
    // gives an empty dictionary, so a loop over the teams simply does nothing.
    HeroTeams = GetValueOrDefault<engine::Dictionary>(Tags::HeroTeams, serverData, engine::Dictionary());
    Level = GetValueOrDefault<int>(Tags::Level, serverData, 0);
    NumberUnlockedHeroes = GetValueOrDefault<int>(Tags::NumberUnlockedHeroes, serverData, 0);
    PlayerIcon = GetValueOrDefault<std::string>(Tags::PlayerIcon, serverData, "");
    SupportCode = GetValueOrDefault<std::string>(Tags::SupportCode, serverData, "");
    Score = GetValueOrDefault<int>(Tags::Score, serverData, 0);
    TotalRunesDonated = GetValueOrDefault<int>(Tags::TotalRunesDonated, serverData, 0);
    Username = GetValueOrDefault<std::string>(Tags::Username, serverData, "");
    CampaignMedals = GetValueOrDefault<int>(Tags::CampaignMedals, serverData, 0);
    TotalActiveGameTime = GetValueOrDefault<double>(Tags::TotalActivePlayTime, serverData, 0.0);
}

// The parameter order differs from the order of the fields, and heroTeams comes last because it
// has a default. Several neighbouring parameters share a type, such as campaignMedals and
// numberUnlockedHeroes, so swapped arguments would still compile. Texts and teams are taken by
// value and moved into place, which spares a second copy.
PlayerInfo::PlayerInfo(std::string countryCode, int dungeonCompletedStages, int experience, std::string guildCode,
                       std::string guildIconStr, std::string guildName, GuildRole guildRole, int guildSize,
                       int guildTokens, int level, double totalActiveGameTime, int campaignMedals,
                       int numberUnlockedHeroes, std::string playerIcon, std::string supportCode, int score,
                       int totalRunesDonated, std::string username, engine::Dictionary heroTeams)
    : CountryCode(std::move(countryCode)),
      DungeonCompletedStages(dungeonCompletedStages),
      Experience(experience),
      GuildCode(std::move(guildCode)),
      GuildIconStr(std::move(guildIconStr)),
      GuildName(std::move(guildName)),
      Role(guildRole),
      GuildSize(guildSize),
      GuildTokens(guildTokens),
      HeroTeams(std::move(heroTeams)),
      Level(level),
      NumberUnlockedHeroes(numberUnlockedHeroes),
      PlayerIcon(std::move(playerIcon)),
      SupportCode(std::move(supportCode)),
      Score(score),
      TotalRunesDonated(totalRunesDonated),
      Username(std::move(username)),
      CampaignMedals(campaignMedals),
      TotalActiveGameTime(totalActiveGameTime) {}
