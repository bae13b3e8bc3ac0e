// The lists that spare a frame its scans of the world: the passes call what a scan would call,
// in its order, through enabling, deactivation, late additions and destruction, and what a
// component's Update changes takes effect as over a copy of the world taken as the pass began
// (what stops is skipped at its turn, what joins waits for the next pass); a registry
// lists what a scan finds; and a cached world position follows every change up the chain.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Records its Update and LateUpdate calls as "<name>.<hook>" into a shared log; runs
// `duringUpdate` once.
class Recorder : public Component {
public:
    Recorder(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    std::function<void()> duringUpdate;

protected:
    void Update() override {
        calls_.push_back(name_ + ".Update");
        if (auto run = std::exchange(duringUpdate, nullptr)) run();
    }
    void LateUpdate() override { calls_.push_back(name_ + ".LateUpdate"); }

private:
    Calls& calls_;
    std::string name_;
};

// Overrides LateUpdate alone: it must still be started and late-updated.
class LateOnly : public Component {
public:
    explicit LateOnly(Calls& calls) : calls_(calls) {}

protected:
    void Start() override { calls_.push_back("late.Start"); }
    void LateUpdate() override { calls_.push_back("late.LateUpdate"); }

private:
    Calls& calls_;
};

class Plain : public Component {};

TEST(FrameLists, PassesCallInTheOrderOfAScanThroughLateAdditionsAndSwitching) {
    Engine engine;
    Calls calls;
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    GameObject* third = GameObject::Create("Third");
    third->AddComponent<Recorder>(calls, "c");
    second->AddComponent<Plain>();  // overrides nothing: never in the way
    first->AddComponent<Recorder>(calls, "a");
    engine.Step();
    first->AddComponent<Recorder>(calls, "a2");  // added later to an older object
    second->AddComponent<Recorder>(calls, "b");
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls{"a.Update", "a2.Update", "b.Update", "c.Update", "a.LateUpdate", "a2.LateUpdate",
                            "b.LateUpdate", "c.LateUpdate"}))
        << "objects in creation order, each one's components in the order they were added";

    auto* a = first->GetComponent<Recorder>();
    a->SetEnabled(false);
    third->SetActive(false);
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls{"a2.Update", "b.Update", "a2.LateUpdate", "b.LateUpdate"}));

    third->SetActive(true);
    a->SetEnabled(true);
    Destroy(second->GetComponent<Recorder>());
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls{"a.Update", "a2.Update", "c.Update", "a.LateUpdate", "a2.LateUpdate", "c.LateUpdate"}))
        << "back in place; a destroyed component runs no more";

    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls{"a.Update", "a2.Update", "c.Update", "a.LateUpdate", "a2.LateUpdate", "c.LateUpdate"}))
        << "and after it was freed";
}

TEST(FrameLists, ComponentsJoiningInReverseOrderAreCalledInScanOrder) {
    Engine engine;
    Calls calls;
    std::vector<GameObject*> objects;
    for (const char* name : {"A", "B", "C", "D"}) objects.push_back(GameObject::Create(name));
    objects[3]->AddComponent<Recorder>(calls, "d");
    engine.Step();
    // Every one joins before the last listed, newest object first.
    objects[2]->AddComponent<Recorder>(calls, "c");
    objects[0]->AddComponent<Recorder>(calls, "a");
    objects[1]->AddComponent<Recorder>(calls, "b");
    objects[0]->AddComponent<Recorder>(calls, "a2");
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls{"a.Update", "a2.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate",
                            "a2.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

// Wakes another object as it is enabled: an activation inside an activation.
class Waker : public Component {
public:
    explicit Waker(GameObject& target) : target_(target) {}

protected:
    void OnEnable() override { target_.SetActive(true); }

private:
    GameObject& target_;
};

// An older tree woken after newer objects joins the lists in order among itself (one merge
// places it), a component then added to an even older object joins out of that order, and a
// tree woken by a handler in the middle of another tree's waking joins with it: every pass
// still calls in scan order.
TEST(FrameLists, TreesWokenLateAndWithinOneAnotherAreCalledInScanOrder) {
    Engine engine;
    Calls calls;
    GameObject* first = GameObject::Create("First");
    GameObject* older = GameObject::Create("Older");
    older->SetActive(false);
    GameObject* olderChild = GameObject::Create("OlderChild", &older->transform());
    GameObject* nested = GameObject::Create("Nested");
    nested->SetActive(false);
    GameObject* nestedChild = GameObject::Create("NestedChild", &nested->transform());
    GameObject* newer = GameObject::Create("Newer");
    older->AddComponent<Recorder>(calls, "o");
    olderChild->AddComponent<Recorder>(calls, "oc");
    olderChild->AddComponent<Waker>(*nested);
    nested->AddComponent<Recorder>(calls, "n");
    nestedChild->AddComponent<Recorder>(calls, "nc");
    newer->AddComponent<Recorder>(calls, "w");
    engine.Step();

    older->SetActive(true);
    calls.clear();
    engine.Step();
    EXPECT_TRUE(nestedChild->ActiveInHierarchy());
    EXPECT_EQ(calls, (Calls{"o.Update", "oc.Update", "n.Update", "nc.Update", "w.Update", "o.LateUpdate",
                            "oc.LateUpdate", "n.LateUpdate", "nc.LateUpdate", "w.LateUpdate"}));

    nested->SetActive(false);
    nested->SetActive(true);
    first->AddComponent<Recorder>(calls, "f");
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls{"f.Update", "o.Update", "oc.Update", "n.Update", "nc.Update", "w.Update", "f.LateUpdate",
                            "o.LateUpdate", "oc.LateUpdate", "n.LateUpdate", "nc.LateUpdate", "w.LateUpdate"}));
}

