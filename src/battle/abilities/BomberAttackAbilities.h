#pragma once
// The actions of the self-destructing enemies: they act only in row 0 (default "Range" 0) and
// die doing it. The status divers fly into the nearest hero with the self-destruct damage and a
// status; the acid, arctic and walking bombers walk straight down their column to the heroes'
// line and explode there, hurting a hero within their reach. Each death is the bomber's own:
// it is killed by its own ability, so no hero is credited with it, and it sets the owner's
// flags that keep its death ability from firing a second time.
//
// Parameters: "StatusEffect" (Stun) and "Duration" (3) of the status given to the hero; the
// poison's "DotDamageMult" (0); the acid's "DotDamageMult" (0), "DoTRange" (0), "ScalePS" (1);
// the arctic's "ChilledDamageMultAdd" (0), "ChilledRange" (0), "ScalePS" (1); the walking
// bomber's "DamageRange" (1); with those of the attack bases.

#include <functional>
#include <string>

#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/model/EffectType.h"

class HeroScript;

/// What the bombers that walk down to the heroes' line share.
class BomberWalkAbility : public EnemyDestructAttackAbility {
protected:
    /// The owner walks straight down to the target's level, then `onArrival(target)`; the owner
    /// is killed by this ability afterwards and the activation completes. No target: the owner
    /// dies in place.
    void WalkDownAndExplode(std::function<void(ITarget*)> onArrival);
    /// The damage of an explosion at the heroes' line: no hit sound, past evasion.
    void HitAtLine(ITarget* target, float damage);
    /// The explosion template at the owner, scaled.
    void ShowExplosion(const std::string& path, float scale);
    /// Whether the board column nearest `target` lies within `range` columns of the owner's.
    bool InReach(const ITarget* target, int range) const;
};

class StatusDeathAttackAbility : public BomberWalkAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathAttackAbility";

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Marks the owner as destructing, then the attack.
    void Activate() override;
    /// The self-destruct row, then the status row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The dive into the nearest hero: destruct damage, and the status when it hit.
    void ActivateRowZero(Action onComplete) override;
    /// No plain damage: the dive deals the self-destruct damage.
    float GetCurrentDamage() const override { return 0; }
    virtual void ApplyStatusEffectToHero(HeroScript* hero);

    EffectType statusEffectType = EffectType::Stun;
    int statusDuration = 3;
    std::string attackIcon = "iconCoreEnemySkillMeleeAttack";
    std::string abilityName = "StatusDeathAttackAbility";
    std::string cachedStatusString;

protected:
    /// `path` at the hero, scaled 0.3 x 0.4.
    static void ShowAtHero(const std::string& path, const HeroScript* hero);
};

class StatusDeathPoisonAttackAbility : public StatusDeathAttackAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathPoisonAttackAbility";
    static constexpr const char* EXPLOSION_PS_PATH = "ParticleSystem/Enemies/Effect/PoisonAOE";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The owner's current damage x "DotDamageMult": the poison's damage per turn.
    float GetCurrentDamage() const override;
    void ApplyStatusEffectToHero(HeroScript* hero) override;
    virtual std::string GetPSEffectPath() const { return EXPLOSION_PS_PATH; }

    float dotDamageMult = 0;
};

/// The hot skeleton's self-destruct: the poison blob's, burning the heroes it hits.
class StatusDeathBurnAttackAbility : public StatusDeathPoisonAttackAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathBurnAttackAbility";
    static constexpr const char* EXPLOSION_PS_PATH = "ParticleSystem/Enemies/Effect/BombExplosionAOE";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::string GetPSEffectPath() const override { return EXPLOSION_PS_PATH; }
};

class AcidBomberAttackAbility : public StatusDeathAttackAbility {
public:
    static constexpr std::string_view ClassName = "AcidBomberAttackAbility";
    static constexpr const char* PS_PATH = "ParticleSystem/Enemies/Effect/AcidExplosionAOE";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The walk down and the explosion: damage and acid on a hero within "DoTRange" columns.
    void Activate() override;
    float GetCurrentDamage() const override { return EnemyAttackAbility::GetCurrentDamage(); }
    void ApplyStatusEffectToHero(HeroScript* hero) override;
    float GetDoTDamage() const;

    float dotDamageMult = 0;
    int dotRange = 0;
    float scalePS = 1;
};

class ArcticBomberActionAbility : public StatusDeathAttackAbility {
public:
    static constexpr std::string_view ClassName = "ArcticBomberActionAbility";
    static constexpr const char* PS_PATH = "ParticleSystem/Enemies/Effect/ArcticExplosionAOE";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The walk down and the explosion: damage and a chill on a hero within "ChilledRange".
    void Activate() override;
    float GetCurrentDamage() const override { return EnemyAttackAbility::GetCurrentDamage(); }
    void ApplyStatusEffectToHero(HeroScript* hero) override;

    float chilledDamageMultAdd = 0;
    int chilledRange = 0;
    float scalePS = 1;
};

class WalkingBomberActionAbility : public BomberWalkAbility {
public:
    static constexpr std::string_view ClassName = "WalkingBomberActionAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// One short self-destruct row with the current damage.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// Disarms the owner's death blast, walks down and explodes by its row and column flags.
    void Activate() override;
    float GetCurrentDamage() const override { return EnemyAttackAbility::GetCurrentDamage(); }

    int DamageRange = 1;
    bool hitRow = false;
    bool hitCol = false;
};
