#pragma once
// Passive skills that answer the damage heroes take:
// - PassiveSkillThorn: every hero takes less damage, and the owner returns a share of each
//   enemy hit to the attacker (whatever the owner's state); from level 6 on the owner also has
//   more hit points.
// - PassiveSkillThickFur: part of each hit on the owner and its neighbours becomes pain spread
//   over the next turns. Sleep does not stop it; a stun or a silence does.
// - PassiveSkillQueenOfPain: the owner heals by a share of the damage any other hero takes.
// - PassiveSkillVengefulSpirit: a hit on the owner or a neighbour that was already at low
//   health shortens that hero's active-skill cooldowns.
//
// Neighbours are the heroes in the slots beside the owner and the owner itself, fixed as the
// battle starts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"

class TargetHitInfo;

/// Registers the classes of this file.
void RegisterDamageTakenSkillClasses();

class PassiveSkillThorn final : public PassiveSkill {
public:
    struct PassiveSkillThornTags {
        static constexpr std::string_view DamageReflect = "DamageReflect";
        static constexpr std::string_view DamageMultReduction = "DamageMultReduction";
    };
    /// The defaults of a level without the key, index = the skill's level (clamped).
    struct ThornDefaultValues {
        static constexpr float ReflectionAmount[10] = {0.2f, 0.25f, 0.25f, 0.3f, 0.3f, 0.3f, 0.4f, 0.4f, 0.5f, 0.5f};
        static constexpr float ReductionAmount[10] = {0.05f, 0.05f, 0.06f, 0.06f, 0.07f, 0.07f, 0.07f, 0.09f, 0.09f, 0.09f};
        static constexpr float HPBuff[10] = {0, 0, 0, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    };
    /// The burst on the attacker as the damage returns (the power-ups' collect look).
    static constexpr std::string_view DamageReturnTemplate = "ParticleSystem/PowerUps/Collect";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void UnregisterHandlers() override;

    float damageReductionPercentage = 0;
    float damageReflectPercentage = 0;
    /// Every hero's buff: a damage-taken multiplier of 1 - "DamageMultReduction".
    engine::Dictionary effectParams;
    /// The owner's hit-point buff: HPMult 1 + the level's HPBuff; empty (and never laid) where
    /// the table gives nothing.
    engine::Dictionary hpEffectParams;
    const SkillEffects& Buffs() const { return effects; }

    /// "SKILL_DESC_PassiveSkillThorn": {0} the returned share in percent, {1} 0.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Level 1 both lines, 2, 4, 7, 9 and 10 the return, 3, 5 and 8 the reduction, 6 the
    /// hit points; logged and empty outside 1 .. 10.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { effects.RemoveAll(); }

private:
    void OnOwnerDamaged(float finalDamage, const SourcePtr& source);

    std::shared_ptr<HeroSkillSource> skillSource;
    SkillEffects effects;
    engine::Subscription damaged_;
};

class PassiveSkillThickFur final : public PassiveSkill {
public:
    void OnGameStart() override;
    void UnregisterHandlers() override;

    /// False while the owner is dead, silenced or stunned; asleep, it still converts.
    bool Converts() const;
    /// The turns the converted damage is spread over: "Duration", at least 1.
    int PainTurns() const;

    /// "SKILL_DESC_PassiveSkillThickFur": {0} "DamageReductionMult" x 100, {1} "Duration".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// The fur marker on each neighbour's health bar.
    void PutEffectInForce() override;

private:
    void OnPreDamage(HeroScript* hero, TargetHitInfo& hitInfo, const SourcePtr& source);

    std::vector<engine::Handle<HeroScript>> adjacentHeroes;
    std::vector<engine::Subscription> preDamage_;
};

class PassiveSkillQueenOfPain final : public PassiveSkill {
public:
    /// The heal's flight and landing: the health trail and the hero heal looks.
    static constexpr std::string_view HealTrailTemplate = "ParticleSystem/HealthTrail";
    static constexpr std::string_view HealImpactTemplate = "ParticleSystem/Heroes/HeroHealPS";
    static constexpr float HEAL_TRAVEL_ANIMATION_DURATION = 0.8f;

    void OnGameStart() override;
    void UnregisterHandlers() override;

    /// "SKILL_DESC_PassiveSkillQueenOfPain": {0} "HealMult" x 100.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void OnOtherDamaged(HeroScript* hero, float finalDamage);
    void HealOwner(float amount);

    std::vector<engine::Subscription> damaged_;
};

class PassiveSkillVengefulSpirit final : public PassiveSkill {
public:
    static constexpr const char* VENGEFUL_SPIRIT_HOURGLASS = "HourglassVengefulSpirit";

    void OnGameStart() override;
    void UnregisterHandlers() override;

    /// "SKILL_DESC_PassiveSkillVengefulSpirit": {0} "HealthThreshold" x 100 and "%", {1}
    /// "CooldownReduction".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

private:
    void OnNeighbourDamaged(HeroScript* hero, float damageDealt);

    std::vector<engine::Handle<HeroScript>> adjacentHeroes;
    std::vector<engine::Subscription> damaged_;
};
