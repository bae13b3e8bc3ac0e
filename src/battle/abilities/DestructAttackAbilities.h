#pragma once
// The attack bases whose row-zero action is the self-destruct: an enemy of a kind with a
// design "DestructMult" above 0 that stands in row 0 drops down its own column onto the
// heroes' line, damages the nearest hero when that hero stands in its column, and dies. The
// death is its own (IsSelfKilled, killed by its own ability): no hero is credited with it.
//
// In row 0 these attacks are usable whatever their cooldown and rows. The ranged forms count
// as ranged attacks (heroes' dodges act on them) except for the self-destruct, and deal the
// self-destruct damage once their enemy can self-destruct.

#include "src/battle/abilities/EnemyAttackAbility.h"

class EnemyDestructAttackAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "EnemyDestructAttackAbility";

    /// CheckActivation(), or the owner stands in row 0.
    bool CanActivate() override;
    /// The self-destruct row (icon "iconSelfdestruct") when its damage is above 0.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// The self-destruct (see SelfDestruct).
    void ActivateRowZero(Action onComplete) override;

protected:
    struct DestructRequest {
        /// The stagger is drawn from [0, maxWait).
        float maxWait = 0;
        bool ignoreEvasion = false;
        /// Without the in-column rule, the damage factor of a hit on the nearest hero.
        float offColumnDamageMult = 1;
    };
    /// Stagger; the nearest hero; the drop down the column; the hit when that hero stands in
    /// the column; the owner's death; `onComplete`. Holds an owner wait handle throughout.
    void SelfDestruct(const DestructRequest& request, Action onComplete);
};

class PawnDestructAttackAbility : public EnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "PawnDestructAttackAbility";
    static constexpr float TARGET_HERO_DMG_MULT = 0.2f;

    /// The self-destruct staggered by up to EnemyAttackDuration, past the hero's evasion; a
    /// pawn tagged "NoSelfDestruct" stays and only completes.
    void ActivateRowZero(Action onComplete) override;
};

class RangedEnemyAttackAbility : public EnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "RangedEnemyAttackAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
};

class RangedEnemyDestructAttackAbility : public EnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "RangedEnemyDestructAttackAbility";
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// A ranged attack.
    void ActivateNormal(Action onComplete) override;
    /// The self-destruct, which is not ranged (it cannot be dodged as one).
    void ActivateRowZero(Action onComplete) override;
    /// The self-destruct damage once the owner can self-destruct, else GetRangedDamage().
    float GetCurrentDamage() const override;
    /// The owner's current damage x DamageMult.
    virtual float GetRangedDamage() const { return EnemyAttackAbility::GetCurrentDamage(); }
};
