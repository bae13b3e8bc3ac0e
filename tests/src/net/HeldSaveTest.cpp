// A save is held while a server call waits in the queue. Against a loopback server that never
// answers, the progress made meanwhile is written when the run ends (a quit, the "No Internet"
// restart) and when the queue is dropped, and a later start finds it.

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

class HeldSave : public testing::Test {
protected:
    HeldSave() { server.Hang(); }

    /// Queues a call the server never answers, then wins the first stage: the save is held.
    void WinWhileACallWaits() {
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        ServerVarsModel::ServerRequestsTimeout = 10;
        engine::Dictionary body{{"HC_to_spend", 0}};
        ServerAPI::CallEndpoint(replies.Callback(), "/heroes/rank_up/Hero01", HttpVerb::POST, &body, {},
                                BackendService::Api, true, true);
        ASSERT_EQ(ServerAPI::GetQueueCount(), 1u);
        ASSERT_NE(MainCampaignModel::instance(), nullptr);
        MainCampaignModel::instance()->UpdateStarsInStage(CampaignStageKey{0, 0, 0}, 3, true);
        ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Held) << "a waiting call holds an in-run save";
    }

    LoopbackHttpServer server;
    testsupport::TempFolder folder;
    Replies replies;
};

TEST_F(HeldSave, AQuitWritesTheWinAQueuedCallHeld) {
    {
        NetRun run{folder};
        WinWhileACallWaits();
        run.Quit();  // the window closed, SIGTERM, the frame limit and the autoplay's end all quit so
    }
    NetRun later{folder};
    EXPECT_TRUE(FirstStageWon()) << "the win made while the call waited was written at the quit";
}

TEST_F(HeldSave, TheNoInternetRestartWritesTheWinBeforeTheRunEnds) {
    {
        NetRun run{folder};
        WinWhileACallWaits();
        // Time-outs and resends for 30 virtual seconds, then the restart drops the queue.
        ASSERT_TRUE(run.StepUntil([] { return ServerAPI::GetQueueCount() == 0; }, 60 * 60, true));
        EXPECT_FALSE(SaveModel::CanSave()) << "the restart panel is up";
        EXPECT_EQ(replies.got.size(), 1u);
    }  // the run ends here without a quit, as a kill behind the restart panel would end it
    NetRun later{folder};
    EXPECT_TRUE(FirstStageWon()) << "the win was written before the restart";
}

TEST_F(HeldSave, ADroppedQueueWritesTheHeldWinAtTheFramesEnd) {
    {
        NetRun run{folder};
        WinWhileACallWaits();
        ServerAPI::ClearCallQueue();
        EXPECT_EQ(replies.got.size(), 1u) << "the caller hears of the dropped call";
        ASSERT_TRUE(run.StepUntil([] { return !SaveModel::SaveRequested(); }, 3));
    }  // no quit: only a save made in the run is on disk
    NetRun later{folder};
    EXPECT_TRUE(FirstStageWon()) << "the save held for the dropped call was made";
}

}  // namespace
