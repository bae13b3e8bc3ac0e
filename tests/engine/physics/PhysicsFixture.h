#pragma once
// Shared fixture of the physics tests: an engine with a physics world, and helpers that place
// colliders on real game objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace physicstest {

using namespace engine;

/// Where a test object stands.
struct Placement {
    Vec3 position;
    float rotation = 0;
    Vec3 scale = Vec3::One();
    int layer = 0;
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics;

    static GameObject* Place(const std::string& name, Placement p, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetLocalPosition(p.position);
        go->transform().SetLocalRotation(p.rotation);
        go->transform().SetLocalScale(p.scale);
        go->SetLayer(p.layer);
        return go;
    }
    static BoxCollider2D* Box(const std::string& name, Vec2 center, Vec2 size = {1, 1}, int layer = 0) {
        return Place(name, {{center, 0}, 0, Vec3::One(), layer})->AddComponent<BoxCollider2D>(size);
    }
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// The colliders of the hits, in hit order.
inline std::vector<Collider2D*> CollidersOf(const std::vector<CastHit2D>& hits) {
    std::vector<Collider2D*> out;
    for (const CastHit2D& h : hits) out.push_back(h.collider);
    return out;
}

}  // namespace physicstest
