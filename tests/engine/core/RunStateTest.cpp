// A run's values are found by their type's slot: a dense number per type, shared by every
// RunState of the process, while each RunState keeps values of its own. What that form could
// break: a run that never asked for a type of a lower or higher slot, two runs alive at once,
// the slots growing while a value's constructor asks for others, a destructor's asks during
// the teardown, and a type asked for from two libraries.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/RunState.h"
#include "engine/scene/ActivationChanges.h"

namespace {

using engine::RunState;

template <int N>
struct Numbered {
    int value = 0;
};

TEST(RunState, TwoRunsAliveAtOnceKeepTheirOwnValuesOfEverySlot) {
    struct OuterOnly {
        int value = 0;
    };
    struct InnerOnly {
        int value = 0;
    };
    RunState outer;
    outer.Get<OuterOnly>().value = 1;
    {
        RunState inner;  // the current one now
        ASSERT_EQ(&RunState::Current(), &inner);
        inner.Get<InnerOnly>().value = 2;  // a slot past any the outer run has filled
        EXPECT_EQ(inner.Get<OuterOnly>().value, 0) << "a type the outer run made is fresh in the inner one";
        inner.Get<OuterOnly>().value = 3;
        EXPECT_EQ(outer.Get<InnerOnly>().value, 0) << "a type only the inner run made is fresh in the outer one";
        EXPECT_EQ(outer.Get<OuterOnly>().value, 1);
        EXPECT_EQ(RunState::Process().Get<InnerOnly>().value, 0) << "the process's state is a run of its own";
    }
    EXPECT_EQ(&RunState::Current(), &outer);
    EXPECT_EQ(outer.Get<OuterOnly>().value, 1) << "the inner run's end leaves the outer's values";
    RunState next;  // made after a run that filled higher slots: it starts from nothing
    EXPECT_EQ(next.Get<InnerOnly>().value, 0);
    EXPECT_EQ(next.Get<OuterOnly>().value, 0);
}

// A value whose constructor asks for types never asked before: their slots come after its own,
// so the run's slots grow while it is being made.
struct AsksForOthers {
    int* values[8];
    AsksForOthers() : AsksForOthers(std::make_integer_sequence<int, 8>{}) {}
    template <int... N>
    explicit AsksForOthers(std::integer_sequence<int, N...>)
        : values{&RunState::Current().Get<Numbered<100 + N>>().value...} {}
};

TEST(RunState, AValueWhoseConstructorMakesOthersIsFoundAfterwardsAsAreThey) {
    RunState run;
    AsksForOthers& made = run.Get<AsksForOthers>();
    EXPECT_EQ(&run.Get<AsksForOthers>(), &made) << "found in its slot, not made again";
    *made.values[0] = 5;
    *made.values[7] = 6;
    EXPECT_EQ(run.Get<Numbered<100>>().value, 5);
    EXPECT_EQ(run.Get<Numbered<107>>().value, 6);
    EXPECT_EQ(&run.Get<Numbered<103>>().value, made.values[3]);
}

// The teardown, the last made first: a destructor finds a value made before it still alive, and
// one already destroyed (or never made in this run) made afresh and destroyed in its turn.
namespace teardown {
std::string* destroyed = nullptr;
int keptMade = 0;
template <char Name>
struct Logged {
    int value = 0;
    Logged() {
        if (Name == 'k') ++keptMade;
    }
    ~Logged() { *destroyed += Name; }
};
using Kept = Logged<'k'>;
using Gone = Logged<'g'>;
using Late = Logged<'l'>;
struct AsksInItsDestructor {
    RunState* run = nullptr;
    int* keptSeenOut = nullptr;
    ~AsksInItsDestructor() {
        *destroyed += 'r';
        *keptSeenOut = run->Get<Kept>().value;
        run->Get<Gone>();
        run->Get<Late>();
    }
};
}  // namespace teardown

TEST(RunState, ADestructorFindsTheLiveValuesAndRemakesTheDestroyedOnes) {
    using namespace teardown;
    std::string order;
    destroyed = &order;
    keptMade = 0;
    int keptSeen = -1;
    {
        RunState run;
        run.Get<Kept>().value = 7;
        AsksInItsDestructor& asker = run.Get<AsksInItsDestructor>();
        asker.run = &run;
        asker.keptSeenOut = &keptSeen;
        run.Get<Gone>();
        EXPECT_FALSE(run.Closing());
    }
    EXPECT_EQ(keptSeen, 7) << "the value made before the asker is still the run's";
    EXPECT_EQ(keptMade, 1);
    // Gone first; the asker remakes Gone and makes Late, which go next, Kept last.
    EXPECT_EQ(order, "grlgk");
    destroyed = nullptr;
}

TEST(RunState, ATypeAskedForFromTwoLibrariesHasOneValue) {
    // The engine's library counts the activations; this program reads the count through its own
    // copy of the lookup.
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Counted");
    const uint64_t before = engine::ActivationChanges::Count();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(engine::ActivationChanges::Count(), before + 2);
}

}  // namespace
