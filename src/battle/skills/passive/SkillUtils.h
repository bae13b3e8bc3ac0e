#pragma once
// The shared battle toolbox that skills, abilities, effects, power-ups and terrain call on.
// It holds no state: every answer is read from the running battle when it is asked, and every
// object it makes belongs to the battle's tree.

#include <string>
#include <string_view>
#include <vector>

#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/passive/SkillProjectiles.h"

class EnemyScript;
class TargetFilter;

namespace SkillUtils {

/// The token damage dealt to make a hit register without real harm.
inline constexpr float InterruptDamage = 0.001f;

/// Whether a status effect may be laid on `enemy`: false for a missing or dead enemy and for
/// one tagged "Intangible", "ImmuneAll" or "ImmuneStatusEffects". O(tags).
bool CanAffectEnemyWithStatus(const EnemyScript* enemy);

/// Up to `count` free cells below the top row, most surrounded first: by the enemies passing
/// `filter` in the eight cells around each, ties in random order (gameplay draws). O(cells).
std::vector<::BoardPosition> GetMostSurroundedEmptySpace(int count, const TargetFilter& filter);

}  // namespace SkillUtils
