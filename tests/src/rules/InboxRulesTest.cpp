// The inbox's announcements as a host that keeps them answers: a message's rewards collected
// once, and what cannot be collected. The game without a server holds none (the case table
// replays that through both hosts); a host that keeps messages gives them in "inbox".

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "src/net/ModelRules.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

// One message for each outcome: m1 can be collected, m2 already was, and m3 has no "rewards" at
// all. The reward names differ from the balance names: "SoftCurrency" 100 raises "soft_currency"
// from 10 to 110.
const char* const kInbox = R"({"player":{"soft_currency":10,"hard_currency":0},"inbox":{"messages":[
    {"id":"m1","title":"Welcome","rewards":{"SoftCurrency":100,"HardCurrency":5},"collected":false},
    {"id":"m2","title":"Taken","rewards":{"SoftCurrency":100},"collected":true},
    {"id":"m3","title":"News","collected":false}]}})";

class InboxRules : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    // Members are built in declaration order, so the folder has to stay declared above the run
    // that takes it.
    nettest::NetRun run{folder};
    const ModelRules design{};

    // The given state is not changed; the state after the collect comes back in the answer, and a
    // test passes that on to continue from it.
    RuleAnswer Collect(const PlayerState& state, const char* id) {
        const engine::Dictionary body{{"message_id", std::string(id)}};
        std::optional<RuleAnswer> answer = Rulebook::Answer(state, design, HttpVerb::POST, "/inbox/collect", &body);
        // An ASSERT cannot be used in a function that returns a value, so a missing answer is
        // recorded here and replaced below by a refusal on the unchanged state, which spares
        // callers an empty optional.
        EXPECT_TRUE(answer.has_value());
        return answer ? std::move(*answer) : RuleAnswer{Rulebook::Invalid("NoRule"), state};
    }
    // A reply without an error, or with one of another shape, gives an empty string, which equals
    // none of the expected names.
    static std::string ErrorName(const RuleAnswer& answer) {
        const engine::Value* error = answer.reply.data.Find("_error");
        const engine::Value* name = error && error->IsDictionary() ? error->AsDictionary().Find("name") : nullptr;
        return name && name->IsString() ? name->AsString() : "";
    }
};

TEST_F(InboxRules, AMessagesRewardsAreCollectedOnceAndTheListSaysSo) {
    const PlayerState state(rulecases::Parsed(kInbox));
    const RuleAnswer first = Collect(state, "m1");
    ASSERT_EQ(first.reply.status, 200) << engine::ToJson(engine::Value(first.reply.data));
    EXPECT_EQ(first.state.Balance("soft_currency"), 110);
    EXPECT_EQ(first.state.Balance("hard_currency"), 5);
    // Continues from first.state, where m1 is marked as collected; the original state would grant
    // the reward again.
    const RuleAnswer again = Collect(first.state, "m1");
    EXPECT_EQ(again.reply.status, 400);
    EXPECT_EQ(ErrorName(again), "INBOX_REWARD_ALREADY_COLLECTED");
    EXPECT_EQ(again.state.Balance("soft_currency"), 110) << "nothing granted twice";

    std::optional<RuleAnswer> listed = Rulebook::Answer(first.state, design, HttpVerb::POST, "/inbox", nullptr);
    ASSERT_TRUE(listed && listed->reply.status == 200);
    const engine::Value* messages = listed->reply.data.Find("messages");
    ASSERT_TRUE(messages && messages->IsList());
    // A collected message stays in the list, so the count is still three.
    ASSERT_EQ(messages->AsList().size(), 3u);
    const auto& m1 = messages->AsList()[0].AsDictionary();
    // Comparing JSON text tells the boolean from a string, which would be written with quotes.
    EXPECT_EQ(engine::ToJson(*m1.Find("collected")), "true");
}

TEST_F(InboxRules, WhatCannotBeCollectedIsRefusedAndGrantsNothing) {
    const PlayerState state(rulecases::Parsed(kInbox));
    struct Row {
        const char* id;
        const char* error;
    };
    // An empty id is answered like an unknown one, as a message not found.
    for (const Row& row : {Row{"m2", "INBOX_REWARD_ALREADY_COLLECTED"}, Row{"m3", "INBOX_MESSAGE_HAS_NO_REWARDS"},
                           Row{"m9", "INBOX_MESSAGE_NOT_FOUND"}, Row{"", "INBOX_MESSAGE_NOT_FOUND"}}) {
        SCOPED_TRACE(row.id);
        const RuleAnswer answer = Collect(state, row.id);
        EXPECT_EQ(answer.reply.status, 400);
        EXPECT_EQ(ErrorName(answer), row.error);
        // Comparing the full sync data covers the messages' flags as well as the balances.
        EXPECT_EQ(answer.state.SyncData(), state.SyncData());
    }
}

}  // namespace
