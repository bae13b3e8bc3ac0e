/*
 * Runs an Engine frame by frame and checks when scene objects and components are called, found and
 * removed. Components defined here report through journals, flags or handles that the test bodies
 * own, and the tests read those after Step() or a direct FlushDestroyed(). Destroy() marks its
 * target, and the removal follows at the end of the frame or in the flush. GameObject::Create
 * takes no engine argument, so each test constructs its Engine before making objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Records its life-cycle calls into a shared journal.
class Recorder : public Component {
public:
    // The label goes in front of each entry, so several recorders can share one journal and still
    // be told apart; the default gives "r.Awake".
    explicit Recorder(std::vector<std::string>& journal, std::string label = "r")
        : journal_(journal), label_(std::move(label)) {}
    void Awake() override { journal_.push_back(label_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(label_ + ".OnEnable"); }
    void Start() override { journal_.push_back(label_ + ".Start"); }
    void Update() override { journal_.push_back(label_ + ".Update"); }
    void LateUpdate() override { journal_.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { journal_.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { journal_.push_back(label_ + ".OnDestroy"); }

private:
    // A reference, so entries land in the test's own vector, which must outlive the component.
    std::vector<std::string>& journal_;
    std::string label_;
};

using Journal = std::vector<std::string>;

TEST(ObjectLifetime, DestroyedMidFrameIsReachableUntilTheFrameEndsThenNull) {
    Engine engine;
    GameObject* go = GameObject::Create("Doomed");
    Handle<GameObject> handle = go->handle();
    bool seenDuringFrame = false;

    // Its Update runs inside Step(), the only place from which the state between Destroy() and the
    // end of the frame can be observed.
    class Killer : public Component {
    public:
        Handle<GameObject> target;
        // Update writes through this pointer without a check, so it has to be set before the first
        // Step().
        bool* seen = nullptr;
        void Update() override {
            Destroy(target.Get());
            *seen = bool(target) && target->IsDestroyRequested();
        }
    };
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->target = handle;
    killer->seen = &seenDuringFrame;

    engine.Step();
    // True only if Update ran and, after Destroy(), the handle still resolved to an object with
    // the request set.
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST(ObjectLifetime, LifeCycleRunsInOrderAcrossFrames) {
    Journal journal;  // outlives the engine, whose shutdown still reports OnDestroy
    Engine engine;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(journal);
    // Both calls happen inside AddComponent, before any frame has run, because the object is
    // already active.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));

    engine.Step();
    engine.Step();
    // The first frame adds Start, Update and LateUpdate, the second only Update and LateUpdate: 2
    // + 3 + 2 = 7 entries, with Start there once.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                "r.LateUpdate"}));

    journal.clear();
    Destroy(go);
    engine.Step();
    // The object was marked before the frame began, so that frame gives it no further Update, just
    // the two closing calls.
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnDestroy"}));
}

TEST(ObjectLifetime, InactiveObjectAwakesOnlyWhenActivated) {
    Journal journal;  // outlives the engine, whose shutdown still reports OnDestroy
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    // The child is never switched off itself; it is inactive only through its parent.
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->AddComponent<Recorder>(journal);
    EXPECT_FALSE(child->ActiveInHierarchy());
    engine.Step();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    // Activation reaches the child within SetActive itself; no Step() is needed.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "r.OnDisable");
}

TEST(ObjectLifetime, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal journal;  // outlives the engine, whose shutdown still reports OnDestroy
    Engine engine;
    // Adds a component while the Update pass is running. The engine must not call the newcomer's
    // Start, Update or LateUpdate in that same frame.
    class Spawner : public Component {
    public:
        Journal* journal = nullptr;
        void Update() override {
            // Without the flag the second Step() would add another recorder and a second
            // "late.Awake" would spoil the expected journal.
            if (!spawned) gameObject().AddComponent<Recorder>(*journal, "late");
            spawned = true;
        }
        bool spawned = false;
    };
    // The pointer is filled in after AddComponent, which is early enough because only Update reads
    // it.
    GameObject::Create("S")->AddComponent<Spawner>()->journal = &journal;
    engine.Step();
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"})) << "no late update before its Start";
    engine.Step();
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(ObjectLifetime, DestroyingAParentTakesItsChildrenAndOnDestroyMayDestroyMore) {
    Journal journal;  // outlives the engine, whose shutdown still reports OnDestroy
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->AddComponent<Recorder>(journal, "child");
    GameObject* bystander = GameObject::Create("Bystander");
    bystander->AddComponent<Recorder>(journal, "bystander");

    // Requests another destruction while one is being carried out, so the flush has to pick up
    // work added during its own run.
    class Chain : public Component {
    public:
        Handle<GameObject> next;
        void OnDestroy() override { Destroy(next.Get()); }
    };
    parent->AddComponent<Chain>()->next = bystander->handle();
    // Handles are taken now because the raw pointers may not be used once the flush has removed
    // the objects.
    Handle<GameObject> childHandle = child->handle(), bystanderHandle = bystander->handle();

    Destroy(parent);
    // One call has to do it all: the parent takes the child with it, and Chain's OnDestroy adds
    // the bystander, which leaves 0 objects.
    engine.world().FlushDestroyed();
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(bystanderHandle);
    EXPECT_EQ(engine.world().ObjectCount(), 0u);
    // Only the presence of the two entries is checked, so the order between child and bystander is
    // left open.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "child.OnDestroy"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "bystander.OnDestroy"), journal.end());
}

TEST(ObjectLifetime, DestroyingOneComponentKeepsItsObject) {
    Journal journal;  // outlives the engine, whose shutdown still reports OnDestroy
    Engine engine;
    GameObject* go = GameObject::Create("Keep");
    auto* rec = go->AddComponent<Recorder>(journal);
    Handle<Recorder> h(rec);
    Destroy(rec);
    // The lookup already fails before the frame ends, unlike a handle to a destroyed object, which
    // resolves until then.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component marked for destruction is not found";
    engine.Step();
    EXPECT_FALSE(h);
    EXPECT_TRUE(go->handle());
    // Using go after the frame is valid here because only its component was destroyed.
    EXPECT_TRUE(go->Components().empty());
}

TEST(ObjectLifetime, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    Journal journal;  // outlives the engine, whose shutdown still reports OnDestroy
    Engine engine;
    class Thrower : public Component {
        // Private in this class, yet the engine can still call it, since access is checked against
        // the base class it calls through.
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made before the recorder, so the throw comes first and the recorder's Update shows that the
    // pass carried on.
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("R")->AddComponent<Recorder>(journal);
    testsupport::LogCapture capture;
    engine.Step();
    // ASSERT stops the test here when the count is wrong, as the next lines index the first
    // message.
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].level, LogLevel::Exception);
    EXPECT_EQ(capture.messages[0].text, "boom");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r.Update"), journal.end());
}

// The world's objects stay in creation order however the destroyed ones were spread among
// them and in whatever order they were destroyed; objects made after a flush go last. A few
// destroyed among many are looked up by their place, most of the world by a sweep: both count.
TEST(ObjectLifetime, DestroyedObjectsLeaveTheRestInCreationOrder) {
    const std::string all = "abcdefghijklmnopqrstuvwxyz";
    // Each letter is one object and the string gives the order of destruction. "mno" must leave
    // "abcdefghijklpqrstuvwxyz!", and the last case, which destroys all 26, must leave "!" alone.
    const char* cases[] = {"a", "z", "dba", "zyc", "mno", "bzm", "bcdefghijklmnop", "zyxwvutsrqponmlkjihgfedcba"};
    for (const std::string destroyed : cases) {
        SCOPED_TRACE(destroyed);
        // A new engine for each case, so no object of the previous case is counted.
        Engine engine;
        for (char name : all) GameObject::Create(std::string(1, name));
        for (char name : destroyed) Destroy(engine.world().Find(std::string(1, name)));
        engine.Step();
        GameObject::Create("!");
        std::string left, expected;
        for (const auto& object : engine.world().Objects()) left += object->Name();
        for (char name : all)
            if (destroyed.find(name) == std::string::npos) expected += name;
        EXPECT_EQ(left, expected + "!");
    }
}

}  // namespace
