// The guild chat: the message records and their order, the reading of a reply, the store with
// its cap, and the polls with their back-off.
#include <gtest/gtest.h>

#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildMessageModel.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "tests/src/model/guild/GuildFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using guildtest::Json;

using GuildChatRun = guildtest::GuildRunTest;

// Wraps JSON text in a reply built in memory, so the parser tests run without the fake server. The
// status defaults to 200; pass another, such as 500, to take the failure path.
ServerResponse Reply(const std::string& json, int status = 200) { return ServerResponse("u", status, "", Json(json)); }

// The match covers the whole word and its case: "join" is known, while "Join" and "joined" give
// None. "donation" gives None too, so no donation entry can arrive through these words.
TEST(GuildMessageWords, OnlyTheServersExactWords) {
    struct Case {
        const char* word;
        GuildMessageType type;
    };
    for (const Case& c : {Case{"join", GuildMessageType::Join}, Case{"leave", GuildMessageType::Leave},
                          Case{"kick", GuildMessageType::Kick}, Case{"promote", GuildMessageType::Promote},
                          Case{"demote", GuildMessageType::Demote}, Case{"message", GuildMessageType::NormalMessage},
                          Case{"configured", GuildMessageType::Configure}, Case{"Join", GuildMessageType::None},
                          Case{"joined", GuildMessageType::None}, Case{"donation", GuildMessageType::None},
                          Case{"", GuildMessageType::None}})
        EXPECT_EQ(GuildMessage::ServerToGuildMessageType(c.word), c.type) << c.word;
}

// Six entries go in and four come out, so the indexes below are those of the survivors: 0 is
// message 57, 1 is "abc", 2 is the promotion and 3 is the kick. The test needs a run because
// SentByMe compares the sender with the player's own code, "ME".
TEST_F(GuildChatRun, MessageParsingReadsIdsSendersAndAffectedPlayers) {
    bool system = false;
    auto messages = GuildMessageModel::ParseMessagesFromResponse(
        Reply(R"({"messages":[
            {"message_type":"message","message_id":57,"message":"<b>hi</b>","timestamp":"2026-01-05 10:00:00Z",
             "player_from_data":{"code":"ME","name":"Ann","role":1}},
            {"message_type":"message","id":"abc","message_id":9007199254740993,"player_from_data":{}},
            {"message_type":"Join","message_id":3},
            "not an object",
            {"message_type":"promote","message_id":4,"player_from_data":{"code":"X"},
             "affected_players":[{"code":"A","role":2},{"code":"B"}]},
            {"message_type":"kick","message_id":5}]})"),
        &system);
    ASSERT_EQ(messages.size(), 4u) << "the unknown kind and the non-object are dropped";
    // The flag started as false, so the parser itself must have set it, on account of the
    // promotion and the kick that survived.
    EXPECT_TRUE(system);
    // This entry has no "id", so the text of message_id serves as the key. Entry 1 has both, and
    // there "id" wins while message_id still fills the index.
    EXPECT_EQ(messages[0]->MessageID, "57");
    EXPECT_EQ(messages[0]->MessageIndex, 57);
    EXPECT_EQ(messages[0]->MessageValue, "<b>hi</b>") << "player text is kept as typed";
    EXPECT_EQ(messages[0]->SenderRole, GuildRole::CoLeader);
    EXPECT_TRUE(messages[0]->SentByMe());
    EXPECT_EQ(messages[1]->MessageID, "abc");
    // 9007199254740993 is 2^53 + 1. A detour through a double would round it to 9007199254740992,
    // so the number has to stay an integer from the JSON text to the field.
    EXPECT_EQ(messages[1]->MessageIndex, 9007199254740993) << "numbers beyond 53 bits stay exact";
    EXPECT_EQ(messages[1]->SenderID, "");
    // An empty sender block leaves an empty SenderID, which must not be taken for the player.
    EXPECT_FALSE(messages[1]->SentByMe());
    auto promote = std::dynamic_pointer_cast<const SystemGuildMessage>(messages[2]);
    ASSERT_TRUE(promote);
    ASSERT_EQ(promote->AffectedPlayers().size(), 2u);
    // AffectedPlayer() is the first entry of AffectedPlayers(), here "A" out of "A" and "B".
    EXPECT_EQ(promote->AffectedPlayer()->AffectedID, "A");
    // A missing role has a marker of its own here. A new GuildMember without a role becomes a
    // Leader instead, so the two defaults must not be exchanged.
    EXPECT_EQ(promote->AffectedPlayers()[1].AffectedRole, kNoGuildRole);
    EXPECT_EQ(promote->SenderRole, kNoGuildRole) << "a sender block without a role";
    auto kick = std::dynamic_pointer_cast<const SystemGuildMessage>(messages[3]);
    ASSERT_TRUE(kick);
    // An announcement without an affected_players list gives a null pointer, so a caller has to
    // test it before reading the name or role.
    EXPECT_EQ(kick->AffectedPlayer(), nullptr);

    // The second argument may be left out. A failed status, a missing list and a "messages" value
    // that is an object instead of a list all end as an empty result, not as an error.
    EXPECT_TRUE(GuildMessageModel::ParseMessagesFromResponse(Reply(R"({"messages":[]})", 500)).empty());
    EXPECT_TRUE(GuildMessageModel::ParseMessagesFromResponse(Reply(R"({})")).empty());
    EXPECT_TRUE(GuildMessageModel::ParseMessagesFromResponse(Reply(R"({"messages":{"a":1}})")).empty());
}

