/*
 * Splits a change of tournament points into bar steps, one per tier crossed. Plan walks from the
 * old tier towards the new one, carrying the points still to move and the points already shown,
 * and Fill turns both ends of a step into a bar fraction within that tier's bounds.
 */
#include "src/features/tournament/animations/TournamentTierBarPlan.h"

#include <algorithm>

#include "src/foundation/ZVDebug.h"

namespace TournamentTierBar {

float GetPercentBetweenNumbers(float number, float prevNum, float nextNum) {
    return prevNum == nextNum ? 0.0f : (number - prevNum) / (nextNum - prevNum);
}

float Fill(const TournamentTierPointsInfo& info, float points) {
    return std::clamp(GetPercentBetweenNumbers(points, float(info.MinPoints), float(info.MaxPoints)), 0.0f, 1.0f);
}

std::vector<Step> Plan(int prevTier, int tier, int prevPoints, int points, int numTiers, const TierLookup& lookup) {
    std::vector<Step> steps;
    const int total = points - prevPoints;
    if (total == 0) return steps;
    const int direction = total > 0 ? 1 : -1;
    if ((direction > 0 && tier < prevTier) || (direction < 0 && tier > prevTier)) return steps;
    int remaining = total, shown = prevPoints;
    for (int current = prevTier; direction > 0 ? current <= tier : current >= tier; current += direction) {
        const TournamentTierPointsInfo* info = lookup ? lookup(current) : nullptr;
        if (!info) {
            ZVDebug::LogError("Stopping Tier Bar animation because TierPointsInfo is null");
            // Steps already planned are kept, so the course ends at the last tier that has data.
            break;
        }
        const bool topTier = current + 1 >= numTiers;
        // Going up, a tier takes points only to its maximum, and the top tier takes the whole
        // rest. From 80 to 130 with a maximum of 100, the steps are 20 and 30 points, lasting 0.8
        // and 1.2 seconds. Going down, both values are negative, so max picks the shorter move.
        const int step = direction > 0 ? (topTier ? remaining : std::min(info->MaxPoints - shown, remaining))
                                       : std::max(remaining, info->MinPoints - shown);
        steps.push_back(Step{.tier = current,
                             .flash = current != prevTier,
                             .fromPoints = shown,
                             .toPoints = shown + step,
                             .seconds = float(step) / float(total) * TOTAL_BAR_FILL_TIME,
                             .fromFill = Fill(*info, float(shown)),
                             .toFill = Fill(*info, float(shown + step))});
        remaining -= step;
        shown += step;
    }
    return steps;
}

}  // namespace TournamentTierBar
