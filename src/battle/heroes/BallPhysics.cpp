#include "src/battle/heroes/BallPhysics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallEventFrame.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/ZVConst.h"

namespace {

/// Directions shorter than this count as none.
constexpr float kMinDirection = 0.00001f;
/// Hits nearer the cast's start than this are the surface it starts on.
constexpr float kStartSkin = 1e-5f;
/// More contacts than this in one step means the ball is wedged (degenerate geometry): the
/// rest of the step is dropped rather than the frame hanging.
constexpr int kMaxContactsPerStep = 64;

/// The unit vector of `v`, zero when it is (almost) zero.
engine::Vec2 Unit(engine::Vec2 v) {
    const float length = v.Length();
    return length > kMinDirection ? v / length : engine::Vec2{};
}

/// `v` with its unit vertical component raised to `threshold` (on the side `up` picks), at
/// the same length; unchanged when it is already as steep.
engine::Vec2 Steepen(engine::Vec2 v, float threshold, bool up) {
    const engine::Vec2 u = Unit(v);
    if (std::fabs(u.y) >= threshold) return v;
    return engine::Vec2{u.x, up ? threshold : -threshold}.Normalized() * v.Length();
}

}  // namespace

// ---- set-up -----------------------------------------------------------------------------------

float BallPhysics::BounceAngleThreshold(bool boss) {
    return std::fabs(std::sin(boss ? ServerVarsModel::BallBounceAngleBossMin : ServerVarsModel::BallBounceAngleMin));
}

float BallPhysics::LaunchAngleThreshold() { return std::fabs(std::sin(ServerVarsModel::BallLaunchAngleMin)); }

float BallPhysics::GlobalSpeedMult(const CoreGameController* battle) {
    return battle ? battle->State().ballSpeedMultiplier : 1.0f;
}

void BallPhysics::Awake() { ball = gameObject().GetComponent<BallScript>(); }

// ---- the contact query ----------------------------------------------------------------------

engine::CastHit2D BallPhysics::GetContactPoint(engine::Vec2 from, engine::Vec2 direction, float distance,
                                               bool reflectEnemies, ExtraHits& extraHits) {
    return GetContactPoint(from, direction, distance, MASK_ALL, reflectEnemies, &extraHits);
}

engine::CastHit2D BallPhysics::GetContactPoint(engine::Vec2 from, engine::Vec2 direction, float distance,
                                               uint32_t layerMask, bool reflectEnemies, ExtraHits* extraHits) {
    // Only the hits up to the nearest beyond the start can decide the answer: the cast stops
    // there, and hands back the leading part of the whole list.
    std::vector<engine::CastHit2D> allHits =
        engine::PhysicsWorld::Current().RayCastUpToNearest(from, direction, distance, kStartSkin, layerMask);
    if (allHits.size() > size_t(RAYCAST_HIT_COUNT)) allHits.resize(RAYCAST_HIT_COUNT);

    // The engine reports enabled colliders only, nearest first. A hit at (next to) no distance
    // is the surface the cast starts on: a contact point recomputed from its distance may lie
    // a hair outside the surface, where the engine does not count the start as inside.
    const engine::CastHit2D* chosen = nullptr;
    for (const engine::CastHit2D& hit : allHits) {
        if (hit.distance <= kStartSkin) continue;
        if (!chosen || hit.distance < chosen->distance ||
            (hit.distance == chosen->distance && hit.collider->gameObject().Layer() == ZVConst::LAYER_WALL))
            chosen = &hit;
    }
    if (extraHits) {
        extraHits->count = 0;
        if (chosen)
            for (const engine::CastHit2D& hit : allHits) {
                if (&hit == chosen || hit.distance != chosen->distance) continue;
                const int layer = hit.collider->gameObject().Layer();
                if (layer == ZVConst::LAYER_POWER_UP || (layer == ZVConst::LAYER_ENEMY && !reflectEnemies))
                    extraHits->hits[extraHits->count++] = hit;
            }
    }
    return chosen ? *chosen : engine::CastHit2D{};
}

