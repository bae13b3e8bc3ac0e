#pragma once
// The gauntlet run. This build holds only what the battle starters use: the node being
// played and the area a stage belongs to; the run itself (tiers, stamina, the map, the
// merchant) comes with the gauntlet screens.

#include <optional>
#include <string_view>

#include "src/features/gauntlet/GauntletStageNodeInfo.h"
#include "src/foundation/Singleton.h"

class GauntletModel : public MonoSingleton<GauntletModel> {
public:
    /// Remembers `node` as the stage node being played.
    void StartGauntletStage(const GauntletStageNodeInfo& node) { currentStageNode_ = node; }
    /// The node given to the last StartGauntletStage, or null.
    const GauntletStageNodeInfo* CurrentStageNode() const { return currentStageNode_ ? &*currentStageNode_ : nullptr; }

    /// The area number in a gauntlet stage id: the first run of decimal digits
    /// ("Gauntlet3_07" is area 3); -1 when the id holds none.
    static int GetAreaIndex(std::string_view stageID);

private:
    std::optional<GauntletStageNodeInfo> currentStageNode_;
};
