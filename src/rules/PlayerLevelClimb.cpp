/*
 * Raises the level in a loop, spending each requirement met and carrying the surplus to the next
 * level until it falls short or the highest level is reached.
 */
#include "src/rules/PlayerLevelClimb.h"

#include <algorithm>
#include <cstdint>

namespace PlayerLevelClimb {

std::pair<int, int> After(int level, int xp, int addedXP, int maxLevel, const std::function<int(int)>& requirement) {
    if (level == maxLevel) return {level, xp};
    auto belowMax = [&](int at) { return at < maxLevel ? requirement(at) : 0; };
    // Wide sums: a requirement of MissingRequirement plus a large grant must not wrap.
    int64_t currentXP = xp;
    int64_t added = addedXP;
    int64_t need = belowMax(level);
    // From level 1 with 50 xp, 120 added makes 170; a requirement of 100 leaves 70, which a next
    // one of 200 stops at level 2.
    for (;;) {
        currentXP += added;
        if (level >= maxLevel || currentXP < need) break;
        added = currentXP - need;
        currentXP = 0;
        ++level;
        need = belowMax(level);
    }
    if (level == maxLevel) currentXP = 0;
    return {level, int(std::min<int64_t>(currentXP, std::numeric_limits<int>::max()))};
}

}  // namespace PlayerLevelClimb
