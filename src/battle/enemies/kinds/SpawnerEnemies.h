#pragma once
// The spawner boss and the spawner. The spawner boss walks down like a common enemy, leaps
// across the board with its action (SpawnerBossActionAbility), refills the board after moving
// (SpawnerBossPostMoveAbility), takes "BombDamageMult" times the damage of walking bombers'
// death blasts, and enrages once below its damaged ability's threshold, checked at its turn
// start and end; enraged, its leap is ready every turn. The spawner is a common enemy that
// lays eggs (LayEggAbility).

#include "engine/core/Event.h"
#include "src/battle/enemies/BossEnemyScript.h"

class SpawnerBossActionAbility;
class SpawnerBossDamagedAbility;
class SpawnerBossPostMoveAbility;
class StageCell;
class TargetHitInfo;

ZV_ENUM(SpawnerBossEnemyAnim, int, None = 0, EnterStart = 1, EnterEnd = 2, RoarLoop = 3, RoarToIdle = 4, Idle = 5,
        WalkStart = 6, WalkMid = 7, WalkEnd = 8, IdleToAttackReady = 9, AttackReady = 10, JumpStart = 11, JumpMid = 12,
        JumpToIdle = 13, Damage1 = 14, Damage2 = 15, Damage3 = 16, AttackReadyDamage1 = 17, AttackReadyDamage2 = 18,
        AttackReadyDamage3 = 19, Death = 20)
ZV_ENUM(SpawnerEnemyAnimation, int, None = 0, Idle = 1, IdleToLayReady = 2, LayReady = 3, LayStart = 4,
        LayStartNoEgg = 5, LayEnd = 6, Fly = 7, Land = 8, WalkStart = 9, WalkMid = 10, WalkEnd = 11, Damage1 = 12,
        Damage2 = 13, Damage3 = 14, Death = 15, IdleToDestructReady = 16, DestructReady = 17, Destruct = 18)

/// Registers the two kinds.
void RegisterSpawnerKinds();
/// Registers the looks of the spawner boss's effects (its hit on the heroes, its spawn bolts).
void RegisterSpawnerBossTemplates();

class SpawnerBossEnemyScript : public BossEnemyScript {
public:
    static constexpr std::string_view ClassName = "SpawnerBossEnemyScript";

    /// The boss's, then its pre-hit, enrage and action listeners.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// The enrage check, then the common turn start.
    void OnTurnStart() override;
    /// The enrage check, then the boss's turn end.
    void OnTurnEnd() override;
    /// The leap is ready.
    bool WillAttack() const override;
    /// The attack-ready pose while the leap is ready, else idle.
    void PlayDefaultAnimation() override;
    /// The leap's current damage.
    float GetDisplayDamage() const override;
    /// The ring of cells around the boss's footprint (SpawnerBossRing::Around).
    std::vector<StageCell*> GetSurroundingCells() const;
    /// Bomb damage x the damaged ability's "BombDamageMult".
    void PreHitHandler(EnemyScript* enemy, TargetHitInfo& hitInfo, const SourcePtr& source);
    /// The enrage with "RoarLoop", then "RoarToIdle" and the default pose.
    void EnragedHandler(EnemyAbility* ability);

    SpawnerBossActionAbility* actionAbility = nullptr;
    SpawnerBossPostMoveAbility* postMoveAbility = nullptr;
    SpawnerBossDamagedAbility* damagedAbility = nullptr;

protected:
    void CreateAllAbilities() override;

private:
    engine::Subscription preHit_;
    engine::Subscription enraged_;
    engine::Subscription acted_;
};

class SpawnerEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "SpawnerEnemyScript";

    const EnumTable& AnimationEnumType() const override;
    /// The lay-ready pose while it will lay or stands in row 0, else idle.
    void PlayDefaultAnimation() override;
    /// It lays eggs and deals no damage itself.
    float GetDisplayDamage() const override { return 0; }

protected:
    void CreateAllAbilities() override;
};
