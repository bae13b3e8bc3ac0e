#pragma once
// The kinematic mover of one ball. Balls never use a physics simulation: the mover keeps the
// ball's velocity, looks ahead along it with a line cast from the ball's centre against the
// board's collider layers, walks the ball to the nearest contact, hands the contact to
// BallScript::ProcessCollision and reflects the velocity when the ball bounces.
//
// A ball only recasts after a contact or when its target's collider has gone (an enemy that
// died), not every frame. Casts always run from the ball's centre (the side walls are widened
// by the ball radius for that), and the minimum bounce angles are always on.
//
// The same contact query, with no effect on any ball, draws the aimer's preview path and
// scores the hint aimer's trial shots (BallPhysicsAimer.cpp).
//
// BallPhysicsController (its own header) runs every ball once per frame in time order, cutting
// the frame at the ball whose next event comes first in time (TimeToNextEvent), not in distance:
// balls of different heroes fly at different speeds. Between its events a ball may be carried
// forward by the frame (BallEventFrame.h) and catch up later; every call here that reads or changes
// the flight brings it up to the frame's present first (Touch).

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVConst.h"

class BallEventFrame;
class BallScript;
class CoreGameController;
class EnemyScript;

class BallPhysics : public engine::Component {
public:
    /// The trial-shot working copy of one enemy: its HP as the trial has left it, and
    /// whether its collider was moved out of the trial's way.
    struct HintAimerEnemy {
        HintAimerEnemy(engine::Collider2D* collider, EnemyScript* enemy);
        /// HP back to the enemy's current HP; the layer counts as untouched.
        void Reset();

        engine::Handle<EnemyScript> enemyScript;
        float hp = 0;
        engine::Handle<engine::Collider2D> collider;
        bool layerModified = false;
    };

    static constexpr int RAYCAST_HIT_COUNT = 16;
    /// How far a bouncing ball is set back from its contact.
    static constexpr float POSITION_OFFSET = 0.01f;
    /// How far a ball looks ahead.
    static constexpr float CAST_DISTANCE = 100;
    /// Decimals to which contact normals are rounded before a reflection.
    static constexpr int normalPrecision = 2;

    // ---- the cast masks, the angle thresholds (from ServerVarsModel) and the battle's speed ----
    static constexpr uint32_t MASK_AIMER_NO_ENEMIES =
        engine::LayerBit(ZVConst::LAYER_WALL) | engine::LayerBit(ZVConst::LAYER_END_ZONE);
    static constexpr uint32_t MASK_AIMER = MASK_AIMER_NO_ENEMIES | engine::LayerBit(ZVConst::LAYER_ENEMY);
    static constexpr uint32_t MASK_ALL = MASK_AIMER | engine::LayerBit(ZVConst::LAYER_INTANGIBLE_ENEMY) |
                                         engine::LayerBit(ZVConst::LAYER_POWER_UP);
    /// The least |sin| of a bounce off an enemy (off a boss when `boss`), and of a launch.
    static float BounceAngleThreshold(bool boss);
    static float LaunchAngleThreshold();
    /// The ball speed factor of `battle` (its base times the speed-up); 1 without one.
    static float GlobalSpeedMult(const CoreGameController* battle);

    // ---- moving ----
    /// Moves the ball by |velocity| * deltaTime * `speedFactor` (the frame driver passes
    /// GlobalSpeedMult, read once a sub-step), contact by contact. O(contacts) casts of
    /// O(log colliders).
    void SimulatePhysics(float deltaTime, float speedFactor);
    /// The same at the speed factor of the ball's battle.
    void SimulatePhysics(float deltaTime);
    /// Recasts from `origin` along the velocity; with nothing ahead the ball has left the
    /// board and is removed.
    void GetNextTarget(engine::Vec2 origin, bool reflectEnemies);
    /// The hits a ball touches at the same distance as its contact, besides the contact.
    struct ExtraHits {
        std::array<engine::CastHit2D, RAYCAST_HIT_COUNT> hits{};
        size_t count = 0;
    };
    /// The ball query over every ball layer; the extra same-distance hits go to `extraHits`.
    static engine::CastHit2D GetContactPoint(engine::Vec2 origin, engine::Vec2 direction, float distance,
                                             bool reflectEnemies, ExtraHits& extraHits);
    /// The general query: the nearest hit on `layerMask` beyond the start point (walls win
    /// exact ties); no collider when none. When `extraHits` is given, it receives the extra
    /// hits at the same distance (power-ups, and enemies when the ball pierces), at most
    /// RAYCAST_HIT_COUNT. O(log n + hits).
    static engine::CastHit2D GetContactPoint(engine::Vec2 origin, engine::Vec2 direction, float distance,
                                             uint32_t layerMask, bool reflectEnemies, ExtraHits* extraHits);

    /// Keeps a bounce off an enemy at least the minimum angle off the horizontal (the boss
    /// minimum off a "Boss"); anything else unchanged. Keeps the length.
    static engine::Vec2 LimitBounceAngle(engine::Vec2 bounceVector, const engine::Collider2D* collider);
    /// A tutorial's rule: every bounce, off a wall as off an enemy, at least
    /// TutorialBounceAngleMin off the horizontal, on its own side. Keeps the length.
    static engine::Vec2 LimitTutorialBounceAngle(engine::Vec2 bounceVector);
    /// The least angle of a tutorial's bounces, in degrees.
    static constexpr float TutorialBounceAngleMin = 8;
    /// Keeps a launch at least the minimum angle off the horizontal: upward unless
    /// `allowNegative`, else on its own side. Keeps the length.
    static engine::Vec2 LimitLaunchAngle(engine::Vec2 bounceVector, bool allowNegative);
    /// Each component rounded to `precision` decimals, halves to even.
    static engine::Vec2 RoundVector2(engine::Vec2 input, int precision);

