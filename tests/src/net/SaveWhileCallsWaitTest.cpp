// A server call waiting in the queue does not hold the save: against a loopback server that
// never answers, a win is on disk as soon as it is saved, so a run that ends without a quit (a
// crash) keeps it; and what a reply changes once it comes is on disk by the end of its frame.

#include <gtest/gtest.h>

#include <optional>

#include "src/app/SaveModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/AccountModel.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using nettest::NetRun;
using nettest::Replies;
using testsupport::LoopbackHttpServer;

bool FirstStageWon() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(0, 0, 0) : nullptr;
    return stage && stage->StageData.StageCompleted;
}

class SaveWhileCallsWait : public testing::Test {
protected:
    /// Queues a call to the loopback server, then wins the first stage and saves; `answered`
    /// hears its reply (by default, `replies`).
    void WinWhileACallWaits(ServerAPI::Callback answered = {}) {
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        ServerVarsModel::ServerRequestsTimeout = 10;
        engine::Dictionary body{{"HC_to_spend", 0}};
        ServerAPI::CallEndpoint(answered ? std::move(answered) : replies.Callback(), "/heroes/rank_up/Hero01", HttpVerb::POST, &body, {},
                                BackendService::Api, ServerAPI::Delivery::Queued);
        ASSERT_EQ(ServerAPI::GetQueueCount(), 1u);
        ASSERT_NE(MainCampaignModel::instance(), nullptr);
        MainCampaignModel::instance()->UpdateStarsInStage(CampaignStageKey{0, 0, 0}, 3, true);
        EXPECT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written) << "a waiting call holds no save";
        EXPECT_EQ(ServerAPI::GetQueueCount(), 1u) << "the call still waits";
    }

    LoopbackHttpServer server;
    testsupport::TempFolder folder;
    Replies replies;
};

TEST_F(SaveWhileCallsWait, AWinSavedWhileASilentServerHoldsTheQueueSurvivesACrash) {
    server.Hang();
    {
        NetRun run{folder};
        WinWhileACallWaits();
    }  // the run ends without a quit, as a crash ends it
    NetRun later{folder};
    EXPECT_TRUE(FirstStageWon()) << "the win was on disk while the call still waited";
}

TEST_F(SaveWhileCallsWait, WhatALateReplyAppliesIsOnDiskByTheEndOfItsFrame) {
    server.Reply(200, R"({"sync_hash": "hash-after-reply"})");
    NetRun run{folder};
    std::optional<bool> onDiskAtReply;
    WinWhileACallWaits([&](const ServerResponse&) { onDiskAtReply = SaveModel::ProgressIsOnDisk(); });
    ASSERT_TRUE(run.StepUntil([&] { return onDiskAtReply.has_value(); }, 60 * 30, true)) << "no reply came";
    ASSERT_EQ(AccountModel::CurrentUser()->SyncHash, "hash-after-reply");
    EXPECT_FALSE(*onDiskAtReply) << "the reply changed the state after the last save";
    ASSERT_TRUE(run.StepUntil([] { return !SaveModel::SaveRequested(); }, 3));
    // An offline start makes its own account, so the state written is compared here, not read
    // back by a later start.
    EXPECT_TRUE(SaveModel::ProgressIsOnDisk()) << "a save made since wrote the reply's state";
}

}  // namespace
