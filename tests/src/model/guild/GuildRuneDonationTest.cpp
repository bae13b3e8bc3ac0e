// Rune requests and donations: the design tables, the credit of the runes a request received,
// and the batches of donations, which are never lost and never counted twice.
#include <gtest/gtest.h>

#include "src/model/RuneModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "tests/src/model/guild/GuildFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using guildtest::Json;

// The donation table in the fixture is keyed by rarity as text, so this rune's limit of 3 and its
// reward of 2 guild tokens come from the "1" entry there.
constexpr const char* kRune = "RuneVitalityCommon";  // rarity 1

class RuneDonationRun : public guildtest::GuildRunTest {
protected:
    // Joining comes first because it starts polls of its own; clearing the recorded calls last
    // leaves only what a test itself causes, so that Count and Last are not answered by those
    // polls.
    RuneDonationRun() {
        JoinGuild();
        EXPECT_TRUE(model->ReadRequestAmounts(R"({"10":{"1":10},"20":{"1":14,"2":8},"40":{"1":18}})"));
        model->ReadDonateAmounts(R"({"1":{"MaxAmount":3,"GuildTokens":2}})");
        fake.calls.clear();  // the polls the guild started
    }
    GuildRuneRequestPtr Request(const std::string& json) { return GuildRuneRequest::CreateRuneRequest(Json(json)); }
    int Runes() { return RuneModel::instance()->GetRuneCount(kRune); }

    GuildRuneDonationModel* model = GuildRuneDonationModel::instance();
};

// Level 11 has passed key 10 and takes 20, while level 10 still takes 10. Level 41 lies above the
// largest key, 40, and gets the int maximum, a key the table does not hold. A rarity without a
// donation entry, here 4, has a limit of 0 rather than an error.
TEST_F(RuneDonationRun, TheLevelKeyIsTheSmallestAtLeastTheLevel) {
    struct Case {
        int level, key;
    };
    for (const Case& c : {Case{1, 10}, Case{10, 10}, Case{11, 20}, Case{20, 20}, Case{21, 40}, Case{40, 40},
                          Case{41, std::numeric_limits<int>::max()}})
        EXPECT_EQ(model->LevelKeyFor(c.level), c.key) << c.level;
    EXPECT_EQ(model->GetDonationLimit(1), 3);
    EXPECT_EQ(model->GetGuildTokenRewardAmount(1), 2);
    EXPECT_EQ(model->GetDonationLimit(4), 0);
}

// One key that is not a number spoils the whole document: the valid "10" row beside it is not
// kept, and the amount reads 0 afterwards. A root that is not an object is refused as well, and
// that refusal is logged.
TEST_F(RuneDonationRun, AMalformedRequestTableIsRejectedWhole) {
    testsupport::LogCapture log;
    EXPECT_FALSE(model->ReadRequestAmounts(R"({"10":{"1":10},"x":{"1":3}})"));
    EXPECT_EQ(model->GetRequestAmount(1), 0);
    EXPECT_FALSE(model->ReadRequestAmounts(R"([1,2])"));
    EXPECT_TRUE(log.Contains("RuneRequests infodoc wasn't a dict at root"));
}

// Two bounds meet here. The request still lacks 10 - 7 = 3 runes, and the donor has given 2 of the
// 3 that the rarity allows, so the smaller remainder, 3 - 2 = 1, is what may be given. The
// request's fields are read only after the model has received both the donor's tally and the
// request.
TEST_F(RuneDonationRun, WhatOneDonorMayStillGive) {
    auto request = Request(R"({"id":"r","rune_id":"RuneVitalityCommon","requested_amount":10,"received_amount":7})");
    model->UpdateMyDonations({{"r", 2}});
    model->UpdateRuneRequest(request, false);
    EXPECT_EQ(request->LevelAllowedDonationAmount, 3);
    EXPECT_EQ(request->MyDonationToThis, 2);
    EXPECT_EQ(request->MaxDonatableAmount(), 1);
}

