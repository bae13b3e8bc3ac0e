#pragma once
// Heals that an effect carries out on its own schedule.
//
// HealOverTimeEffectScript heals its hero "HealAmount" once per player turn, at the turn's
// start (or, with "HealEndOfTurn", at its end), for as long as it lasts; a poisoned or dead
// hero is skipped that turn, and the heal visual plays only with a heal.
//
// HealHeroesOnDamageTakenEffect turns the damage its hero takes into healing for the others:
// with "Target" "OtherHeroes", each hit sends a projectile to every other hero of the battle
// (fixed when the effect begins) that heals it, on arrival, by the raw damage x "HealMult",
// named as the damaged hero's heal. Any other "Target" leaves the effect without behaviour,
// and a hit whose heal would be 0 sends nothing (nor holds the battle for it).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class HeroScript;

/// Registers the heal effects with the effect registry; start-up calls it once.
void RegisterHealEffectClasses();

class HealOverTimeEffectScript : public Effect {
public:
    static constexpr std::string_view ClassName = "HealOverTimeEffectScript";
    static constexpr std::string_view HealAmountKey = "HealAmount";
    static constexpr std::string_view HealEndOfTurnKey = "HealEndOfTurn";
    static constexpr const char* VisualPath = "ParticleSystem/Heroes/HeroHealPS";
    /// Seconds the heal visual stays.
    static constexpr float VisualSeconds = 2;

    ::EffectType EffectType() const override { return ::EffectType::HealOverTime; }
    bool IsBuff() const override { return true; }
    std::string_view visualEffectPrefabString() const override { return VisualPath; }
    std::string GetIconString() const override { return "HealOverTime"; }
    /// The localized "EFFECT_DESC_HealOverTime" with the amount.
    std::string GetDescriptionString() const override;
    /// The base Init, then "HealAmount" (0) and "HealEndOfTurn" (false).
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnTurnStartPlayer() override;
    void OnTurnEndPlayer() override;
    /// One heal of the carrier, with the effect's source, unless it is no hero or poisoned.
    void HealOwner();

    float healAmount = 0;
    bool healEndOfTurn = false;
};

class HealHeroesOnDamageTakenEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "HealHeroesOnDamageTakenEffect";
    static constexpr std::string_view HealMultKey = "HealMult";
    static constexpr std::string_view TargetKey = "Target";
    static constexpr std::string_view OtherHeroesTarget = "OtherHeroes";
    static constexpr const char* ProjectilePath = "ParticleSystem/Heroes/SkillProjectiles/HeroProjectile_Fire";

    ::EffectType EffectType() const override { return ::EffectType::OnHitEffect; }
    std::string_view visualEffectPrefabString() const override { return ProjectilePath; }
    std::string GetIconString() const override { return "HealHeroesOnDamageTaken"; }
    std::string GetDescriptionString() const override { return "Heal Heroes On Damage Taken"; }
    /// The base Init, then "HealMult" (0) and "Target" (empty); with "OtherHeroes" the other
    /// heroes of the battle and the carrier's damage.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Also stops hearing the carrier's damage.
    void UnregisterHandlers() override;

    float healMult = 0;
    std::string target;
    std::vector<engine::Handle<HeroScript>> targets;

private:
    void OnOwnerDamaged(HeroScript* damaged, float preMitigatedDamage);

    engine::Subscription ownerDamaged_;
};
