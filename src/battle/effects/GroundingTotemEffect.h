#pragma once
// The grounding totem's effect: it draws the fire of the ranged enemies around it and answers
// each ranged hit. The taunt is the grounding taunt (GroundingTotemRangedTauntAbility), laid
// on the totem with the effect's "AreaX" x "AreaY": every ranged enemy in the box aims its
// ability attacks at the totem, and the box follows everyone's moves. Each time a ranged
// enemy's ability is about to hit the totem, the totem bursts: after EnemyAttackWaitMax every
// targetable enemy of the box (the attacker too when it stands there) takes the totem's skill
// damage ("BaseDamageMult", "DamageMult", "GrowthRate"). The burst holds a wait of the totem
// until WAIT_DURATION after the damage; an empty box releases it at once. It never runs in
// the totem sub-phase.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/TotemEffects.h"
#include "src/battle/skills/passive/TargetFilter.h"

class GroundingTotemRangedTauntAbility;
class TargetHitInfo;

class GroundingTotemEffect : public TotemEffect {
public:
    static constexpr std::string_view ClassName = "GroundingTotemEffect";
    static constexpr float WAIT_DURATION = 0.75f;
    static constexpr const char* attackPrefabResource = "ParticleSystem/Enemies/Effect/TotemPoof";

    ::EffectType EffectType() const override { return ::EffectType::GroundingTotem; }
    ::TotemEffectType TotemEffectType() const override { return ::TotemEffectType::Rocksteady; }
    std::string GetIconString() const override { return "GroundingTotem"; }
    /// The localized "EFFECT_DESC_GroundingTotemEffect": the two sides, the damage.
    std::string GetDescriptionString() const override;
    /// The totem set-up, the keys, the taunt on the totem and the pre-hit listener.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Stops listening and lifts the taunt, then the base removal.
    void OnEffectRemoved() override;
    /// The totem's skill damage.
    float GetCurrentDamage() const;
    /// One burst on the box's targetable enemies.
    void Attack();

    int areaX = 0, areaY = 0, columnRange = 0, rowRange = 0;
    float growthRate = 1, damageMult = 0, baseDamageMult = 0;
    TargetFilter damageFilter;

private:
    void EnemyPreHitHandler(const SourcePtr& source);
    void LiftTaunt();

    engine::Handle<GroundingTotemRangedTauntAbility> taunt_;
    engine::Subscription preHit_;
};
