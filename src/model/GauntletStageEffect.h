#pragma once
// One gauntlet stage effect as the battle's displays read it: its type, its name and the
// text that describes it, and the turns until it next acts. The battle's stage effects
// (src/battle/gauntlet) are this record with their rules; the displays keep copies.

#include <string>
#include <string_view>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GauntletEnums.h"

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
