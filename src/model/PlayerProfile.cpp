// PlayerModel::GetPlayerInfo: the player's own profile, as the top bar's player slot opens it.

#include "src/foundation/ZVTime.h"
#include "src/model/DungeonModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"

PlayerInfo PlayerModel::GetPlayerInfo() const {
    const DungeonModel* dungeons = DungeonModel::instance();
    HeroModel* heroes = HeroModel::instance();
    return PlayerInfo("", dungeons ? dungeons->GetTotalStagesCompleted() : 0, xp_, "", "", "", GuildRole::Leader, 0,
                      GuildTokens(), level_, ZVTime::TotalActiveGameTime(), CampaignMedals(),
                      heroes ? int(heroes->GetAllUnlockedHeroes().size()) : 0, iconID_, "", score_, 0, name_);
}
