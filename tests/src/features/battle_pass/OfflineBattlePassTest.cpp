// The battle pass played without a server, through the real reply route: quest points earned
// that climb the ladder (the player's own total left to the objectives), a free reward claimed
// once, a skip charged at the track's price and refused when stale or unaffordable, the
// premium track locked without the pass, the ladder kept over a restart, and a season's end
// (at a launch or at the daily reset during play) that grants the free rewards left unclaimed
// and starts the ladder again.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "src/features/battle_pass/BattlePassActions.h"
#include "src/features/battle_pass/OfflineBattlePassLedger.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BattlePassModel.h"
#include "src/model/PlayerModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/TabNotificationControllers.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace {

// Fixture that drives the pass in two ways. Tap runs a player's action from BattlePassActions,
// with the reward screen it may open; Claim and Skip send the request themselves through Answer
// and return the reply's code, which suits refusals. Replies arrive in later frames, so the
// helpers that act also step frames before a test reads the model, the player or the badge.
class OfflineBattlePass : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        // Level 2 unlocks the pass. A fatal failure on the next line keeps the test's body from
        // running, so the tests can take access for granted.
        RaisePlayerLevel(2);
        ASSERT_TRUE(Model().IsBattlePassAccessible());
    }
    // Looked up on each call, so a test that restarts the game halfway does not hold a reference
    // taken before the restart.
    static BattlePassModel& Model() { return BattlePassModel::OfRun(); }
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    // Without the menus' controller the result is -1, which matches none of the expected counts;
    // the EXPECT records the cause but does not stop the function.
    static int Badge() {
        const MainTabNotificationController* main = MainTabNotificationController::OfMenus();
        EXPECT_NE(main, nullptr);
        return main ? main->CountOf(std::string(MainTabNotificationController::SEASONAL_REWARDS_NOTIFICATION_KEY),
                                    TabNotificationType::Important)
                    : -1;
    }
    void EarnQuestPoints(int amount) {
        Player().AddQuestPoints(Item(ItemType::QuestPoint, amount));
        Frames(1);
    }
    /// Sends a request and lets its reply arrive: the reply's error code, 200 on success.
    template <class Send>
    int Answer(Send send) {
        // Empty until the reply comes, which tells "no answer" from an error code. The callback
        // writes to this local, so the reply has to arrive while Answer is still running, within
        // its three frames.
        std::optional<int> code;
        send([&code](const ServerResponse& reply) { code = reply.IsSuccess() ? 200 : int(reply.ErrorCode()); });
        Frames(3);
        EXPECT_TRUE(code.has_value()) << "the offline backend answers";
        return code.value_or(-1);
    }
    /// A tap's action and its reply: the reward screen shows what the transaction granted.
    void Tap(void (*action)()) {
        // The action is a plain function pointer, so a lambda passed here cannot capture; the skip
        // test therefore fetches the model inside its lambda.
        action();
        Frames(3);
    }
    // Closes the screen it finds, so a later call reports a new screen and not the same one twice.
    // The pointer is only compared with null after the panel is destroyed.
    bool RewardScreenShown() {
        auto* screen = Front<MainQuestRewardPanelScript>();
        if (screen) screen->DestroyPanel();
        Frames(2);
        return screen != nullptr;
    }
    /// The refusals are read from the reply: a tap on a refused claim restarts the game.
    int Claim(int tier, bool free) {
        // The flag picks the track: true claims the tier's free reward, false its premium one.
        // Tiers count from 0.
        return Answer([&](auto done) { ServerAPI::SeasonalRewards::ClaimRewards(tier, free, done); });
    }
    int Skip(int tier) {
        return Answer([&](auto done) { ServerAPI::SeasonalRewards::SkipTier(tier, done); });
    }
};