    /// Collisions stay off for `distance` more; then `onComplete` runs once.
    void DisableCollisionByDistance(float distance, std::function<void()> onComplete);
    /// Puts the ball at `position` and recasts at once (effects that move a flying ball).
    void SetBallPosition(engine::Vec2 position);
    /// Puts the ball at `position` without looking ahead (a launch).
    void PlaceAt(engine::Vec2 position);

    engine::Vec2 Velocity() const { return velocity; }
    /// Changes the velocity from the frame's present on.
    void SetVelocity(engine::Vec2 value);
    /// Where the ball is now (its transform may lag while the frame carries the ball).
    engine::Vec2 Position();
    /// Brings the ball up to the frame's present when the frame carries it, writes its
    /// transform, and hands it back to stepping sub-step by sub-step; nothing otherwise. O(the
    /// frame's sub-steps since the ball was last stepped).
    void Touch();
    /// Distance left to the next contact; the largest float when there is none.
    float DistanceToTarget() const { return targetDistance; }
    /// Distance to the ball's next event: its launch point while collisions are off, else
    /// its next contact.
    float DistanceToNextEvent() const {
        return collisionDisabledDistance > 0 ? collisionDisabledDistance : targetDistance;
    }
    /// Game seconds to the next event at the ball's own speed times `speedFactor`; the
    /// largest float when the ball has none or does not move.
    float TimeToNextEvent(float speedFactor) const;
    /// Takes the ball's position from its transform. The mover keeps the position while the
    /// ball flies and mirrors it on the transform; the frame driver calls this once a frame, so
    /// a ball moved from outside (not through SetBallPosition) is seen from the next frame.
    void SyncOrigin();
    /// Looks ahead when collisions are on and the target is gone or not known yet: the cast
    /// the next step would start with, made before the frame picks its sub-step.
    void RefreshTarget();

    // ---- aimer and hint aimer (BallPhysicsAimer.cpp); nothing here touches a ball ----
    /// The points where the preview path meets something, as the aimer style `style` (0 to 4,
    /// the battle's `aimerStyle`) draws it. O(contacts) casts.
    static std::vector<engine::Vec2> GetAimerContactPoints(engine::Vec2 origin, engine::Vec2 direction,
                                                           float distance, int style);
    /// The score of a trial shot: +1 per enemy hit, -0.1 per wall and per ball-immune enemy.
    /// Enemies the trial kills are moved off the Enemy layer while it runs and restored
    /// after; `allEnemies` keeps the working copies between trials. `allBounces` (when given)
    /// receives every contact point.
    static float GetShotScore(engine::Vec2 origin, engine::Vec2 direction, float distance, int maxBounces,
                              float totalDamage, float damagePerBall, std::vector<HintAimerEnemy>* allEnemies,
                              std::vector<engine::Vec2>* allBounces);

protected:
    void Awake() override;

private:
    /// Whether the ball plays in a Tutorial battle, whose bounces follow the tutorial's rule.
    bool BouncesAsTutorial() const;
    friend class BallEventFrame;

    /// A velocity whose squared length is below this does not move.
    static constexpr float kMinVelocitySquared = 1e-10f;
    /// A step that ends this close before its target (or its launch point) counts as reaching
    /// it, so rounding never leaves a ball a hair short and re-stepping the remainder.
    static constexpr float kContactSlack = 1e-5f;

    /// The target's collider still exists, is enabled and is not being destroyed.
    bool HasLiveTarget() const;
    static bool IsUsable(const engine::Collider2D* collider);
    void WriteTransform();
    /// Reflects `direction` on the rounded `normal`.
    static engine::Vec2 Bounce(engine::Vec2 direction, engine::Vec2 normal);

    BallScript* ball = nullptr;
    engine::Vec2 origin{};
    engine::CastHit2D target{};
    engine::Handle<engine::Collider2D> targetCollider;
    float targetDistance = std::numeric_limits<float>::max();
    float collisionDisabledDistance = 0;
    std::function<void()> collisionEnabledAction;
    /// The extra same-distance hits of this ball's own last cast.
    ExtraHits targetExtraHits;
    bool parentTranslates = false;
    engine::Vec3 parentPosition{};
    engine::Vec2 velocity{};

    // ---- while a frame carries the ball (BallEventFrame) ----
    /// The frame carrying the ball between its events; null while it is stepped sub-step by
    /// sub-step, and outside the ball frame.
    BallEventFrame* carrier = nullptr;
    /// The frame's sub-steps applied to the ball so far.
    size_t stepsDone = 0;
    /// The frame moved the ball since its transform was last written.
    bool transformBehind = false;
    /// The ball's place in the frame's list of balls.
    int listIndex = 0;
    /// Counts the ball's spells of being carried, so that stale entries of the frame's queue
    /// are told apart.
    uint32_t carryGeneration = 0;
};
