#pragma once
// The climb of the player's level by xp: the arithmetic both the player's model and a host
// that reads the level table from its documents apply to the same table.

#include <functional>
#include <limits>
#include <utility>

namespace PlayerLevelClimb {

/// The requirement of a level the table lacks: the climb stops there.
inline constexpr int MissingRequirement = std::numeric_limits<int>::max();

/// (level, xp) after adding `addedXP` (not negative) to (`level`, `xp`), where `requirement`
/// gives the xp that leaves a level below `maxLevel`: each requirement met levels up with the
/// surplus carried over; xp is 0 at maxLevel, and a level at maxLevel does not move.
/// O(levels gained).
std::pair<int, int> After(int level, int xp, int addedXP, int maxLevel, const std::function<int(int)>& requirement);

}  // namespace PlayerLevelClimb
