#pragma once
// The kinds of battle effects, by the numbers that design data and saves store.
//
// Only the members that code outside the effect system names are declared so far (the
// tunables' unblockable set); the rest join with the effect system itself, keeping these
// numbers.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(EffectType, int, Burn = 56, Poison = 62)
