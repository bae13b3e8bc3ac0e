/*
 * Runs a stage's JSON text through parsing, the design loader and the battle check, gathering
 * messages on the way. A failure in either of the first two steps ends the run, as there is no
 * design left to check; after them the messages of the check and of the enemy test add up.
 */
#include "src/devtools/editor/StagePlayability.h"

#include "engine/core/Value.h"
#include "src/battle/board/StageDesignCheck.h"

namespace StageEditor {

namespace {

// In the random spawn mode the battle draws its rows from the chunks alone: an enemy painted
// outside every group would never come.
bool HasEnemy(const StageDesignInfo& design) {
    const bool random = design.SpawnMode() == CoreGameSpawnMode::Random;
    for (const WaveInfo& wave : design.Waves()) {
        if (!random)
            for (const CellInfo& cell : wave.Cells())
                if (!cell.EnemyID().empty()) return true;
        for (const ChunkInfo& chunk : wave.Chunks())
            for (const CellInfo& cell : chunk.Cells())
                if (!cell.EnemyID().empty()) return true;
    }
    return false;
}

}  // namespace

StagePlayability CheckStagePlayable(const std::string& document, StageDesignModel& designs) {
    StagePlayability checked;
    engine::Result<engine::Value> parsed = engine::Value::FromJson(document);
    // Text that fails to parse and a top-level value that is not a dictionary both end as null
    // here.
    const engine::Dictionary* stages = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!stages) {
        checked.problems.push_back("the written document does not read as a JSON object");
        return checked;
    }
    std::vector<StageDesignModel::DesignPtr> read = designs.AddStagesFromJSON(*stages, false);
    if (read.empty()) {
        checked.problems.push_back("the stage has no wave the battle can play");
        return checked;
    }
    checked.design = read.front();
    if (std::optional<StageDesignCheck> check = StageDesignCheck::ForBattle())
        checked.problems = check->Problems(*checked.design);
    // Has to follow the assignment above, which replaces the whole list and would drop this
    // message.
    if (!HasEnemy(*checked.design)) checked.problems.push_back("stage \"" + checked.design->ID() + "\" has no enemy");
    return checked;
}

}  // namespace StageEditor
