/*
 * Checks the geometry helpers: points on Bezier curves, conversion between directions and angles,
 * and two functions that change transforms. The curve and angle tests are pure arithmetic and need
 * no engine, while the transform tests keep one alive for the objects they create. Expected values
 * come from closed formulas or hand calculation, compared with a small tolerance for float
 * rounding.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVToolGeometry.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A failure is reported at these lines, not at the caller's, so loops over cases need a
// SCOPED_TRACE to tell which case failed.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST(Bezier, DeCasteljauPointsWithTheParameterClamped) {
    const Vec3 a{0, 0, 0}, b{2, 4, 1}, c{6, 0, -2}, d{8, 8, 4};
    const struct {
        const char* name;
        float t;
        std::vector<Vec3> points;
        Vec3 expected;
    } cases[] = {
        {"quadratic middle", 0.5f, {a, b, c}, (a + b * 2 + c) / 4},
        {"quadratic quarter", 0.25f, {a, b, c}, a * (9.0f / 16) + b * (6.0f / 16) + c * (1.0f / 16)},
        {"cubic middle", 0.5f, {a, b, c, d}, (a + b * 3 + c * 3 + d) / 8},
        {"above 1 is the end", 2, {a, b, c}, c},
        {"below 0 is the start", -1, {a, b, c}, a},
        {"a line", 0.75f, {a, d}, Vec3::Lerp(a, d, 0.75f)},
        {"one point is itself", 0.3f, {b}, b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(ZVTool::GetPointAlongBezierCurve(c.t, c.points), c.expected);
    }
}

TEST(Bezier, NoPointsLogsAndGivesZero) {
    testsupport::LogCapture log;
    EXPECT_EQ(ZVTool::GetPointAlongBezierCurve(0.5f, {}), Vec3{});
    EXPECT_TRUE(log.Contains("Cannot define a Bezier curve without any points."));
}

TEST(Angles, DirectionsAndDegreesConvertBothWays) {
    const struct {
        Vec2 direction;
        float degrees;
    } cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, -90}, {{3, 3}, 45}, {{-2, -2}, -135}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ZVTool::Vector2ToDegree(c.direction), c.degrees, 1e-4) << c.direction.x << "," << c.direction.y;
        const Vec2 unit = ZVTool::DegreeToVector2(c.degrees);
        EXPECT_NEAR(unit.x, c.direction.Normalized().x, 1e-5);
        EXPECT_NEAR(unit.y, c.direction.Normalized().y, 1e-5);
        const Vec2 fromRadians = ZVTool::RadianToVector2(c.degrees * std::numbers::pi_v<float> / 180);
        EXPECT_NEAR(fromRadians.x, unit.x, 1e-5);
        EXPECT_NEAR(fromRadians.y, unit.y, 1e-5);
    }
}

class TransformHelpers : public testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(TransformHelpers, SetTransformPositionChangesOnlyTheGivenWorldCoordinates) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The offset and scale make world and local coordinates differ: the child at world {1, 2, 3}
    // has local {-4.5, -9, 8}. A helper that wrote the local position would fail the checks below.
    parent->transform().SetPosition({10, 20, -5});
    parent->transform().SetLocalScale({2, 2, 1});
    engine::GameObject* child = engine::GameObject::Create("Child", &parent->transform());
    child->transform().SetPosition({1, 2, 3});

    ZVTool::SetTransformPosition(child->transform(), std::nullopt, 5, std::nullopt);
    ExpectNear(child->transform().Position(), {1, 5, 3});
    // An empty optional keeps a coordinate, whereas 0 is a real value: z goes from 3 to 0 here.
    ZVTool::SetTransformPosition(child->transform(), -4, std::nullopt, 0);
    ExpectNear(child->transform().Position(), {-4, 5, 0});
}

TEST_F(TransformHelpers, SetLayerRecursivelyReachesInactiveDescendants) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", &root->transform());
    // The inactive object sits in the middle, so a walk that skipped inactive children would miss
    // both it and the active child below it.
    hidden->SetActive(false);
    engine::GameObject* deep = engine::GameObject::Create("Deep", &hidden->transform());

    ZVTool::SetLayerRecursively(root->transform(), 7);
    for (engine::GameObject* object : {root, hidden, deep}) EXPECT_EQ(object->Layer(), 7) << object->Name();
}

}  // namespace
