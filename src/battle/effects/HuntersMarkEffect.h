#pragma once
// The hunter's mark on an enemy: it gathers the damage its enemy takes from every other
// origin, and once that reaches "DamageMax" it bursts, dealing "DamageMultBonus" to the enemy
// as skill damage from the mark's own source, and goes. Hits of the marking skills and of
// marks never count, so the volley that lays a mark (and a burst) cannot set one off.
// Both amounts arrive as damage already worked out by the skill that marks.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/battle/effects/Effect.h"

class EnemyScript;

class HuntersMarkEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "HuntersMarkEffect";
    static constexpr const char* ExplosionTemplatePath = "ParticleSystem/Heroes/ActiveSkills/HuntersMarkExplosion";
    /// What a mark reads when its creator gives no amount.
    static constexpr float DefaultDamageMax = 30, DefaultBurstDamage = 30;

    ::EffectType EffectType() const override { return ::EffectType::HuntersMark; }
    /// The mark helps its hunters: it counts as a buff.
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "HuntersMark"; }
    /// "EFFECT_DESC_HuntersMark", localized.
    std::string GetDescriptionString() const override;
    /// The base Init, then "DamageMax" and "DamageMultBonus", and the carrier's damage followed.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void UnregisterHandlers() override;

    /// Whether a hit from `source` is left out of the gathered damage: one of the marking
    /// skills, or a mark.
    static bool IsMarkSource(const Source* source);

    float damageMax = DefaultDamageMax;
    float burstDamage = DefaultBurstDamage;
    /// The damage gathered since the mark was laid.
    float damageTaken = 0;

private:
    void OnEnemyDamaged(EnemyScript* enemy, const SourcePtr& source, float damage);
    void Burst(EnemyScript& enemy);

    engine::Subscription damaged_;
};
