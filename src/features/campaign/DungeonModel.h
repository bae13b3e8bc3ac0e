#pragma once
// The dungeons: which day of the dungeon schedule it is and the player's progress in each.
//
// This build holds only what the battle starters use. The schedule that sets the day, the
// dungeon records with their attempts and completed stages, and saving come with the
// dungeon screens.

#include <string_view>

#include "src/foundation/Singleton.h"

class DungeonModel : public MonoSingleton<DungeonModel> {
public:
    /// The day of the dungeon schedule; the schedule sets it.
    int CurrentDungeonDay = 0;

    /// Spends `completions` attempts of the stage and progresses the dungeon when it was the
    /// next uncompleted stage. No dungeon record exists in this build, so nothing changes yet.
    void CompleteDungeonStage(std::string_view dungeonId, int stageIndex, int completions);
};
