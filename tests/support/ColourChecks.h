#pragma once
// Test helper: a colour compared channel by channel within a tolerance.

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace testsupport {

/// Each of the four channels of `actual` within `tolerance` of `expected`; `what` names the case.
inline void ExpectColour(engine::Color actual, engine::Color expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

}  // namespace testsupport
