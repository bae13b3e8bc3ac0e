#pragma once
// The objects that enemy attacks throw: a component on the spawned object that carries the
// attack's ability, damage and completion, and EnemyArrowProjectile, the arrow (or bolt, or
// thrown weapon) that flies to its target in an arc and damages it on arrival.
//
// A flight holds a battle wait handle until it lands, so the enemy turn waits for it; the
// completion runs exactly once, with the hit record (an empty record for a miss), also when
// the arrow lands on a hero that died during the flight (which it then leaves alone). The
// arrow object goes 0.4 s after landing.
//
// EnemyHatchlingProjectile is the hatchling's fireball: it flies straight at its target and
// turns its whole object each frame to point along its flight.
//
// The templates under "Prefabs/EnemyAttack/" ("BallistaArrow", "ClumsyArrow",
// "SpinySplitterAttack", the status arrows "AcidArrow", "PoisonArrow", "IceArrow", the ninjas'
// blades and the fireball "DragonFireBall") are registered by RegisterEnemyAttackTemplates
// (EnemyAbility.h); each shows its picture from the "EnemyAttacks" sprites.

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/board/TargetHitInfo.h"

class EnemyAbility;
class ITarget;

class EnemyAttackScript : public engine::Component {
public:
    using OnComplete = std::function<void(const TargetHitInfo&)>;

    /// Keeps the ability, the damage, the completion and the parameters (may be null).
    virtual void Init(EnemyAbility* enemyAbility, float damage, OnComplete onComplete,
                      const engine::Dictionary* parameters = nullptr);
    /// Attacks `target`; `delay` as each attack object defines it.
    virtual void Activate(ITarget* target, float delay) = 0;
    /// Attacks `target`, or `endPos` without one.
    virtual void Activate(ITarget* target, engine::Vec3 endPos, float delay) = 0;

    engine::Handle<EnemyAbility> OwnerAbility;
    float Damage = 0;
    OnComplete onComplete;
    engine::Dictionary parameters;
};

class EnemyArrowProjectile : public EnemyAttackScript {
public:
    static constexpr float TRAVEL_TIME_MULT = 0.0625f;  // seconds per world unit: 16 units a second
    static constexpr float DESTROY_DELAY = 0.4f;

    /// Flies to the target's centre (the delay is not used).
    void Activate(ITarget* target, float delay) override;
    /// Flies to the target's centre, or to `endPos` without a target.
    void Activate(ITarget* target, engine::Vec3 endPos, float delay) override;
    /// As Activate, and the hit ignores the hero's evasion.
    void ActivateIgnoreEvasion(ITarget* target, engine::Vec3 endPos);
    /// Flies to `endPos` and hits nobody.
    void ShootArrowToPosition(engine::Vec3 endPos);
    /// TravelTimeMult = `mult` x TRAVEL_TIME_MULT.
    void SetTravelTimeFactor(float mult) { TravelTimeMult = mult * TRAVEL_TIME_MULT; }
    /// Shows or hides the visual child.
    void ShowProjectile(bool show);
    /// Destroys the arrow after `duration` seconds; nothing when it is gone by then.
    void DelayedDestroy(float duration);

    /// Seconds of flight per world unit of 2D distance.
    float TravelTimeMult = TRAVEL_TIME_MULT;
    bool updateFacingDirection = true;
    /// The picture, hidden on arrival; the child rotated to face the flight. Both are the
    /// first child of the template unless a template sets others.
    engine::Handle<engine::GameObject> arrowImage;
    engine::Handle<engine::GameObject> childContainerTransform;
    /// Asleep until the landing wakes it where the arrow lands; it then leaves the arrow and
    /// goes on its own, outliving it. None for a template without one.
    engine::Handle<engine::GameObject> hitEffect;
    engine::Vec3 previousPosition;

protected:
    void Update() override;

private:
    /// x with an ease-in quadratic curve and y linearly over distance x TravelTimeMult, then
    /// the landing.
    void Fly(ITarget* target, engine::Vec3 endPos, bool ignoreEvasion);
    void Land(ITarget* target, const engine::Handle<engine::Object>& targetLife, bool ignoreEvasion);
};

class EnemyHatchlingProjectile : public EnemyAttackScript {
public:
    /// Flies from where it stands to the target's centre (x ease-in quadratic, y linear, over
    /// the distance x EnemyArrowProjectile::TRAVEL_TIME_MULT), damages it on arrival (a hero
    /// that fell meanwhile is left alone) and completes with the hit record; it goes soon after.
    void Activate(ITarget* target, float delay) override;
    /// Does nothing: the fireball flies only at a target.
    void Activate(ITarget* target, engine::Vec3 endPos, float delay) override;

    /// Off once it lands.
    bool updateFacingDirection = true;
    engine::Vec3 previousPosition;

protected:
    /// Turns the object, whose picture rests pointing straight down, along its motion since
    /// the last frame.
    void Update() override;

private:
    void Land(ITarget* target, const engine::Handle<engine::Object>& targetLife);
};