TEST_F(GuildChatRun, MessagesOrderByTimeThenNumberThenId) {
    auto message = [](const char* json) { return NormalGuildMessage(Json(json)); };
    // The keys contradict each other on purpose. This message has the higher number and the later
    // id of the first pair compared, so only its time, one second earlier, can put it before the
    // other.
    const NormalGuildMessage early = message(R"({"id":"z","message_id":9,"timestamp":"2026-01-05 10:00:00Z"})");
    const NormalGuildMessage late = message(R"({"id":"a","message_id":1,"timestamp":"2026-01-05 10:00:01Z"})");
    const NormalGuildMessage sameTimeLow = message(R"({"id":"y","message_id":2,"timestamp":"2026-01-05 10:00:00Z"})");
    const NormalGuildMessage upperB = message(R"({"id":"B","message_id":2,"timestamp":"2026-01-05 10:00:00Z"})");
    EXPECT_TRUE(early.Order(late) < 0);
    // With equal times the number decides: 2 comes before 9, and the ids are not looked at.
    EXPECT_TRUE(sameTimeLow.Order(early) < 0);
    // Time and number 2 are equal here, so the id is the last resort. Its characters are compared
    // by code: "B" is 0x42 and "y" is 0x79.
    EXPECT_TRUE(upperB.Order(sameTimeLow) < 0) << "ordinal: \"B\" before \"y\"";
}

// The first argument counts the fetches in a row without news. Zero gives 10 s; from 1 on the
// delay is 3 * 1.5^(n-1), so n = 4 gives 3 * 3.375 = 10.125. From n = 14 the delay is a flat 300.
// That value takes over by count and is no upper bound on the earlier ones, as n = 13 still gives
// 389.2.
TEST(GuildChatBackOff, TheDelaySeries) {
    const double expected[] = {10,          3,           4.5,          6.75,          10.125,
                               15.1875,     22.78125,    34.171875,    51.2578125,    76.88671875,
                               115.330078125, 172.9951171875, 259.49267578125, 389.239013671875, 300, 300};
    for (int n = 0; n < 16; ++n)
        EXPECT_NEAR(GuildChatMessageController::MessagePollDelay(n, false), expected[n], 1e-4) << n;
    // With the second argument set the count no longer matters: 0 gives 300 s instead of 10 s.
    EXPECT_EQ(GuildChatMessageController::MessagePollDelay(0, true), 300);
    // The request poll has no back-off series. It takes no count and knows two delays only.
    EXPECT_EQ(GuildChatMessageController::RequestPollDelay(false), 30);
    EXPECT_EQ(GuildChatMessageController::RequestPollDelay(true), 300);
}

// Fetches without news go out 3 s, 4.5 s, 6.75 s apart after the first, which goes at once;
// a fetch that brings a line makes the next one due 10 s after it.
TEST_F(GuildChatRun, PollsBackOffAndANewLineResetsThem) {
    // Joining is what starts the poll; the test makes no other call to set it going.
    JoinGuild();
    ASSERT_TRUE(WaitForCall("chatGet", 0.1)) << "the first fetch goes out at once";
    // Nothing has been seen yet, so the first fetch asks from 0.
    EXPECT_EQ(fake.Last("chatGet")->args.Find("lastSeen")->AsInt(), 0);
    std::vector<double> times{run.Now()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(fake.Answer("chatGet", 200, R"({"messages":[]})"));
        // Answer takes the waiting call off the fake's list, so this wait can only end on a newly
        // sent fetch. Its 10 s limit leaves room for the longest gap in the loop, 6.75 s.
        ASSERT_TRUE(WaitForCall("chatGet", 10));
        times.push_back(run.Now());
    }
    // The three gaps are MessagePollDelay for 1, 2 and 3 empty replies. The clock moves in steps
    // of a sixtieth of a second, so 0.05 allows for about three steps.
    EXPECT_NEAR(times[1] - times[0], 3.0, 0.05);
    EXPECT_NEAR(times[2] - times[1], 4.5, 0.05);
    EXPECT_NEAR(times[3] - times[2], 6.75, 0.05);

    ASSERT_TRUE(fake.Answer("chatGet", 200,
                            R"({"messages":[{"message_type":"message","message_id":8589934600,"message":"hi"}]})"));
    ASSERT_TRUE(WaitForCall("chatGet", 11));
    // Without the reset this gap would be the next of the series, 10.125 s. The tolerance of 0.05
    // is tight enough to tell that from 10 s; widening it beyond 0.125 would make the check pass
    // either way.
    EXPECT_NEAR(run.Now() - times[3], 10.0, 0.05);
    // 8589934600 is 2^33 + 8, so a number cut to 32 bits would go out as 8.
    EXPECT_EQ(fake.Last("chatGet")->args.Find("lastSeen")->AsInt(), 8589934600) << "the last seen number, 64-bit";
    EXPECT_NE(GuildChatMessageController::instance()->GetGuildMessage("8589934600"), nullptr);
}