TEST(FrameLists, AClassWithOneHookIsStartedAndCalledForIt) {
    Engine engine;
    Calls calls;
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<LateOnly>(calls);
    // A second one of the class, made once the first showed which hooks it does not use.
    engine.Step();
    GameObject::Create("Later")->AddComponent<LateOnly>(calls);
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (Calls{"late.Start", "late.LateUpdate", "late.LateUpdate"}));
}

TEST(FrameLists, TheCameraRegistryListsWhatAScanFinds) {
    Engine engine;
    auto scan = [&] {
        std::vector<Camera*> found = engine.world().FindObjectsOfType<Camera>();
        std::erase_if(found, [](Camera* c) { return !c->Enabled(); });
        return found;
    };
    GameObject* parent = GameObject::Create("Parent");
    GameObject* old = GameObject::Create("Old", &parent->transform());
    Camera* late = GameObject::Create("Late")->AddComponent<Camera>();
    Camera* first = old->AddComponent<Camera>();
    EXPECT_EQ(engine.world().Registry<Camera>().Find(), (std::vector<Camera*>{first, late}));

    first->SetEnabled(false);
    EXPECT_EQ(engine.world().Registry<Camera>().Find(), scan());
    first->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_EQ(engine.world().Registry<Camera>().Find(), scan());
    parent->SetActive(true);
    EXPECT_EQ(engine.world().Registry<Camera>().Find(), scan());
    EXPECT_EQ(Camera::Main(), first);
    late->gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), late);

    Destroy(late);
    EXPECT_EQ(engine.world().Registry<Camera>().Find(), scan()) << "destroyed: gone before it is freed";
    engine.Step();
    EXPECT_EQ(engine.world().Registry<Camera>().Find(), (std::vector<Camera*>{first}));
    EXPECT_EQ(Camera::Main(), first);
}

TEST(FrameLists, AListNoWalkSweepsKeepsNoEntryForWhatWasFreedAndKeepsItsOrder) {
    // A run without a window never walks its drawing lists: they must not grow with every
    // component that was listed and freed.
    Engine engine;
    ComponentList list(128);  // a bit no list of the world uses
    Plain* oldest = GameObject::Create("Oldest")->AddComponent<Plain>();
    list.Add(*oldest);
    GameObject* older = GameObject::Create("Older");
    for (int round = 0; round < 2000; ++round) {
        GameObject* passing = GameObject::Create("Passing");
        list.Add(*passing->AddComponent<Plain>());
        Destroy(passing);
        engine.Step();
    }
    EXPECT_LE(list.Size(), 600u) << "freed entries are dropped as the list grows";
    // One joining out of order (an older object) still takes its place among the survivors.
    Plain* late = older->AddComponent<Plain>();
    list.Add(*late);
    std::vector<Component*> walked;
    list.Sweep([](Component&) { return false; }, [&](Component& c) { walked.push_back(&c); });
    EXPECT_EQ(walked, (std::vector<Component*>{oldest, late}));
}

TEST(FrameLists, ACachedWorldPositionFollowsEveryChangeUpTheChain) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    Transform& t = leaf->transform();
    leaf->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));

    mid->transform().SetLocalPosition({0, 2, 0});
    EXPECT_EQ(t.Position(), Vec3(1, 2, 0)) << "read while its parent was dirty";
    root->transform().SetLocalPosition({0, 0, 3});
    EXPECT_EQ(t.Position(), Vec3(1, 2, 3)) << "a change two levels up after that read";
    root->transform().SetLocalRotation(90);
    EXPECT_EQ(t.Position(), t.TransformPoint({0, 0, 0}));
    EXPECT_EQ(t.Rotation(), 90);
    mid->transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(t.LossyScale(), Vec3(2, 2, 2));

    GameObject* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({10, 0, 0});
    mid->transform().SetParent(&other->transform(), false);
    EXPECT_EQ(t.Position(), t.TransformPoint({0, 0, 0}));
    EXPECT_EQ(t.Rotation(), 0) << "no longer under the turned root";
    mid->transform().SetParent(nullptr, false);
    EXPECT_EQ(t.Position(), Vec3(2, 2, 0));
}

