#pragma once
// The layers of the board grid: a cell holds at most one grid object per layer, so ground
// terrain of each kind, walls and the blocking objects (enemies, power-ups) can share a cell.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(GridLayer, int, None = 0, Block = 1, IntangibleBlock = 2, Ground = 3, GroundAcid = 4, GroundArctic = 5,
        Wall = 6)
