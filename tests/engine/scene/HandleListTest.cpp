/*
 * Checks how references to game objects behave once those objects are freed at the end of a frame.
 * One test takes a HandleList through adding, freeing, removing and clearing; the other compares a
 * single Handle with a newer object. Both need engine.Step() after Destroy, since the request
 * alone frees nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/HandleList.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

TEST(HandleList, KeepsInsertionOrderOnceEachAndForgetsFreedObjects) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    HandleList<GameObject> list;
    list.Add(b);
    list.Add(a);
    list.Add(b);
    list.Add(nullptr);
    list.Add(c);
    // The second Add of b leaves it in its first place and the null is dropped, so five calls give
    // three entries.
    EXPECT_EQ(list.Live(), (std::vector<GameObject*>{b, a, c}));

    Destroy(a);
    EXPECT_TRUE(list.Contains(a)) << "a destroyed object stays listed until the frame ends";
    engine.Step();
    EXPECT_EQ(list.Live(), (std::vector<GameObject*>{b, c}));
    EXPECT_FALSE(list.AnyLive([](GameObject* o) { return o->Name() == "a"; }));

    // The next object may take the freed address: the old entry never stands for it.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(list.Contains(fresh));
    list.Remove(b);
    list.Add(fresh);
    EXPECT_EQ(list.Live(), (std::vector<GameObject*>{c, fresh}));
    EXPECT_FALSE(list.Empty());
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

TEST(HandleList, AHandleOfAFreedObjectEqualsNoLivingOne) {
    Engine engine;
    GameObject* first = GameObject::Create("first");
    Handle<GameObject> old(first);
    Destroy(first);
    engine.Step();
    GameObject* second = GameObject::Create("second");
    EXPECT_FALSE(old == second);
    EXPECT_TRUE(old == nullptr);
    // A handle whose object was freed can be assigned again and then follows the new object.
    old = second;
    EXPECT_TRUE(old == second);
}

}  // namespace
