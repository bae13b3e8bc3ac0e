#pragma once
// The necromancers, who raise other enemies onto the board with their summon: the plain and
// the hot necromancer summon whenever the cooldown allows (the hot one also strikes back at a
// ball's hero and speeds its neighbours); the royal necromancer summons only while it has
// capacity, is bound to its summons (each one lost gives capacity back and costs it
// MaxHP / SpawnCount of health) and takes them all with it when it dies.

#include <map>
#include <set>

#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"

class NecromancerSummonAbility;

ZV_ENUM(NecromancerEnemyAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4, AttackStart = 5,
        AttackEnd = 6, AttackReady = 7, IdleToAttackReady = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, TeleportOut = 15, TeleportIn = 16)
ZV_ENUM(RoyalNecromancerEnemyAnim, int, None = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4, AttackStart = 5,
        AttackEnd = 6, AttackReady = 7, IdleToAttackReady = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, TeleportOut = 15, TeleportIn = 16)

class NecromancerEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "NecromancerEnemyScript";

    const EnumTable& AnimationEnumType() const override;
    void OnAction() override;
    void OnPostMove() override;
    /// The ready poses while the summon can activate, shown only on a new spawn or after the
    /// turn's move; else idle.
    void PlayDefaultAnimation() override;
    void PlayNonAttackIdleAnimation() override;

    NecromancerSummonAbility* necromancerSummonAbility = nullptr;
    bool hasMoved = false;

protected:
    void CreateAllAbilities() override;
};

class HotNecromancerEnemyScript : public NecromancerEnemyScript {
public:
    static constexpr std::string_view ClassName = "HotNecromancerEnemyScript";

protected:
    void CreateAllAbilities() override;
};

class RoyalNecromancerEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "RoyalNecromancerEnemyScript";
    static constexpr const char* ShieldPs = "ParticleSystem/Enemies/Effect/RoyalNecromancerShield";
    static constexpr const char* LineEffectPs = "ParticleSystem/Enemies/Effect/RoyalNecromancerVisual";
    static constexpr float RoyalMoveAnimationSpeed = 4;

    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    void PlayDefaultAnimation() override;
    void PlayNonAttackIdleAnimation() override;

    /// Summons arrive: capacity used, each bound (a link line to the skeleton knights).
    void EnemiesSpawnedHandler(const std::vector<EnemyScript*>& enemies);
    /// A summon is gone: one that did not go by its own hand gives capacity back and costs
    /// health.
    void EnemyDestroyedHandler(EnemyScript* enemy);
    /// A summon that rose as another kind stays bound as that kind.
    void EnemyTransformed(EnemyScript* newEnemy);
    bool IsBoundTo(const EnemyScript* enemy) const;

    NecromancerSummonAbility* necromancerSummonAbility = nullptr;
    std::shared_ptr<EnemySource> enemySource;

protected:
    void Start() override;
    void CreateAllAbilities() override;
    /// Takes every summon along (a summon that would rise as another kind stays dead).
    void OnDestroy() override;

private:
    void Bind(EnemyScript* enemy);
    void CheckAndCreateVisuals(EnemyScript* enemy);

    std::map<EnemyScript*, engine::Handle<EnemyScript>> enemiesSummoned;
    std::map<EnemyScript*, engine::Handle<engine::GameObject>> enemyEffectTable;
    std::vector<engine::Subscription> bindings_;
};

/// Registers the kinds of the spawning family (these and TransformingEnemies.h); the kind
/// registry calls it.
void RegisterSpawnFamilyKinds();
