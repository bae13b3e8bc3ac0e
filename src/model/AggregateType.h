#pragma once
// How several values of one stat bonus, or of one skill parameter across skill levels, fold
// into one total.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(AggregateType, int, Add = 0, Multiply = 1, Max = 2, Min = 3)
