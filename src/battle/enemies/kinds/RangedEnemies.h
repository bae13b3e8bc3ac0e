#pragma once
// The common ranged kinds: the archer shoots arrows at the heroes from any row in its range;
// the ballista fires down its own column and hits only a hero standing in it; the
// multi-ballista marks the hero it will shoot at after each move and fires three bolts at that
// hero's column and the two beside it. All three throw themselves at the heroes from row 0
// (their attacks derive from the self-destruct attack).

#include "engine/core/Event.h"
#include "src/battle/enemies/EnemyScript.h"

class ArcherAttackAbility;
class MultiBallistaTargetingAbility;

ZV_ENUM(ArcherEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, AttackReadyToFallenIdle = 6, FallenIdle = 7, FallenDamage1 = 8, FallenDamage2 = 9,
        FallenDamage3 = 10, FallenDeath = 11, FallenToIdle = 12, WalkStart = 13, WalkMid = 14, WalkEnd = 15,
        SummonStart = 16, SummonEnd = 17, Damage1 = 18, Damage2 = 19, Damage3 = 20, Death = 21,
        IdleToDestructReady = 22, DestructReady = 23, Destruct = 24)

class ArcherEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "ArcherEnemyScript";
    static constexpr std::string_view ArrowTemplate = "BallistaArrow";

    const EnumTable& AnimationEnumType() const override;
    /// The attack's damage.
    float GetDisplayDamage() const override;
    /// In row 0 the destruct-ready pose; elsewhere the attack-ready pose while it will attack,
    /// else idle.
    void PlayDefaultAnimation() override;

    /// The ballista's and the multi-ballista's attacks are archer attacks too.
    ArcherAttackAbility* archerAttackAbility = nullptr;

protected:
    /// OnAction: ArcherAttackAbility.
    void CreateAllAbilities() override;
    /// Binds Attack under OnAction with the "BallistaArrow" template, as the kind's attack.
    template <class Attack>
    Attack* BindAttack();
};

class BallistaEnemyScript : public ArcherEnemyScript {
public:
    static constexpr std::string_view ClassName = "BallistaEnemyScript";

protected:
    /// OnSpawn: EnemySpawnTeleportAbility; OnAction: BallistaAttackAbility.
    void CreateAllAbilities() override;
};

class MultiBallistaEnemyScript : public ArcherEnemyScript {
public:
    static constexpr std::string_view ClassName = "MultiBallistaEnemyScript";

    /// The common Init, then AttackHandler hears the attack's completion.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// The common game start, then the first target marker.
    void OnGameStart() override;
    /// A new marker on the closest hero (the bosses' post-move abilities call it on the
    /// multi-ballistas they spawned).
    void ActivateTargeting();
    /// The attack completed: its marker goes.
    void AttackHandler(EnemyAbility* ability);

    MultiBallistaTargetingAbility* targetingPostMoveAbility = nullptr;

protected:
    /// OnAction: MultiBallistaAttackAbility; OnPostMove: MultiBallistaTargetingAbility.
    void CreateAllAbilities() override;

private:
    engine::Subscription attackCompletion_;
};
