#pragma once
// Components that move or turn small flying looks: an object that faces the way it moves,
// and the burning projectiles a spawner throws outward in fake depth. A projectile flies on
// the board plane while a height above it rises and falls back under gravity; the height is
// drawn as extra y, and the depth follows the board-plane y so that farther ones sort behind.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// Turns its object about z to face the way it moved since the last frame, measured from
/// straight down; with no movement it turns back to 0. Runs late in the frame, after the
/// routines that move it.
class RotateTowardsTravelDirection : public engine::Component {
public:
    /// Shorter moves count as none.
    static constexpr float MinMove = 1e-5f;

    /// The world position of the previous frame.
    engine::Vec2 prevPosition{};

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

/// One burning projectile: from its local origin it flies `GroundVelocity` on the board
/// plane while its height starts rising at `RiseSpeed` and falls under `Gravity`; when the
/// height drops below 0 it lies on the floor, its trail stops emitting and the flight ends.
/// Each enable starts a fresh flight from the origin.
class FireProjectile : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> pS;  ///< the flame trail
    float Gravity = -20;
    float RiseSpeed = 5;
    engine::Vec2 GroundVelocity{};

    float riseVelocity = 0;
    engine::Vec3 tmpPos{};
    /// Board-plane position (x, y) and height above it (z).
    engine::Vec3 threeDPos{};
    engine::Vec3 originPos{};
    /// True once the height came back down to 0.
    bool OnFloor() const { return onFloor_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fly();

    engine::RoutineHandle c_;
    float trailRate_ = 0;  // the trail's emission rate as the template set it
    bool onFloor_ = false;
};

/// Throws its projectiles each time it is enabled: each gets a random direction on the
/// board plane times `distanceMultiplier`, gravity -20 and a rise speed between 5 and 10.
class FireProjectileSpawner : public engine::Component {
public:
    static constexpr float SpawnGravity = -20;
    static constexpr float MinRiseSpeed = 5, MaxRiseSpeed = 10;

    float distanceMultiplier = 4;
    std::vector<engine::Handle<FireProjectile>> fireProjectiles;

protected:
    void OnEnable() override;
};
