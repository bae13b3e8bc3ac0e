/*
 * Drives a RecycleQueue of three pooled objects through a live engine and watches names, active
 * flags, positions and recycle states as objects are taken, returned, searched and destroyed.
 * SetUp registers the template first, because Init builds the pool from that name. The tests then
 * work on the fixture's queue and container, and TearDown clears the templates and the
 * InstanceManager, which are reached statically and would outlast the fixture.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/RecycleQueue.h"
#include "src/foundation/ZVConst.h"

namespace {

// Needs no body: the recycle state, Spawn and Recycle that the tests use come from Recyclable.
class Spark : public Recyclable {};

class Pools : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject* container = nullptr;
    // Declared after the engine, so it is destroyed while the engine still exists.
    RecycleQueue<Spark> queue;

    void SetUp() override {
        engine::Templates::Register("Prefabs/Spark", [](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("Spark", parent);
            object->AddComponent<Spark>();
            return object;
        });
        container = engine::GameObject::Create("Sparks");
        // The 3 is the starting size, so every test begins with Spark0 to Spark2 parked under the
        // container.
        queue.Init("Prefabs/Spark", &container->transform(), 3);
    }
    void TearDown() override {
        engine::Templates::Clear();
        InstanceManager::Reset();
    }
};

TEST_F(Pools, InitMakesParkedInactiveObjectsNamedByIndex) {
    ASSERT_EQ(container->transform().ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& child = container->transform().GetChild(i)->gameObject();
        EXPECT_EQ(child.Name(), "Spark" + std::to_string(i));
        EXPECT_FALSE(child.ActiveSelf());
        EXPECT_EQ(child.transform().Position(), ZVConst::POS_OFF_SCREEN);
        EXPECT_EQ(child.GetComponent<Spark>()->recycleState, RecycleState::Recycled);
    }
}

// The first three requests use up Spark0 to Spark2; the fourth finds nothing parked, so Spark3 is
// made and handed out already active and spawned.
TEST_F(Pools, AFourthRequestGrowsThePoolByOne) {
    Spark* first = queue.GetRecycled();
    queue.GetRecycled();
    queue.GetRecycled();
    Spark* fourth = queue.GetRecycled();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->gameObject().Name(), "Spark3");
    EXPECT_TRUE(fourth->gameObject().ActiveSelf());
    EXPECT_EQ(fourth->recycleState, RecycleState::Spawned);
    EXPECT_EQ(queue.recycleArr.size(), 4u);
    EXPECT_EQ(queue.recycleArr.front().Get(), first) << "list order is creation order";
}

TEST_F(Pools, ARecycledObjectIsReportedAndServedAgain) {
    Spark* reported = nullptr;
    engine::Vec3 positionWhenReported;
    // The position is copied during the callback, which lets the test tell whether the event came
    // before or after the move off screen.
    queue.OnObjectRecycled = [&](Spark& s) {
        reported = &s;
        positionWhenReported = s.transform().Position();
    };
    queue.GetRecycled();
    Spark* second = queue.GetRecycled();
    second->transform().SetPosition({3, 4, 0});
    second->Recycle();
    EXPECT_EQ(reported, second);
    EXPECT_EQ(positionWhenReported, (engine::Vec3{3, 4, 0})) << "the event runs before the move";
    EXPECT_FALSE(second->gameObject().ActiveSelf());
    // Spark0 is still in use while Spark1 and Spark2 are both parked, so the earlier list entry is
    // expected back.
    EXPECT_EQ(queue.GetRecycled(), second);
}

TEST_F(Pools, SpawnedSearchesWrapFromTheLastFind) {
    EXPECT_EQ(queue.GetSpawned(), nullptr) << "nothing in use";
    EXPECT_EQ(queue.GetRandomSpawned(), nullptr);
    Spark* a = queue.GetRecycled();
    Spark* b = queue.GetRecycled();
    a->Recycle();
    // The random search may start anywhere, so one draw could find b by luck; twenty draws cover
    // the different starts.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(queue.GetRandomSpawned(), b) << "the only one in use, whatever the start";
    // Index 2 is the parked Spark2, while a at index 0 and b at index 1 are both in use, so a
    // search that wraps meets a first.
    queue.spawnIndex = 2;
    a->Spawn();
    EXPECT_EQ(queue.GetSpawned(), a) << "from index 2 the search wraps to index 0";
    EXPECT_EQ(queue.GetSpawned(), a) << "and stays while it is in use";
    queue.RecycleAll();
    EXPECT_EQ(queue.GetSpawned(), nullptr);
    EXPECT_EQ(a->recycleState, RecycleState::Recycled);
}

TEST_F(Pools, ADestroyedObjectIsPassedOver) {
    Spark* first = queue.GetRecycled();
    first->Recycle();
    engine::Destroy(first->gameObject());
    // Completes the destruction now, so the request below meets a list entry whose object is gone
    // and has to move on to Spark1.
    engine.world().FlushDestroyed();
    Spark* next = queue.GetRecycled();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().Name(), "Spark1");
    // Also walks over the entry of the destroyed object; the test passes here by getting through
    // the call.
    queue.RecycleAll();
}

}  // namespace
