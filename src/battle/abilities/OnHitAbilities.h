#pragma once
// The abilities an enemy binds under OnPreHit and OnHit: ball contact runs them directly on
// the contact's record, without the trigger rules or the cooldown. Kinds derive from them to
// change the record (armour sides, counters); the bases leave it as it is.

#include "src/battle/abilities/EnemyAbility.h"

class BallHitInfo;

class OnPreHitAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "OnPreHitAbility";
    /// Before the ball's contact events: may change the record (its DamageMult, its blocked text).
    virtual void OnPreHit(BallHitInfo& /*hitInfo*/) {}
};

class OnHitAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "OnHitAbility";
    /// After the contact events, before the hit's damage.
    virtual void OnHit(BallHitInfo& /*hitInfo*/) {}
};
