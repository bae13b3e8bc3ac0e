/*
 * Checks the easing curves by their numbers. Fixed points pin down single values of Evaluate,
 * while sampling over 0..1 tests the shape: how far a curve overshoots, how it settles and how
 * often it crosses zero. Punch is kept apart from the travelling curves because it starts and ends
 * at 0, and its number of swings is tested through PunchCurve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// An absolute tolerance, roughly 80 times the spacing of floats just above 1, which leaves room
// for rounding in powers and sines.
constexpr float kTolerance = 1e-5f;

// Every curve that travels from 0 to 1 (all but Punch).
constexpr Ease kTravellingEases[] = {
    Ease::Linear,
    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
    Ease::InSine, Ease::OutSine, Ease::InOutSine,
    Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InCirc, Ease::OutCirc, Ease::InOutCirc,
    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
    Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::Spring,
};

TEST(Ease, EveryTravellingCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kTravellingEases) {
        SCOPED_TRACE(int(ease));
        EXPECT_NEAR(Evaluate(ease, 0), 0, kTolerance);
        EXPECT_NEAR(Evaluate(ease, 1), 1, kTolerance);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

// Each Point in the table below runs as a test of its own, so one wrong value does not hide the
// others.
class EasePoints : public testing::TestWithParam<Point> {};

TEST_P(EasePoints, MatchTheCurve) {
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, kTolerance);
}

// The values follow from the formulas: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and InExpo at 0.5 is
// 2^-5 = 0.03125. Punch at 2 is clamped to 1, where it has returned to 0.
INSTANTIATE_TEST_SUITE_P(Table, EasePoints,
                         testing::Values(Point{Ease::Linear, 0.5f, 0.5f}, Point{Ease::InQuad, 0.5f, 0.25f},
                                         Point{Ease::OutQuad, 0.5f, 0.75f}, Point{Ease::InOutQuad, 0.25f, 0.125f},
                                         Point{Ease::InCubic, 0.5f, 0.125f}, Point{Ease::InOutCubic, 0.5f, 0.5f},
                                         Point{Ease::OutQuart, 0.5f, 0.9375f}, Point{Ease::InQuint, 0.5f, 0.03125f},
                                         Point{Ease::InOutSine, 0.5f, 0.5f}, Point{Ease::InExpo, 0.5f, 0.03125f},
                                         Point{Ease::OutBounce, 1.0f, 1.0f}, Point{Ease::InBounce, 0.0f, 0.0f},
                                         // progress outside 0..1 is clamped
                                         Point{Ease::Linear, -0.5f, 0.0f}, Point{Ease::OutQuad, 1.5f, 1.0f},
                                         Point{Ease::Punch, 2.0f, 0.0f}));

// The lowest and highest value of a curve over a fine sampling of 0..1.
std::pair<float, float> Range(Ease ease) {
    // Both start at 0, so `low` is never above 0 and `high` never below it. A `low` near 0
    // therefore means that the curve does not dip under zero.
    float low = 0, high = 0;
    for (int i = 0; i <= 1000; ++i) {
        float v = Evaluate(ease, float(i) / 1000);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return {low, high};
}

TEST(Ease, BackPullsBeforeItGoesAndOvershootsBeforeItLands) {
    EXPECT_LT(Range(Ease::InBack).first, -0.05f);
    EXPECT_NEAR(Range(Ease::InBack).second, 1, kTolerance);
    EXPECT_GT(Range(Ease::OutBack).second, 1.05f);
    EXPECT_NEAR(Range(Ease::OutBack).first, 0, kTolerance);
    auto [low, high] = Range(Ease::InOutBack);
    EXPECT_LT(low, -0.05f);
    EXPECT_GT(high, 1.05f);
}

TEST(Ease, ElasticAndSpringOvershootOneAndSettleThere) {
    EXPECT_GT(Range(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(Range(Ease::InElastic).first, -0.1f);
    EXPECT_GT(Range(Ease::Spring).second, 1.1f);
    // The spring has come to rest near the end: little movement left in the last tenth.
    for (float t = 0.9f; t <= 1.0f; t += 0.01f) EXPECT_NEAR(Evaluate(Ease::Spring, t), 1, 0.01f) << t;
}

TEST(Ease, PunchShakesAroundZeroAndDiesDown) {
    EXPECT_NEAR(Evaluate(Ease::Punch, 0), 0, kTolerance);
    EXPECT_NEAR(Evaluate(Ease::Punch, 1), 0, kTolerance);
    EXPECT_GT(Evaluate(Ease::Punch, 0.02f), 0);  // the first swing goes the punch's way
    // The largest distance from zero on either side, sampled in steps of 0.001, so a downward
    // swing counts as much as an upward one.
    auto peak = [](float from, float to) {
        float m = 0;
        for (float t = from; t <= to; t += 0.001f) m = std::max(m, std::fabs(Evaluate(Ease::Punch, t)));
        return m;
    };
    EXPECT_GT(peak(0, 0.1f), 0.9f);
    EXPECT_LT(peak(0.8f, 1), 0.25f);
    // The punch must still be moving in its last fifth: it fades out and is not cut off early.
    EXPECT_GT(peak(0.8f, 1), 0.0f);
}

// Zero crossings inside 0..1 of a punch with `vibrato` swings.
int SignChanges(int vibrato) {
    int changes = 0;
    // Sampling runs from 0.001 to 0.999 and leaves out the ends, where the curve is zero and
    // rounding could add a false crossing.
    float last = PunchCurve(0.001f, vibrato);
    for (int i = 2; i < 1000; ++i) {
        float v = PunchCurve(float(i) / 1000, vibrato);
        if ((v > 0) != (last > 0)) ++changes;
        last = v;
    }
    return changes;
}

TEST(Ease, PunchSwingsAsOftenAsItsVibratoSays) {
    // A full swing goes to both sides, so n swings cross zero 2n - 1 times between the ends: 1 for
    // one swing and 5 for three.
    EXPECT_EQ(SignChanges(1), 1);
    EXPECT_EQ(SignChanges(3), 5);
    EXPECT_EQ(SignChanges(0), 1);  // at least one swing
}

}  // namespace
