#pragma once
// The record of one ball-enemy contact, and the source record naming a ball. The ball makes
// the record when it touches an enemy; it then travels through the enemy's pre-hit
// abilities, the battle's contact events (where skills and effects may change it) and the
// enemy's hit handling, which applies the damage. The maker also sets Side, where the
// contact touched the enemy's box.

#include "engine/physics/PhysicsWorld.h"
#include "src/battle/board/Source.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/ZVEnum.h"

class EnemyScript;

/// Where a contact touched an enemy's box.
ZV_ENUM(Side, int, None = 0, Top = 1, Bottom = 2, Right = 3, Left = 4, Hypotenuse = 5)

class BallHitInfo {
public:
    BallHitInfo() = default;
    BallHitInfo(BallScript* ball, const engine::CastHit2D& hit, EnemyScript* enemy, float damageMult = 1,
                bool showBlockedDamage = true, bool isExtraHit = false)
        : Ball(ball), Hit(hit), Enemy(enemy), DamageMult(damageMult), ShowBlockedDamage(showBlockedDamage),
          IsExtraHit(isExtraHit) {}

    BallScript* Ball = nullptr;
    /// The contact: point, normal, distance, fraction and the collider touched.
    engine::CastHit2D Hit;
    EnemyScript* Enemy = nullptr;
    /// Multiplier of this contact's damage; pre-hit abilities and skills change it.
    float DamageMult = 1;
    /// Whether a blocked hit shows its text.
    bool ShowBlockedDamage = true;
    ::Side Side = ::Side::None;
    /// One of the extra same-distance hits of a step.
    bool IsExtraHit = false;

    /// The ball's damage x its bonus damage x DamageMult; 0 without a ball.
    float GetDamage() const { return Ball ? Ball->Damage() * DamageMult : 0; }
};

/// A ball of a hero as the origin of a damage: the ball and whether the hit was critical.
class BallSource final : public Source {
public:
    BallSource(BallScript* ball, bool isCrit) : Ball(ball), IsCrit(isCrit) {}
    ::SourceType SourceType() const override { return ::SourceType::Ball; }

    /// The ball; null once it is gone.
    const engine::Handle<BallScript> Ball;
    const bool IsCrit;
};