void BallPhysics::GetNextTarget(engine::Vec2 from, bool reflectEnemies) {
    const engine::CastHit2D hit = GetContactPoint(from, Unit(velocity), CAST_DISTANCE, reflectEnemies, targetExtraHits);
    if (hit.collider) {
        target = hit;
        targetCollider = engine::Handle<engine::Collider2D>(hit.collider);
        targetDistance = hit.distance;
        return;
    }
    // Nothing ahead: the ball has left the board.
    target = {};
    targetCollider = nullptr;
    targetDistance = std::numeric_limits<float>::max();
    if (ball) ball->Remove();
}

void BallPhysics::RefreshTarget() {
    if (collisionDisabledDistance > 0 || ball->IsDestroyed || HasLiveTarget()) return;
    GetNextTarget(origin, ball->ReflectEnemies);
}

bool BallPhysics::IsUsable(const engine::Collider2D* collider) {
    return collider && collider->IsActiveAndEnabled() && !collider->IsDestroyRequested() &&
           !collider->gameObject().IsDestroyRequested();
}

bool BallPhysics::HasLiveTarget() const { return IsUsable(targetCollider.Get()); }

// ---- one ball's step ------------------------------------------------------------------------

void BallPhysics::SimulatePhysics(float deltaTime) {
    SimulatePhysics(deltaTime, GlobalSpeedMult(BattleLink::Of(*this)));
}

void BallPhysics::SimulatePhysics(float deltaTime, float speedFactor) {
    float speed = velocity.Length();
    float remaining = speed * deltaTime * speedFactor;
    int contacts = 0;
    while (remaining > 0 && !ball->IsDestroyed && speed * speed >= kMinVelocitySquared &&
           contacts < kMaxContactsPerStep) {
        bool live = HasLiveTarget();
        if (collisionDisabledDistance <= 0 && !live) {
            GetNextTarget(origin, ball->ReflectEnemies);
            if (ball->IsDestroyed) return;
            live = true;
        }
        const engine::Vec2 direction = velocity / speed;
        float step;
        if (collisionDisabledDistance > 0) {
            step = std::min(collisionDisabledDistance, remaining);
            if (collisionDisabledDistance - step <= kContactSlack) step = collisionDisabledDistance;
            collisionDisabledDistance -= step;
            if (collisionDisabledDistance <= 0 && collisionEnabledAction) {
                auto action = std::move(collisionEnabledAction);
                collisionEnabledAction = nullptr;
                // The launch completes at its exact point, and may turn the ball.
                origin += direction * step;
                targetDistance -= step;
                remaining -= step;
                WriteTransform();
                action();
                speed = velocity.Length();
                continue;
            }
        } else {
            step = std::min(targetDistance, remaining);
        }

        if (live && step >= targetDistance - kContactSlack) {
            ++contacts;
            // Copies: a contact's events may cast again (an effect moving this ball), which
            // replaces this mover's target.
            const engine::CastHit2D contact = target;
            const ExtraHits extra = targetExtraHits;
            const size_t extraCount = ball->ReflectEnemies ? 0 : extra.count;

            // Listeners (and the return rule, which picks the next launch column) see the ball
            // at its contact.
            origin = contact.point;
            WriteTransform();
            for (size_t i = 0; i < extraCount && !ball->IsDestroyed; ++i) ball->ProcessCollision(extra.hits[i], true);
            if (ball->IsDestroyed) return;
            const bool bounce = ball->ProcessCollision(contact, false);
            if (ball->IsDestroyed) return;
            if (bounce) {
                origin -= direction * POSITION_OFFSET;
                const engine::Vec2 reflected = Bounce(velocity, contact.normal);
                velocity = BouncesAsTutorial() ? LimitTutorialBounceAngle(reflected)
                                               : LimitBounceAngle(reflected, contact.collider);
            }
            speed = velocity.Length();  // the contact's events may have changed it
            // A ball that did not bounce goes on past what it touched.
            GetNextTarget(origin, ball->ReflectEnemies);
            if (ball->IsDestroyed) return;
        } else {
            origin += direction * step;
            targetDistance -= step;
        }
        remaining -= step;
    }
    if (!ball->IsDestroyed) WriteTransform();
}

