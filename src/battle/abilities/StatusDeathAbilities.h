#pragma once
// What a status-death enemy leaves when it is killed (not when it blew itself up, which sets
// its IsDestructing): the poison, root, silence and stun members put their status on the
// enemies around it (the silence: on its row), the acid and arctic members an impact and a
// ground of acid or frost on the cells around it. Only enemies are touched, never heroes. The
// acid and arctic grounds are left out, their effect and sound kept, when the owner's death
// ability is disabled (its own explosion, or every boss already dead).
//
// Each member applies its own status unless the data names another: a stun bomber stuns, a
// silence bomber silences, a poison bomber poisons, and the root bomber always roots. The root
// reaches "Range" like the others, so its description's square is the one it affects, and a
// chilled ground without a "Duration" lasts one turn as a status would.
//
// Parameters (the ability's own): "Duration" (1), "StatusEffect" (the member's status),
// "Range" (2); the poison's "DotDamageMult" (0.6) and "ImpactDamageMult" (0.2); the acid's
// "DotDamageMult" (0.5) and "ImpactDamageMult" (0.2); the arctic's "ChilledDamageMultAdd" (0),
// "ImpactDamageMult" (0.2), "ChilledRange" (0) and "ScalePS" (1).

#include <string>

#include "engine/core/Value.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/effects/Effect.h"
#include "src/model/EffectType.h"

class StatusDeathOnDeathAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathOnDeathAbility";
    static constexpr int DefaultRange = 2;

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Unless the owner blew itself up: the enemies' effect, then the ground's. Then Complete.
    void Activate() override;
    /// One death row: the duration, the status and the side of the square.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    virtual void ApplyEffectToEnemies() {}
    virtual void ApplyEffectToGrid() {}
    /// The status the member applies when the data names none.
    virtual EffectType DefaultStatus() const { return EffectType::None; }

    EffectType statusEffectType = EffectType::None;
    int statusDuration = 1;
    int range = DefaultRange;
    int squareRange = 2 * DefaultRange + 1;
    std::string abilityName = "StatusDeathOnDeathAbility";
    std::string cachedStatusString;

protected:
    /// `effectType` for `duration` turns on each enemy around the owner within `reach`.
    void AfflictAround(int reach, EffectType effectType, int duration, bool refresh, const EffectParameters& parameters);
    /// Each enemy within `reach` of the owner takes `damage`.
    void DamageAround(int reach, float damage);
};

class StatusDeathPoisonAbility : public StatusDeathOnDeathAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathPoisonAbility";
    static constexpr const char* PoisonPath = "ParticleSystem/Enemies/Effect/PoisonAOE";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Each enemy within "Range": the impact, then the poison (one shared dictionary).
    void ApplyEffectToEnemies() override;
    EffectType DefaultStatus() const override { return EffectType::Poison; }

    float dotDamageMult = 0.6f;
    float impactDamageMult = 0.2f;
};

class StatusDeathRootAbility : public StatusDeathOnDeathAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathRootAbility";
    static constexpr int defaultRootDuration = 1;
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void ApplyEffectToEnemies() override;
    EffectType DefaultStatus() const override { return EffectType::Root; }

    int rootDuration = defaultRootDuration;
};

class StatusDeathSilenceAbility : public StatusDeathOnDeathAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathSilenceAbility";
    /// Every other enemy of the owner's row.
    void ApplyEffectToEnemies() override;
    EffectType DefaultStatus() const override { return EffectType::Silence; }
};

class StatusDeathStunAbility : public StatusDeathOnDeathAbility {
public:
    static constexpr std::string_view ClassName = "StatusDeathStunAbility";
    void ApplyEffectToEnemies() override;
    EffectType DefaultStatus() const override { return EffectType::Stun; }
};

class AcidBomberAbility : public StatusDeathOnDeathAbility {
public:
    static constexpr std::string_view ClassName = "AcidBomberAbility";
    static constexpr const char* PS_PATH = "ParticleSystem/Enemies/Effect/AcidExplosionAOE";
    static constexpr const char* ABILITY_NAME = "AcidGroundAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The effect and the splash; unless disabled, the impact and acid ground within "Range".
    void ApplyEffectToGrid() override;

    engine::Dictionary acidTerrainParameters;
    float dotDamageMult = 0.5f;
    float impactDamageMult = 0.2f;
};

class ArcticBomberPostDeathAbility : public StatusDeathOnDeathAbility {
public:
    static constexpr std::string_view ClassName = "ArcticBomberPostDeathAbility";
    static constexpr const char* PS_PATH = "ParticleSystem/Enemies/Effect/ArcticExplosionAOE";
    static constexpr const char* ABILITY_NAME = "ArcticGroundAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// As the acid's, with chilled ground within "ChilledRange".
    void ApplyEffectToGrid() override;

    engine::Dictionary chilledTerrainParameters;
    float chilledDamageMultAdd = 0;
    float impactDamageMult = 0.2f;
    float scalePS = 1;
    int chilledRange = 0;
};
