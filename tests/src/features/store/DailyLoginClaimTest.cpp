// The daily login calendar against the offline backend, as the game claims it: one entry per
// daily reset period, in calendar order, a second claim the same day refused with nothing
// granted, and the position kept in the save so a restart shows the right day.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "src/features/store/OfflineStoreLedger.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVTime.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/net/OfflineBackend.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using nettest::NetRun;

/// The run's clock, moved on by whole days when a test says so.
struct Days {
    explicit Days(NetRun& run)
        : run_(run),
          base_(run.Engine().time().UtcNow() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                   std::chrono::duration<double>(run.Engine().time().UnscaledTime()))) {}
    void Pass(int days) {
        shift_ += std::chrono::hours(24 * days);
        Follow();
        run_.Engine().Step();
    }

private:
    void Follow() {
        engine::Engine& engine = run_.Engine();
        engine.time().SetUtcSource([&engine, base = base_ + shift_] {
            return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<double>(engine.time().UnscaledTime()));
        });
    }
    NetRun& run_;
    engine::UtcTime base_;
    std::chrono::system_clock::duration shift_{};
};

DailyLoginRewardsModel& Calendar() { return *DailyLoginRewardsModel::instance(); }

/// The entry a second day shows: the second one, or the first when that day opens a new month.
int SecondDay(const DateTimeOffset& monthBefore) { return ZVTime::GetNextMonthReset().utc == monthBefore.utc ? 1 : 0; }

/// Claims today's reward and waits for the reply; the granted items, empty when refused.
std::vector<Item> Claim(NetRun& run) {
    std::vector<Item> granted;
    bool confirmed = false;
    engine::Subscription heard = Calendar().OnLoginRewardClaimed.Subscribe([&](const std::vector<Item>& items) {
        granted = items;
        confirmed = true;
    });
    if (!Calendar().ClaimLoginReward()) return granted;
    run.StepUntil([&] { return confirmed; }, 30);
    return granted;
}

/// The player raised to the calendar's unlock level, as battles raise it; the level is saved,
/// so a later run finds the calendar unlocked too.
void Unlock() {
    PlayerModel& player = *PlayerModel::instance();
    while (player.Level() < ServerVarsModel::DailyLoginRewardsUnlockLevel && !player.IsMaxLevel())
        player.AddXP(player.GetCurrentRequiredXP() - player.XP());
    ASSERT_TRUE(Calendar().DailyLoginRewardsUnlocked());
}

TEST(DailyLoginClaims, AClaimGrantsTheDaysEntryOnceAndTheNextDayGrantsTheNext) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    Days days(run);
    Unlock();
    run.SyncAccount();
    PlayerModel& player = *PlayerModel::instance();
    const DailyLoginRewardInfo& first = Calendar().AllRewards().at(0);
    ASSERT_EQ(first.RewardType, "SoftCurrency");
    const int gold = player.Gold();
    ASSERT_EQ(Calendar().CurrentDayIndex(), 0);
    ASSERT_FALSE(Calendar().ClaimedTodaysReward());

    // The claim's reply spends nothing: its empty "consumed" list is no error.
    std::optional<testsupport::LogCapture> log(std::in_place);
    std::vector<Item> granted = Claim(run);
    EXPECT_TRUE(log->OfLevel(engine::LogLevel::Error).empty());
    log.reset();
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.front().itemType, ItemType::Gold);
    EXPECT_EQ(player.Gold(), gold + first.RewardAmount) << "the reply's transaction grants day 1";
    EXPECT_TRUE(Calendar().ClaimedTodaysReward());
    EXPECT_EQ(Calendar().CurrentDayIndex(), 0);

    // The panel sends nothing once claimed; a claim that reaches the backend anyway is refused.
    EXPECT_FALSE(Calendar().ClaimLoginReward());
    ServerResponse again = OfflineBackend::Answer("/login_calendar/collect", HttpVerb::POST, nullptr, {});
    EXPECT_FALSE(again.IsSuccess());
    EXPECT_EQ(again.ErrorCode().ErrorName(), "LoginRewardAlreadyClaimed");
    EXPECT_EQ(again.Item(ZVConst::SERVER_TRANSACTION), nullptr) << "a refusal grants nothing";
    EXPECT_EQ(player.Gold(), gold + first.RewardAmount);

    const DateTimeOffset month = ZVTime::GetNextMonthReset();
    days.Pass(1);
    run.SyncAccount();
    const int day = SecondDay(month);
    EXPECT_EQ(Calendar().CurrentDayIndex(), day);
    EXPECT_FALSE(Calendar().ClaimedTodaysReward());
    const DailyLoginRewardInfo& second = Calendar().AllRewards().at(day);
    granted = Claim(run);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.front().itemType, DailyLoginRewardsModel::GetItemTypeFromRewardType(second.RewardType));
    EXPECT_EQ(granted.front().amount, second.RewardAmount) << "day 2's entry";
    EXPECT_EQ(Calendar().CurrentDayIndex(), day);
}

TEST(DailyLoginClaims, ALockedCalendarIsRefusedAndGrantsNothing) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    ServerVarsModel::DailyLoginRewardsUnlockLevel = PlayerModel::instance()->Level() + 1;
    const int gold = PlayerModel::instance()->Gold();
    ServerResponse refused = OfflineBackend::Answer("/login_calendar/collect", HttpVerb::POST, nullptr, {});
    EXPECT_EQ(refused.ErrorCode().ErrorName(), "LoginCalendarLocked");
    EXPECT_EQ(PlayerModel::instance()->Gold(), gold);
    EXPECT_EQ(OfflineStoreLedger::OfRun().LoginClaims(), 0);
}

TEST(DailyLoginClaims, AClaimInTheRunThatUnlockedTheCalendarBringsTheChestBonusCounters) {
    // The start asked for no sync (the calendar was locked then), and the store's chests unlock
    // after the calendar: the claim's sync is the first to name their counters.
    testsupport::TempFolder folder;
    NetRun run(folder);
    Unlock();
    ASSERT_EQ(Claim(run).size(), 1u);
    testsupport::LogCapture log;
    EXPECT_EQ(StoreChestsModel::instance()->GetBonusCounter("GoldChest"), 10);
    EXPECT_FALSE(log.Contains("Unable to find the requested counter"));
}

TEST(DailyLoginClaims, ARestartShowsTheDayTheLastRunReached) {
    testsupport::TempFolder folder;
    {
        NetRun run(folder);
        Unlock();
        ASSERT_EQ(Claim(run).size(), 1u);
        run.Quit();
    }
    NetRun run(folder);
    Days days(run);
    // The start-up sync is answered from the saved ledger; the launch popups wait for it.
    ASSERT_TRUE(run.StepUntil([] { return !Calendar().AwaitingPosition(); }, 30));
    EXPECT_EQ(Calendar().CurrentDayIndex(), 0);
    EXPECT_TRUE(Calendar().ClaimedTodaysReward()) << "today's reward was claimed in the last run";

    const DateTimeOffset month = ZVTime::GetNextMonthReset();
    days.Pass(1);
    run.SyncAccount();
    const int day = SecondDay(month);
    EXPECT_EQ(Calendar().CurrentDayIndex(), day);
    EXPECT_FALSE(Calendar().ClaimedTodaysReward());
    Unlock();
    std::vector<Item> granted = Claim(run);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.front().amount, Calendar().AllRewards().at(day).RewardAmount);
    EXPECT_EQ(OfflineStoreLedger::OfRun().LoginClaims(), day + 1);
}

}  // namespace