float BallPhysics::TimeToNextEvent(float speedFactor) const {
    const float distance = DistanceToNextEvent();
    const float speed = velocity.Length() * speedFactor;
    if (distance == std::numeric_limits<float>::max() || !(speed > 0)) return std::numeric_limits<float>::max();
    return distance / speed;
}

// ---- the ball's position ------------------------------------------------------------------------

void BallPhysics::SyncOrigin() {
    const engine::Vec3 position = transform().Position();
    origin = {position.x, position.y};
    // The ball's parent (the battle root) does not move during a frame: with a parent chain
    // that only translates, a world position is written as a local one without the chain's
    // trigonometry.
    const engine::Transform* parent = transform().Parent();
    parentTranslates = !parent || (parent->Rotation() == 0 && parent->LossyScale() == engine::Vec3::One());
    parentPosition = parent ? parent->Position() : engine::Vec3{};
}

void BallPhysics::WriteTransform() {
    if (parentTranslates)
        transform().SetLocalPosition(engine::Vec3{origin, 0} - parentPosition);
    else
        transform().SetPosition({origin, 0});
}

void BallPhysics::PlaceAt(engine::Vec2 position) {
    Touch();
    transform().SetPosition({position, 0});
    SyncOrigin();
}

void BallPhysics::SetVelocity(engine::Vec2 value) {
    Touch();
    velocity = value;
}

engine::Vec2 BallPhysics::Position() {
    Touch();
    return origin;
}

void BallPhysics::Touch() {
    if (carrier) carrier->Release(*this);
}

engine::Vec2 BallPhysics::Bounce(engine::Vec2 direction, engine::Vec2 normal) {
    return engine::Vec2::Reflect(direction, RoundVector2(normal, normalPrecision));
}

// ---- limits -----------------------------------------------------------------------------------

engine::Vec2 BallPhysics::LimitBounceAngle(engine::Vec2 bounceVector, const engine::Collider2D* collider) {
    const EnemyScript* enemy = collider ? collider->gameObject().GetComponentInParent<EnemyScript>() : nullptr;
    if (!enemy) return bounceVector;
    const float threshold = BounceAngleThreshold(enemy->IsBoss());
    return Steepen(bounceVector, threshold, Unit(bounceVector).y >= 0);
}

engine::Vec2 BallPhysics::LimitTutorialBounceAngle(engine::Vec2 bounceVector) {
    const float threshold = std::sin(TutorialBounceAngleMin * std::numbers::pi_v<float> / 180);
    return Steepen(bounceVector, threshold, Unit(bounceVector).y >= 0);
}

bool BallPhysics::BouncesAsTutorial() const {
    const CoreGameController* battle = BattleLink::Of(*this);
    return battle && battle->State().GameType == ::GameType::Tutorial;
}

engine::Vec2 BallPhysics::LimitLaunchAngle(engine::Vec2 bounceVector, bool allowNegative) {
    return Steepen(bounceVector, LaunchAngleThreshold(), !allowNegative || Unit(bounceVector).y >= 0);
}

engine::Vec2 BallPhysics::RoundVector2(engine::Vec2 input, int precision) {
    const double scale = std::pow(10.0, precision);
    // nearbyint rounds halves to even in the default rounding mode.
    auto round = [scale](float value) { return float(std::nearbyint(double(value) * scale) / scale); };
    return {round(input.x), round(input.y)};
}

// ---- collisions off, teleports and speed --------------------------------------------------------

void BallPhysics::DisableCollisionByDistance(float distance, std::function<void()> onComplete) {
    Touch();
    collisionEnabledAction = std::move(onComplete);
    collisionDisabledDistance = std::max(distance, 0.0f);
}

void BallPhysics::SetBallPosition(engine::Vec2 position) {
    PlaceAt(position);
    GetNextTarget(position, ball->ReflectEnemies);
}
