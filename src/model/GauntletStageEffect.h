#pragma once
// One gauntlet stage effect as the battle's displays read it: its type, and the localization
// ids of its name and of the text that describes it. The effects' rules (their cooldowns,
// what they do at each turn) are missing: no battle has one in force
// (CoreGameController::CurrentGauntletStageEffect answers none). // waits: GauntletStageEffectsController

#include <string>

#include "src/model/GauntletStageNodeInfo.h"

struct GauntletStageEffect {
    GauntletStageEffectType CurrentEffectType = GauntletStageEffectType::None;
    std::string EffectName;         ///< "GAUNTLET_STAGE_EFFECT_NAME_" + the type's name
    std::string EffectDescription;  ///< the description panel's text
};
