#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, DroppedSubscriptionIsNeverCalled) {
    Event<int> event;
    int calls = 0;
    {
        Subscription sub = event.Subscribe([&](int) { ++calls; });
    }
    event.Invoke(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, HandlersChangedDuringInvokeFollowTheSnapshotRule) {
    Event<> event;
    std::vector<int> order;
    Subscription second, added;
    Subscription first = event.Subscribe([&] {
        order.push_back(1);
        second.Reset();
        if (!added.IsActive()) added = event.Subscribe([&] { order.push_back(3); });
    });
    second = event.Subscribe([&] { order.push_back(2); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1}));
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 1, 3}));
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription sub;
    {
        Event<> event;
        sub = event.Subscribe([] {});
        EXPECT_TRUE(sub.IsActive());
    }
    EXPECT_FALSE(sub.IsActive());
    sub.Reset();
}