// O is older than the rest and holds nothing yet; c was started, then disabled.
struct Scene {
    Calls& calls;
    GameObject* O = GameObject::Create("O");
    GameObject* A = GameObject::Create("A");
    GameObject* B = GameObject::Create("B");
    GameObject* C = GameObject::Create("C");
    Recorder* a = A->AddComponent<Recorder>(calls, "a");
    Recorder* b = B->AddComponent<Recorder>(calls, "b");
    Recorder* c = C->AddComponent<Recorder>(calls, "c");
};

struct Case {
    const char* name;
    std::function<void(Scene&)> duringA;  // run from a's Update
    Calls thisFrame;
    Calls nextFrame;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

const Calls kAB = {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
const Calls kA = {"a.Update", "a.LateUpdate"};

const Case kCases[] = {
    {"DisablingALaterOne", [](Scene& s) { s.b->SetEnabled(false); }, kA, kA},
    {"DisablingAndEnablingALaterOneTwice",
     [](Scene& s) {
         for (int i = 0; i < 2; ++i) {
             s.b->SetEnabled(false);
             s.b->SetEnabled(true);
         }
     },
     kAB, kAB},
    {"DeactivatingAndReactivatingALaterObject",
     [](Scene& s) {
         s.B->SetActive(false);
         s.B->SetActive(true);
     },
     kAB, kAB},
    {"EnablingALaterOne", [](Scene& s) { s.c->SetEnabled(true); },
     {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"},
     {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
    {"DestroyingALaterOne", [](Scene& s) { Destroy(s.b); }, kA, kA},
    {"DestroyingAndReenablingALaterOne",
     [](Scene& s) {
         Destroy(s.b);
         s.b->SetEnabled(false);
         s.b->SetEnabled(true);
     },
     kA, kA},
    {"AddingOneToAnOlderObject",
     [](Scene& s) {
         s.O->AddComponent<Recorder>(s.calls, "o");
         s.B->SetActive(false);  // and one leaves behind it, before the new one is in place
     },
     kA, {"o.Update", "a.Update", "o.LateUpdate", "a.LateUpdate"}},
    {"AddingOneToANewObject", [](Scene& s) { GameObject::Create("N")->AddComponent<Recorder>(s.calls, "n"); }, kAB,
     {"a.Update", "b.Update", "n.Update", "a.LateUpdate", "b.LateUpdate", "n.LateUpdate"}},
};

class PassChanges : public testing::TestWithParam<Case> {};

TEST_P(PassChanges, TakeEffectAsOverACopyTakenAsThePassBegan) {
    Engine engine;
    Calls calls;
    Scene scene{calls};
    engine.Step();
    scene.c->SetEnabled(false);
    engine.Step();
    scene.a->duringUpdate = [&] { GetParam().duringA(scene); };
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, GetParam().thisFrame);
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, GetParam().nextFrame);
}

INSTANTIATE_TEST_SUITE_P(Changes, PassChanges, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Destroys `target` from its OnDestroy, or adds a Recorder to `giveTo` there.
class Relay : public Component {
public:
    Relay(Calls& calls, GameObject* target, GameObject* giveTo) : calls_(calls), target_(target), giveTo_(giveTo) {}

protected:
    void OnDestroy() override {
        if (target_) Destroy(target_);
        if (giveTo_) giveTo_->AddComponent<Recorder>(calls_, "late");
    }

private:
    Calls& calls_;
    GameObject* target_;
    GameObject* giveTo_;
};

TEST(PassChanges, AComponentGivenToAnObjectDestroyedInAnEarlierRoundGoesWithIt) {
    // X goes in the flush's first round; Y, which X's handler destroys, in the second, and Y's
    // handler gives X a component that no round disables: it is freed with X all the same (a
    // sanitizer build, or valgrind, sees a list that kept it).
    Engine engine;
    Calls calls;
    GameObject* X = GameObject::Create("X");
    GameObject* Y = GameObject::Create("Y");
    X->AddComponent<Relay>(calls, Y, nullptr);
    Y->AddComponent<Relay>(calls, nullptr, X);
    GameObject::Create("Z")->AddComponent<Recorder>(calls, "z");
    engine.Step();
    const size_t objects = engine.world().ObjectCount();
    Destroy(X);
    calls.clear();
    engine.Step();
    engine.Step();
    EXPECT_EQ(engine.world().ObjectCount(), objects - 2);
    EXPECT_EQ(calls, (Calls{"z.Update", "z.LateUpdate", "z.Update", "z.LateUpdate"}));
}

}  // namespace
