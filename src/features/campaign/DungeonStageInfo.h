#pragma once
// One stage of a dungeon as its stage panel hands it to the battle starter.

#include <string>

struct DungeonStageInfo {
    std::string DungeonId;
    int StageIndex = 0;
    std::string StageId;
    int BaseLevel = 0;
    std::string MainTheme;
    std::string CastleTheme;
};
