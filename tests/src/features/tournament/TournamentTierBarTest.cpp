// The tier bar's course after a result: a step per tier crossed, timed by its share of the
// points, flashing on each new tier, never below a tier's floor within a step.
#include <gtest/gtest.h>

#include <map>

#include "src/features/tournament/animations/TournamentTierBarPlan.h"
#include "tests/support/LogCapture.h"

namespace {

using TournamentTierBar::Plan;
using TournamentTierBar::Step;

/// Tier 2 spans 500..1000, tier 3 1000..1500, tier 15 (the top of 16) 7000..8000.
const TournamentTierPointsInfo* Tiers(int tier) {
    // Static storage keeps the returned pointers valid after the call. A tier outside these three
    // gives null, which the last test relies on for tier 4.
    static const std::map<int, TournamentTierPointsInfo> tiers{
        {2, {2, 500, 1000}}, {3, {3, 1000, 1500}}, {15, {15, 7000, 8000}}};
    auto it = tiers.find(tier);
    return it == tiers.end() ? nullptr : &it->second;
}

TEST(TournamentTierBar, AGainAcrossATierFillsTheOldTierThenFlashesIntoTheNext) {
    const std::vector<Step> steps = Plan(2, 3, 900, 1300, 16, Tiers);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].tier, 2);
    EXPECT_FALSE(steps[0].flash);
    EXPECT_EQ(steps[0].toPoints, 1000);
    EXPECT_FLOAT_EQ(steps[0].seconds, 0.5f) << "100 of 400 points of 2 s";
    // Tier 2 is 500 points wide, so 900 stands at (900 - 500) / 500 = 0.8 of it.
    EXPECT_FLOAT_EQ(steps[0].fromFill, 0.8f);
    EXPECT_FLOAT_EQ(steps[0].toFill, 1.0f);
    EXPECT_EQ(steps[1].tier, 3);
    EXPECT_TRUE(steps[1].flash);
    EXPECT_EQ(steps[1].fromPoints, 1000);
    EXPECT_EQ(steps[1].toPoints, 1300);
    // The other 300 of the 400 points take 300 / 400 of the 2 s, and end at 300 / 500 = 0.6 of
    // tier 3.
    EXPECT_FLOAT_EQ(steps[1].seconds, 1.5f);
    EXPECT_FLOAT_EQ(steps[1].toFill, 0.6f);
}

TEST(TournamentTierBar, ALossStopsAtTheTiersFloorAndNoChangeOrAContraryTierPlaysNothing) {
    const std::vector<Step> loss = Plan(3, 2, 1100, 900, 16, Tiers);
    ASSERT_EQ(loss.size(), 2u);
    EXPECT_EQ(loss[0].toPoints, 1000) << "never below tier 3's floor within its step";
    // The loss is 200 points in all and 100 of them lie above 1000, so this step takes half of the
    // 2 s.
    EXPECT_FLOAT_EQ(loss[0].seconds, 1.0f);
    EXPECT_EQ(loss[1].tier, 2);
    EXPECT_EQ(loss[1].toPoints, 900);
    EXPECT_TRUE(Plan(2, 2, 900, 900, 16, Tiers).empty()) << "no change: the bar keeps its place";
    EXPECT_TRUE(Plan(3, 2, 1000, 1200, 16, Tiers).empty()) << "a gain cannot lower the tier";
}

TEST(TournamentTierBar, TheTopTierTakesTheWholeGainAndAMissingTierEndsTheCourse) {
    const std::vector<Step> top = Plan(15, 15, 7900, 8300, 16, Tiers);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].toPoints, 8300) << "the top tier has no ceiling to stop at";
    // 8300 is past the tier's upper bound of 8000: the fill is held at 1 while toPoints keeps the
    // real total.
    EXPECT_FLOAT_EQ(top[0].toFill, 1.0f);
    testsupport::LogCapture log;
    // The way from tier 3 to 5 leads through 4. The step up to 1500 is planned first and stays in
    // the result when the lookup of tier 4 gives null.
    const std::vector<Step> cut = Plan(3, 5, 1400, 2600, 16, Tiers);
    ASSERT_EQ(cut.size(), 1u) << "tier 4 has no points data";
    EXPECT_EQ(cut[0].toPoints, 1500);
    EXPECT_TRUE(log.Contains("Stopping Tier Bar animation because TierPointsInfo is null"));
}

}  // namespace
