#pragma once
// The tier bar's course after a result: the points move from the old tier's bar across every
// tier they pass, one step per tier, the steps of one result together taking TOTAL_BAR_FILL_TIME.
// Entering a tier other than the first flashes the bar. The results panel's tier bar plays these
// steps (TournamentTierBarAnimation).

#include <functional>
#include <vector>

#include "src/model/TournamentDesign.h"

namespace TournamentTierBar {

inline constexpr float TOTAL_BAR_FILL_TIME = 2.0f;

/// One tier's part of the move.
struct Step {
    int tier = 0;
    bool flash = false;  ///< a new tier is entered
    int fromPoints = 0, toPoints = 0;
    float seconds = 0;
    float fromFill = 0, toFill = 0;  ///< the bar's fill, 0..1, at both ends
};

using TierLookup = std::function<const TournamentTierPointsInfo*(int tier)>;

/// (number - prevNum) / (nextNum - prevNum); 0 when the bounds are equal.
float GetPercentBetweenNumbers(float number, float prevNum, float nextNum);
/// The bar's fill at `points` in `info`'s tier, clamped to 0..1.
float Fill(const TournamentTierPointsInfo& info, float points);
/// The steps from (`prevTier`, `prevPoints`) to (`tier`, `points`), `numTiers` tiers in all: none
/// when the points do not change or the tiers go against them. A tier without points data ends
/// the course there (logged "Stopping Tier Bar animation because TierPointsInfo is null").
std::vector<Step> Plan(int prevTier, int tier, int prevPoints, int points, int numTiers, const TierLookup& lookup);

}  // namespace TournamentTierBar
