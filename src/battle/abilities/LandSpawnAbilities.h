#pragma once
// Landing and totem empowerment. Board objects that do not walk in (satchels, charges,
// totems) drop onto their cell from above with a puff, a camera thump and a sound when they
// spawn (LandSpawnAbility; the totems' puff in LandSpawnAbilityTotem). A beast totem's landing
// then gives the totem its totem effect (AddEffectToTotemsAbility and its four kinds), the
// effect that does the totem's work for the rest of its life.
//
// Parameters, the owner's own parameters first: "SkipSpawnAbility" (false: land at once); for
// the empowerment the nine keys handed to the effect ("AreaX", "AreaY", "BaseDamageMult",
// "DamageMult", "DamageTakenMult", "Duration", "GrowthRate", "ProjectileCount",
// "TargetCount"), each with its default when missing.
//
// A beast totem falls with trails behind it and the icon of its effect over it
// (TotemDropEffects.h); they stop as it lands.

#include <functional>
#include <string>

#include "src/battle/abilities/EnemyAbility.h"
#include "src/model/EffectType.h"

class TotemTrailsPSStop;

/// Registers the classes of this file with the ability registry.
void RegisterLandSpawnAbilityClasses();

class LandSpawnAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "LandSpawnAbility";
    static constexpr float ENTRANCE_TIME = 0.2f;
    static constexpr float LANDING_IMPACT = 1;
    static constexpr float START_HEIGHT_OFFSET = 20;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The drop from START_HEIGHT_OFFSET above in ENTRANCE_TIME, then the puff, the thump and
    /// the sound, then OnLanded; with "SkipSpawnAbility" OnLanded at once. Holds an owner
    /// wait handle until OnLanded's completion.
    void Activate() override;

    /// The landing particles.
    virtual std::string PsPath() const { return "ParticleSystem/Enemies/Effect/Poof"; }
    virtual void PlayEnterSound();
    /// Complete, then `onComplete`.
    virtual void OnLanded(std::function<void()> onComplete);

    bool skipSpawnAbility = false;
};

class LandSpawnAbilityTotem : public LandSpawnAbility {
public:
    static constexpr std::string_view ClassName = "LandSpawnAbilityTotem";
    std::string PsPath() const override { return "ParticleSystem/Enemies/Effect/TotemPoof"; }
};

class AddEffectToTotemsAbility : public LandSpawnAbilityTotem {
public:
    /// The landing's initialisation, then the nine effect keys into totemParameters.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The trails under the totem, showing its effect's icon, unless it lands at once; then
    /// the landing.
    void Activate() override;
    /// The trails stopped (TotemTrailsPSStop::StopAllAnimations); the totem's own permanent
    /// effect of effectClassName, then Complete, and `onComplete` on the next scheduling pass.
    void OnLanded(std::function<void()> onComplete) override;
    /// The effect class laid on the landing totem.
    virtual std::string_view effectClassName() const = 0;
    /// Its kind, which names its icon ("effectIcon" and the kind's name).
    virtual ::EffectType effectType() const = 0;

    /// What the effect is created with; a copy goes to each effect.
    engine::Dictionary totemParameters;
    /// The trails of the drop under way; none before it and when the totem lands at once.
    engine::Handle<TotemTrailsPSStop> trails;
};

// The effect classes the beast totems lay, created by name (src/battle/effects/*TotemEffect.h).
class AddGroundingEffectToTotemsAbility : public AddEffectToTotemsAbility {
public:
    static constexpr std::string_view ClassName = "AddGroundingEffectToTotemsAbility";
    std::string_view effectClassName() const override { return "GroundingTotemEffect"; }
    ::EffectType effectType() const override { return ::EffectType::GroundingTotem; }
};

class AddLightningEffectToTotemsAbility : public AddEffectToTotemsAbility {
public:
    static constexpr std::string_view ClassName = "AddLightningEffectToTotemsAbility";
    std::string_view effectClassName() const override { return "LightningTotemEffect"; }
    ::EffectType effectType() const override { return ::EffectType::LightningTotem; }
};

class AddStompEffectToTotemsAbility : public AddEffectToTotemsAbility {
public:
    static constexpr std::string_view ClassName = "AddStompEffectToTotemsAbility";
    std::string_view effectClassName() const override { return "StompTotemEffect"; }
    ::EffectType effectType() const override { return ::EffectType::StompTotem; }
};

class AddWindFuryEffectToTotemsAbility : public AddEffectToTotemsAbility {
public:
    static constexpr std::string_view ClassName = "AddWindFuryEffectToTotemsAbility";
    std::string_view effectClassName() const override { return "WindFuryTotemEffect"; }
    ::EffectType effectType() const override { return ::EffectType::WindFuryTotem; }
};
