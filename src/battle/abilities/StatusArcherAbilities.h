#pragma once
// Archers whose arrows leave a status effect on the heroes they hit: acid that burns over
// time, poison, and a chill that makes the hero take more damage. One volley shoots up to
// "NumTargets" heroes at once, preferring the nearest heroes that do not carry the effect yet;
// the effect lands only with an arrow that hits (an evaded arrow applies nothing). In row 0
// they self-destruct like every ranged attack.
//
// Parameters, with those of ArcherAttackAbility: acid "DotDamageMult" (1: the acid's damage
// per turn is the owner's current damage at the hit times this) and "DotDuration" (3 turns;
// its "Duration" is not read); poison "Duration" (0); chill "DamageTakenMultAdd" (0) and
// "Duration" (0).

#include <memory>
#include <string>

#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/model/EffectType.h"

class StatusEffectArcherAttackAbility : public ArcherAttackAbility {
public:
    /// The status volley (see the header note).
    Action GetOnHitAction() override;
    /// Puts the kind's effect on `target`, which an arrow has just hit.
    virtual void ApplyEffect(ITarget* target) = 0;

    ::EffectType statusEffectType = ::EffectType::None;

protected:
    /// The arrow row, the sentence row of `icon` with `arguments`, and the self-destruct row.
    std::vector<AbilityDisplayInfo> StatusRows(std::string_view icon, const std::string& sentence) const;
    /// "ENEMY_ABILITY_INFO_" + the class name.
    std::string InfoId() const;
};

class DOTArcherAttackAbility : public StatusEffectArcherAttackAbility {
public:
    static constexpr std::string_view ClassName = "DOTArcherAttackAbility";
    static constexpr std::string_view DotDamageMultTag = "DotDamageMult";
    static constexpr std::string_view DotDurationTag = "DotDuration";
    static constexpr const char* ArrowPath = "Prefabs/EnemyAttack/AcidArrow";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void ApplyEffect(ITarget* target) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The owner's current damage x dotDamageMult.
    float GetDotDamage() const;

    int dotDuration = 3;
    float dotDamageMult = 1;
    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;
};

class PoisonArcherAttackAbility : public StatusEffectArcherAttackAbility {
public:
    static constexpr std::string_view ClassName = "PoisonArcherAttackAbility";
    static constexpr const char* ArrowPath = "Prefabs/EnemyAttack/PoisonArrow";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void ApplyEffect(ITarget* target) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;
};

class StunArcherAttackAbility : public StatusEffectArcherAttackAbility {
public:
    static constexpr std::string_view ClassName = "StunArcherAttackAbility";
    static constexpr const char* ArrowPath = "Prefabs/EnemyAttack/IceArrow";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void ApplyEffect(ITarget* target) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    float damageTakenMultAdd = 0;
};
