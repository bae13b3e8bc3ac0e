/*
 * Checks who is called when an event is invoked and how long a subscription lasts. Subscribe hands
 * back an object that keeps the handler attached until it is reset or destroyed, and the tests
 * vary when that happens: before, during and after an invoke, or after the event itself is gone.
 * The last two tests cover handlers that throw, whose exceptions go to the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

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
    // Declared before the first handler because it captures both by reference.
    Subscription second, added;
    Subscription first = event.Subscribe([&] {
        order.push_back(1);
        // In the first round the second handler is dropped before its turn and the added one has
        // to wait, leaving only 1. The next round calls 1 and 3.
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

TEST(Event, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    testsupport::LogCapture log;
    Event<int> event;
    std::vector<int> heard;
    // Subscribed before the listener, so the listener hears a value only if the exception did not
    // end the round.
    Subscription thrower = event.Subscribe([](int) { throw std::runtime_error("bad handler"); });
    Subscription listener = event.Subscribe([&](int value) { heard.push_back(value); });

    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_TRUE(thrower.IsActive()) << "a handler that threw stays subscribed";
    auto exceptions = log.OfLevel(LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 2u);
    EXPECT_EQ(exceptions[0].text, "bad handler");
    EXPECT_EQ(exceptions[0].context, "event handler");
}

TEST(Event, LogHookThatThrowsOnEveryMessageDoesNotReportItselfForever) {
    testsupport::LogCapture log;
    // Reporting the hook's exception is itself a log message, which would call the hook again
    // without end.
    Subscription hook = Log::OnMessage().Subscribe([](const LogMessage&) { throw std::runtime_error("bad hook"); });

    Log::Info("hello");
    ASSERT_EQ(log.messages.size(), 2u) << "the message, and the hook's exception once";
    EXPECT_EQ(log.messages[0].text, "hello");
    EXPECT_EQ(log.messages[1].level, LogLevel::Exception);
    EXPECT_EQ(log.messages[1].text, "bad hook");
}
