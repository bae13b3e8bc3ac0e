// A server call waiting in the queue does not hold the save: against a loopback server that
// never answers, a win is on disk as soon as it is saved, so a run that ends without a quit (a
// crash) keeps it.

#include <gtest/gtest.h>

#include "src/app/SaveModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"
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
    /// Queues a call to the loopback server, then wins the first stage and saves.
    void WinWhileACallWaits() {
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        ServerVarsModel::ServerRequestsTimeout = 10;
        engine::Dictionary body{{"HC_to_spend", 0}};
        ServerAPI::CallEndpoint(replies.Callback(), "/heroes/rank_up/Hero01", HttpVerb::POST, &body, {},
                                BackendService::Api, true, true);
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

}  // namespace
