#pragma once
// The state a new account starts with, the same in both hosts: the offline game's first start
// and the developer server's account creation.

#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

/// Level 1 with no currencies and the first level's energy, the design's starting heroes each
/// at level 1 with one star and every skill at level 1, and the campaign's first stage open.
PlayerState StartingState(const RuleDesign& design);
