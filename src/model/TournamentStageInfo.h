#pragma once
// The stage of a tournament as the battle starter reads it.

#include <string>

struct TournamentStageInfo {
    std::string StageId;
    int BaseLevel = 0;
    std::string MainTheme;
    std::string CastleTheme;
};
