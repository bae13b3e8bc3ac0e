#pragma once
// The trick shot's arrow: it leaves the hero and threads through the chosen enemies in hit
// order, one cubic Bezier curve per enemy and `pathTravelTime` seconds per curve, a crosshair
// on the enemy being approached, a burst at each enemy passed, a camera shake that grows with
// every enemy and a final burst and full shake at the last one. An enemy dead by the time the
// arrow turns toward it is skipped: the arrow flies on from the last living one in the time
// slot of the skipped curve.
//
// The animator only shows: the skill deals the damage on its own clock, one enemy per
// `pathTravelTime`, which it reads from here. It lives under its hero for the battle; each
// TrickShot replaces the plan.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class EnemyScript;

/// The four control points of one cubic Bezier curve.
struct BezPath {
    engine::Vec3 start, startHandle, endHandle, end;
};

/// The enemy a curve leads to and the curve.
class BezPathPair {
public:
    BezPathPair(engine::Handle<EnemyScript> enemy, BezPath path) : enemy_(enemy), path_(path) {}
    EnemyScript* Enemy() const { return enemy_.Get(); }
    const BezPath& Path() const { return path_; }

private:
    engine::Handle<EnemyScript> enemy_;
    BezPath path_;
};

class TrickShotArrowAnimator : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/ActiveSkills/TrickShotArrowAnimator";
    static constexpr const char* HitTemplatePath = "ParticleSystem/Heroes/ActiveSkills/TrickShotHit";
    static constexpr const char* LastHitTemplatePath = "ParticleSystem/Heroes/ActiveSkills/TrickShotLastHit";
    /// The lift of the first curve's start handle above the hero.
    static constexpr engine::Vec3 FirstHandleLift{0, 3, 0};
    /// Toward the camera, so the arrow and the crosshair draw in front of their enemies.
    static constexpr engine::Vec3 TowardCamera{0, 0, 1};
    static constexpr float StartShake = 0.4f, ShakeStep = 0.1f, CrosshairTime = 0.5f;

    /// Registers the animator's, the hit burst's and the last hit burst's templates.
    static void RegisterTemplates();

    /// Plans the flight from `heroPos` through `enemies` (in hit order) and starts the arrow;
    /// returns at once. Without handle offsets it logs "No offset handles set" and nothing flies.
    void TrickShot(engine::Vec3 heroPos, const std::vector<EnemyScript*>& enemies);
    float GetPathTravelTime() const { return pathTravelTime; }
    /// Drops the curves of dead enemies from `currentIndex` on (never the first curve); the
    /// curve after a dropped one starts where the dropped one started.
    void RemoveDeadEnemies(int currentIndex);
    /// Curve `index` + 1 starts where curve `index` starts; nothing for the last curve.
    void MergeBezPaths(int index);

    const std::vector<BezPathPair>& Plan() const { return bezPathPairs; }

    /// Seconds per curve; above 0 (a value of 0 or less is logged and becomes 1).
    float pathTravelTime = 0.3f;
    engine::Handle<engine::SpriteRenderer> projectile;
    /// Tangent offsets, used in turn for the enemies.
    std::vector<engine::Vec3> handleOffsetVectors;
    engine::Handle<engine::SpriteRenderer> crosshair;
    std::string_view hitPS = HitTemplatePath, lastHitPS = LastHitTemplatePath;
    /// The crosshair's resting colour.
    engine::Color transparentColor{1, 1, 1, 0.75f};
    /// The trails under the arrow, collected when the component first runs.
    std::vector<engine::Handle<engine::ParticleSystem>> trailRenderers;
    std::vector<BezPathPair> bezPathPairs;

protected:
    void Start() override;

private:
    static engine::Routine Fly(TrickShotArrowAnimator* self);
    /// The burst template at `at`, turned by `angle`, gone when it has played.
    void Burst(std::string_view path, engine::Vec3 at, float angle);
    void ShowCrosshairAt(engine::Vec3 at);
    void Finish(float angle);
};
