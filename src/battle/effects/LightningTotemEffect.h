#pragma once
// The lightning totem's effect: in the totem sub-phase's Lightning group it fires a volley of
// "ProjectileCount" bolts (at least 1), spread over about INITIAL_ATTACK_TIME, each at a
// random enemy (not "ImmuneAll") of the "AreaX" x "AreaY" box around the totem, dealing the
// totem's skill damage ("BaseDamageMult", "DamageMult", "GrowthRate") on arrival. A bolt
// whose enemy is gone on arrival is fired again while MAX_ATTACK_TIME has not passed since
// the volley began; a bolt that finds no enemy ends the volley. The effect completes
// POST_ATTACK_DELAY after the last bolt, and at once when the box holds no enemy.

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "src/battle/effects/TotemEffects.h"
#include "src/battle/skills/passive/TargetFilter.h"

class LightningTotemEffect : public ControlledTotemEffect {
public:
    static constexpr std::string_view ClassName = "LightningTotemEffect";
    static constexpr float PROJECTILE_DURATION = 0.8f;
    static constexpr float POST_ATTACK_DELAY = 0.2f;
    static constexpr float INITIAL_ATTACK_TIME = 1;
    static constexpr float MAX_ATTACK_TIME = 2;
    static constexpr const char* attackPrefabResource = "ParticleSystem/Heroes/Skills/ActiveSkillTotem/TotemAttack";
    static constexpr const char* attackImpactPrefabResource =
        "ParticleSystem/Heroes/Skills/ActiveSkillTotem/TotemAttackImpact";

    ::EffectType EffectType() const override { return ::EffectType::LightningTotem; }
    ::TotemEffectType TotemEffectType() const override { return ::TotemEffectType::Lightning; }
    std::string GetIconString() const override { return "LightningTotem"; }
    /// The localized "EFFECT_DESC_LightningTotemEffect": bolts, damage, the two sides.
    std::string GetDescriptionString() const override;
    /// The totem set-up, the keys and the box's reach.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The volley, once per turn.
    void Activate() override;
    /// The totem's skill damage.
    float GetCurrentDamage() const;

    float growthRate = 1, damageMult = 0, baseDamageMult = 0;
    int areaX = 0, areaY = 0, projectileCount = 1, columnRange = 0, rowRange = 0;
    int projectilesRemaining = 0, projectilesLive = 0;
    float attackStartTime = 0, attackDelay = 1;
    TargetFilter targetFilter;

private:
    /// One bolt now at a random enemy of the box; none left ends the volley.
    void FireProjectile();
    /// One bolt has finished; the last one ends the volley after POST_ATTACK_DELAY.
    void IndividualAttackComplete();
    void StopPendingProjectiles();

    SourcePtr damageSource;
    std::function<void()> waitComplete;
    std::vector<engine::RoutineHandle> pendingProjectiles;
    /// Counts the volleys, so a late bolt of an earlier one changes nothing.
    int volley = 0;
};
