/*
 * Drives an ObjectPooler inside a small engine and checks how pooled instances are made, handed
 * out, returned, recycled, grown, destroyed and refilled. The fixture registers the templates the
 * pools copy, and the tests build their pooler through MakePooler, which sets the pool list before
 * the component wakes and fills its pools. They then look straight into poolQueue, the idle
 * instances, and outsidePoolList, those in use, both oldest first. Destruction takes effect in an
 * engine step, so a test calls Step before it looks at what is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVLayers.h"
#include "src/ui/ObjectPooler.h"
#include "tests/src/ui/SceneSetting.h"
#include "tests/support/LogCapture.h"

namespace {

using ObjectType = ObjectPooler::ObjectType;
using engine::GameObject;
using engine::Vec3;

// A usable template: its root carries a PoolObject and has a child.
constexpr const char* kSpark = "Tests/Spark";
// A template without a PoolObject, for the case where a pool finds nothing it can hand out.
constexpr const char* kBare = "Tests/Bare";

// GoogleTest makes a fresh fixture, and so a fresh engine, per test. Templates, instances and the
// quitting flag live outside the fixture and have to be cleared by TearDown.
class ObjectPools : public ::testing::Test {
protected:
    // Quarter-second frames: a five-second duration is twenty frames exactly.
    engine::Engine engine{engine::EngineConfig{.frameSeconds = 0.25}};

    void SetUp() override {
        engine::Templates::Register(kSpark, [](engine::Transform* parent) {
            GameObject* root = GameObject::Create("Spark", parent);
            root->AddComponent<PoolObject>();
            // The child lets the layer test see that a pool's layer reaches below the root.
            GameObject::Create("Glow", &root->transform());
            return root;
        });
        engine::Templates::Register(kBare, [](engine::Transform* parent) { return GameObject::Create("Bare", parent); });
    }
    // These three are static state shared by the whole test process; left alone, they would carry
    // over into the next test.
    void TearDown() override {
        GameController::isGameQuitting() = false;
        engine::Templates::Clear();
        InstanceManager::Reset();
    }

    // Leaves the pool's container unset, so the pooler makes its own as a child of itself.
    static ObjectPooler::Pool Def(ObjectType type, int startSize, int increment, int max, bool hud = false,
                                  const char* asset = kSpark) {
        ObjectPooler::Pool pool;
        pool.objectType = type;
        pool.asset = asset;
        pool.startSize = startSize;
        pool.expandIncrement = increment;
        pool.maxInstances = max;
        pool.isHUD = hud;
        return pool;
    }

    // The list must be in place before waking, because waking is what makes the containers and
    // first instances. The pooler belongs to its game object, and tests that build several destroy
    // that object between cases.
    static ObjectPooler* MakePooler(std::vector<ObjectPooler::Pool> pools) {
        return uitest::AddSetAndWake<ObjectPooler>("Pooler", [&](ObjectPooler& p) { p.pools = std::move(pools); });
    }

    // Goes through the index the pooler built on waking. A type without a pool makes at() throw,
    // so this is only for types the test has defined.
    static ObjectPooler::Pool& PoolOf(ObjectPooler& pooler, ObjectType type) {
        return pooler.pools[pooler.poolIdByObjectType.at(type)];
    }
    // Front of the queue first, so element 0 is the next instance to be handed out.
    static std::vector<PoolObject*> Idle(ObjectPooler::Pool& pool) {
        std::vector<PoolObject*> out;
        for (auto& h : pool.poolQueue) out.push_back(h.Get());
        return out;
    }
    // Oldest use first, so element 0 is the one a full pool takes back.
    static std::vector<PoolObject*> InUse(ObjectPooler::Pool& pool) {
        std::vector<PoolObject*> out;
        for (auto& h : pool.outsidePoolList) out.push_back(h.Get());
        return out;
    }
};

TEST_F(ObjectPools, WakingFillsANamedContainerPerPoolWithIdleInstances) {
    struct Case {
        int startSize, max;
        bool hud;
        int expectedIdle;
    };
    // The start size is capped by the maximum: a start of 5 with a maximum of 2 makes 2. A start
    // of 0 still gets its container.
    const Case cases[] = {{3, 5, false, 3}, {5, 2, false, 2}, {0, 4, false, 0}, {2, 10, true, 2}};
    for (const Case& c : cases) {
        ObjectPooler* pooler = MakePooler({Def(ObjectType::BallDestroyed, c.startSize, 1, c.max, c.hud)});
        ObjectPooler::Pool& pool = PoolOf(*pooler, ObjectType::BallDestroyed);
        SCOPED_TRACE("start " + std::to_string(c.startSize) + " max " + std::to_string(c.max));
        ASSERT_TRUE(pool.container);
        EXPECT_EQ(pool.container->Name(), "BallDestroyed");
        EXPECT_EQ(pool.container->transform().Parent(), &pooler->transform()) << "made under the pooler by default";
        ASSERT_EQ(int(pool.poolQueue.size()), c.expectedIdle);
        EXPECT_EQ(pool.container->transform().ChildCount(), c.expectedIdle);
        // Pools that are not HUD pools are expected on layer 0.
        const int layer = c.hud ? ZVLayers::NameToLayer("HUD") : 0;
        for (PoolObject* object : Idle(pool)) {
            EXPECT_EQ(object->poolObjectType, ObjectType::BallDestroyed);
            EXPECT_EQ(object->gameObject().Name(), "BallDestroyed");
            EXPECT_FALSE(object->gameObject().ActiveSelf());
            EXPECT_EQ(object->gameObject().Layer(), layer);
            EXPECT_EQ(object->transform().GetChild(0)->gameObject().Layer(), layer) << "the whole effect";
        }
        // Removes this case's pooler and its instances before the next case builds its own.
        engine::Destroy(pooler->gameObject());
        engine.Step();
    }
}

TEST_F(ObjectPools, TheInstanceIdleLongestIsHandedOutFirst) {
    ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 3, 1, 10)});
    ObjectPooler::Pool& pool = PoolOf(*pooler, ObjectType::CritEffect);
    std::vector<PoolObject*> made;  // in creation order: the container's children
    // Read before the first Generate, while the children are all still idle and in the order they
    // were made.
    for (engine::Transform* child : pool.container->transform().Children()) made.push_back(child->gameObject().GetComponent<PoolObject>());

    PoolObject* first = pooler->Generate(ObjectType::CritEffect, {1, 2, 3});
    ASSERT_EQ(first, made[0]);
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->transform().Position(), (Vec3{1, 2, 3}));
    first->ResetAndReturnToPool();
    EXPECT_FALSE(first->gameObject().ActiveSelf());

    std::vector<PoolObject*> next;
    // After the return the queue holds made[1], made[2], made[0], so three requests empty it
    // without growing the pool.
    for (int i = 0; i < 3; ++i) next.push_back(pooler->Generate(ObjectType::CritEffect, {}));
    EXPECT_EQ(next, (std::vector<PoolObject*>{made[1], made[2], made[0]})) << "a returned instance waits behind the others";
    EXPECT_EQ(InUse(pool), next) << "in use, oldest first";
}

// With three instances and a maximum of three, the fourth request finds nothing idle and no room
// to grow, so it takes the front of the in-use list, which is a. That instance then moves to the
// back: a, b, c becomes b, c, a.
TEST_F(ObjectPools, APoolAtItsMaximumRecyclesTheOldestInstanceInUse) {
    ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 3, 1, 3)});
    ObjectPooler::Pool& pool = PoolOf(*pooler, ObjectType::CritEffect);
    GameObject* enemy = GameObject::Create("Enemy");
    // Only this one is parented to the enemy, so its recycling also has to change the parent back.
    PoolObject* a = pooler->Generate(ObjectType::CritEffect, {}, &enemy->transform());
    PoolObject* b = pooler->Generate(ObjectType::CritEffect, {});
    PoolObject* c = pooler->Generate(ObjectType::CritEffect, {});
    engine.RunFrames(4);  // one second: none has timed out
    // A known value other than zero, so that the check for 0 below proves a reset.
    a->elapsedTime = 0.9f;

    PoolObject* fourth = pooler->Generate(ObjectType::CritEffect, {5, 5, 0});
    EXPECT_EQ(fourth, a);
    EXPECT_EQ(a->elapsedTime, 0) << "reset for its new use";
    EXPECT_TRUE(a->gameObject().ActiveSelf());
    EXPECT_EQ(a->transform().Position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(a->transform().Parent(), &pool.container->transform()) << "taken back from its old parent";
    EXPECT_EQ(InUse(pool), (std::vector<PoolObject*>{b, c, a}));
    EXPECT_EQ(pool.container->transform().ChildCount(), 3) << "nothing new was made";
}

TEST_F(ObjectPools, AnEmptyPoolGrowsByItsIncrementUpToItsMaximum) {
    struct Case {
        int startSize, increment, max, generates;
        int expectedInstances;
    };
    // Growth happens when a request finds the queue empty. In the second row two requests use up
    // the start size and the third adds three, giving 5 instances: 3 in use and 2 idle. In the
    // third row only 4 - 2 = 2 fit. In the last, the first request makes 3 and the fourth takes
    // one back.
    const Case cases[] = {
        {0, 0, 10, 1, 1},  // an increment below one is raised to one
        {2, 3, 10, 3, 5},  // the third request adds three
        {2, 3, 4, 3, 4},   // ... but not past the maximum
        {0, 5, 3, 4, 3},   // the fourth recycles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.startSize) + " increment " + std::to_string(c.increment));
        ObjectPooler* pooler = MakePooler({Def(ObjectType::BallDestroyed, c.startSize, c.increment, c.max)});
        ObjectPooler::Pool& pool = PoolOf(*pooler, ObjectType::BallDestroyed);
        for (int i = 0; i < c.generates; ++i) EXPECT_NE(pooler->Generate(ObjectType::BallDestroyed, {}), nullptr);
        // Idle and in-use instances together are all the pool has made, since nothing is destroyed
        // here.
        EXPECT_EQ(int(pool.poolQueue.size() + pool.outsidePoolList.size()), c.expectedInstances);
        // The raised increment is written back to the pool itself.
        EXPECT_GE(pool.expandIncrement, 1);
        engine::Destroy(pooler->gameObject());
        engine.Step();
    }
}

TEST_F(ObjectPools, AnInstanceReturnsItselfOnceItsDurationHasPassed) {
    ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 1, 1, 5)});
    ObjectPooler::Pool& pool = PoolOf(*pooler, ObjectType::CritEffect);
    GameObject* enemy = GameObject::Create("Enemy");
    PoolObject* effect = pooler->Generate(ObjectType::CritEffect, {}, &enemy->transform());
    ASSERT_EQ(effect->transform().Parent(), &enemy->transform());

    // 20 × 0.25 s is 5.0 s with no rounding, as 0.25 is exact in binary. The instance goes back
    // only when its time exceeds the duration, so it takes a 21st frame.
    engine.RunFrames(20);  // exactly five seconds: not yet over
    EXPECT_TRUE(effect->gameObject().ActiveSelf());
    engine.Step();
    EXPECT_FALSE(effect->gameObject().ActiveSelf());
    EXPECT_EQ(effect->transform().Parent(), &pool.container->transform());
    EXPECT_EQ(Idle(pool), (std::vector<PoolObject*>{effect}));
    EXPECT_TRUE(pool.outsidePoolList.empty());
    // The pool's one instance is idle, so this hands out the same object again, with its time back
    // at zero.
    EXPECT_EQ(pooler->Generate(ObjectType::CritEffect, {})->elapsedTime, 0);
}

TEST_F(ObjectPools, ReturningAnInstanceTwiceQueuesItOnce) {
    ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 2, 1, 5)});
    PoolObject* effect = pooler->Generate(ObjectType::CritEffect, {});
    effect->ResetAndReturnToPool();
    effect->ResetAndReturnToPool();
    PoolObject* one = pooler->Generate(ObjectType::CritEffect, {});
    PoolObject* two = pooler->Generate(ObjectType::CritEffect, {});
    EXPECT_NE(one, two) << "one instance must not be handed out twice";
}

TEST_F(ObjectPools, AMissingPoolIsLoggedAndGivesNothing) {
    // Capturing starts before the pooler wakes, so the count of one error below also shows that
    // waking logged none.
    testsupport::LogCapture log;
    ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 1, 1, 5)});
    EXPECT_EQ(pooler->Generate(ObjectType::BallsReturned, {}), nullptr);
    ASSERT_EQ(log.OfLevel(engine::LogLevel::Error).size(), 1u);
    // The text is compared whole, so a change to the message's wording has to be made here too.
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Error)[0].text, "BallsReturned pool does not exists.");
}

TEST_F(ObjectPools, ASecondPoolOfOneTypeIsLoggedAndSkipped) {
    testsupport::LogCapture log;
    // The start sizes differ so that the result tells which definition won: 2 idle instances means
    // the first, 4 the second.
    ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 2, 1, 5), Def(ObjectType::CritEffect, 4, 1, 5)});
    EXPECT_TRUE(log.Contains("CritEffect already exists. You can not have two object pools with the same tag"));
    EXPECT_EQ(pooler->poolIdByObjectType.at(ObjectType::CritEffect), 0u);
    EXPECT_EQ(pooler->transform().ChildCount(), 1) << "one container";
    EXPECT_EQ(PoolOf(*pooler, ObjectType::CritEffect).poolQueue.size(), 2u);
}

TEST_F(ObjectPools, PoolsThatCannotMakeAnInstanceAreLoggedAndGiveNothing) {
    struct Case {
        const char* asset;
        int max;
        const char* logged;
    };
    // The reasons differ: a maximum of 0 leaves no room for an instance, the bare template yields
    // an object without a PoolObject, and the last name was never registered. Its message is
    // recognised by the asset name.
    const Case cases[] = {
        {kSpark, 0, "has no instance to hand out"},
        {kBare, 5, "has no PoolObject"},
        {"Tests/Unknown", 5, "Tests/Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        // One capture per case, so a message from an earlier case can't satisfy this one.
        testsupport::LogCapture log;
        ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 1, 1, c.max, false, c.asset)});
        EXPECT_EQ(pooler->Generate(ObjectType::CritEffect, {}), nullptr);
        EXPECT_TRUE(log.Contains(c.logged));
        // Lets pending destruction finish; after it no unusable object may be left in the
        // container.
        engine.Step();
        EXPECT_EQ(PoolOf(*pooler, ObjectType::CritEffect).container->transform().ChildCount(), 0);
        engine::Destroy(pooler->gameObject());
        engine.Step();
    }
}

// While the game runs, a destroyed instance leaves the in-use list; while it quits, the list is
// left as it is and keeps a dead entry. With a maximum of 1, the later Generate shows that such an
// entry neither blocks a new instance nor gets handed out.
TEST_F(ObjectPools, ADestroyedInstanceIsForgottenUnlessTheGameIsQuitting) {
    for (bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "running");
        ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 1, 1, 1)});
        ObjectPooler::Pool& pool = PoolOf(*pooler, ObjectType::CritEffect);
        GameObject* enemy = GameObject::Create("Enemy");
        ASSERT_NE(pooler->Generate(ObjectType::CritEffect, {}, &enemy->transform()), nullptr);
        // Set before the step in which the effect is destroyed, since that is when the flag
        // matters.
        GameController::isGameQuitting() = quitting;
        engine::Destroy(enemy);  // the effect goes with its new parent
        engine.Step();
        EXPECT_EQ(pool.outsidePoolList.size(), quitting ? 1u : 0u);
        GameController::isGameQuitting() = false;

        PoolObject* next = pooler->Generate(ObjectType::CritEffect, {});
        ASSERT_NE(next, nullptr) << "the pool makes a new instance in place of the lost one";
        EXPECT_TRUE(next->gameObject().ActiveSelf());
        // The dead entry kept while quitting is gone from the list by now.
        EXPECT_EQ(InUse(pool), (std::vector<PoolObject*>{next}));
        engine::Destroy(pooler->gameObject());
        engine.Step();
    }
}

TEST_F(ObjectPools, ResettingThePoolsDestroysEveryInstanceAndRefills) {
    ObjectPooler* pooler = MakePooler({Def(ObjectType::CritEffect, 1, 1, 5), Def(ObjectType::BallDestroyed, 2, 1, 5)});
    // Handles, not plain pointers, because they can still be tested after their objects are
    // destroyed.
    engine::Handle<PoolObject> used(pooler->Generate(ObjectType::CritEffect, {}));
    // The start size is 1, so this second request makes the pool grow; the reset has to remove the
    // added instance as well.
    engine::Handle<PoolObject> grown(pooler->Generate(ObjectType::CritEffect, {}));
    pooler->ResetAllPools();
    // The old instances leave the containers in this step, so the child counts below see only the
    // new ones.
    engine.Step();
    EXPECT_FALSE(used);
    EXPECT_FALSE(grown);
    for (ObjectType type : {ObjectType::CritEffect, ObjectType::BallDestroyed}) {
        ObjectPooler::Pool& pool = PoolOf(*pooler, type);
        EXPECT_TRUE(pool.outsidePoolList.empty());
        // Back to the start size, 1 and 2 here: growth is not carried over a reset.
        EXPECT_EQ(int(pool.poolQueue.size()), pool.startSize);
        EXPECT_EQ(pool.container->transform().ChildCount(), pool.startSize);
    }
}

}  // namespace
