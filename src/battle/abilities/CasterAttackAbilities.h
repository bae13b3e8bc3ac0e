#pragma once
// Two ranged attacks that leave a status behind: the magic caster's bolts at up to "NumTargets"
// heroes without its status ("StatusEffect", Silence by default, for "Duration" turns), and the
// hatchling's fireball at the nearest hero that is not burning, which then burns for
// "DotDuration" turns at "DotDamageMult" x its damage. A hero that evades the hit gets no
// status; the burn rolls evasion once more.
//
// The caster's bolts fly as flights of the battle toolbox, the hatchling's fireball as an
// attack object ("Prefabs/EnemyAttack/DragonFireBall", an EnemyHatchlingProjectile); both hold
// the battle's wait until they land, and a hero that died meanwhile is not struck.

#include <memory>
#include <string>

#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/model/EffectType.h"

class ITarget;

class MagicCasterAttackAbility : public RangedEnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "MagicCasterAttackAbility";
    static constexpr const char* FirePs = "ParticleSystem/Enemies/Effect/MagicCasterCast";
    static constexpr const char* ProjectilePs = "ParticleSystem/Enemies/Effect/MagicCasterProjectile";
    static constexpr float BOLT_TIME = 1;

    /// The ranged Init, "NumTargets" (2), "StatusEffect" (Silence), "Duration" (2).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The attack animation with the bolts at its hit frame, then Complete; no stagger.
    void Activate() override;
    /// The bolts: each target damaged on arrival and, when hit, given the status.
    Action GetOnHitAction() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    void ApplyEffect(ITarget* target);

    ::EffectType statusEffectType = ::EffectType::Silence;
    int targets = 2;
    int statusDuration = 2;
    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;
};

class HatchlingAttackAbility : public RangedEnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "HatchlingAttackAbility";
    static constexpr const char* FlamePrefab = "Prefabs/EnemyAttack/DragonFireBall";
    static constexpr const char* FlameOnHitPs = "ParticleSystem/Heroes/DamageEffects/OnFireBurningLingerIgnite";

    /// The ranged Init, "DotDamageMult" (1), "DotDuration" (3).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The fireball at the nearest hero that is not burning; without its template, the burn
    /// at once.
    Action GetOnHitAction() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The burn on `target` unless a hero evades it.
    void BurnTarget(ITarget* target);
    /// The owner's current damage x dotDamageMult.
    float GetDotDamage() const;

    float dotDamageMult = 1;
    int dotDuration = 3;
    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;
};
