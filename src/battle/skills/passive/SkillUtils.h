#pragma once
// The shared battle toolbox that skills, abilities, effects, power-ups and terrain call on.
// It holds no state: every answer is read from the running battle when it is asked, and every
// object it makes belongs to the battle's tree.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "src/battle/board/BoardPosition.h"

namespace engine {
class Collider2D;
}
class EnemyScript;
class GridObject;
class HeroScript;
class TargetFilter;

namespace SkillUtils {

/// The token damage dealt to make a hit register without real harm.
inline constexpr float InterruptDamage = 0.001f;

/// Whether a status effect may be laid on `enemy`: false for a missing or dead enemy and for
/// one tagged "Intangible", "ImmuneAll" or "ImmuneStatusEffects". O(tags).
bool CanAffectEnemyWithStatus(const EnemyScript* enemy);

/// One projectile of Fire.
struct FireRequest {
    engine::Vec3 start{};
    engine::Vec3 end{};
    /// The projectile's template; without one (or a template that does not exist) the flight
    /// is only timed.
    std::string projectilePs;
    /// An effect played once at the start; none when empty.
    std::string firePs;
    /// Seconds of the flight.
    float duration = 1;
    /// Hold a battle wait handle until the arrival.
    bool useWait = false;
    /// Runs on arrival, unless the battle's tree went first.
    std::function<void()> endAction;
};
/// Flies a projectile in a straight line from the start to the end over the duration, runs
/// the end action on arrival and removes the projectile. O(1).
void Fire(FireRequest request);
/// The mana trail from `start` to the hero team; on arrival the team gains `extraCharges`
/// charges, then `endAction` runs.
void FireAndGainMana(engine::Vec3 start, bool useWait, int extraCharges, std::function<void()> endAction,
                     float duration);
/// The cooldown trail from `start` to `hero`; on arrival every active skill of the hero loses
/// `turns` turns of cooldown (not below ready), then `endAction` runs. Nothing at all, not
/// even the end action, for a missing hero or one without active skills.
void FireAndReduceCooldowns(engine::Vec3 start, HeroScript* hero, int turns, std::function<void()> endAction,
                            float duration, std::string_view iconName, bool useWait);

/// Up to `count` free cells below the top row, most surrounded first: by the enemies passing
/// `filter` in the eight cells around each, ties in random order (gameplay draws). O(cells).
std::vector<::BoardPosition> GetMostSurroundedEmptySpace(int count, const TargetFilter& filter);
/// Throws `gridObject`, already on its cell, from `startPosition` to where it stands in an arc
/// of 0.45 to 0.75 s, its collider off meanwhile, the battle waiting for the landing, which
/// plays `landingPs`.
void ThrowObject(GridObject* gridObject, engine::Collider2D* collider, engine::Vec3 startPosition,
                 const std::string& landingPs);

}  // namespace SkillUtils
