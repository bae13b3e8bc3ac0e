/*
 * Checks which colliders the physics queries find as colliders are disabled, destroyed, moved,
 * reshaped or outlive their world. Each test makes a change and then queries, with SyncTransforms
 * or an engine step in between only where the change needs it. Enabling, activation, layer and
 * shape changes show at once, a moved transform shows after SyncTransforms, and destroyed
 * colliders vanish from queries before the step that follows.
 */
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

// Covers the target's first layer and layer 2, to which it later returns, but not layer 5.
constexpr uint32_t kMask = LayerBit(0) | LayerBit(2);

// What each kind of query sees of `target`: a line cast, a circle cast and a point overlap.
struct Seen {
    bool ray, circle, point;
    // Lets EXPECT_EQ compare all three answers at once, so a single query kind that disagrees
    // fails the check.
    bool operator==(const Seen&) const = default;
};

// The probes are fixed: the target has to cover (2, 0) to be seen by all three. It is only
// compared by address and never dereferenced here, and other colliders among the results do not
// matter.
Seen SeenBy(PhysicsWorld& physics, Collider2D* target) {
    auto inHits = [target](const std::vector<CastHit2D>& hits) {
        return std::ranges::any_of(hits, [target](const CastHit2D& h) { return h.collider == target; });
    };
    auto inList = [target](const std::vector<Collider2D*>& list) { return std::ranges::count(list, target) > 0; };
    return {inHits(physics.RayCastAll({0, 0}, {1, 0}, 10, kMask)),
            inHits(physics.CircleCastAll({0, 0}, 0.25f, {1, 0}, 10, kMask)),
            inList(physics.OverlapPoint({2, 0}, kMask))};
}

constexpr Seen kSeen{true, true, true};
constexpr Seen kUnseen{false, false, false};

TEST_F(PhysicsTest, OnlyEnabledCollidersOfActiveObjectsInTheMaskAreFound) {
    // The target hangs under a parent so that it can be hidden through the parent while its own
    // active flag stays set.
    GameObject* parent = Place("Parent", {});
    GameObject* go = Place("Target", {{2, 0, 0}}, &parent->transform());
    auto* target = go->AddComponent<BoxCollider2D>();
    BoxCollider2D* wall = Box("Wall", {6, 0});
    EXPECT_EQ(SeenBy(physics, target), kSeen);

    target->SetEnabled(false);
    EXPECT_EQ(SeenBy(physics, target), kUnseen) << "disabled";
    target->SetEnabled(true);
    EXPECT_EQ(SeenBy(physics, target), kSeen);

    go->SetActive(false);
    EXPECT_EQ(SeenBy(physics, target), kUnseen) << "inactive";
    go->SetActive(true);
    EXPECT_EQ(SeenBy(physics, target), kSeen);

    parent->SetActive(false);
    EXPECT_EQ(SeenBy(physics, target), kUnseen) << "parent inactive";
    parent->SetActive(true);
    EXPECT_EQ(SeenBy(physics, target), kSeen);

    go->SetLayer(5);
    EXPECT_EQ(SeenBy(physics, target), kUnseen) << "layer out of the mask";
    go->SetLayer(2);
    EXPECT_EQ(SeenBy(physics, target), kSeen) << "layer back in the mask";

    // Disabling one collider leaves the others to be hit as before.
    target->SetEnabled(false);
    EXPECT_EQ(CollidersOf(physics.RayCastAll({0, 0}, {1, 0}, 10, kMask)), std::vector<Collider2D*>{wall});
}

TEST_F(PhysicsTest, DestroyedCollidersAreNotFoundAndLeaveNothingBehind) {
    BoxCollider2D* target = Box("Target", {2, 0});
    BoxCollider2D* wall = Box("Wall", {6, 0});
    // Fetched while the target is alive, since the collider is not to be asked for its object
    // after the destruction.
    GameObject* doomed = &target->gameObject();

    Destroy(doomed);
    EXPECT_EQ(SeenBy(physics, target), kUnseen) << "destroyed this frame, still in memory";
    engine.Step();
    // After the step the target pointer is stale, so the whole result is compared with the wall
    // instead.
    EXPECT_EQ(CollidersOf(physics.RayCastAll({0, 0}, {1, 0}, 10)), std::vector<Collider2D*>{wall});

    Destroy(wall);  // the component alone
    engine.Step();
    EXPECT_TRUE(physics.RayCastAll({0, 0}, {1, 0}, 10).empty());
    EXPECT_TRUE(physics.OverlapPoint({6, 0}).empty());
}

