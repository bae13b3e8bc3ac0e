// The gradient noise behind wobbling looks: its range, its lattice, its smoothness and its
// period.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Noise.h"

namespace {

TEST(PerlinNoise, StaysWithinZeroAndOneAndIsHalfOnTheLattice) {
    float low = 1, high = 0;
    for (int i = 0; i < 4000; ++i) {
        // The samples run from (-50, 20) to about (98, -193) in fractional steps, so they fall at
        // varied places inside the cells and on both sides of zero.
        const float x = -50 + float(i) * 0.0371f, y = 20 - float(i) * 0.0533f;
        const float n = engine::PerlinNoise(x, y);
        low = std::fmin(low, n);
        high = std::fmax(high, n);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_LT(low, 0.3f) << "the field varies";
    EXPECT_GT(high, 0.7f);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, -7}, std::pair{-12, 40}})
        EXPECT_FLOAT_EQ(engine::PerlinNoise(float(x), float(y)), 0.5f);
}

TEST(PerlinNoise, ChangesSmoothlyAndRepeatsEvery256Units) {
    for (float x = -3; x < 3; x += 0.173f) {
        const float here = engine::PerlinNoise(x, 1.3f * x);
        EXPECT_NEAR(engine::PerlinNoise(x + 0.001f, 1.3f * x), here, 0.01f) << x;
        // Both axes move by a whole period, in opposite directions. The tolerance allows for
        // rounding: near 256 neighbouring floats are about 3e-5 apart, so the shifted point loses
        // some of its fraction.
        EXPECT_NEAR(engine::PerlinNoise(x + 256, 1.3f * x - 256), here, 1e-3f) << x;
        EXPECT_FLOAT_EQ(engine::PerlinNoise(x, 1.3f * x), here) << "the same point, the same value";
    }
}

}  // namespace
