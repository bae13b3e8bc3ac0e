// A reply's "sync_data" reaches the objectives and the inbox: a part of the player's state (an
// event stage's report, the login calendar's position) holds neither and is normal; the whole
// state (it carries the player record) is meant to hold both, and says when it does not.

#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "src/foundation/ServerResponse.h"
#include "src/net/ServerAPI.h"
#include "tests/src/features/events/EventsFixture.h"

namespace {

constexpr const char* kNoObjectives = "Missing expected objectives in sync";
constexpr const char* kNoInboxCount = "No tag player_inbox found for inbox in sync";

class PartialSyncTest : public eventstest::EventsTest {};

TEST_F(PartialSyncTest, OnlyTheWholeStateSaysWhatItLacks) {
    RaisePlayerLevel(5);
    Settle();
    const size_t listed = Objectives().AllObjectiveData().size();
    ASSERT_GT(listed, 0u);
    struct Case {
        const char* what;
        const char* syncData;
        bool logsObjectives, logsInbox;
    };
    const Case cases[] = {
        {"an event stage's report", R"({"generalized_event_progression": {}})", false, false},
        {"the calendar's position", R"({"login_calendar": {"day_index": 0, "month_index": 0, "reward_available": false}})",
         false, false},
        {"the inbox count alone", R"({"player_inbox": 0})", false, false},
        {"the whole state without either", R"({"player": {}})", true, true},
        {"the whole state with the count", R"({"player": {}, "player_inbox": 0})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto syncData = engine::Value::FromJson(c.syncData);
        ASSERT_TRUE(syncData);
        engine::Dictionary reply;
        reply.Set("sync_data", syncData.Value());
        log.messages.clear();
        ServerAPI::OnServerResponse().Invoke(ServerResponse("", 200, "", reply, {}));
        EXPECT_EQ(log.Contains(kNoObjectives), c.logsObjectives);
        EXPECT_EQ(log.Contains(kNoInboxCount), c.logsInbox);
        EXPECT_EQ(Objectives().AllObjectiveData().size(), listed) << "a sync without objectives keeps the list";
    }
}

}  // namespace