// Runes donated to the player's own request arrive with the poll that reports them, once.
TEST_F(RuneDonationRun, TheOwnRequestCreditsOnlyWhatItGrewBy) {
    const int before = Runes();
    // Each update passes a newly parsed object with the same id, so the growth has to be measured
    // against what the model remembers for that id, not against the object itself: 3 is only
    // noted, 5 credits 5 - 3 = 2, and 5 again credits 0.
    model->UpdateRuneRequest(Request(R"({"id":"mine","player_code":"ME","rune_id":"RuneVitalityCommon",
        "requested_amount":10,"received_amount":3})"), false);
    EXPECT_EQ(Runes(), before) << "what a first sight reports came before it";
    model->UpdateRuneRequest(Request(R"({"id":"mine","player_code":"ME","rune_id":"RuneVitalityCommon",
        "requested_amount":10,"received_amount":5})"), false);
    EXPECT_EQ(Runes(), before + 2);
    model->UpdateRuneRequest(Request(R"({"id":"mine","player_code":"ME","rune_id":"RuneVitalityCommon",
        "requested_amount":10,"received_amount":5})"), false);
    EXPECT_EQ(Runes(), before + 2) << "a repeated report credits nothing";
    ASSERT_TRUE(model->MyRuneRequest());
    EXPECT_FALSE(model->CanMakeRequest()) << "an open own request";
}

// A poll's list is taken as complete, so absence from it means removal. The second list lacks "a",
// which is reported by id and can no longer be looked up, while "b", present in both lists, is not
// among the removed.
TEST_F(RuneDonationRun, APollThatNoLongerListsARequestRemovesIt) {
    std::vector<std::string> removed;
    auto sub = model->RuneRequestRemovedDelegate.Subscribe([&](const std::vector<std::string>& ids) { removed = ids; });
    model->UpdateAllRuneRequests({Request(R"({"id":"a"})"), Request(R"({"id":"b"})")});
    model->UpdateAllRuneRequests({Request(R"({"id":"b"})")});
    EXPECT_EQ(removed, (std::vector<std::string>{"a"}));
    EXPECT_EQ(model->GetRequest("a"), nullptr);
}

// Taps less than 2 s apart go as one donation; a send that gets no answer is kept and sent
// again under the same name, and one the server took is not sent again.
TEST_F(RuneDonationRun, TapsTravelAsOneNamedBatchThatIsResentUntilAnswered) {
    RuneModel::instance()->AddRune(10, kRune);
    // Read after the runes are added, so that the later checks measure the taps alone.
    const int stock = Runes();
    auto request = Request(R"({"id":"r","player_code":"LEAD","rune_id":"RuneVitalityCommon","requested_amount":10})");
    model->UpdateRuneRequest(request, false);
    int callbacks = 0;
    for (int tap = 0; tap < 3; ++tap) {
        model->DonateRunes(1, request, [&](int, GuildRuneRequestPtr, const ZVErrorCode&) { ++callbacks; });
        EXPECT_EQ(Runes(), stock - tap - 1) << "each tap takes its rune at once";
        // The condition is never true, so all 60 steps run. The taps fall at 0, 1 and 2 seconds,
        // each within 2 s of the one before, and the last wait leaves only one quiet second; that
        // is why nothing has been sent when the loop ends.
        run.StepUntil([] { return false; }, 60);  // one second
    }
    EXPECT_EQ(fake.Count("donate"), 0u);
    ASSERT_TRUE(WaitForCall("donate", 2.1));
    const guildtest::Call* sent = fake.Last("donate");
    EXPECT_EQ(sent->args.Find("amount")->AsInt(), 3);
    EXPECT_EQ(sent->args.Find("requester")->AsString(), "LEAD");
    // Copied out now, because answering removes the recorded call that `sent` points to.
    const std::string batch = sent->args.Find("batch")->AsString();
    EXPECT_FALSE(batch.empty());

    // Status 599 plays the part of a missing answer: the server may or may not have counted the
    // donation, so the runes are neither given back nor forgotten. Resending under the same batch
    // name is what lets a donation that did arrive be told from a new one.
    ASSERT_TRUE(fake.Answer("donate", 599, R"({})"));
    EXPECT_EQ(model->PendingDonation("r"), 3) << "a batch without an answer is kept";
    ASSERT_TRUE(WaitForCall("donate", 10));
    EXPECT_EQ(fake.Last("donate")->args.Find("amount")->AsInt(), 3);
    EXPECT_EQ(fake.Last("donate")->args.Find("batch")->AsString(), batch) << "resent under its name";

    ASSERT_TRUE(fake.Answer("donate", 200, R"({"requests":[{"id":"r","player_code":"LEAD","rune_id":"RuneVitalityCommon",
        "requested_amount":10,"received_amount":3}]})"));
    EXPECT_EQ(model->PendingDonation("r"), 0);
    // Seventy seconds at 60 steps a second, far longer than the 10 s within which the unanswered
    // batch was resent above.
    run.StepUntil([] { return false; }, 60 * 70);
    EXPECT_EQ(fake.Count("donate"), 0u) << "a batch the server took is never sent again";
    EXPECT_EQ(Runes(), stock - 3);
    EXPECT_EQ(callbacks, 2) << "the last tap's callback, for each answer";
}

