#pragma once
// The attacks of totems, which work for the heroes: they strike the enemies around the totem.
// A totem placed by a hero skill (its Creator) deals that skill's damage, which counts as the
// hero's skill damage and names the skill as its source; a totem without a creator deals its
// own current damage x "DamageMult" under the ability's source.
//
// EssenceDrainTotemAttackAbility (turn start): drains every enemy in its area (never pawns,
// the intangible or "ImmuneAll"), gains "ChargeCount" charges per enemy drained, shown as
// pips under the totem, and at "ActivationCount" charges spends them: the heroes gain one
// mana charge and the enemies drained this turn are silenced for a turn. Leftover charges
// stay, so a release can come in a turn that drains nobody.
// GroundingTotemAttackAbility: one blast on every enemy of the area.
// LightningTotemAttackAbility: "ProjectileCount" bolts, 0.2 s apart, each at a random enemy
// of the area; a bolt whose enemy is gone on arrival is fired again while the area holds one.
//
// Areas: "AreaX" x "AreaY" cells centred on the totem (each side's reach is (side - the
// totem's size) / 2). The drain and the lightning read their keys from the totem's own
// parameters first, where a placing skill hands them.

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/skills/passive/TargetFilter.h"

class EnemyScript;
class EssenceDrainCounter;
class Source;
class TotemEnemyScript;

/// Registers the classes of this file with the ability registry.
void RegisterTotemAttackAbilityClasses();
/// Registers the particle templates of the totem attacks and the drain's counter.
void RegisterTotemAttackTemplates();

/// What the totem attacks share: the area, the placing skill's damage and source.
namespace totemattack {
/// The source of a totem's hit: the placing skill when there is one, else `ability`.
std::shared_ptr<Source> MakeSource(EnemyAbility* ability, const TotemEnemyScript* totem);
/// The placing skill's damage of its hero, or `ownDamage` for a totem without a creator.
float SkillDamage(const TotemEnemyScript* totem, float baseDamageMult, float damageMult, float growthRate,
                  float ownDamage);
/// The enemies in the box around `totem`, each once, board order, `filter` applied.
std::vector<EnemyScript*> EnemiesAround(const EnemyScript* totem, int columnRange, int rowRange,
                                        const TargetFilter& filter);
}  // namespace totemattack

class EssenceDrainTotemAttackAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "EssenceDrainTotemAttackAbility";
    static constexpr int DEFAULT_PARAM_VALUES = 3;
    static constexpr float PS_DIVIDER_SCALE = 5;
    static constexpr float ORB_FLIGHT_TIME = 1;
    static constexpr float MANA_FLIGHT_TIME = 0.5f;
    static constexpr float PS_LIFETIME = 2;
    static constexpr const char* attackPrefabResource = "ParticleSystem/Enemies/Effect/EssenceDrainPS";
    static constexpr const char* silencePrefabResource = "ParticleSystem/Enemies/Effect/EssenceDrainSilencePS";
    static constexpr const char* chargeGainPrefabResource = "ParticleSystem/Enemies/Effect/EssenceDrainChargeGainPS";

    /// The attack's, the keys, the area, the filter and the counter under the totem's view.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Always: the drain runs at every turn start.
    bool CanActivate() override { return true; }
    /// The drain, then a release when enough charges are held; completes at once.
    void Activate() override;
    /// One row: the charges a release needs.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The placing skill's damage, or the totem's own x DamageMult.
    float GetCurrentDamage() const override;

    /// The counter shows the charges held.
    void SetVisuals();
    int TotalChargesGained() const { return totalChargesGained; }
    EssenceDrainCounter* Counter() const;

    float growthRate = 0, baseDamageMult = 0;
    int areaX = DEFAULT_PARAM_VALUES, areaY = DEFAULT_PARAM_VALUES;
    int columnRange = 0, rowRange = 0;
    int chargeCount = DEFAULT_PARAM_VALUES;
    int activationCount = DEFAULT_PARAM_VALUES;
    float psScaleX = 1, psScaleY = 1;
    TargetFilter targetFilter;

private:
    int totalChargesGained = 0;
    std::shared_ptr<::Source> damageSource;
    engine::Handle<EssenceDrainCounter> essenceDrainCounter;
};

class GroundingTotemAttackAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "GroundingTotemAttackAbility";
    static constexpr const char* attackPrefabResource = "ParticleSystem/Enemies/Effect/TotemPoof";
    /// Seconds between the blast and the completion.
    static constexpr float COMPLETE_DELAY = 0.75f;

    /// The attack's, "Damage" (the totem's current damage x DamageMult), "Distance" (1),
    /// "AreaX", "AreaY" (3, 3) and the filter.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The blast; holds a wait handle on the totem until it completes.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    int areaX = 3, areaY = 3, columnRange = 1, rowRange = 1, distance = 1;
    float damage = 0;
    TargetFilter targetFilter;

private:
    std::shared_ptr<::Source> damageSource;
};

class LightningTotemAttackAbility : public RangedEnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "LightningTotemAttackAbility";
    static constexpr float ATTACK_TIME = 1;
    static constexpr float POST_ATTACK_DELAY = 0.7f;
    static constexpr float PROJECTILE_TIMING_OFFSET = 0.2f;
    static constexpr const char* attackPrefabResource = "ParticleSystem/Heroes/Skills/ActiveSkillTotem/TotemAttack";
    static constexpr const char* attackImpactPrefabResource =
        "ParticleSystem/Heroes/Skills/ActiveSkillTotem/TotemAttackImpact";

    /// The ranged attack's, the keys, the area and the filter.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    bool CanActivate() override { return true; }
    /// The volley; holds a wait handle on the totem until the last bolt has landed and
    /// POST_ATTACK_DELAY has passed.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    float GetCurrentDamage() const override;

    float growthRate = 0, baseDamageMult = 0;
    int areaX = 0, areaY = 0, projectileCount = 0, columnRange = 0, rowRange = 0;
    TargetFilter targetFilter;

private:
    /// Fires one bolt now at a random enemy of the area; with none left the volley ends.
    void FireBolt();
    /// One bolt has finished; the last one ends the volley.
    void FinishBolt();
    /// Every bolt not fired yet is dropped.
    void CancelPendingBolts();

    int enemyAttacksLaunched = 0;
    std::shared_ptr<::Source> damageSource;
    std::function<void()> waitComplete;
    std::vector<engine::RoutineHandle> pendingBolts;
    /// Counts the volleys, so a late bolt of an earlier one changes nothing.
    int volley = 0;
};
