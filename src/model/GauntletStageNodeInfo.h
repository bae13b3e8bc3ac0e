#pragma once
// One stage node of the gauntlet map as the battle starter reads it: the stage effect that
// rules the node's battle, its stage, level and rewards.

#include <string>
#include <vector>

#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"

ZV_ENUM(GauntletStageEffectType, int, None = 0, FloorIsLava = 1, TotemTerror = 2, ManaBurn = 3, ThornyEnemies = 4,
        Boneyard = 5)

struct GauntletStageNodeInfo {
    /// The node's id on the map.
    std::string ID;
    GauntletStageEffectType StageEffect = GauntletStageEffectType::None;
    /// The stage design id.
    std::string Stage;
    int BaseLevel = 0;
    /// The node's reward items.
    std::vector<Item> RewardItems;
};
