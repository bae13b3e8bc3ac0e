// The event binder on a hub and a family of its own: which handlers a class is subscribed to,
// what reaches them, and the check that a family's table names each of its events once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/foundation/EventBinder.h"

namespace {

struct Hub {
    engine::Event<> OnStart;
    engine::Event<int, const std::string&> OnScore;
    engine::Event<> OnEnd;
};

enum class ListenerEvent : int { OnStart, OnScored, OnEnd, Count };

class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnStart() {}
    virtual void OnScored(int /*points*/, const std::string& /*by*/) {}
    virtual void OnEnd() {}
    std::vector<std::string> heard;
};

// The handler names differ from the hub's event names on purpose (OnScore, OnScored).
inline constexpr auto ListenerEvents = ZVTool::MakeEventBinder<Listener>(
    ZV_EVENT_ROW(ListenerEvent::OnStart, OnStart, OnStart), ZV_EVENT_ROW(ListenerEvent::OnScored, OnScore, OnScored),
    ZV_EVENT_ROW(ListenerEvent::OnEnd, OnEnd, OnEnd));
static_assert(ListenerEvents.NamesEachEventOnce(int(ListenerEvent::Count)));

class Scorer : public Listener {
public:
    void OnScored(int points, const std::string& by) override { heard.push_back(by + " " + std::to_string(points)); }
};
/// Declares OnEnd below Scorer: both handlers are its own.
class FinishingScorer : public Scorer {
public:
    void OnEnd() override { heard.push_back("end"); }
};

constexpr ZVTool::EventSet Bit(ListenerEvent event) { return ZVTool::EventBit(event); }

TEST(EventBinder, AClassHandlesTheEventsWhoseHandlersItOrAClassAboveItDeclares) {
    EXPECT_EQ(ListenerEvents.DeclaredBy<Listener>(), 0u);
    EXPECT_EQ(ListenerEvents.DeclaredBy<Scorer>(), Bit(ListenerEvent::OnScored));
    EXPECT_EQ(ListenerEvents.DeclaredBy<FinishingScorer>(), Bit(ListenerEvent::OnScored) | Bit(ListenerEvent::OnEnd));

    Hub hub;
    FinishingScorer listener;
    std::vector<engine::Subscription> subscriptions;
    ListenerEvents.Subscribe(hub, listener, ListenerEvents.DeclaredBy<FinishingScorer>(), subscriptions);
    EXPECT_EQ(subscriptions.size(), 2u);
    EXPECT_EQ(hub.OnStart.Count(), 0u) << "an event nobody handles keeps no subscriber";
    EXPECT_EQ(hub.OnScore.Count(), 1u);
    EXPECT_EQ(hub.OnEnd.Count(), 1u);

    hub.OnStart.Invoke();
    hub.OnScore.Invoke(3, "Ana");
    hub.OnEnd.Invoke();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Ana 3", "end"})) << "arguments reach the class's own handler";

    subscriptions.clear();
    EXPECT_EQ(hub.OnScore.Count() + hub.OnEnd.Count(), 0u) << "the subscriptions end when they go";
}

TEST(EventBinder, OnlyTheAskedEventsAreSubscribed) {
    Hub hub;
    Listener listener;  // declares nothing: a family may ask for events all its classes hear
    std::vector<engine::Subscription> subscriptions;
    ListenerEvents.Subscribe(hub, listener, Bit(ListenerEvent::OnStart) | Bit(ListenerEvent::OnEnd), subscriptions);
    EXPECT_EQ(hub.OnStart.Count(), 1u);
    EXPECT_EQ(hub.OnScore.Count(), 0u);
    EXPECT_EQ(hub.OnEnd.Count(), 1u);
}

TEST(EventBinder, ATableMustNameEachEventOfItsEnumerationOnce) {
    constexpr auto repeated = ZVTool::MakeEventBinder<Listener>(ZV_EVENT_ROW(ListenerEvent::OnStart, OnStart, OnStart),
                                                                ZV_EVENT_ROW(ListenerEvent::OnStart, OnEnd, OnEnd),
                                                                ZV_EVENT_ROW(ListenerEvent::OnEnd, OnEnd, OnEnd));
    constexpr auto missing = ZVTool::MakeEventBinder<Listener>(ZV_EVENT_ROW(ListenerEvent::OnStart, OnStart, OnStart),
                                                               ZV_EVENT_ROW(ListenerEvent::OnEnd, OnEnd, OnEnd));
    EXPECT_FALSE(repeated.NamesEachEventOnce(int(ListenerEvent::Count)));
    EXPECT_FALSE(missing.NamesEachEventOnce(int(ListenerEvent::Count)));
    EXPECT_TRUE(ListenerEvents.NamesEachEventOnce(int(ListenerEvent::Count)));
    EXPECT_FALSE(ListenerEvents.NamesEachEventOnce(int(ListenerEvent::Count) + 1));
}

}  // namespace
