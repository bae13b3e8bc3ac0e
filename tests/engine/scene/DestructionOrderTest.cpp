// OnEnable, OnDisable and OnDestroy of a destroyed component run once each, whatever the
// order in which it, its object and their relatives are destroyed.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "engine/app/Engine.h"

using namespace engine;

namespace {

// An entry starts at zero when a probe first writes to its label, so a label without an entry
// belongs to a probe that had none of the three calls.
struct Calls {
    int enable = 0;
    int disable = 0;
    int destroy = 0;
};
using Ledger = std::map<std::string, Calls>;

// Counts its life-cycle calls under its label; runs `duringDestroy` from inside OnDestroy.
class Probe : public Component {
public:
    // The ledger is held by reference and written to as late as OnDestroy, so it has to outlive
    // the probe.
    Probe(Ledger& ledger, std::string label) : ledger_(ledger), label_(std::move(label)) {}
    std::function<void()> duringDestroy;

protected:
    void OnEnable() override { ++ledger_[label_].enable; }
    void OnDisable() override { ++ledger_[label_].disable; }
    void OnDestroy() override {
        ++ledger_[label_].destroy;
        // The call is counted before the hook runs, so destruction started inside the hook finds
        // this one already recorded. An unset hook is skipped because calling an empty
        // std::function throws.
        if (duringDestroy) duringDestroy();
    }

private:
    Ledger& ledger_;
    std::string label_;
};

// P (probes p, p2) with a child C (probe c); U (probe u) and K (probe k) stand apart.
// Objects are labelled in capitals, probes in lower case.
struct Scene {
    // Scene is an aggregate: the test supplies engine and ledger, and the remaining members run
    // their initialisers in declaration order. P must stay above C, whose parent it is, and the
    // objects above the probes added to them.
    Engine& engine;
    Ledger& ledger;
    GameObject* P = GameObject::Create("P");
    GameObject* C = GameObject::Create("C", &P->transform());
    GameObject* U = GameObject::Create("U");
    GameObject* K = GameObject::Create("K");
    Probe* p = P->AddComponent<Probe>(ledger, "p");
    Probe* p2 = P->AddComponent<Probe>(ledger, "p2");
    Probe* c = C->AddComponent<Probe>(ledger, "c");
    Probe* u = U->AddComponent<Probe>(ledger, "u");
    Probe* k = K->AddComponent<Probe>(ledger, "k");

