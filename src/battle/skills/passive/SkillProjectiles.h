#pragma once
// The flights of the battle toolbox: a projectile (a particle template spawned for the
// purpose, or an object the caller supplies) travels from a start to an end by tweens, and a
// callback runs on arrival. Skills, abilities, power-ups and effects share them.
//
// What every caller relies on: the end action runs exactly once, on arrival, and before the
// wait handle (when one is taken) is released; nothing is applied before arrival; delays and
// durations are seconds of game time; a projectile that lands is hidden at once and destroyed
// a little later so that its trail can fade. A flight whose battle goes first runs nothing
// more: its steps are tied to the objects of that battle.
//
// The random draws here (swing side and size, lob height, random delays) only change how a
// flight looks and when it lands within its bounds: they come from the cosmetic generator.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class ActiveSkill;
class CoreGameController;
class GridObject;
class HeroScript;

namespace SkillUtils {

/// The mean flight time of ThrowObject and its spread, seconds.
inline constexpr float TIME_TO_MOVE = 0.6f;
inline constexpr float MOVEMENT_RANDOM_OFFSET = 0.15f;
/// The mean depth of a thrown object in flight and its spread.
inline constexpr float POWER_UP_TRANSFORM_Z_OFFSET = -35.0f;
inline constexpr float POWER_UP_Z_TRANSFORM_RANDOM_OFFSET = 3.0f;
/// Height added to a throw's start; the peak scale of a thrown object.
inline constexpr float POWER_UP_Y_OFFSET = 0.125f;
inline constexpr float SCALE_AMOUNT = 1.5f;
/// The depth flying particle systems are placed at.
inline constexpr float ProjectileDepth = -15;

/// One projectile of Fire.
struct FireRequest {
    /// The battle the projectile flies in (under its root, holding its wait handle).
    CoreGameController* battle = nullptr;
    engine::Vec3 start{};
    engine::Vec3 end{};
    /// The projectile's template; without one (or one that does not exist) the flight is only
    /// timed, by a bare object.
    std::string projectilePs;
    /// A burst played once at the start; none when empty.
    std::string firePs;
    /// Seconds of the flight.
    float duration = 1;
    /// Hold a battle wait handle until the arrival.
    bool useWait = false;
    /// Runs on arrival.
    std::function<void()> endAction;
    /// The flight starts after delay x index seconds; a negative delay is drawn from [0.2, 0.5].
    int index = 0;
    float delay = 0;
    float scaleX = 1, scaleY = 1;
    /// Camera trauma on arrival, and its ceiling.
    float shakeAmount = 0;
    float shakeMax = 0.8f;
    /// Seconds the landed projectile lingers hidden.
    float destroyDelay = 0.4f;
    /// The flight first curves 1 .. columns / 2 units (a random whole number) to the side
    /// away from the end (from the start's side when the end is at x 0, either when both are):
    /// from the start's x and kept on the board, or with this flag from x 0 (the hero skill
    /// view's arc).
    bool swingFromCentre = false;
};
/// Curves a projectile to the end: x out to the swing over half the duration (ease-out sine)
/// and on to the end (ease-in sine) while y runs to the end over the whole duration (ease-in
/// sine). The projectile, or null without a battle; returned before the flight. O(1).
engine::GameObject* Fire(FireRequest request);

/// The projectile of a flight at `at`: the template's object scaled (scaleX, scaleY), or a bare
/// object that only carries the timing when there is no such template; gone `autoDestroyTime`
/// seconds later when that is above 0; under `battle`'s root. Null without a battle.
engine::GameObject* SpawnProjectile(CoreGameController* battle, const std::string& path, engine::Vec3 at, float scaleX = 1, float scaleY = 1,
                                    float autoDestroyTime = 0);
/// A landed projectile: its first sprite hidden now, the object destroyed `destroyDelay` later.
void LandProjectile(engine::GameObject* projectile, float destroyDelay);

/// A lob that rises 3 to 4 units above the end and falls onto it, after a random wait of up to
/// 0.5 s, always holding a wait handle. A negative duration is drawn from [0.8, 1.2]. The
/// projectile, or null without a battle.
struct FireAtHeroesRequest {
    CoreGameController* battle = nullptr;
    engine::Vec3 start{};
    engine::Vec3 end{};
    std::function<void()> endAction;
    std::string firePs;
    std::string projectilePs;
    float duration = -1;
    float scaleX = 1, scaleY = 1;
};
engine::GameObject* FireAtHeroes(FireAtHeroesRequest request);

/// A flight along a Bezier curve through `points` (at least 3), always holding a wait handle
/// released right after the end action.
struct FireBezierRequest {
    CoreGameController* battle = nullptr;
    std::function<void()> endAction;
    std::string firePs;
    std::string projectilePs;
    int index = 0;
    float delay = 0;  ///< negative: drawn from [0.2, 0.5]
    float duration = 1;
    /// Seconds after the call the projectile goes; it must cover the delay and the flight.
    float autoDestroyTime = 0;
    /// Puts the first two points at the projectile depth (the caller's array changes).
    bool useProjectileDepth = false;
};
/// The projectile, or null with the error "Must use at least 3 bezier points" (then no wait,
/// no end action).
engine::GameObject* FireBezier(FireBezierRequest request, std::vector<engine::Vec3>& points);
/// The mana trail from `start` to `battle`'s hero team; on arrival the team gains
/// `extraCharges` charges (clamped to its maximum), then `endAction` runs. Nothing without a battle.
void FireAndGainMana(CoreGameController* battle, engine::Vec3 start, bool useWait, int extraCharges, std::function<void()> endAction,
                     float duration);
/// The cooldown trail from `start` to `hero`; on arrival every active skill of the hero, in
/// order, gets ReduceCooldown(turns, iconName), then `endAction` runs. Nothing at all, not
/// even the end action, for a missing hero or one without active skills.
void FireAndReduceCooldowns(engine::Vec3 start, HeroScript* hero, int turns, std::function<void()> endAction,
                            float duration, std::string_view iconName, bool useWait);
/// The older one-skill form: logs "Using old cooldown skill", then flies to the skill's owner
/// and reduces that skill alone; nothing for a missing skill or owner.
void FireAndReduceCooldown(engine::Vec3 start, ActiveSkill* skill, int turns, std::function<void()> endAction,
                           float duration, std::string_view iconName, bool useWait);
/// The extra-ball trail to `hero`; on arrival a permanent StartingBalls buff of `count` from
/// the hero, folded into an earlier one. Nothing for a missing hero.
void FireAndIncreaseBallCount(engine::Vec3 start, HeroScript* hero, int count, std::function<void()> endAction,
                              float duration, bool useWait);
/// An enemy's projectile object flies to `end` (x ease-in quad, y linear) over its straight
/// distance times `travelTimeMultiplier`, holding a wait handle of the projectile's battle; it
/// goes 0.4 s after landing.
void EnemyFireAtHero(engine::Vec3 start, engine::Vec3 end, std::function<void()> endAction, const std::string& firePs,
                     engine::GameObject* projectile, int index, float delay, float travelTimeMultiplier);
/// A floating final-wave text and a firework burst.
void SpawnFireworks(const std::string& text, engine::Vec3 textPosition, engine::Vec3 fireworkPosition);
/// Throws `gridObject`, already on its cell, from `startPosition` to where it stands over 0.45
/// to 0.75 s at flight depth, swelling and settling, its collider off meanwhile; the battle
/// waits for the landing, which plays `landingPs`. Tolerates the object going mid-flight.
void ThrowObject(GridObject* gridObject, engine::Collider2D* collider, engine::Vec3 startPosition,
                 const std::string& landingPs);

}  // namespace SkillUtils