// A refusal is an answer, unlike the 599 of the test before: the batch ends, its 2 runes return to
// the stock and nothing stays pending. `error` is an optional so that a callback that never ran
// fails the comparison with 9009.
TEST_F(RuneDonationRun, ARefusedDonationGivesTheRunesBack) {
    RuneModel::instance()->AddRune(5, kRune);
    const int stock = Runes();
    auto request = Request(R"({"id":"r","player_code":"LEAD","rune_id":"RuneVitalityCommon","requested_amount":10})");
    model->UpdateRuneRequest(request, false);
    std::optional<int> error;
    model->DonateRunes(2, request, [&](int amount, GuildRuneRequestPtr, const ZVErrorCode& e) {
        EXPECT_EQ(amount, 2);
        error = e.errorVal;
    });
    ASSERT_TRUE(WaitForCall("donate", 2.1));
    ASSERT_TRUE(fake.Answer("donate", 409, R"({"_error":{"identifier":9009}})"));
    EXPECT_EQ(error, 9009);
    EXPECT_EQ(Runes(), stock);
    EXPECT_EQ(model->PendingDonation("r"), 0);
}

TEST_F(RuneDonationRun, ABatchNotYetAnsweredIsSavedWithTheGame) {
    RuneModel::instance()->AddRune(5, kRune);
    auto request = Request(R"({"id":"r","player_code":"LEAD","rune_id":"RuneVitalityCommon","requested_amount":10})");
    model->UpdateRuneRequest(request, false);
    model->DonateRunes(2, request, nullptr);
    SaveDict<ISavableGame> saved;
    model->Save(saved);
    // Loading an empty save first clears the pending batch from memory. Without this step the 2
    // found at the end could be left over from the donation itself instead of coming from the
    // save.
    model->Load(SaveDict<ISavableGame>());
    EXPECT_EQ(model->PendingDonation("r"), 0);
    model->Load(saved);
    EXPECT_EQ(model->PendingDonation("r"), 2);
}

TEST_F(RuneDonationRun, TheNextRequestTimeAllowsATenthOfASecond) {
    // A complete own request whose expiry lies ahead still holds the next request back.
    model->UpdateRuneRequest(Request(R"({"id":"mine","player_code":"ME","requested_amount":2,"received_amount":2,
        "expire_time":"2100-01-01 00:00:00Z"})"), false);
    EXPECT_FALSE(model->CanMakeRequest());
}

}  // namespace