    // Taken while everything still lives, because a raw pointer cannot tell afterwards whether its
    // object was freed. The keys are the labels used in OrderCase::gone; things made later, such
    // as "late", have no handle here.
    std::map<std::string, Handle<Object>> Handles() const {
        return {{"P", Handle<Object>(P)}, {"C", Handle<Object>(C)}, {"U", Handle<Object>(U)},
                {"K", Handle<Object>(K)}, {"p", Handle<Object>(p)},  {"p2", Handle<Object>(p2)},
                {"c", Handle<Object>(c)}, {"u", Handle<Object>(u)},  {"k", Handle<Object>(k)}};
    }
};

struct OrderCase {
    const char* name;
    std::function<void(Scene&)> destroy;  // the destruction, over as many frames as it takes
    std::set<std::string> gone;           // what it destroys, by label
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

const std::set<std::string> kParentTree{"P", "C", "p", "p2", "c"};
const std::set<std::string> kEverything{"P", "C", "U", "K", "p", "p2", "c", "u", "k"};

// The set is taken by value, so adding labels leaves the shared constant as it was.
std::set<std::string> With(std::set<std::string> labels, std::initializer_list<std::string> more) {
    labels.insert(more);
    return labels;
}

// The hooks capture the Scene by reference, and that Scene is a local of the test body. A probe
// given a hook must therefore be among what its case destroys: a survivor's hook would first run
// at engine shutdown, when the Scene is gone.
const OrderCase kCases[] = {
    {"ComponentThenItsObject", [](Scene& s) { Destroy(s.p); Destroy(s.P); }, kParentTree},
    {"ObjectThenItsComponent", [](Scene& s) { Destroy(s.P); Destroy(s.p); }, kParentTree},
    {"ChildThenParent", [](Scene& s) { Destroy(s.C); Destroy(s.P); }, kParentTree},
    {"ParentThenChild", [](Scene& s) { Destroy(s.P); Destroy(s.C); }, kParentTree},
    {"ChildComponentThenParent", [](Scene& s) { Destroy(s.c); Destroy(s.P); }, kParentTree},
    {"SiblingFromOnDestroy",
     [](Scene& s) {
         s.p->duringDestroy = [&s] { Destroy(s.p2); };
         Destroy(s.P);
     },
     kParentTree},
    {"FinishedSiblingFromOnDestroy",
     [](Scene& s) {
         // The mirror of the case above: here the component added second asks for the first, so
         // both directions between siblings are covered.
         s.p2->duringDestroy = [&s] { Destroy(s.p); };
         Destroy(s.P);
     },
     kParentTree},
    {"SiblingComponentFromOnDestroy",
     [](Scene& s) {
         // Started from the component and not from P, so P and its child survive: c must end with
         // no disable and no destroy.
         s.p->duringDestroy = [&s] { Destroy(s.p2); };
         Destroy(s.p);
     },
     {"p", "p2"}},
    {"ParentFromChildOnDestroy",
     [](Scene& s) {
         s.c->duringDestroy = [&s] { Destroy(s.P); };
         Destroy(s.C);
     },
     kParentTree},
    {"ChildFromParentOnDestroy",
     [](Scene& s) {
         // C and c are already going with P when they are asked for again, as an object and as a
         // component, and c must still count one call.
         s.p->duringDestroy = [&s] { Destroy(s.C); Destroy(s.c); };
         Destroy(s.P);
     },
     kParentTree},
    {"OwnObjectFromOnDestroy",
     [](Scene& s) {
         // Destroying p alone grows into destroying P from within, which must not give p a second
         // OnDestroy.
         s.p->duringDestroy = [&s] { Destroy(s.P); };
         Destroy(s.p);
     },
     kParentTree},
    {"UnrelatedFromOnDestroy",
     [](Scene& s) {
         // U lies outside P's tree and is first asked for in the middle of the destruction; it
         // must be gone by the same deadline.
         s.p->duringDestroy = [&s] { Destroy(s.U); };
         Destroy(s.P);
     },
     With(kParentTree, {"U", "u"})},
    {"ClearAfterAChild", [](Scene& s) { Destroy(s.C); s.engine.world().Clear(); }, kEverything},
    {"ClearAfterAComponent", [](Scene& s) { Destroy(s.k); s.engine.world().Clear(); }, kEverything},
    {"ClearWithDestroysFromOnDestroy",
     [](Scene& s) {
         s.c->duringDestroy = [&s] { Destroy(s.U); Destroy(s.k); Destroy(s.P); };
         s.engine.world().Clear();
     },
     kEverything},
    {"ComponentThenItsObjectNextFrame",
     [](Scene& s) {
         Destroy(s.p);
         s.engine.Step();
         Destroy(s.P);
     },
     kParentTree},
    {"ChildThenParentNextFrame",
     [](Scene& s) {
         Destroy(s.C);
         s.engine.Step();
         Destroy(s.P);
     },
     kParentTree},
    {"ReEnabledAfterItsOnDestroy",
     [](Scene& s) {
         // Switching p off and on must add nothing: its enable and disable counts both stay at 1.
         s.p2->duringDestroy = [&s] { s.p->SetEnabled(false); s.p->SetEnabled(true); };
         Destroy(s.P);
     },
     kParentTree},
    {"AddedToItsObjectDuringOnDestroy",
     [](Scene& s) {
         // The newcomer gets a whole life in spite of its dying object: one enable, one disable
         // and one destroy.
         s.p->duringDestroy = [&s] { s.P->AddComponent<Probe>(s.ledger, "late"); };
         Destroy(s.P);
     },
     With(kParentTree, {"late"})},
    {"ChildCreatedDuringOnDestroy",
     [](Scene& s) {
         s.p->duringDestroy = [&s] {
             GameObject::Create("Late", &s.P->transform())->AddComponent<Probe>(s.ledger, "lateChild");
         };
         Destroy(s.P);
     },
     With(kParentTree, {"lateChild"})},
};

class DestructionOrder : public testing::TestWithParam<OrderCase> {
protected:
    Ledger ledger;  // outlives the engine, whose shutdown still reports OnDestroy
    Engine engine;
};

TEST_P(DestructionOrder, EachDestroyedComponentIsDisabledAndDestroyedOnce) {
    Scene scene{engine, ledger};
    auto handles = scene.Handles();
    engine.Step();

    GetParam().destroy(scene);
    // The second frame gives a repeated call the chance to show up in the counts.
    engine.Step();
    engine.Step();

    const std::set<std::string>& gone = GetParam().gone;
    // For ComponentThenItsObject, p, p2 and c must read 1/1/1 while u and k read 1/0/0.
    for (const auto& [label, calls] : ledger) {
        bool destroyed = gone.count(label) > 0;
        EXPECT_EQ(calls.enable, 1) << label;
        EXPECT_EQ(calls.disable, destroyed ? 1 : 0) << label;
        EXPECT_EQ(calls.destroy, destroyed ? 1 : 0) << label;
    }
    // The loop above sees just the labels that have an entry, so a "late" probe that was never
    // made would slip through it. Labels in capitals are exempt because objects write nothing to
    // the ledger. The cast is needed since isupper is undefined for negative char values.
    for (const std::string& label : gone)
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(label[0])) || ledger.count(label))
            << label << " never lived";
    // Checked both ways: a handle is null exactly when its label is in the gone set, so a survivor
    // freed by mistake fails too.
    for (const auto& [label, handle] : handles) EXPECT_EQ(!handle, gone.count(label) > 0) << label;
    for (const auto& object : engine.world().Objects())
        EXPECT_FALSE(object->IsDestroyRequested()) << object->Name() << " was left behind";
}

// GoogleTest needs suffixes that are unique and made of letters, digits or underscores, so the
// name of a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Orders, DestructionOrder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
