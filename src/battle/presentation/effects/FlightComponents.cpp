// Facing the travel direction, and the fire projectiles' throw and flight.

#include "src/battle/presentation/effects/FlightComponents.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/ViewParts.h"

namespace {

/// Depth per unit of board-plane y, so farther projectiles sort behind.
constexpr float kDepthPerY = 1.0f / 100;

}  // namespace

// ---- RotateTowardsTravelDirection -----------------------------------------------------------

void RotateTowardsTravelDirection::OnEnable() { prevPosition = transform().Position().xy(); }

// Compares this frame's world position with the one stored at the end of the previous call.
// OnEnable seeds that store, so a jump made while the component was disabled is not taken for
// travel.
void RotateTowardsTravelDirection::LateUpdate() {
    const engine::Vec2 position = transform().Position().xy();
    const engine::Vec2 moved = position - prevPosition;
    // The length test comes first so that a zero-length move is never normalised; an object at
    // rest turns to 0 rather than keeping its last heading.
    const float angle = moved.Length() < MinMove ? 0 : engine::Vec2::SignedAngle({0, -1}, moved.Normalized());
    transform().SetRotation(angle);
    prevPosition = position;
}

// ---- FireProjectile -------------------------------------------------------------------------

void FireProjectile::Awake() {
    // Read here, before any flight can set the rate to 0 on landing, so that OnEnable can give the
    // trail its own rate back.
    if (const engine::ParticleSystem* trail = pS.Get()) trailRate_ = trail->emissionRate;
}

// Clears all that the last flight left behind before starting the routine. Since the local
// position is zeroed first, originPos is zero as well.
void FireProjectile::OnEnable() {
    transform().SetLocalPosition({});
    originPos = transform().LocalPosition();
    riseVelocity = RiseSpeed;
    threeDPos = {};
    tmpPos = originPos;
    onFloor_ = false;
    if (engine::ParticleSystem* trail = pS.Get()) trail->emissionRate = trailRate_;
    c_ = StartRoutine(Fly());
}

// Without this, a flight cut short could go on beside the one the next enable starts, both moving
// the same transform.
void FireProjectile::OnDisable() { StopRoutine(c_); }

// Steps the flight once a frame, speed before height. With a rise speed of 5 and gravity -20 the
// height peaks near 0.6 and is back at 0 after about 0.5 s, by which time a ground speed of 4 has
// covered about 2 units.
engine::Routine FireProjectile::Fly() {
    co_await engine::WaitFrames(1);  // the first frame only sets up
    while (true) {
        const float dt = engine::Time::Current().DeltaTime();
        threeDPos.x += GroundVelocity.x * dt;
        threeDPos.y += GroundVelocity.y * dt;
        riseVelocity += Gravity * dt;
        threeDPos.z += riseVelocity * dt;
        // The last step usually overshoots the floor; the clamp makes the projectile rest exactly
        // on its ground position.
        if (threeDPos.z < 0) {
            threeDPos.z = 0;
            onFloor_ = true;
        }
        // Only the ground y feeds the depth, so rising does not change the sorting: ground (2, 1)
        // at height 0.5 is drawn at (2, 1.5, 0.01).
        tmpPos = {threeDPos.x, originPos.y + threeDPos.y + threeDPos.z, threeDPos.y * kDepthPerY};
        transform().SetLocalPosition(tmpPos);
        if (onFloor_) {
            if (engine::ParticleSystem* trail = pS.Get()) trail->emissionRate = 0;
            co_return;
        }
        co_await engine::WaitFrames(1);
    }
}

// ---- FireProjectileSpawner ------------------------------------------------------------------

void FireProjectileSpawner::OnEnable() {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    for (const auto& handle : fireProjectiles) {
        FireProjectile* projectile = handle.Get();
        if (!projectile) continue;
        const engine::Vec2 toward = viewparts::InsideUnitCircle();
        // Normalising gives each projectile the same ground speed, distanceMultiplier. A draw too
        // close to the centre has no usable direction, and that projectile goes straight up and
        // down.
        const engine::Vec2 direction = toward.Length() < RotateTowardsTravelDirection::MinMove ? engine::Vec2{}
                                                                                               : toward.Normalized();
        projectile->GroundVelocity = direction * distanceMultiplier;
        projectile->Gravity = SpawnGravity;
        // Must be set before the object is switched on again below, because OnEnable copies
        // RiseSpeed into riseVelocity.
        projectile->RiseSpeed = random.Range(MinRiseSpeed, MaxRiseSpeed);
        // A fresh flight with these values, also when it was already flying.
        projectile->gameObject().SetActive(false);
        projectile->gameObject().SetActive(true);
    }
}