// The server may lose the last seen number; the client starts again from 0, once a fetch.
TEST_F(GuildChatRun, AnUnknownLastSeenNumberRestartsFromZeroABoundedNumberOfTimes) {
    JoinGuild();
    ASSERT_TRUE(WaitForCall("chatGet", 0.1));
    ASSERT_TRUE(fake.Answer("chatGet", 200, R"({"messages":[{"message_type":"message","message_id":57}]})"));
    // This waiting fetch carries lastSeen 57, the number that the next answer rejects. The reply
    // brought a line, so it is due after 10 s, and 11 s is enough.
    ASSERT_TRUE(WaitForCall("chatGet", 11));
    testsupport::LogCapture log;
    ASSERT_TRUE(fake.Answer("chatGet", 409, R"({"_error":{"identifier":9026}})"));
    // No step is run between the answer and this check, so the repeat must be sent while the reply
    // is being handled.
    ASSERT_EQ(fake.Count("chatGet"), 1u) << "the fetch is repeated at once";
    EXPECT_EQ(fake.Last("chatGet")->args.Find("lastSeen")->AsInt(), 0);
    EXPECT_TRUE(log.Contains("Last seen message was 57; just resetting it to 0 to try to recover."));
    ASSERT_TRUE(fake.Answer("chatGet", 409, R"({"_error":{"identifier":9026}})"));
    // The repeat already asked from 0, so a second rejection has nothing left to reset. Repeating
    // again here would send requests endlessly to a server that keeps answering 409.
    EXPECT_EQ(fake.Count("chatGet"), 0u) << "no loop: the poll waits for its next turn";
    // The failed pair does not end the poll; it only waits for its next delay.
    EXPECT_TRUE(GuildChatMessageController::instance()->MessagePollOn());
}

TEST_F(GuildChatRun, AFetchAnsweredWithRemovalLeavesTheGuildAsKickedAndClearsTheChat) {
    JoinGuild();
    int left = 0, kicked = 0, cleared = 0;
    auto a = GuildModel::instance()->GuildLeftDelegate.Subscribe([&] { ++left; });
    auto b = GuildModel::instance()->GuildKickedDelegate.Subscribe([&] { ++kicked; });
    auto c = GuildChatMessageController::instance()->ClearChatDelegate.Subscribe([&] { ++cleared; });
    ASSERT_TRUE(WaitForCall("chatGet", 0.1));
    // This puts one message into the store, so that the count of 0 at the end proves a clearing
    // and not a chat that was empty all along.
    ASSERT_TRUE(fake.Answer("chatGet", 200, R"({"messages":[{"message_type":"message","message_id":1}]})"));
    ASSERT_TRUE(WaitForCall("chatGet", 11));
    // Status 403 with identifier 9000 is the removal answer. The guild, the events and the store
    // all change inside this call, because no step runs before the checks.
    ASSERT_TRUE(fake.Answer("chatGet", 403, R"({"_error":{"identifier":9000}})"));
    EXPECT_FALSE(GuildModel::instance()->HasGuild());
    // A kick raises both the left and the kicked event, once each. Code that listens to both has
    // to expect the pair for a single removal.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(kicked, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(GuildChatMessageController::instance()->MessageCount(), 0u);
    EXPECT_FALSE(GuildChatMessageController::instance()->MessagePollOn());
}

