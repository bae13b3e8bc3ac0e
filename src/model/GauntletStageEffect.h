#pragma once
// One gauntlet stage effect as the battle's displays read it: its type, the localization
// ids of its name and of the text that describes it, and the turns until it next acts. The
// effects' rules (their cooldowns, what they do at each turn) are missing: no battle has one
// in force (CoreGameGauntlet::CurrentStageEffect answers none). // waits: GauntletStageEffectsController

#include <string>
#include <string_view>

#include "src/foundation/DictionaryReaders.h"
#include "src/model/GauntletEnums.h"

struct GauntletStageEffect {
    GauntletStageEffectType CurrentEffectType = GauntletStageEffectType::None;
    std::string EffectName;         ///< "GAUNTLET_STAGE_EFFECT_NAME_" + the type's name
    std::string EffectDescription;  ///< the description panel's text
    bool HasCooldown = false;       ///< the effect acts every few turns (the totem terror, the boneyard)
    int CooldownTimer = 0;          ///< turns left until it next acts
};

/// The collection of the effects' icons.
inline constexpr std::string_view kStageEffectIconCollection = "HUD";
/// The icon of an effect type: "stageEffectIcon" + the type's name.
inline std::string GauntletStageEffectIconName(GauntletStageEffectType type) {
    return "stageEffectIcon" + ZVTool::GetEnumString(type);
}
