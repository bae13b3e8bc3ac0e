#pragma once
// Base of enemy attacks: an ability that can attack when it is off cooldown and its enemy
// stands within the attack's rows. Its readiness is what shows an enemy about to attack.
//
// Parameters: "Range" (the farthest row it attacks from: 0 only row 0, negative any row),
// "MinRange" (the nearest row, 0), "DamageMult" (1).

#include "src/battle/abilities/EnemyAbility.h"

class EnemyAttackAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "EnemyAttackAbility";

    /// Off cooldown and the owner's row within [MinRange, Range] (any row for a negative Range).
    virtual bool CanAttack();
    /// The owner's current damage x "DamageMult".
    virtual float GetCurrentDamage() const;
    /// Whether the attack counts as ranged (dodge and deflect act only on these).
    virtual bool IsRangedAttack() const { return false; }
};