// The cap drops the oldest messages but never an open rune request; a burst of changes is
// announced once.
TEST_F(GuildChatRun, TheCapKeepsOpenRuneRequestsAndDropsTheOldestOthers) {
    JoinGuild();
    ServerVarsModel::GuildMaxMessages = 100;
    GuildChatMessageController* chat = GuildChatMessageController::instance();
    // The lists are declared before the subscriptions that write to them, so they are destroyed
    // after them.
    std::vector<std::vector<std::string>> updates, removals;
    auto a = chat->ChatUpdatedDelegate.Subscribe([&](const std::vector<std::string>& ids) { updates.push_back(ids); });
    auto b = chat->ChatMessageRemovedDelegate.Subscribe([&](const std::vector<std::string>& ids) { removals.push_back(ids); });
    // Both requests are open, with 5 wanted and nothing received. Dated a day before the other
    // messages, they would be the first to go if age alone decided.
    for (int i = 0; i < 2; ++i) {
        auto request = GuildRuneRequest::CreateRuneRequest(
            Json(R"({"id":"req)" + std::to_string(i) + R"(","requested_amount":5,"timestamp":"2026-01-01 00:00:0)" +
                 std::to_string(i) + "Z\"}"));
        chat->AddMessage(std::make_shared<DonationGuildMessage>(request));
    }
    for (int i = 0; i < 101; ++i) {
        char stamp[64];
        // One minute per message keeps the times strictly rising: i = 100 becomes 01:40. The
        // numbers run from 1 to 101 in the same order.
        std::snprintf(stamp, sizeof stamp, "2026-01-02 %02d:%02d:00Z", i / 60, i % 60);
        chat->AddMessage(std::make_shared<NormalGuildMessage>(
            Json(std::string(R"({"message_type":"message","message_id":)") + std::to_string(i + 1) +
                 R"(,"timestamp":")" + stamp + "\"}")));
        // Updating after each message makes 101 requests for an announcement with no step in
        // between. The announcement has to wait for a step, or the list of updates would hold more
        // than one entry.
        chat->UpdateMessages();
    }
    // The limit here counts steps, not seconds.
    ASSERT_TRUE(run.StepUntil([&] { return !updates.empty(); }, 10));
    ASSERT_EQ(updates.size(), 1u) << "a burst of changes is announced once";
    ASSERT_EQ(removals.size(), 1u);
    // 2 requests and 101 messages make 103 entries, 3 over the cap of 100. The requests are passed
    // over, so messages 1, 2 and 3 go, reported together with the oldest first.
    EXPECT_EQ(removals[0], (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_EQ(updates[0].size(), 100u);
    // The announced list is in chat order: the two kept requests, then the 98 remaining messages
    // from number 4 on.
    EXPECT_EQ(updates[0][0], "req0");
    EXPECT_EQ(updates[0][1], "req1");
    EXPECT_EQ(updates[0][2], "4");
}

// The two copies of "r" are dated on either side of message 1. Adding the later copy must replace
// the content but keep the first time; otherwise the order would turn into "1", "r" and the entry
// would jump down the chat whenever a poll refreshed it.
TEST_F(GuildChatRun, TheSameRequestFromTwoPollsStaysOneEntryInItsFirstPlace) {
    JoinGuild();
    GuildChatMessageController* chat = GuildChatMessageController::instance();
    auto first = GuildRuneRequest::CreateRuneRequest(Json(R"({"id":"r","received_amount":1,"timestamp":"2026-01-01 00:00:00Z"})"));
    auto later = GuildRuneRequest::CreateRuneRequest(Json(R"({"id":"r","received_amount":4,"timestamp":"2026-01-03 00:00:00Z"})"));
    chat->AddMessage(std::make_shared<NormalGuildMessage>(Json(R"({"message_id":1,"timestamp":"2026-01-02 00:00:00Z"})")));
    chat->AddMessage(std::make_shared<DonationGuildMessage>(first));
    chat->AddMessage(std::make_shared<DonationGuildMessage>(later));
    EXPECT_EQ(chat->SortedMessageIDs(), (std::vector<std::string>{"r", "1"}));
    auto held = std::dynamic_pointer_cast<const DonationGuildMessage>(chat->GetGuildMessage("r"));
    ASSERT_TRUE(held);
    // The count comes from the later copy, 4 instead of 1, so the place is old while the data is
    // new.
    EXPECT_EQ(held->RuneRequest()->CurrentCount, 4);
}

// A reply that brings an announcement reloads the player's guild, once a reply.
TEST_F(GuildChatRun, AnAnnouncementReloadsTheGuildOnce) {
    // Two announcements stand around a plain message. One call to myGuild shows that the reload is
    // decided for the whole reply and not for each line.
    JoinGuild();
    ASSERT_TRUE(WaitForCall("chatGet", 0.1));
    ASSERT_TRUE(fake.Answer("chatGet", 200, R"({"messages":[{"message_type":"leave","message_id":1},
        {"message_type":"message","message_id":2},{"message_type":"kick","message_id":3}]})"));
    EXPECT_EQ(fake.Count("myGuild"), 1u);
}

}  // namespace
