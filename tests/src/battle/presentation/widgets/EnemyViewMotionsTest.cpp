// The motions enemy views carry: the blob's wobble and dents, the mesh spin and the
// ready-to-attack breathing, each on its own object in the headless engine (60 frames a
// second of game time).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/widgets/BlobAnimationScript.h"
#include "src/battle/presentation/widgets/EnemyViewMotions.h"
#include "src/foundation/InstanceManager.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Puts one motion at a time on a plain object, steps the engine by a set number of frames and
// measures the mesh, rotation or scale that results. Times are therefore counted in frames: 30 of
// them make half a second. The blob tests compare each vertex with a copy of the row taken at
// rest, and the spin and breathing tests read the transform and then switch the component off to
// see what stays or is put back.
class EnemyViewMotions : public ::testing::Test {
protected:
    // Singletons made during a test are dropped here, while the engine, a member, still exists.
    void TearDown() override { InstanceManager::Reset(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    // The name matches the namespace, yet engine::MeshRenderer still works in the tests: before ::
    // only namespaces, types and templates are looked up.
    engine::Engine engine;
};

// ---- blob ----

class Blob : public EnemyViewMotions {
protected:
    /// A row of vertices along x at 0, 0.25, ... 1.5, with the noise off so that only dents
    /// move them. A dent scales a vertex toward the blob's centre (the origin).
    void SetUp() override {
        GameObject* object = GameObject::Create("Blob");
        mesh = object->AddComponent<engine::MeshRenderer>();
        for (int i = 0; i <= 6; ++i) mesh->mesh.vertices.push_back({0.25f * float(i), 0, 0});
        // Copied before the blob is added and any frame runs, so Displacement measures from the
        // untouched row.
        rest = mesh->mesh.vertices;
        blob = object->AddComponent<BlobAnimationScript>();
        blob->meshGO = object->handle();
        blob->DefaultAmplitude = 0;
        blob->impactAmplitude = 0.5f;
        blob->impactFrequency = 10;
        blob->impactReach = 0.5f;
        blob->impactDuration = 0.5f;
        Frames(1);
    }
    float Displacement(size_t vertex) const { return (mesh->mesh.vertices[vertex] - rest[vertex]).Length(); }

    engine::MeshRenderer* mesh = nullptr;
    BlobAnimationScript* blob = nullptr;
    std::vector<Vec3> rest;
};

// With a reach of 0.5 around x = 0.5, vertex 2 is hit in full, vertex 3 at 0.75 in part, and
// vertex 4 at 1.0, right on the edge, not at all.
TEST_F(Blob, AnImpactDentsOnlyWithinItsReachAndFadesOutWithItsDuration) {
    blob->ApplyImpact({0.5f, 0});
    Frames(3);
    EXPECT_GT(Displacement(2), 1e-3f) << "the vertex on the impact point moves";
    EXPECT_GT(Displacement(2), Displacement(3)) << "it dents deeper than its neighbour";
    EXPECT_GT(Displacement(3), 0);
    for (size_t far : {4u, 5u, 6u}) EXPECT_FLOAT_EQ(Displacement(far), 0) << far << " is out of reach";
    // 3 + 30 frames are 0.55 s, past the 0.5 s that the impact lasts.
    Frames(30);
    EXPECT_TRUE(blob->Impacts().empty()) << "removed after its duration";
    Frames(1);
    for (size_t v = 0; v < rest.size(); ++v) EXPECT_FLOAT_EQ(Displacement(v), 0) << "back at rest: " << v;
}

TEST_F(Blob, OverlappingImpactsFadeIndependently) {
    blob->ApplyImpact({0.25f, 0});
    Frames(15);
    blob->ApplyImpact({0.5f, 0});
    ASSERT_EQ(blob->Impacts().size(), 2u);
    // The first impact is now 31 frames old, about 0.52 s, and the second 16, about 0.27 s.
    // Fifteen more take the second past 0.5 s as well.
    Frames(16);
    ASSERT_EQ(blob->Impacts().size(), 1u) << "the first ends after 0.5 s";
    EXPECT_FLOAT_EQ(blob->Impacts().front().Point.x, 0.5f);
    Frames(15);
    EXPECT_TRUE(blob->Impacts().empty());
}

TEST_F(Blob, TheWindUpWobblesFasterAndDeeperUntilItIsIdleAgain) {
    blob->DefaultSpeedModifier = 1.5f;
    blob->DefaultAmplitude = 0.1f;
    blob->ReadyToAttackAnimation();
    EXPECT_FLOAT_EQ(blob->SpeedModifier(), 6);
    EXPECT_FLOAT_EQ(blob->Amplitude(), 0.5f);
    Frames(10);
    float moved = 0;
    for (size_t v = 0; v < rest.size(); ++v) moved = std::max(moved, Displacement(v));
    EXPECT_GT(moved, 0) << "the noise moves the shape";
    blob->IdleAnimation();
    EXPECT_FLOAT_EQ(blob->SpeedModifier(), 1.5f);
    EXPECT_FLOAT_EQ(blob->Amplitude(), 0.1f);
}

// ---- spin and breathing ----

TEST_F(EnemyViewMotions, TheSpinTurnsItsPartByItsVectorTimesItsSpeedEveryFrameWhileEnabled) {
    GameObject* view = GameObject::Create("View");
    GameObject* part = GameObject::Create("Part", &view->transform());
    auto* spin = view->AddComponent<EnemyMeshRotateScript>();
    spin->rotationTransform = part->handle();
    spin->rotationVector = {0, 0, 2};
    spin->Init(2.5f);
    // Each frame adds 2 times 2.5 = 5, so four frames make 20.
    Frames(4);
    EXPECT_FLOAT_EQ(part->transform().LocalRotation(), 20);
    spin->SetEnabled(false);  // the enemy is stunned
    Frames(4);
    EXPECT_FLOAT_EQ(part->transform().LocalRotation(), 20);
}

TEST_F(EnemyViewMotions, TheBreathingPulsesOnlyWhileEnabledAndRestoresTheExactScale) {
    GameObject* view = GameObject::Create("View");
    // The axes differ, so a restore that wrote one value to all of them would show.
    view->transform().SetLocalScale({2, 1.5f, 1});
    auto* breathing = view->AddComponent<ReadyToAttackScale>();
    breathing->Init(view->transform(), ReadyToAttackScale::defaultPulseFrequency);
    Frames(10);
    EXPECT_FALSE(breathing->Enabled()) << "it starts off";
    EXPECT_EQ(view->transform().LocalScale(), (Vec3{2, 1.5f, 1}));

    breathing->SetEnabled(true);  // the enemy will attack
    float lowest = 2, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const float x = view->transform().LocalScale().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(lowest, 2 * 0.9f, 0.01f);
    EXPECT_NEAR(highest, 2 * 1.0f, 0.01f);
    EXPECT_LE(highest, 2.0f + 1e-5f);
    // Stops away from the resting scale; switching off there shows that the scale is put back in
    // full and not left where it stood.
    Frames(7);
    ASSERT_NE(view->transform().LocalScale().x, 2.0f) << "mid-pulse";
    breathing->SetEnabled(false);
    EXPECT_EQ(view->transform().LocalScale(), (Vec3{2, 1.5f, 1}));
}

}  // namespace