TEST_F(OfflineBattlePass, EarnedQuestPointsReachTiersAndTheRestCountsTowardTheNext) {
    EXPECT_EQ(Model().CurrentTier(), 0);
    // Tier 0 counts as reached from the start, so one free reward waits before a single point is
    // earned.
    EXPECT_EQ(Model().UnclaimedFreeRewards(), (std::set<int>{0}));
    EarnQuestPoints(90);
    EXPECT_EQ(Model().CurrentTier(), 0) << "tier 1's goal is 100";
    EarnQuestPoints(160);  // 250: 100 for tier 0's goal, 120 for tier 1's, 30 left
    EXPECT_EQ(Model().CurrentTier(), 2);
    EXPECT_EQ(Model().QuestPointsTowardNextTier(), 30);
    EXPECT_EQ(Player().QuestPoints(), 250) << "the player's total is the objectives' and stays";
    EXPECT_EQ(Model().UnclaimedFreeRewards(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Model().UnclaimedRewardCount(), 3) << "premium rewards do not count without the pass";
    EXPECT_EQ(Badge(), 3) << "the Main tab shows the unclaimed rewards";
}

TEST_F(OfflineBattlePass, QuestPointsSpentElsewhereTakeNoTierBackAndPastTheLastTierFillTheChestUpToItsCap) {
    // 100 of the 150 reach tier 1 and 50 stay toward the next.
    EarnQuestPoints(150);
    // Empties the player's own total. The ladder keeps its own count, so the tier and its 50
    // points must stay.
    Player().SpendQuestPoints(Item(ItemType::QuestPoint, 150));
    Frames(1);
    EXPECT_EQ(Model().CurrentTier(), 1);
    EXPECT_EQ(Model().QuestPointsTowardNextTier(), 50);
    // Far more than the rest of the ladder takes. Index 29 is the last of 30 tiers, and at 10
    // points for 50 gold the cap of 20000 is full after 4000 further points.
    EarnQuestPoints(1000000);
    EXPECT_EQ(Model().CurrentTier(), 29);
    EXPECT_TRUE(Model().DidReachFinalTier());
    EXPECT_EQ(Model().AccumulatedGold(), 20000) << "10 points for 50 gold, up to the cap";
}

TEST_F(OfflineBattlePass, AFreeRewardIsClaimedOnceAndTheNextTierOnlyWhenReached) {
    const int gold = Player().Gold();
    EXPECT_EQ(Badge(), 1);
    Tap([] { BattlePassActions::ClaimReward(0, true); });
    EXPECT_EQ(Player().Gold(), gold + 250) << "tier 1's free reward";
    EXPECT_EQ(Badge(), 0);
    EXPECT_TRUE(RewardScreenShown());
    EXPECT_TRUE(Model().UnclaimedFreeRewards().empty());
    // Sent as a request because a refused tap would restart the game. The claims that follow are
    // refused for different reasons: a tier not reached, the premium track without the pass, and a
    // tier that does not exist.
    EXPECT_NE(Claim(0, true), 200) << "a second claim is refused";
    EXPECT_EQ(Player().Gold(), gold + 250);
    EXPECT_EQ(Claim(1, true), BattlePassModel::ERROR_SEASONAL_REWARDS_NOT_COMPLETE);
    EXPECT_EQ(Claim(0, false), BattlePassModel::ERROR_SEASONAL_REWARDS_BATTLE_PASS_REQUIRED);
    EXPECT_EQ(Claim(99, true), BattlePassModel::ERROR_SEASONAL_REWARDS_WRONG_TIER);
    // By now every claim above has had its answer, refused or not, and none may leave the input
    // blocked.
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
}

TEST_F(OfflineBattlePass, ASkipIsChargedAtTheNextTiersPriceAndRefusedWhenStaleOrShort) {
    // Sets the balance to exactly 30, so one skip at 20 leaves 10, too little for a second.
    Player().AddDiamonds(30 - Player().Diamond());
    ASSERT_EQ(Player().Diamond(), 30);
    Tap([] { BattlePassActions::SkipRewardTier(BattlePassModel::OfRun()); });
    EXPECT_EQ(Model().CurrentTier(), 1);
    EXPECT_FALSE(RewardScreenShown()) << "a skip grants nothing";
    EXPECT_EQ(Player().Diamond(), 10) << "tier 2 costs 20 diamonds to skip to";
    // Skip names the tier being left. The player is at 1 by now, so 0 is stale; the balance is
    // short as well, but the error is the tier's, so that check decides first.
    EXPECT_EQ(Skip(0), BattlePassModel::ERROR_SEASONAL_REWARDS_WRONG_TIER) << "a stale tier is not skipped again";
    EXPECT_NE(Skip(1), 200) << "10 diamonds are short of 20";
    EXPECT_EQ(Model().CurrentTier(), 1);
    EXPECT_EQ(Player().Diamond(), 10);
}

TEST_F(OfflineBattlePass, ClaimAllGrantsEveryReachedFreeRewardOnce) {
    // Reaches tier 1, so two free rewards wait: 250 and 500, together the 750 checked at the end.
    EarnQuestPoints(100);
    ASSERT_EQ(Model().CurrentTier(), 1);
    const int gold = Player().Gold();
    Tap(&BattlePassActions::ClaimAllRewards);
    EXPECT_EQ(Player().Gold(), gold + 250 + 500);
    EXPECT_TRUE(RewardScreenShown());
    EXPECT_FALSE(Model().HaveUnclaimedRewards());
    // With nothing left to claim the request is refused instead of granting an empty reward.
    EXPECT_NE(Answer([](auto done) { ServerAPI::SeasonalRewards::ClaimAllRewards(done); }), 200);
    EXPECT_EQ(Player().Gold(), gold + 750);
}

TEST_F(OfflineBattlePass, TheLadderIsKeptOverARestart) {
    EarnQuestPoints(100);
    ASSERT_EQ(Claim(0, true), 200);
    // Starts the game again in mid-test. Both halves of the ladder must come back: the tier
    // reached and the claim already made, which leaves tier 1's reward alone.
    Start();
    EXPECT_EQ(Model().CurrentTier(), 1);
    EXPECT_EQ(Model().UnclaimedFreeRewards(), (std::set<int>{1}));
    EXPECT_NE(Claim(0, true), 200) << "claimed before the restart";
}

TEST_F(OfflineBattlePass, ASeasonsEndGrantsTheUnclaimedFreeRewardsAndStartsTheLadderAgain) {
    EarnQuestPoints(100);  // tiers 0 and 1 reached
    ASSERT_EQ(Claim(0, true), 200);
    const int gold = Player().Gold();
    // Forty days on, past the season's end. The lambdas hold this one value, so the game's clock
    // stands still there.
    const auto later = std::chrono::system_clock::now() + std::chrono::days(40);
    // The clock is set through Start's callback, so it applies to the new run's engine and the
    // season is already over when the launch looks at it.
    Start([this, later] { run->engine.time().SetUtcSource([later] { return later; }); });
    EXPECT_EQ(Player().Gold(), gold + 500) << "tier 2's free reward, left unclaimed, was granted";
    ASSERT_TRUE(Model().ShowAutoClaimedRewardsOnStartup());
    EXPECT_EQ(Model().AutoClaimedRewards()[0].amount, 500);
    // The launch says so, then shows them once.
    AlertPanelScript* alert = nullptr;
    // Looks for the alert at once and then after each frame, up to 60, since the launch may show
    // it some frames after the menu appears.
    for (int frame = 0; frame < 60 && !alert; ++frame, Frames(1)) alert = Front<AlertPanelScript>();
    ASSERT_NE(alert, nullptr) << "the season's end alert";
    // The reward screen comes after the alert, so the alert has to be closed first.
    alert->DestroyPanel();
    Frames(3);
    EXPECT_TRUE(RewardScreenShown()) << "the rewards claimed for the player";
    EXPECT_FALSE(Model().ShowAutoClaimedRewardsOnStartup());
    EXPECT_EQ(Player().Gold(), gold + 500) << "shown, not granted again";
    EXPECT_EQ(Model().CurrentTier(), 0);
    EXPECT_EQ(Model().UnclaimedFreeRewards(), (std::set<int>{0}));
    EXPECT_EQ(Claim(0, true), 200) << "the new season's first tier";
}

TEST_F(OfflineBattlePass, ASeasonThatEndsDuringPlayEndsAtTheDailyReset) {
    EarnQuestPoints(100);  // tiers 0 and 1 reached, neither claimed
    const int gold = Player().Gold();
    const auto later = std::chrono::system_clock::now() + std::chrono::days(40);
    // Moves the clock of the running game without a restart. The reset invoked next is what makes
    // the game act on the new date.
    run->engine.time().SetUtcSource([later] { return later; });
    ZVTime::instance()->DailyResetDelegate.Invoke(0.f);
    Frames(2);
    EXPECT_EQ(Player().Gold(), gold + 250 + 500) << "the free rewards left unclaimed were granted";
    EXPECT_EQ(Model().CurrentTier(), 0);
    EXPECT_EQ(Model().UnclaimedFreeRewards(), (std::set<int>{0}));
    // Tier 1 was reached, but in the ladder that has ended; in the new one it is not complete.
    EXPECT_EQ(Claim(1, true), BattlePassModel::ERROR_SEASONAL_REWARDS_NOT_COMPLETE) << "the last season's tier";
    EXPECT_EQ(Claim(0, true), 200) << "the new season's first tier";
}

}  // namespace
