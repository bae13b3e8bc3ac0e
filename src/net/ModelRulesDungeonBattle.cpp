// What a played dungeon battle reads of the dungeons' ladders.

#include <optional>
#include <string_view>

#include "src/model/CombinedRewards.h"
#include "src/model/DungeonModel.h"
#include "src/model/DungeonStageInfo.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"

// Answers with all that a first win of a dungeon stage grants, the farm rewards and the stage's
// own rewards merged into one list. Nullopt means no dungeon model or no such stage, which differs
// from a stage with an empty list.
std::optional<engine::List> ModelRules::DungeonFirstWinRewards(std::string_view dungeonID, int stage) const {
    const DungeonModel* dungeons = DungeonModel::instance();
    const DungeonStageInfo* info = dungeons ? dungeons->GetDungeonStageInfo(dungeonID, stage, false) : nullptr;
    if (!info) return std::nullopt;
    CombinedRewards firstWin;
    firstWin.Add(info->FarmRewards);
    firstWin.Add(info->Rewards);
    return OfflineAnswers::ServerItemsOf(firstWin.Result());
}
