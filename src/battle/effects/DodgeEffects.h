#pragma once
// Ranged-attack dodge and deflect: hero effects that turn a ranged enemy attack into a miss.
//
// DodgeRangedAttacksEffect rolls, in its hero's pre-hit stage, "ActivationChance" for every
// attack of an enemy attack ability flagged ranged; anything else (melee, skills, effects)
// passes untouched. A dodged hit is a miss from then on: the damage call ends as an evasion.
// A hit an earlier handler already missed is not rolled again.
//
// DeflectRangedAttacksEffect also rolls on hits already missed, and sends the attack back: a
// shot flies from the hero to the attacker (the battle waits for it) and lays on it a damage
// debuff ("Amount" as its DamageMult) for "Duration" + 1 turns; a new deflection against the
// same enemy replaces that debuff. An attacker that dies meanwhile gets nothing.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class EnemyAttackAbility;
class EnemyScript;
class HeroScript;
class TargetHitInfo;

/// Registers every class of this file with the effect registry; start-up calls it once.
void RegisterDodgeEffectClasses();

class DodgeRangedAttacksEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "DodgeRangedAttacksEffect";
    static constexpr const char* DODGED_LOCALIZATION_KEY = "DODGED";

    ::EffectType EffectType() const override { return ::EffectType::DodgeRangedAttacks; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "DodgeRangedAttacks"; }
    std::string GetDescriptionString() const override;
    /// The hero first, the base Init (which adds the pre-hit handler), then "ActivationChance".
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void RegisterHandlers() override;
    void UnregisterHandlers() override;
    /// Whether this hit is dodged (see the header note); shows the text and raises
    /// DodgeTriggered on a dodge.
    bool CheckDodgeable(const SourcePtr& source, const TargetHitInfo& targetHitInfo);

    /// Raised after each dodge.
    engine::Event<> DodgeTriggered;
    float activationChance = 0;

protected:
    virtual const char* evasionLocalizationString() const { return DODGED_LOCALIZATION_KEY; }
    virtual bool activateOnAlreadyDodged() const { return false; }
    virtual void EvasionHandler(EnemyAttackAbility* /*attack*/) {}
    /// The description key; the deflect gives its own.
    virtual std::string_view DescriptionKey() const { return "EFFECT_DESC_DodgeRangedAttacksEffect"; }

    engine::Handle<HeroScript> heroOwner;

private:
    engine::Subscription preHit_;
};

class DeflectRangedAttacksEffect : public DodgeRangedAttacksEffect {
public:
    static constexpr std::string_view ClassName = "DeflectRangedAttacksEffect";
    static constexpr const char* DEFLECTED_LOCALIZATION_KEY = "DEFLECTED";

    ::EffectType EffectType() const override { return ::EffectType::DeflectRangedAttacks; }
    std::string GetIconString() const override { return "DeflectRangedAttacks"; }
    /// The dodge's Init, then "Duration" + 1 and "Amount" (1) for the debuff.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    int debuffDuration = 1;
    float damageMult = 1;

protected:
    const char* evasionLocalizationString() const override { return DEFLECTED_LOCALIZATION_KEY; }
    bool activateOnAlreadyDodged() const override { return true; }
    void EvasionHandler(EnemyAttackAbility* attack) override;
    std::string_view DescriptionKey() const override { return "EFFECT_DESC_DeflectRangedAttacksEffect"; }

private:
    void LayDebuff(EnemyScript* enemy);

    EffectParameters debuffParams = std::make_shared<engine::Dictionary>();
    /// The debuff last laid on each attacker.
    std::vector<std::pair<engine::Handle<EnemyScript>, engine::Handle<Effect>>> appliedDebuffs;
};
