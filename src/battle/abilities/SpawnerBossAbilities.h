#pragma once
// The spawner boss's abilities: the ring of cells around its footprint, which its post-move
// spawn leaves out of its board count.

#include <vector>

#include "src/battle/board/BoardPosition.h"

class StageCell;
class StageScript;

namespace SpawnerBossRing {

/// The cells around a `width` x `height` footprint anchored (bottom-left) at `anchor`,
/// clockwise from the top-left corner: the row above left to right, the right column down,
/// the row below right to left, the left column up; cells off the board are left out. A full
/// ring has 2 (width + 2) + 2 height cells. O(ring).
std::vector<StageCell*> Around(const StageScript& stage, ::BoardPosition anchor, int width, int height);

}  // namespace SpawnerBossRing
