// A server that cannot be reached while the player waits on a request: the queue gives up,
// the game restarts behind "No internet", and every call it dropped is answered with its
// failure, so that no input blocker outlives the wait.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"

#include "src/foundation/InputBlocker.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/SystemPopup.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using nettest::NetRun;
using nettest::Replies;

class NoInternetRestart : public testing::Test {
protected:
    // A root where nothing listens: every connection is refused at once.
    NoInternetRestart() { EXPECT_EQ(ServerSettings::Use(refusing.Root()), ""); }

    /// Hero01 owned, at the level of rank 1, every rune slot filled, and the gold of its
    /// rank-up held.
    HeroData& RankableHero() {
        HeroModel& heroes = *HeroModel::instance();
        const HeroRankInfo* rankOne = heroes.GetHeroRankInfo(1);
        EXPECT_NE(rankOne, nullptr);
        engine::Dictionary hero{{"hero_id", "Hero01"},
                                {"level", rankOne ? rankOne->HeroLevel : 1},
                                {"rank", 0},
                                {"stars", 1},
                                {"rune", engine::List(size_t(ServerVarsModel::RunesPerRank), engine::Value(true))}};
        heroes.Sync(engine::Dictionary{{"hero", engine::Dictionary{{"owned_heroes", engine::List{hero}}}}});
        PlayerModel::instance()->AddGold(heroes.GetAddRankGoldRequirements("Hero01"));
        return *heroes.GetHeroData("Hero01");
    }
    /// Steps (with a real wait, for the socket) until the restart popup is up.
    SystemPopup* AwaitRestartPopup() {
        run.StepUntil([] { return SystemPopup::Current() != nullptr; }, 60 * 60, true);
        return SystemPopup::Current();
    }

    testsupport::RefusingLoopbackPort refusing;
    testsupport::LogCapture log;
    testsupport::TempFolder folder;
    NetRun run{folder};
};

TEST_F(NoInternetRestart, ARefusedRankUpEndsInARestartAndTheMenuAnswersTapsAgain) {
    HeroData& hero = RankableHero();
    std::vector<int> replies;
    ASSERT_TRUE(HeroModel::instance()->AddRankServer(
        hero, 0, [&](const ServerResponse& reply) { replies.push_back(reply.StatusCode); }));
    ASSERT_TRUE(ScreenBlocker::IsBlockerActive()) << "the rank-up waits behind a blocker";
    const ScreenBlocker& blocker = *ScreenBlocker::instance();
    const double sent = run.Now();
    run.StepUntil([&] { return run.Now() - sent >= 0.9; }, 600, true);
    EXPECT_FALSE(blocker.spinner->ActiveInHierarchy()) << "a quick reply is not flashed at";
    run.StepUntil([&] { return run.Now() - sent >= 1.1; }, 600, true);
    EXPECT_TRUE(blocker.spinner->ActiveInHierarchy()) << "a long wait shows the spinner";

    SystemPopup* popup = AwaitRestartPopup();
    ASSERT_NE(popup, nullptr) << "the queue gives up on a server it cannot reach";
    EXPECT_EQ(popup->Title(), "No Internet");
    EXPECT_NE(popup->Message(), "NO_INTERNET_DESC") << "the panel shows a text, not its key";
    EXPECT_EQ(replies, std::vector<int>{599}) << "the dropped call is answered with its failure";
    EXPECT_EQ(hero.rank(), 0);

    // A handle, not the address: the restarted controller may be made where the old one was.
    const engine::Handle<GameController> before(GameController::instance());
    popup->Press(0);
    ASSERT_TRUE(run.StepUntil(
        [&] { return GameController::gameState() == GameState::Menu && GameController::instance() && !before.Get(); },
        60));
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive()) << "the restarted menu takes taps";
}

// Calls queued behind the one that gave up are dropped with it: each hears of it once.
TEST_F(NoInternetRestart, EveryCallTheRestartDropsIsAnsweredOnceWithItsFailure) {
    Replies first, second, third;
    ServerAPI::OpenInbox(first.Callback());
    ServerAPI::RankUpHero("Hero01", 0, second.Callback());
    ServerAPI::Tournament::ClaimRewards(third.Callback());
    ASSERT_NE(AwaitRestartPopup(), nullptr);
    run.StepUntil([] { return false; }, 10);
    for (Replies* replies : {&first, &second, &third}) {
        ASSERT_EQ(replies->got.size(), 1u);
        EXPECT_FALSE(replies->got[0].IsSuccess());
        EXPECT_EQ(replies->got[0].StatusCode, 599);
    }
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u);
}

}  // namespace
