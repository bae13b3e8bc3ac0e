// The campaign autoplay's played aim: a bank shot is aimed at its point mirrored in the wall
// on its own side, and an aimed finger points at its mark within the spread, held inside the
// shooter's angles. No battle runs: in a world without a main camera a finger stays in world
// points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "src/devtools/AutoplayShooter.h"

namespace {

// A field of 7 columns: the walls' faces at x -0.5 and 6.5.
const engine::Rect kField{-0.5f, -4, 7, 12};

struct BankCase {
    const char* name;
    engine::Vec2 point;
    float body;
    engine::Vec2 mark;
};

TEST(AutoplayAim, ABankShotMirrorsThePointInTheWallOnItsSideOfTheBody) {
    const BankCase cases[] = {
        // A plug on the left side of a shell whose middle is at x 3: the left wall.
        {"left plug", {1.56f, 2.26f}, 3, {-2.56f, 2.26f}},
        // The same shell's right plug: the right wall.
        {"right plug", {4.44f, 2.26f}, 3, {8.56f, 2.26f}},
        // A shell pressed to the left wall: its right plug still banks off the right wall.
        {"right plug near the left wall", {2.44f, 5.0f}, 1, {10.56f, 5.0f}},
    };
    for (const BankCase& c : cases) {
        const engine::Vec2 mark = AutoplayShooter::BankShotMark(c.point, c.body, kField);
        EXPECT_NEAR(mark.x, c.mark.x, 1e-4f) << c.name;
        EXPECT_NEAR(mark.y, c.mark.y, 1e-4f) << c.name;
    }
}

float DegreesOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / float(M_PI); }

struct AimCase {
    const char* name;
    engine::Vec2 mark;
    float lowest, highest;  ///< where the finger's angle must fall (degrees)
};

TEST(AutoplayAim, AnAimedFingerPointsAtItsMarkWithinTheSpreadAndTheShootersAngles) {
    engine::Engine run;  // a world without a main camera
    const engine::Vec2 launch{3, -4};
    const AimCase cases[] = {
        // Straight up: 90 degrees, give or take the spread of 3.
        {"above", {3, 4}, 87, 93},
        // Up and to the right at 45 degrees.
        {"up right", {8, 1}, 42, 48},
        // A bank mark far to the left, low: about 166 degrees, held at the 155 limit.
        {"low left", {-17, 1}, 155, 155},
        // Below the launch point: held at the 25 degree limit.
        {"below right", {9, -5}, 25, 25},
    };
    engine::Random aim;
    aim.Seed(7);
    for (const AimCase& c : cases)
        for (int shot = 0; shot < 20; ++shot) {
            const engine::Vec2 finger = AutoplayShooter::AimedFinger(aim, launch, c.mark);
            const engine::Vec2 offset = finger - launch;
            EXPECT_NEAR(offset.Length(), 4, 1e-3f) << c.name;
            const float degrees = DegreesOf(offset);
            EXPECT_GE(degrees, c.lowest - 1e-3f) << c.name;
            EXPECT_LE(degrees, c.highest + 1e-3f) << c.name;
        }
}

}  // namespace
