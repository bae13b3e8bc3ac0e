/*
 * Places colliders in the fixture's physics world, casts rays and circles at them, and compares
 * the hits with values worked out by hand from the geometry. Two parameterised suites each run a
 * table of cases through one test body: the first varies the cast, the second the collider's
 * transform. The last test has no table and instead takes RayCastAll as the reference for
 * RayCastUpToNearest over generated rays. No object is moved once it is placed, so nothing here
 * has to call SyncTransforms.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>
#include <ostream>

#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

// Sine and cosine of 45 degrees, and also half the diagonal of a 1 x 1 box, which is how far such
// a box reaches along x once turned by 45 degrees.
constexpr float kHalfRoot2 = 0.70710678f;

TEST_F(PhysicsTest, LineCastFromInsideABoxSkipsItAndHitsTheNext) {
    BoxCollider2D* left = Box("Left", {0, 0});
    BoxCollider2D* right = Box("Right", {3, 0});

    // The ray starts inside Left, which spans -0.5 to 0.5, so the first surface that counts is
    // Right's near face at x = 2.5. The fraction is distance over reach: 2.5 / 10 = 0.25.
    auto hits = physics.RayCastAll({0, 0.25f}, {1, 0}, 10);
    ASSERT_EQ(CollidersOf(hits), std::vector<Collider2D*>{right});
    ExpectNear(hits[0].point, {2.5f, 0.25f});
    ExpectNear(hits[0].normal, {-1, 0});
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hits[0].fraction, 0.25f, 1e-6f);

    // The direction has length 2 but the reach stays 5 world units: from x = 3 to Left's face at
    // 0.5 is 2.5, half of the reach. Were the direction's length to scale the cast, distance or
    // fraction would come out differently.
    std::optional<CastHit2D> back = physics.RayCast({3, 0}, {-2, 0}, 5);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->collider, left);
    ExpectNear(back->point, {0.5f, 0});
    ExpectNear(back->normal, {1, 0});
    EXPECT_NEAR(back->distance, 2.5f, 1e-5f);
    EXPECT_NEAR(back->fraction, 0.5f, 1e-6f);

    // Starting exactly on a surface counts as inside, whichever way the ray goes.
    EXPECT_TRUE(physics.RayCastAll({2.5f, 0}, {1, 0}, 10).empty());
    // The ray leaves Right at once and Right is still not reported; only Left, further on, is.
    EXPECT_EQ(CollidersOf(physics.RayCastAll({2.5f, 0}, {-1, 0}, 10)), std::vector<Collider2D*>{left});
    auto* round = Place("Round", {{0, 5, 0}})->AddComponent<CircleCollider2D>(1.0f);
    EXPECT_TRUE(physics.RayCastAll({0, 4}, {0, 1}, 10).empty()) << "from a circle's surface into it";
    EXPECT_TRUE(physics.RayCastAll({0, 5}, {0, 1}, 10).empty()) << "from a circle's centre";
    // The origin lies inside Left, which is skipped, so the circle above is the first hit.
    EXPECT_EQ(physics.RayCast({0, 0}, {0, 1}, 10)->collider, round);
}

TEST_F(PhysicsTest, RayCastAllReportsEveryHitInDistanceOrderWithinTheMaskAndReach) {
    // Made far to near so that the order cannot come from creation.
    BoxCollider2D* d = Box("D", {8, 0}, {1, 1}, 5);
    BoxCollider2D* c = Box("C", {6, 0}, {1, 1}, 0);
    BoxCollider2D* b = Box("B", {4, 0}, {1, 1}, 3);
    BoxCollider2D* a = Box("A", {2, 0}, {1, 1}, 0);

    auto hits = physics.RayCastAll({0, 0}, {1, 0}, 10);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    ASSERT_EQ(CollidersOf(hits), (std::vector<Collider2D*>{a, b, c, d}));
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, 1.5f + 2 * float(i), 1e-5f);

    EXPECT_EQ(CollidersOf(physics.RayCastAll({0, 0}, {1, 0}, 10, LayerBit(0) | LayerBit(5))),
              (std::vector<Collider2D*>{a, c, d}));
    // The near faces lie at 1.5, 3.5, 5.5 and 7.5, so a reach of 5 ends between B and C.
    EXPECT_EQ(CollidersOf(physics.RayCastAll({0, 0}, {1, 0}, 5)), (std::vector<Collider2D*>{a, b}));
    // A stands in front of B but is not in the mask, so it must not block the ray.
    EXPECT_EQ(physics.RayCast({0, 0}, {1, 0}, 10, LayerBit(3))->collider, b);
    EXPECT_FALSE(physics.RayCast({0, 0}, {1, 0}, 10, LayerBit(7)));

    EXPECT_TRUE(physics.RayCastAll({0, 0}, {0, 0}, 10).empty()) << "zero direction";
    EXPECT_TRUE(physics.RayCastAll({0, 0}, {1, 0}, 0).empty()) << "zero distance";
    EXPECT_TRUE(physics.CircleCastAll({0, 0}, 0.25f, {0, 0}, 10).empty()) << "zero direction";
}

TEST_F(PhysicsTest, EqualDistancesAreOrderedByRegistration) {
    BoxCollider2D* first = Box("First", {2, 0});
    BoxCollider2D* second = Box("Second", {2, 0});

    // Both boxes fill the same space and are hit at 1.5, so distance cannot decide the order.
    // Registration order settles it, which keeps the single hit of RayCast predictable as well.
    EXPECT_EQ(CollidersOf(physics.RayCastAll({0, 0}, {1, 0}, 10)), (std::vector<Collider2D*>{first, second}));
    EXPECT_EQ(CollidersOf(physics.CircleCastAll({0, 0}, 0.2f, {1, 0}, 10)), (std::vector<Collider2D*>{first, second}));
    EXPECT_EQ(physics.RayCast({0, 0}, {1, 0}, 10)->collider, first);

    // Enabling again registers anew: the re-enabled collider now comes last.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(CollidersOf(physics.RayCastAll({0, 0}, {1, 0}, 10)), (std::vector<Collider2D*>{second, first}));
    EXPECT_EQ(physics.RayCast({0, 0}, {1, 0}, 10)->collider, second);
}

// A box B spanning x 2..3, y -0.5..0.5, a box C spanning x 5..6, and a circle D of radius
// 0.5 at (0, 5); the cast circle has radius 0.25.
struct CircleCase {
    // Also becomes the test's name suffix, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    Vec2 origin, direction;
    // Must not be zero in a case that expects hits, because the expected fraction divides by it.
    float maxDistance;
    // With 0 here the test stops after the count, and the three expectations below are not read.
    size_t hitCount;
    float distance;  // of the first hit
    Vec2 normal, point;
};

// GoogleTest finds this overload by argument type when it prints a parameter; without it the
// struct would be dumped as raw bytes.
void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class CircleCastCases : public PhysicsTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleCastCases, FirstContactDistanceNormalAndPoint) {
    Box("B", {2.5f, 0});
    Box("C", {5.5f, 0});
    Place("D", {{0, 5, 0}})->AddComponent<CircleCollider2D>(0.5f);
    const CircleCase& c = GetParam();

    // The distance is how far the circle's centre travels, while the point lies on the surface
    // that was struck. In "Face" the centre stops at x = 1.75, one radius short of the contact at
    // x = 2.
    auto hits = physics.CircleCastAll(c.origin, 0.25f, c.direction, c.maxDistance);
    ASSERT_EQ(hits.size(), c.hitCount);
    if (hits.empty()) return;
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, c.distance / c.maxDistance, 1e-5f);
    ExpectNear(hits[0].normal, c.normal);
    ExpectNear(hits[0].point, c.point);
    // Neighbours may be equally far, so this asks for an order that never falls, not one that
    // strictly rises.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i].distance, hits[i - 1].distance);
}

// "Corner": the centre passes 0.15 above B's corner (2, 0.5), so contact comes sqrt(0.25^2 -
// 0.15^2) = 0.2 before it, at x = 1.8, with normal (-0.2, 0.15) / 0.25. "CircleColliderOffCentre":
// the radii add up to 0.75 and the sideways gap is 0.6, so the centres are 0.45 apart in y at
// contact. "FallsShort" and "JustReaches" bracket the face contact at 1.75, and
// "PassesWithClearance" runs 0.01 above the height at which B would be grazed.
INSTANTIATE_TEST_SUITE_P(
    Physics, CircleCastCases,
    ::testing::Values(
        CircleCase{"Face", {0, 0}, {1, 0}, 10, 2, 1.75f, {-1, 0}, {2, 0}},
        CircleCase{"Corner", {0, 0.65f}, {1, 0}, 10, 2, 1.8f, {-0.8f, 0.6f}, {2, 0.5f}},
        CircleCase{"DiagonalOntoFace", {0, -2}, {1, 1}, 10, 1, 1.75f * 1.41421356f, {-1, 0}, {2, -0.25f}},
        CircleCase{"TopFaceFromAbove", {2.5f, 3}, {0, -1}, 10, 1, 2.25f, {0, 1}, {2.5f, 0.5f}},
        CircleCase{"CircleCollider", {0, 0}, {0, 3}, 10, 1, 4.25f, {0, -1}, {0, 4.5f}},
        CircleCase{"CircleColliderOffCentre", {0.6f, 0}, {0, 1}, 10, 1, 5 - 0.45f, {0.8f, -0.6f}, {0.4f, 4.7f}},
        CircleCase{"PassesWithClearance", {0, 0.76f}, {1, 0}, 10, 0, 0, {}, {}},
        CircleCase{"FallsShort", {0, 0}, {1, 0}, 1.74f, 0, 0, {}, {}},
        CircleCase{"JustReaches", {0, 0}, {1, 0}, 1.76f, 1, 1.75f, {-1, 0}, {2, 0}},
        CircleCase{"StartsTouchingSkipsIt", {1.75f, 0}, {1, 0}, 10, 1, 3, {-1, 0}, {5, 0}},
        CircleCase{"StartsOverlappingSkipsIt", {2.2f, 0.3f}, {1, 0}, 10, 1, 2.55f, {-1, 0}, {5, 0.3f}},
        CircleCase{"MovesAwayFromContact", {1.75f, 0}, {-1, 0}, 10, 0, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case builds one object and casts a ray along +x at it, masked to the object's layer.
struct TransformCase {
    const char* name;
    Placement placement;
    bool circle;
    Vec2 sizeOrRadius;  // box size, or (radius, -) for a circle
    Vec2 offset;
    Vec2 origin;
    // When false, distance and normal are left unread.
    bool hit;
    float distance;
    Vec2 normal;
};

void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class TransformCases : public PhysicsTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformCases, WorldShapeFollowsPositionRotationAndScale) {
    const TransformCase& c = GetParam();
    GameObject* go = Place(c.name, c.placement);
    // The two branches yield unrelated pointer types, so one is cast to the common base to give
    // the conditional a single type.
    Collider2D* collider = c.circle ? static_cast<Collider2D*>(go->AddComponent<CircleCollider2D>(c.sizeOrRadius.x))
                                    : go->AddComponent<BoxCollider2D>(c.sizeOrRadius);
    // Set after the component exists; the cast below must already see it without a sync.
    collider->SetOffset(c.offset);

    auto hit = physics.RayCast(c.origin, {1, 0}, 20, LayerBit(c.placement.layer));
    ASSERT_EQ(bool(hit), c.hit);
    if (!hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    ExpectNear(hit->normal, c.normal);
    // The ray runs along +x with unit length, so the hit point is the origin moved right by the
    // distance.
    ExpectNear(hit->point, c.origin + Vec2{c.distance, 0});
}

// "Rotated45": the left corner is at x = 3 - 0.7071 for y = 0, and the edge recedes by 0.2 at y =
// 0.2. "ScaleBeforeRotation": the box is widened to 2 and then stood upright, reaching y = 1, so a
// ray at 0.9 hits; turning first would leave it only 0.5 high and missed. "MirroredOffset": the
// negative scale takes the offset to -1, so the centre is at x = 2 and the face at 1.5.
// "CircleTakesLargerScale": the radius is 0.5 * 3 = 1.5, although x is not scaled.
INSTANTIATE_TEST_SUITE_P(
    Physics, TransformCases,
    ::testing::Values(
        TransformCase{"Rotated45", {{3, 0, 0}, 45}, false, {1, 1}, {}, {0, 0.2f}, true, 3 - kHalfRoot2 + 0.2f,
                      {-kHalfRoot2, kHalfRoot2}},
        TransformCase{"ScaledWide", {{3, 0, 0}, 0, {4, 0.5f, 1}, 1}, false, {1, 1}, {}, {0, 0.2f}, true, 1, {-1, 0}},
        TransformCase{"ScaledFlatMissed", {{3, 0, 0}, 0, {4, 0.5f, 1}, 2}, false, {1, 1}, {}, {0, 0.3f}, false, 0, {}},
        TransformCase{"ScaleBeforeRotation", {{3, 0, 0}, 90, {2, 1, 1}, 3}, false, {1, 1}, {}, {0, 0.9f}, true, 2.5f,
                      {-1, 0}},
        TransformCase{"OffsetTurnsWithObject", {{0, 0, 0}, 90, Vec3::One(), 4}, false, {1, 1}, {2, 0}, {-5, 2}, true,
                      4.5f, {-1, 0}},
        TransformCase{"MirroredOffset", {{3, 0, 0}, 0, {-1, 1, 1}, 5}, false, {1, 1}, {1, 0}, {0, 0}, true, 1.5f,
                      {-1, 0}},
        TransformCase{"CircleTakesLargerScale", {{5, 0, 0}, 0, {1, 3, 1}, 6}, true, {0.5f, 0}, {}, {0, 0}, true, 3.5f,
                      {-1, 0}},
        TransformCase{"ZeroScaleIsNeverHit", {{3, 0, 0}, 0, {0, 1, 1}, 7}, false, {1, 1}, {}, {0, 0}, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ParentScaleAndRotationReachTheChildsShape) {
    GameObject* parent = Place("Parent", {{10, 0, 0}, 90, {2, 2, 1}});
    GameObject* child = Place("Child", {{1, 0, 0}}, &parent->transform());
    child->AddComponent<BoxCollider2D>(Vec2{1, 0.5f});
    // The child sits at (10, 2), turned 90 degrees and doubled: 1 wide along x, 2 along y.

    auto hit = physics.RayCast({0, 2.9f}, {1, 0}, 20);
    // The box spans y 1 to 3 and its left face is at x = 9.5, so a ray at 2.9 hits and one at 3.1
    // passes over it.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_FALSE(physics.RayCast({0, 3.1f}, {1, 0}, 20));
}

TEST_F(PhysicsTest, CircleCastMeetsATurnedScaledBoxWhereItIs) {
    // A 1 x 1 box doubled along its own x, then turned 45 degrees: its long lower edge runs
    // along y - 5 = (x - 3) - sqrt(2) / 2, facing down and right.
    Place("Turned", {{3, 5, 0}, 45, {2, 1, 1}})->AddComponent<BoxCollider2D>();
    constexpr float kRoot2 = 1.41421356f;

    auto hits = physics.CircleCastAll({3, 0}, 0.25f, {0, 1}, 10);
    ASSERT_EQ(hits.size(), 1u);
    // The lower edge is 0.5 from the box's centre, so the circle's centre stops 0.75 away,
    // measured along the normal. Going straight up at x = 3 that makes 0.75 * sqrt(2) below y = 5.
    // The contact point lies one radius, 0.25, from there against the normal.
    EXPECT_NEAR(hits[0].distance, 5 - 0.75f * kRoot2, 1e-4f);
    ExpectNear(hits[0].normal, {kHalfRoot2, -kHalfRoot2});
    ExpectNear(hits[0].point, {3 - 0.125f * kRoot2, 5 - 0.625f * kRoot2});
}

TEST_F(PhysicsTest, PolygonPointsReplacedAtRunTimeAreSeenByTheNextQuery) {
    GameObject* go = Place("Triangle", {{3, 0, 0}});
    auto* polygon = go->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {0, 2}});

    auto fromRight = physics.RayCast({10, 1}, {-1, 0}, 20);
    ASSERT_TRUE(fromRight);
    // The slanted side is x + y = 5 in world space, so at y = 1 it is met at x = 4, 6 away from
    // the start.
    EXPECT_NEAR(fromRight->distance, 6, 1e-4f);
    ExpectNear(fromRight->normal, {kHalfRoot2, kHalfRoot2});
    EXPECT_NEAR(physics.RayCast({0, 1}, {1, 0}, 20)->distance, 3, 1e-4f);

    // Clockwise this time: the hull does not care about winding.
    polygon->SetPoints({{1, 2}, {2, -1}, {1, -1}});
    EXPECT_NEAR(physics.RayCast({0, 1}, {1, 0}, 20)->distance, 4, 1e-4f);
    // The slanted side now runs from (4, 2) to (5, -1), which puts it at x = 4 + 1/3 when y = 1.
    EXPECT_NEAR(physics.RayCast({10, 1}, {-1, 0}, 20)->distance, 10 - (4 + 1.0f / 3), 1e-4f);
    EXPECT_FALSE(physics.RayCast({0, 2.5f}, {1, 0}, 20));

    polygon->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_FALSE(physics.RayCast({0, 0}, {1, 0}, 20)) << "collinear points make no shape";
    // The point lies on the line the three points form, so a leftover degenerate shape would show
    // up here.
    EXPECT_TRUE(physics.OverlapPoint({4, 0}).empty());
}

TEST_F(PhysicsTest, ACastUpToTheNearestBeyondASkinIsTheWholeCastsLeadingPartBitForBit) {
    // A board of touching boxes (ties at shared edges), turned boxes, circles and long walls;
    // rays from free points and from the contact points of earlier rays, as balls cast.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y) Box("Cell", {float(x), float(y) * 1.5f}, {1, 1}, (x + y) % 3);
    Place("Turned", {{2.5f, 9, 0}, 30})->AddComponent<BoxCollider2D>(Vec2{1.5f, 0.5f});
    Place("Round", {{-2, 4, 0}})->AddComponent<CircleCollider2D>(0.7f);
    // The four walls enclose every random origin below, so rays from those have something to meet
    // well within the reach of 100.
    Box("Left", {-4, 4}, {1, 14});
    Box("Right", {8, 4}, {1, 14});
    Box("Top", {2, 11}, {13, 1});
    Box("Bottom", {2, -2}, {13, 1});
    // Hits no further than this do not end the cast. A ray that starts at a computed contact point
    // may lie a rounding error off the surface and meet it again almost at once.
    constexpr float kSkin = 1e-5f;
    Random random(5);
    std::vector<Vec2> origins;
    for (int i = 0; i < 60; ++i) origins.push_back({random.Range(-3.4f, 7.4f), random.Range(-1.4f, 10.4f)});
    int checked = 0, cut = 0, near = 0, far = 0;
    // The list grows while it is walked, so it is indexed and its size read anew each round. The
    // cap of 400 ends the loop, since nearly every ray adds another origin.
    for (size_t i = 0; i < origins.size() && i < 400; ++i) {
        const Vec2 direction = Vec2::Rotate({1, 0}, random.Range(0.0f, 360.0f));
        for (const uint32_t mask : {kAllLayers, LayerBit(0) | LayerBit(1)}) {
            const std::vector<CastHit2D> all = physics.RayCastAll(origins[i], direction, 100, mask);
            const std::vector<CastHit2D> part = physics.RayCastUpToNearest(origins[i], direction, 100, kSkin, mask);
            // Holds when nothing lies beyond the skin: the short cast must then return all that
            // the full one does.
            size_t expected = all.size();
            const auto nearest = std::find_if(all.begin(), all.end(), [](const CastHit2D& h) { return h.distance > kSkin; });
            // The expected part ends before the first hit strictly further than the nearest, so
            // ties with it are kept. With distances 0, 2, 2, 5 the nearest is the first 2 and
            // three hits are expected. This relies on RayCastAll being sorted.
            if (nearest != all.end())
                expected = size_t(std::find_if(nearest, all.end(), [&](const CastHit2D& h) {
                                      return h.distance > nearest->distance;
                                  }) - all.begin());
            // Fatal on a mismatch, because the loop below indexes both lists by the same k.
            ASSERT_EQ(part.size(), expected) << "ray " << i;
            for (size_t k = 0; k < part.size(); ++k) {
                EXPECT_EQ(part[k].collider, all[k].collider) << "ray " << i << " hit " << k;
                // Compares bytes because float equality would let 0 and -0 pass as the same.
                EXPECT_EQ(std::memcmp(&part[k].point, &all[k].point, sizeof(Vec2)), 0) << "ray " << i << " hit " << k;
                EXPECT_EQ(std::memcmp(&part[k].normal, &all[k].normal, sizeof(Vec2)), 0) << "ray " << i;
                EXPECT_EQ(std::memcmp(&part[k].distance, &all[k].distance, sizeof(float)), 0) << "ray " << i;
                EXPECT_EQ(std::memcmp(&part[k].fraction, &all[k].fraction, sizeof(float)), 0) << "ray " << i;
            }
            ++checked;
            if (part.size() < all.size()) ++cut;
            // The cast looks near its start first: contacts within a cell and beyond several.
            if (nearest != all.end() && nearest->distance < 1) ++near;
            if (nearest != all.end() && nearest->distance > 4) ++far;
            // The next ray starts where this one met something, as a ball at its contact does.
            if (mask == kAllLayers && nearest != all.end()) origins.push_back(nearest->point);
        }
    }
    // Each origin is checked with two masks, so the 60 random ones give only 120; passing 200
    // proves that contact points were used as origins too.
    EXPECT_GT(checked, 200);
    EXPECT_GT(cut, checked / 2) << "most casts stop early";
    EXPECT_GT(near, 20) << "contacts next to the start";
    EXPECT_GT(far, 20) << "contacts beyond the first, shorter search";
}

}  // namespace
