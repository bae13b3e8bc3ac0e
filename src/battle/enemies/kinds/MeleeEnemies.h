#pragma once
// The common melee kinds that walk toward the heroes and strike them: the swordsmen (the weak,
// acid, arctic and poison ones differ only in design data and in the attack class the effect
// swordsmen bind), the knight that charges instead of stepping, the pikeman whose spike ball
// changes how it reacts to hits, and the front blockers with their armoured bottom side.
//
// The swordsman and front-blocker families follow paths, so they provide the stepped walk the
// path abilities call; the swordsman also walks its melee lunge with the "Attacking" walk.

#include "src/battle/abilities/MeleeKindAbilities.h"
#include "src/battle/abilities/PathAbilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/KindSupport.h"

class ChargeMovementAbility;
class EnemyAttackAbility;
class MeleeAttackAbility;
class PikemanAttackAbility;

ZV_ENUM(SwordsmanEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, WalkStartAttacking = 9, WalkMidAttacking = 10,
        WalkEndAttacking = 11, Damage1 = 12, Damage2 = 13, Damage3 = 14, Death = 15)
ZV_ENUM(KnightEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, WalkStartAttacking = 9, WalkMidAttacking = 10,
        WalkEndAttacking = 11, Damage1 = 12, Damage2 = 13, Damage3 = 14, Death = 15)
ZV_ENUM(PikemanEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackLoop = 5, AttackEnd = 6, WalkStart = 7, WalkMid = 8, WalkEnd = 9, Damage1 = 10, Damage2 = 11,
        Damage3 = 12, Death = 13)
ZV_ENUM(FrontBlockerEnemyAnim, int, Idle = 0, WalkStart = 1, WalkMid = 2, WalkEnd = 3, Block = 4, Damage1 = 5,
        Damage2 = 6, Damage3 = 7, Death = 8, IdleToDestructReady = 9, DestructReady = 10, Destruct = 11)
ZV_ENUM(FrontBlockerWalkerEnemyAnim, int, Idle = 0, WalkStart = 1, WalkMid = 2, WalkEnd = 3, Block = 4,
        Damage1 = 5, Damage2 = 6, Damage3 = 7, Death = 8, IdleToDestructReady = 9, DestructReady = 10, Destruct = 11)

class SwordsmanEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "SwordsmanEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The melee attack's damage.
    float GetDisplayDamage() const override;
    /// The attack-ready pose while the attack can attack ("AttackReady" at once while
    /// attacking), else idle.
    void PlayDefaultAnimation() override;
    using EnemyScript::PlayPathingAnimation;
    void PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex, int numMovementActions,
                              float duration, std::function<void()> onComplete) override;
    using EnemyScript::PlayMovementAnimation;
    /// While attacking, the lunge: "WalkStartAttacking", "WalkMidAttacking" looping during the
    /// slide, "WalkEndAttacking", then the default animation and `onComplete`; otherwise the
    /// common walk.
    void PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition, float duration,
                               float animationSpeed, std::function<void()> onComplete,
                               std::function<void()> onStart) override;

    MeleeAttackAbility* attackAbility = nullptr;
    EnemyKinds::SteppedWalk walk;

protected:
    /// OnAction: MeleeAttackAbility; OnPostAction: EnemyPathAbility; OnSpawn:
    /// EnemySpawnTeleportAbility.
    void CreateAllAbilities() override;
    /// The same with the melee attack class Attack.
    template <class Attack>
    void BindSwordsman();
};

class WeakSwordsmanEnemyScript : public SwordsmanEnemyScript {
public:
    static constexpr std::string_view ClassName = "WeakSwordsmanEnemyScript";
};

/// The effect swordsmen: the melee attack applies the design's "EffectType".
class EffectSwordsmanEnemyScript : public SwordsmanEnemyScript {
protected:
    void CreateAllAbilities() override;
};

class SwordsmanAcidEnemyScript : public EffectSwordsmanEnemyScript {
public:
    static constexpr std::string_view ClassName = "SwordsmanAcidEnemyScript";
};
class SwordsmanArcticEnemyScript : public EffectSwordsmanEnemyScript {
public:
    static constexpr std::string_view ClassName = "SwordsmanArcticEnemyScript";
};
class SwordsmanPoisonEnemyScript : public EffectSwordsmanEnemyScript {
public:
    static constexpr std::string_view ClassName = "SwordsmanPoisonEnemyScript";
};

class KnightEnemyScript : public SwordsmanEnemyScript {
public:
    static constexpr std::string_view ClassName = "KnightEnemyScript";
    static constexpr float KnightMoveAnimationSpeed = 4;

    const EnumTable& AnimationEnumType() const override;
    /// The charge instead of the ordinary step when it can activate.
    void OnMove() override;
    /// Where the charge ends when it can activate, else the ordinary next cell.
    ::BoardPosition GetNextMovePosition() const override;
    /// Activates the charge when it can activate (bosses' jumps call it on every knight).
    void TryActivateCharge();

    ChargeMovementAbility* chargeMovementAbility = nullptr;

protected:
    void Start() override;
    /// OnSpawn: EnemySpawnTeleportAbility; OnAction: MeleeAttackAbility; None:
    /// ChargeMovementAbility.
    void CreateAllAbilities() override;
};

class PikemanEnemyScript : public EnemyScript, public SpikeBallThrower {
public:
    static constexpr std::string_view ClassName = "PikemanEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The pike attack's damage.
    float GetDisplayDamage() const override;
    void PlayDefaultAnimation() override;
    /// While the spike ball is out only the hit flash; otherwise the common hit reaction.
    void PlayEnemyHitAnimation() override;

    void SetSpikeBallOut(bool out) override { IsAttacking = out; }

    PikemanAttackAbility* pikemanAttackAbility = nullptr;
    /// Set by the pike attack while its spike ball is out (not the enemy's IsAttacking).
    bool IsAttacking = false;

protected:
    /// OnAction: PikemanAttackAbility; OnSpawn: EnemySpawnTeleportAbility.
    void CreateAllAbilities() override;
    /// The common death; the spike ball and its chain go with the pikeman.
    void OnDeath() override;
};

class FrontBlockerEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "FrontBlockerEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    using EnemyScript::PlayPathingAnimation;
    void PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex, int numMovementActions,
                              float duration, std::function<void()> onComplete) override;

    EnemyKinds::SteppedWalk walk;

protected:
    /// OnAction: FrontBlockerAttackAbility; OnPreHit: FrontBlockerPreHitAbility;
    /// OnPostAction: EnemyPathAbility.
    void CreateAllAbilities() override;
};

/// A FrontBlockerWalker: its path ability shows the walk step by step.
class FrontBlockerWalkerEnemyScript : public FrontBlockerEnemyScript, public FrontBlockerWalker {
public:
    static constexpr std::string_view ClassName = "FrontBlockerWalkerEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// It never attacks: 0.
    float GetDisplayDamage() const override { return 0; }

protected:
    /// OnPreHit: BottomArmourAbility; OnPostAction: EnemyPathToBelowTargetAbility.
    void CreateAllAbilities() override;
};
