#pragma once
// The checks of a hero's upgrades that more than one rule makes: a rank-up or a level-up alone
// and within a team upgrade.

#include <cstdint>
#include <optional>

#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

namespace HeroSteps {

/// The step up to the hero's next rank: every rune slot of the rank filled, below the top rank
/// and at the next rank's hero level; none when the hero may not rank up. O(slots).
std::optional<RuleDesign::RankStep> NextRank(const PlayerState::Hero& hero, const RuleDesign& design);

/// The top level a hero may reach: the tables' top, and below it the player's level, but never
/// less than the level allowed before the limit.
int LevelCap(const PlayerState& state, const RuleDesign& design);
/// The gold of the levels from `from` up to `to`; none when the tables lack one. O(levels).
std::optional<int64_t> GoldToLevel(const RuleDesign& design, int from, int to);
/// The hero's level and xp after `xp` more, levelling up to `target` at most. O(levels).
void AddXp(PlayerState::Hero& hero, int64_t xp, int target, const RuleDesign& design);

}  // namespace HeroSteps
