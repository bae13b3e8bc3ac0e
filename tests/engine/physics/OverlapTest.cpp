/*
 * Checks the physics world's overlap, closest-point, bounds and pick queries against colliders
 * whose geometry can be worked out by hand. The overlap, closest-point and bounds tests share
 * three shapes spread over the plane, each on its own layer; the pick tests instead stack boxes at
 * one x and y, so that only depth, layer and state tell them apart. Result lists are compared as
 * vectors, so their order is part of what is expected. Moves and disabling act on the live
 * colliders, and the queries that follow must see the change.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

// A 2 x 2 square at the origin (layer 0), a circle of radius 1 at (5, 0) (layer 1) and the
// same square turned 45 degrees at (0, 5) (layer 2): a diamond with corners 1.414 away.
class OverlapTest : public PhysicsTest {
protected:
    // Initialised after the base fixture's engine and physics world, and anew for each test, so a
    // test may move or disable a shape without upsetting another.
    BoxCollider2D* square = Box("Square", {0, 0}, {2, 2}, 0);
    CircleCollider2D* round = Place("Round", {{5, 0, 0}, 0, Vec3::One(), 1})->AddComponent<CircleCollider2D>(1.0f);
    BoxCollider2D* diamond = Place("Diamond", {{0, 5, 0}, 45, Vec3::One(), 2})->AddComponent<BoxCollider2D>(Vec2{2, 2});
};

// The misses lie where a shape and a simpler box around it disagree: (5.8, 0.8) is 1.13 from the
// circle's centre, beyond its radius of 1, and (0.8, 5.8) has offsets summing to 1.6 from the
// diamond's centre, beyond 1.414.
TEST_F(OverlapTest, OverlapPointFindsTheShapesContainingIt) {
    using List = std::vector<Collider2D*>;
    EXPECT_EQ(physics.OverlapPoint({0.9f, 0.9f}), List{square});
    EXPECT_EQ(physics.OverlapPoint({1, 1}), List{square}) << "edges and corners count";
    EXPECT_EQ(physics.OverlapPoint({1.1f, 0}), List{});
    EXPECT_EQ(physics.OverlapPoint({5.5f, 0.5f}), List{round});
    EXPECT_EQ(physics.OverlapPoint({5.8f, 0.8f}), List{}) << "inside the circle's bounds only";
    EXPECT_EQ(physics.OverlapPoint({0, 6.3f}), List{diamond});
    EXPECT_EQ(physics.OverlapPoint({0.8f, 5.8f}), List{}) << "inside the unturned square only";
    // The mask names the layers to keep. Only the circle's is kept here, so the square under the
    // point is left out.
    EXPECT_EQ(physics.OverlapPoint({0.9f, 0.9f}, LayerBit(1)), List{});
}

TEST_F(OverlapTest, OverlapCircleAndBoxFindEveryShapeTheyTouch) {
    using List = std::vector<Collider2D*>;
    // The gap between square and circle runs from x = 1 to x = 4. Its middle is 1.5 from both, so
    // a radius of 0.5 touches neither and 1.55 touches both.
    EXPECT_EQ(physics.OverlapCircle({2.5f, 0}, 0.5f), List{});
    EXPECT_EQ(physics.OverlapCircle({2.5f, 0}, 1.55f), (List{square, round}));
    EXPECT_EQ(physics.OverlapCircle({2.5f, 0}, 1.55f, ~LayerBit(1)), List{square});
    EXPECT_EQ(physics.OverlapCircle({0.5f, 0.5f}, 0.1f), List{square}) << "wholly inside";

    // The box spans x from 0.9 to 4.1 and just enters both shapes. Turned by 90 degrees it spans
    // only 2.4 to 2.6 and stays in the gap.
    EXPECT_EQ(physics.OverlapBox({2.5f, 0}, {3.2f, 0.2f}, 0), (List{square, round}));
    EXPECT_EQ(physics.OverlapBox({2.5f, 0}, {3.2f, 0.2f}, 90), List{});
    // A thin bar along x + y = 5, from (1.59, 3.41) to (4.41, 0.59): into the circle only.
    EXPECT_EQ(physics.OverlapBox({3, 2}, {0.2f, 4}, 45), List{round});
    // The opposite turn runs the bar from (1.59, 0.59) to (4.41, 3.41), clear of all three shapes.
    // The pair pins the sign of the angle: positive is counter-clockwise.
    EXPECT_EQ(physics.OverlapBox({3, 2}, {0.2f, 4}, -45), List{});
    EXPECT_EQ(physics.OverlapBox({0, 5}, {0.5f, 0.5f}, 10), List{diamond}) << "wholly inside";
}

TEST_F(OverlapTest, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    ExpectNear(physics.ClosestPoint(*square, {3, 0}), {1, 0});
    ExpectNear(physics.ClosestPoint(*square, {3, 3}), {1, 1});
    ExpectNear(physics.ClosestPoint(*square, {0.5f, 0.2f}), {0.5f, 0.2f});
    ExpectNear(physics.ClosestPoint(*round, {5, 3}), {5, 1});
    ExpectNear(physics.ClosestPoint(*round, {5.2f, 0}), {5.2f, 0});
    ExpectNear(physics.ClosestPoint(*diamond, {0, 9}), {0, 5 + 1.41421356f});
    // The nearest point is the middle of the upper right edge, 1 from the centre along the
    // diagonal, hence 0.7071 in both x and y.
    ExpectNear(physics.ClosestPoint(*diamond, {3, 8}), {0.70710678f, 5.70710678f});

    square->SetEnabled(false);  // an unregistered collider has no surface
    ExpectNear(physics.ClosestPoint(*square, {3, 0}), {3, 0});
}

// Smaller z is nearer. At equal z the box added later comes first, which is why NearLate precedes
// NearEarly.
TEST_F(PhysicsTest, PickAllPutsTheNearestToTheCameraFirst) {
    auto boxAt = [](const char* name, float z, int layer = 0) {
        return Place(name, {{0, 0, z}, 0, Vec3::One(), layer})->AddComponent<BoxCollider2D>();
    };
    BoxCollider2D* middle = boxAt("Middle", 0);
    BoxCollider2D* nearEarly = boxAt("NearEarly", -2);
    BoxCollider2D* far = boxAt("Far", 1, 4);
    BoxCollider2D* nearLate = boxAt("NearLate", -2);
    // At z = -9 this box would lead each list if disabled colliders were still picked.
    boxAt("Disabled", -9)->SetEnabled(false);

    using List = std::vector<Collider2D*>;
    EXPECT_EQ(physics.PickAll({0.2f, 0.2f}), (List{nearLate, nearEarly, middle, far}));
    EXPECT_EQ(physics.PickAll({0.2f, 0.2f}, ~LayerBit(4)), (List{nearLate, nearEarly, middle}));
    EXPECT_EQ(physics.PickAll({3, 0}), List{});

    // Depth is part of the synced pose, like x and y.
    middle->transform().SetLocalPosition({0, 0, -5});
    // Brings the new z into the physics world before the pick: at -5 the middle box now stands
    // before the two at -2.
    physics.SyncTransforms();
    EXPECT_EQ(physics.PickAll({0.2f, 0.2f}), (List{middle, nearLate, nearEarly, far}));
}

// The ray runs towards larger z from the origin's depth, which itself counts: from -100 it meets
// the box at -100 but not the one at -120.
TEST_F(PhysicsTest, PickRayMeetsTheFirstColliderInFrontOfItsOrigin) {
    auto boxAt = [](const char* name, float z, int layer = 0) {
        return Place(name, {{0, 0, z}, 0, Vec3::One(), layer})->AddComponent<BoxCollider2D>();
    };
    BoxCollider2D* behindOrigin = boxAt("BehindOrigin", -120);
    BoxCollider2D* atOrigin = boxAt("AtOrigin", -100, 3);
    BoxCollider2D* front = boxAt("Front", -40);
    BoxCollider2D* back = boxAt("Back", 0);

    struct Case {
        const char* name;
        Vec3 origin;
        uint32_t mask;
        Collider2D* expected;
    };
    const Case cases[] = {
        {"a collider exactly at the origin's depth is met", {0.2f, 0.2f, -100}, kAllLayers, atOrigin},
        {"one behind the origin is not", {0.2f, 0.2f, -100}, ~LayerBit(3), front},
        {"a deeper origin passes the nearer ones", {0.2f, 0.2f, -10}, kAllLayers, back},
        {"an origin in front of all meets the nearest", {0.2f, 0.2f, -500}, kAllLayers, behindOrigin},
        {"nothing beyond the last one", {0.2f, 0.2f, 1}, kAllLayers, nullptr},
        {"nothing beside the colliders", {3, 0, -100}, kAllLayers, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(physics.PickRay(c.origin, c.mask), c.expected) << c.name;

    front->gameObject().SetActive(false);  // an inactive collider is passed through
    // From z = -50 the box at -40 would be met first, so reaching the one at 0 shows that it was
    // skipped.
    EXPECT_EQ(physics.PickRay({0.2f, 0.2f, -50}), back);
}

}  // namespace

TEST_F(OverlapTest, BoundsFollowAColliderMovedThisFrameAndOverlapsSeeItThere) {
    // The bounds are optional, so each result is asserted before it is read. A square of side 2
    // turned by 45 degrees is as wide as its diagonal, 2 x 1.414 = 2.828.
    std::optional<Rect> turned = physics.Bounds(*diamond);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->width, 2.828427f, 1e-4f) << "the turned square's tight box";
    EXPECT_NEAR(turned->Center().y, 5, 1e-4f);

    // Moved after the frame's sync: Bounds sees the new place, and so does the next overlap.
    square->transform().SetPosition({10, 0, 0});
    std::optional<Rect> moved = physics.Bounds(*square);
    ASSERT_TRUE(moved);
    // The rectangle is given by its lower corner and size: centre (10, 0) less half of 2 gives (9,
    // -1).
    EXPECT_EQ(*moved, (Rect{9, -1, 2, 2}));
    using List = std::vector<Collider2D*>;
    EXPECT_EQ(physics.OverlapBox({10, 0}, {1, 1}, 0), List{square});
    EXPECT_EQ(physics.OverlapPoint({0, 0}), List{}) << "no longer at its old place";

    square->SetEnabled(false);
    EXPECT_FALSE(physics.Bounds(*square)) << "an unregistered collider has no bounds";
}
