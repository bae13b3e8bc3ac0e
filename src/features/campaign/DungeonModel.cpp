#include "src/features/campaign/DungeonModel.h"

// The dungeon records (attempts, completed stages, the progress events) come with the dungeon
// screens; until then an auto-battle's completions have nowhere to go.
void DungeonModel::CompleteDungeonStage(std::string_view, int, int) {}
