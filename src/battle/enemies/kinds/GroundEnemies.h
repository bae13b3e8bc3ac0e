#pragma once
// The common enemies that mostly wait in their cell and act at the heroes' row: the armoured
// pawn and the crate, which throw themselves at a hero from row 0; the skeletons, which rise
// from the ground when they spawn (the hot one charges and burns); the sculptor, which creates
// enemies; and the tombstone, a grave a hero's skill places that radiates an aura and goes
// when it reaches row 0.

#include "src/battle/enemies/EnemyScript.h"

class ChargeMovementAbility;
class EnemyAttackAbility;
class PawnDestructAttackAbility;

ZV_ENUM(PawnEnemyAnim, int, None = 0, Idle = 1, IdleToDestructReady = 2, DestructReady = 3, Destruct = 4,
        WalkStart = 5, WalkMid = 6, WalkEnd = 7, Damage1 = 8, Damage2 = 9, Damage3 = 10, Death = 11)
ZV_ENUM(SkeletonEnemyAnim, int, Spawn = 0, Idle = 1, WalkStart = 2, WalkMid = 3, WalkEnd = 4, Damage1 = 5,
        Damage2 = 6, Damage3 = 7, Death = 8, IdleToDestructReady = 9, DestructReady = 10, Destruct = 11)
ZV_ENUM(SkeletonKnightEnemyAnim, int, ChargeEnd = 0, AttackStart = 1, AttackEnd = 2, Spawn = 3, JumpStart = 4,
        Idle = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, Destruct = 15)
ZV_ENUM(SculptorEnemyAnim, int, None = 0, Idle = 1, IdleToHealReady = 2, HealReady = 3, HealStart = 4, HealEnd = 5,
        WalkStart = 6, WalkMid = 7, WalkEnd = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, Destruct = 15)
ZV_ENUM(TombstoneEnemyAnim, int, None = 0, Idle = 1, IdleToAttackReady = 2, AttackReady = 3, AttackStart = 4,
        AttackEnd = 5, WalkStart = 6, WalkMid = 7, WalkEnd = 8, Damage1 = 9, Damage2 = 10, Damage3 = 11, Death = 12,
        IdleToDestructReady = 13, DestructReady = 14, Destruct = 15)
ZV_ENUM(CrateEnemyAnim, int, None = 0, Idle = 1, IdlePeek = 2, WalkStart = 3, WalkMid = 4, WalkEnd = 5, Damage1 = 6,
        Damage2 = 7, Damage3 = 8, Death = 9, IdleToDestructReady = 10, DestructReady = 11, Destruct = 12)

class PawnEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "PawnEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The destruct attack's damage.
    float GetDisplayDamage() const override;
    /// The destruct-ready pose while the pawn will attack, else idle.
    void PlayDefaultAnimation() override;
    /// Stun and root visuals shaped by the collider (triangles top or bottom); others as any enemy.
    std::string GetStatusEffectPrefab(EffectType effectType) const override;
    std::string GetStunEffectPrefab() const;
    std::string GetRootEffectPrefab() const;

    PawnDestructAttackAbility* pawnDestructAttackAbility = nullptr;

protected:
    /// OnPreHit: EnemyArmouredAbility; OnAction: PawnDestructAttackAbility.
    void CreateAllAbilities() override;
};

class SkeletonEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "SkeletonEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The common spawn, then it rises: "Spawn" once, then the default animation.
    void OnSpawn() override;
    /// The destruct-ready pose in row 0, else idle.
    void PlayDefaultAnimation() override;

protected:
    /// OnAction: EnemyDestructAttackAbility.
    void CreateAllAbilities() override;
};

class SkeletonKnightEnemyScript : public SkeletonEnemyScript {
public:
    static constexpr std::string_view ClassName = "SkeletonKnightEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The death row "ENEMY_ABILITY_INFO_SkeletonKnightEnemyScript" first, then the abilities'.
    std::vector<AbilityDisplayInfo> GetAllAbilityDisplayInfos() const override;
    /// As the skeleton, except nothing while the spawn animation plays.
    void PlayDefaultAnimation() override;

    bool isSpawnAnimationPlaying = false;

protected:
    /// OnAction: MeleeAttackAbility.
    void CreateAllAbilities() override;
};

class HotSkeletonEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "HotSkeletonEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The charge instead of the ordinary step when it can activate.
    void OnMove() override;
    /// Rises as the skeleton does.
    void OnSpawn() override;
    /// The destruct-ready pose in row 0 while the burn attack can activate, else idle.
    void PlayDefaultAnimation() override;

    ChargeMovementAbility* hotSkeletonMovementAbility = nullptr;
    EnemyAbility* statusDeathBurnAttackAbility = nullptr;

protected:
    /// None: ChargeMovementAbility (used by OnMove only).
    void CreateAllAbilities() override;
};

class SculptorEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "SculptorEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// Whether the ability bound to OnAction can activate now.
    bool CanActivateAbility() const;
    /// The destruct-ready pose in row 0 or while its action can activate, else idle.
    void PlayDefaultAnimation() override;

protected:
    /// OnAction: SculptorActionAbility.
    void CreateAllAbilities() override;
};

class TombstoneEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "TombstoneEnemyScript";
    static constexpr std::string_view TombTemplate = "Prefabs/CoreGame/ActiveSkill/EnemyTombAboveGround";
    static constexpr std::string_view DummySkin = "Dummy";
    /// The tag every tombstone carries; their auras pass it by.
    static constexpr std::string_view TombstoneTag = "Tombstone";

    const EnumTable& AnimationEnumType() const override;
    /// The common Init with the "Dummy" skin, then the tomb above ground and no HP number.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// In row 0 it removes itself; elsewhere the common action.
    void OnAction() override;
    /// In row 0 it removes itself; elsewhere the common move.
    void OnMove() override;

protected:
    /// One aura under OnPostSpawn, OnTurnStart and OnTurnEnd, with a multiplying damage bonus.
    void CreateAllAbilities() override;

private:
    /// True when it stood in row 0 and removed itself.
    bool RemoveAtRowZero();
};

class CrateEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "CrateEnemyScript";
    static constexpr float PEEK_CHANCE = 0.15f;

    const EnumTable& AnimationEnumType() const override;
    /// The common Init, then ActivateOnDeath.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// The crate attack's damage.
    float GetDisplayDamage() const override;
    /// The destruct-ready pose while it will attack, else PlayIdleAnimation when idle should play.
    void PlayDefaultAnimation() override;
    /// Unless "Idle" or "IdlePeek" plays: "IdlePeek" once with PEEK_CHANCE, else "Idle" once,
    /// each followed by a new draw.
    void PlayIdleAnimation();

    /// The death ability runs only while set; the crate's own attack clears it first.
    bool ActivateOnDeath = false;
    EnemyAttackAbility* crateAttackAbility = nullptr;

protected:
    /// OnAction: CrateAttackAbility; OnDeath: CrateDeathAbility.
    void CreateAllAbilities() override;

private:
    /// One idle of the endless draw: each finished idle draws the next.
    void PlayIdleDraw();
};