TEST_F(PhysicsTest, MovedObjectsAreSeenWhereTheyAreAfterSyncTransforms) {
    BoxCollider2D* box = Box("Box", {2, 0});
    ASSERT_NEAR(physics.RayCast({0, 0}, {1, 0}, 10)->distance, 1.5f, 1e-5f);

    // A small move stays inside the fat bounds of the broad phase; the shape must move anyway.
    box->transform().SetPosition({2.05f, 0, 0});
    // The face has moved to x = 1.55, yet the query still answers from the shape of the last sync.
    EXPECT_NEAR(physics.RayCast({0, 0}, {1, 0}, 10)->distance, 1.5f, 1e-5f) << "not synced yet";
    physics.SyncTransforms();
    EXPECT_NEAR(physics.RayCast({0, 0}, {1, 0}, 10)->distance, 1.55f, 1e-5f);

    box->transform().SetPosition({20, 3, 0});
    box->transform().SetRotation(90);
    physics.SyncTransforms();
    EXPECT_FALSE(physics.RayCast({0, 0}, {1, 0}, 10));
    EXPECT_TRUE(physics.OverlapPoint({2, 0}).empty());
    EXPECT_EQ(physics.OverlapPoint({20, 3}), std::vector<Collider2D*>{box});
    // A quarter turn leaves the square's outline unchanged, so its left face is at x = 20 - 0.5.
    EXPECT_NEAR(physics.RayCast({0, 3}, {1, 0}, 30)->distance, 19.5f, 1e-4f);

    // Moving the parent moves the child's shape too.
    GameObject* parent = Place("Parent", {});
    // The parent is still at the origin here, so the box stays at (20, 3); the parent's move by
    // -10 then takes it to (10, 3).
    box->transform().SetParent(&parent->transform());
    parent->transform().SetPosition({-10, 0, 0});
    physics.SyncTransforms();
    EXPECT_EQ(physics.OverlapPoint({10, 3}), std::vector<Collider2D*>{box});

    // Growing the scale rebuilds the shape.
    box->transform().SetLocalScale({4, 4, 1});
    physics.SyncTransforms();
    // At scale 4 the box spans x 8 to 12 and y 1 to 5, so this point just inside the corner is
    // covered only if both axes grew.
    EXPECT_EQ(physics.OverlapPoint({11.9f, 4.9f}), std::vector<Collider2D*>{box});
}

TEST_F(PhysicsTest, ShapeChangesNeedNoSync) {
    BoxCollider2D* box = Box("Box", {2, 0});
    box->SetSize({3, 1});
    // Three wide around x = 2, the box starts at 0.5; the offset of 1 below shifts that face to
    // 1.5.
    EXPECT_NEAR(physics.RayCast({0, 0}, {1, 0}, 10)->distance, 0.5f, 1e-5f);
    box->SetOffset({1, 0});
    EXPECT_NEAR(physics.RayCast({0, 0}, {1, 0}, 10)->distance, 1.5f, 1e-5f);

    auto* circle = Place("Circle", {{0, 5, 0}})->AddComponent<CircleCollider2D>(0.5f);
    circle->SetRadius(1);
    EXPECT_NEAR(physics.RayCast({0, 0}, {0, 1}, 10)->distance, 4, 1e-5f);
    circle->SetRadius(0);
    EXPECT_FALSE(physics.RayCast({0, 0}, {0, 1}, 10)) << "a circle without radius is never hit";
}

TEST_F(PhysicsTest, CollidersOutliveThePhysicsWorldSafely) {
    BoxCollider2D* box = nullptr;
    {
        // Becomes the current world while it lives, so the box made next registers here and not
        // with the fixture's world.
        PhysicsWorld local;
        box = Box("Box", {2, 0});
        EXPECT_EQ(local.OverlapPoint({2, 0}), std::vector<Collider2D*>{box});
        EXPECT_TRUE(physics.OverlapPoint({2, 0}).empty()) << "registered with the newest world only";
    }
    // With the inner world gone the fixture's world is current again, but the box is not in it
    // until it is enabled anew.
    EXPECT_EQ(&PhysicsWorld::Current(), &physics);
    box->SetEnabled(false);  // no world to leave: must not touch the freed one
    box->SetEnabled(true);   // and now joins the current one
    EXPECT_EQ(physics.OverlapPoint({2, 0}), std::vector<Collider2D*>{box});
}

}  // namespace
