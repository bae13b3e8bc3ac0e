// A frame pass's list against the plain answer, its listed components sorted by key: whatever
// order they join in, however often they leave and join again before or after a pass puts the
// list in order, it holds exactly the listed ones, in scan order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/DueList.h"

using namespace engine;

namespace {

class Plain : public Component {};

// Components on inactive objects, so that the world's own lists never hold them: each object
// gets its components in turns, so that keys interleave with the order they were made in.
std::vector<Component*> MakeComponents(int objects, int perObject) {
    std::vector<GameObject*> made;
    for (int i = 0; i < objects; ++i) {
        made.push_back(GameObject::Create("Held"));
        made.back()->SetActive(false);
    }
    std::vector<Component*> components;
    for (int turn = 0; turn < perObject; ++turn)
        for (GameObject* object : made) components.push_back(object->AddComponent<Plain>());
    return components;
}

std::vector<Component*> InScanOrder(const std::set<Component*>& listed) {
    std::vector<Component*> sorted(listed.begin(), listed.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const Component* a, const Component* b) { return DueList::KeyOf(*a) < DueList::KeyOf(*b); });
    return sorted;
}

struct Mix {
    const char* name;
    unsigned seed;
    int leavePercent;  // of the steps that take a component out
    int passEvery;     // steps between two reads of the list (a pass)
};

class DueListMixes : public testing::TestWithParam<Mix> {};

TEST_P(DueListMixes, HoldExactlyTheListedInScanOrder) {
    const Mix& mix = GetParam();
    Engine engine;
    const std::vector<Component*> components = MakeComponents(12, 5);
    DueList list(2);
    std::set<Component*> listed;
    std::mt19937 random(mix.seed);
    std::uniform_int_distribution<size_t> pick(0, components.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int step = 1; step <= 3000; ++step) {
        Component* c = components[pick(random)];
        if (percent(random) < mix.leavePercent) {
            list.Remove(*c);  // also of one not listed: nothing happens
            listed.erase(c);
        } else {
            list.Add(*c);  // also of one listed already: nothing happens
            listed.insert(c);
        }
        if (step % mix.passEvery == 0) {
            ASSERT_EQ(list.Items(), InScanOrder(listed)) << "at step " << step;
        }
    }
    // Every one leaves, from both ends of the making order in turn, with no pass between.
    for (Component* c : components) list.Add(*c);
    for (size_t low = 0, high = components.size(); low < high;) {
        list.Remove(*components[--high]);
        if (low < high) list.Remove(*components[low++]);
    }
    EXPECT_TRUE(list.Items().empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, DueListMixes,
                         testing::Values(Mix{"ManyJoinsBetweenPasses", 1, 30, 97}, Mix{"PassEveryStep", 2, 50, 1},
                                         Mix{"MostlyLeaving", 3, 70, 13}, Mix{"JoinAndLeaveInBursts", 4, 45, 401}),
                         [](const testing::TestParamInfo<Mix>& info) { return info.param.name; });

TEST(DueList, TakesOnlyOneOfTheLowestFourBits) {
    EXPECT_NO_THROW(DueList(8));
    EXPECT_THROW(DueList(16), std::invalid_argument) << "beyond the components' places";
    EXPECT_THROW(DueList(3), std::invalid_argument) << "two lists in one";
}

}  // namespace
