#pragma once
// The stage effect of one gauntlet battle: made by name ("Gauntlet." + the type's name +
// "StageEffect") from a closed table of the five effect classes, so a type without a class
// or a record makes no effect and the battle plays without one. Held by the battle's
// gauntlet start (CoreGameGauntlet) from the set-up to the clean-up.

#include <memory>
#include <string>
#include <string_view>

#include "src/battle/gauntlet/GauntletStageEffect.h"

class CoreGameController;

/// Registers the looks of the stage effects and of their hero debuffs; start-up calls it once.
void RegisterGauntletStageEffectTemplates();

class GauntletStageEffectsController {
public:
    static constexpr std::string_view GAUNTLET_PREFIX = "Gauntlet.";
    static constexpr std::string_view STAGE_EFFECT_SUFFIX = "StageEffect";

    /// Stores the type and creates its effect.
    void Init(GauntletStageEffectType type, CoreGameController& battle);
    /// The effect of CurrentEffectType, set up; null for None, for a type without a class
    /// (logged) or when its set-up found no record.
    Gauntlet::GauntletStageEffect* CreateStageEffect(CoreGameController& battle);
    /// Cleans the effect up; nothing without one.
    void CleanUp();

    GauntletStageEffectType CurrentEffectType = GauntletStageEffectType::None;
    Gauntlet::GauntletStageEffect* CurrentStageEffect() const { return currentStageEffect_.get(); }

    /// The class name of a type ("Gauntlet.BoneyardStageEffect").
    static std::string ClassNameOf(GauntletStageEffectType type);

private:
    std::unique_ptr<Gauntlet::GauntletStageEffect> currentStageEffect_;
};
