#pragma once
// The checks of a hero's upgrades that more than one rule makes: a rank-up alone and within a
// team upgrade.

#include <optional>

#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

namespace HeroSteps {

/// The step up to the hero's next rank: every rune slot of the rank filled, below the top rank
/// and at the next rank's hero level; none when the hero may not rank up. O(slots).
std::optional<RuleDesign::RankStep> NextRank(const PlayerState::Hero& hero, const RuleDesign& design);

}  // namespace HeroSteps
