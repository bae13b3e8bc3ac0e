#pragma once
// The tournaments' localized names and streak labels, shared by the battle's intro and banner,
// team selection and the tournament panels.

#include <string>

#include "src/model/TournamentStageInfo.h"

namespace TournamentTexts {

/// "TOURNAMENT_TYPE_TITLE_" + the type; a KillEnemy title names the enemy ("ENEMY_NAME_" + id).
std::string GetLocalizedTournamentName(const TournamentStageInfo& stage);
/// The name of the current stage record; empty (logged) when there is none.
std::string GetLocalizedCurrentTournamentName();
/// "Top N" (MaxWinStreakRank + 1) or "Bottom N" (BucketSize - MinLoseStreakRank) of the tier;
/// empty for a tier without settings.
std::string GetLocalizedStreakLabel(int tier, bool isWinStreak);
/// The tournament week days in their list order, "Day_" + d localized, joined by ", ".
std::string GetLocalizedTournamentDays();

}  // namespace TournamentTexts
