#pragma once
// The shared battle toolbox that skills, abilities, effects, power-ups and terrain call on.
// It holds no state: every answer is read from the running battle when it is asked, and every
// object it makes belongs to the battle's tree.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/passive/SkillProjectiles.h"

class EnemyScript;
class HeroData;
class HeroScript;
class TargetFilter;
namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace SkillUtils {

/// The token damage dealt to make a hit register without real harm.
inline constexpr float InterruptDamage = 0.001f;

/// Whether a status effect may be laid on `enemy`: false for a missing or dead enemy and for
/// one tagged "Intangible", "ImmuneAll" or "ImmuneStatusEffects". O(tags).
bool CanAffectEnemyWithStatus(const EnemyScript* enemy);

/// Up to `count` free cells below the top row, most surrounded first: by the enemies passing
/// `filter` in the eight cells around each, ties in random order (gameplay draws). O(cells).
std::vector<::BoardPosition> GetMostSurroundedEmptySpace(const CoreGameController* battle, int count,
                                                         const TargetFilter& filter);

/// Where a skill's effects on `enemy` go: its view's centre, in front of the board
/// (ZVConst::ParticleSystemZOffset added).
engine::Vec3 GetEffectPoint(const EnemyScript& enemy);
/// Runs `step` after `seconds` (at once for none), unless `owner` has gone by then.
void RunAfter(float seconds, const engine::Object* owner, std::function<void()> step);
/// A trail's flight from `from` to `to` taking `secondsPerUnit` per unit of planar distance:
/// `trail`, when there is one, moves linearly; `onArrive` runs when the time is over, whether
/// or not the trail still exists, unless `owner` has gone.
void FlyTrail(engine::GameObject* trail, engine::Vec3 from, engine::Vec3 to, float secondsPerUnit,
              const engine::Object* owner, std::function<void()> onArrive);

/// The highlighted skill damage of the parameters' "BaseDamageMult" and "DamageMult" (0 when
/// absent) and "GrowthRate" (the server's SkillGrowthRate when absent), for a description.
std::string GetFormattedSkillDamage(const engine::Dictionary& parameters, const HeroData* heroData,
                                    const HeroScript* heroScript);

}  // namespace SkillUtils
