/*
 * Checks how the player's energy pool refills with time, takes grants and spends, and gives way to
 * values from the server. The tests of the main pool load a small save, move the fixture's clock,
 * either in one jump through BackgroundAndReturn or by RunSeconds, and then compare the pool, its
 * recharge start and the timer's state. A subscription made in the suite's constructor records the
 * changes, and LoadEnergy empties that record so that expectations start from the loaded state.
 * The event pools come last, with one test that reads the built-in settings document without a
 * player.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/PlayerModel.h"
#include "tests/src/model/PlayerFixture.h"

namespace {

using engine::LogLevel;
using playertest::New;
using playertest::Old;
using playertest::PlayerFixture;
using std::chrono::minutes;
using testsupport::LogCapture;

class EnergyPools : public PlayerFixture {
protected:
    EnergyPools() {
        // The handler dereferences both values, so an energy change event has to carry an int for
        // the amount before and one for the amount after.
        changes_ = player->EnergyChangedDelegate.Subscribe(
            [this](const ItemManifest& m) { changes.emplace_back(*m.OldInfoAs<int>(), *m.NewInfoAs<int>()); });
    }
    /// Loads a level-1 player (maximum 10) holding `energy`, refilling every `interval` minutes.
    void LoadEnergy(int energy, float interval) {
        // The interval is in place before the load because the load can start the timer: a pool of
        // 5 out of 10 is already refilling when LoadEnergy returns.
        ServerVarsModel::EnergyIncrementInterval = interval;
        LoadSave("{\"energy\": " + std::to_string(energy) + "}");
        // The save names no recharge start, so expected schedules are counted from this moment.
        loadedAt = ZVTime::CurrentTimeUTC();
        changes.clear();
    }
    /// A spent energy item as the server sends it.
    static Item ServerSpend(int amount, std::optional<int> updatedAmount, std::optional<std::string> rechargeStart = {}) {
        engine::Dictionary data;
        // Without this value the client's own subtraction stands: 10 less 5 leaves 5.
        if (updatedAmount) data.Set("updated_amount", *updatedAmount);
        std::optional<engine::Dictionary> modelObject;
        if (rechargeStart) modelObject = engine::Dictionary{{"energy_recharge_start_time", *rechargeStart}};
        return Item(ItemType::Energy, amount, modelObject, std::nullopt, data);
    }

    std::vector<std::pair<int, int>> changes;
    DateTimeOffset loadedAt;

private:
    // Declared after `changes`, so it is destroyed before the vector its handler writes to.
    engine::Subscription changes_;
};

// ---- catching up and the refill timer ----

TEST_F(EnergyPools, ATickTwentyMinutesOverdueCatchesUpByWholeIntervals) {
    struct Case {
        int energy, wantEnergy;
        bool timerRunsOn;
    };
    // 26 minutes hold four whole intervals of 6, with 2 minutes left over. From 5 that gives 9 and
    // the timer goes on; from 9 only one unit fits below the maximum of 10, and the timer stops.
    for (Case c : {Case{5, 9, true}, Case{9, 10, false}}) {
        LoadEnergy(c.energy, 6);
        ASSERT_TRUE(player->IsEnergyCoroutineRunning());
        // The first tick was due 6 minutes after the load; 26 minutes pass in the background.
        BackgroundAndReturn(minutes(26));
        EXPECT_EQ(player->Energy(), c.wantEnergy) << c.energy;
        // The whole catch-up raises a single change, from the old amount to the final one, not one
        // per unit.
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{c.energy, c.wantEnergy}}));
        const int units = c.wantEnergy - c.energy;
        // The start moves by the units really added, 24 minutes for four and 6 for one, and not to
        // the current time, which would lose the 2 minutes already waited.
        EXPECT_EQ(player->EnergyRechargeStartTime(), loadedAt + minutes(6 * units)) << "the schedule keeps its phase";
        EXPECT_EQ(player->IsEnergyCoroutineRunning(), c.timerRunsOn) << c.energy;
    }
}

TEST_F(EnergyPools, AfterCatchingUpTheTimerIsReArmedFromTheWallClocksNextTick) {
    LoadEnergy(5, 6);
    BackgroundAndReturn(minutes(26));
    ASSERT_EQ(player->Energy(), 9);
    // The start now lies 24 minutes after the load, so the next unit is due at minute 30, and 26
    // have passed.
    EXPECT_EQ(player->TimeUntilNextEnergyTick(), minutes(4));
    RunSeconds(4 * 60 - 1);
    EXPECT_EQ(player->Energy(), 9) << "no unit before it is due";
    RunSeconds(1);
    EXPECT_EQ(player->Energy(), 10);
    EXPECT_FALSE(player->IsEnergyCoroutineRunning()) << "a full pool stops its timer";
}

TEST_F(EnergyPools, TheTimerAddsOneUnitPerIntervalWhileTheGameRuns) {
    LoadEnergy(0, 3);
    RunSeconds(3 * 60 - 1);
    EXPECT_EQ(player->Energy(), 0);
    RunSeconds(1);
    EXPECT_EQ(player->Energy(), 1);
    RunSeconds(2 * 3 * 60);
    EXPECT_EQ(player->Energy(), 3);
    EXPECT_EQ(player->EnergyRechargeStartTime(), loadedAt + minutes(9));
    // Ticks that run in the foreground raise one change each, unlike a catch-up after the
    // background.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(EnergyPools, ARewardAboveTheMaximumIsKeptAndTheTimerStopsAtItsNextTick) {
    LoadEnergy(8, 3);
    // AddItem does not clamp to the maximum: 8 and 20 make 28 in a pool of 10.
    auto reward = player->AddItem(Item(ItemType::Energy, 20));
    EXPECT_EQ(Old(reward), 8);
    EXPECT_EQ(New(reward), 28);
    EXPECT_TRUE(player->IsEnergyCoroutineRunning()) << "a grant without a new start leaves the timer alone";
    RunSeconds(3 * 60);
    EXPECT_EQ(player->Energy(), 28) << "the refill adds nothing above the maximum";
    EXPECT_FALSE(player->IsEnergyCoroutineRunning());
}

TEST_F(EnergyPools, ASpendWithTheServersRechargeStartRestartsAStoppedTimer) {
    LoadEnergy(10, 3);
    ASSERT_FALSE(player->IsEnergyCoroutineRunning()) << "a full pool does not refill";
    player->SpendEnergy(3);
    EXPECT_FALSE(player->IsEnergyCoroutineRunning()) << "a spend keeping the held start starts nothing";

    // The server's 5 agrees with the client's 7 less 2, so just the recharge start is new here. It
    // lies one minute before the fixture's start, which leaves 2 of the 3 minutes to wait.
    player->ConsumeItem(ServerSpend(2, 5, "Mon, 17-Jun-2030 11:59:00 GMT"));
    EXPECT_EQ(player->Energy(), 5);
    EXPECT_TRUE(player->IsEnergyCoroutineRunning());
    EXPECT_EQ(player->EnergyRechargeStartTime(), DateTimeOffset(start - minutes(1)));
    EXPECT_EQ(player->TimeUntilNextEnergyTick(), minutes(2));
}

// ---- the server's values ----

TEST_F(EnergyPools, TheServersValueWinsAndADesyncOfMoreThanOneIsLogged) {
    struct Case {
        std::optional<int> updatedAmount;
        int wantEnergy, wantOld;
        bool logged;
    };
    // The client expects 10 less 5, which is 5. A server value of 3 is two away and gets logged,
    // while 4 and 6 are one away and are taken silently. The old amount shown is the new one plus
    // the 5 spent, so the player sees the cost asked for: 8 to 3, or 11 to 6.
    const Case cases[] = {{3, 3, 8, true}, {4, 4, 9, false}, {std::nullopt, 5, 10, false}, {6, 6, 11, false}};
    for (const Case& c : cases) {
        LoadEnergy(10, 3);
        // A fresh capture per case keeps the message of the first case from counting for the later
        // ones.
        LogCapture caseLog;
        auto manifest = player->ConsumeItem(ServerSpend(5, c.updatedAmount));
        ASSERT_TRUE(manifest.has_value());
        EXPECT_EQ(player->Energy(), c.wantEnergy);
        EXPECT_EQ(Old(manifest), c.wantOld) << "the change shown is the one the client asked for";
        EXPECT_EQ(New(manifest), c.wantEnergy);
        EXPECT_EQ(caseLog.Contains("desync"), c.logged);
        if (c.logged) {
            EXPECT_TRUE(caseLog.Contains("Energy desync on server and client.  Client expected 5 but server has 3."));
        }
        EXPECT_EQ(changes.size(), 1u);
    }
}

TEST_F(EnergyPools, ValidationThatChangesNothingRaisesNothing) {
    LoadEnergy(7, 3);
    // Equal values still return a manifest, 7 to 7, but no change event goes out.
    auto manifest = player->ValidateEnergyWithServer(7, 7, player->EnergyRechargeStartTime());
    EXPECT_EQ(Old(manifest), 7);
    EXPECT_EQ(New(manifest), 7);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(New(player->SpendEnergy(50)), 0) << "a pool never goes below 0";
}

TEST_F(EnergyPools, AMissingRefillIntervalStopsTheRefillWithoutDividingByZero) {
    LoadEnergy(2, 0);
    // The holiday pool has room, 0 of 5, so it is the missing interval and not a full pool that
    // keeps it from growing.
    ASSERT_EQ(player->HolidayEventMaxEnergy(), 5);
    ASSERT_EQ(ServerVarsModel::HolidayEventEnergyIncrementInterval, 0.0f) << "the document gives no interval";
    // The return from the background, the direct increments and the update state are separate ways
    // into the refill, and each has to cope with an interval of 0.
    BackgroundAndReturn(minutes(60));
    player->IncrementEnergy();
    player->IncrementHolidayEventEnergy();
    player->ChangeHolidayEventEnergyUpdateState(true);
    RunSeconds(10);
    EXPECT_EQ(player->Energy(), 2);
    EXPECT_EQ(player->HolidayEventEnergy(), 0);
    EXPECT_FALSE(player->IsEnergyCoroutineRunning());
    EXPECT_TRUE(log.Contains("Energy has no positive refill interval"));
    EXPECT_TRUE(log.Contains("Holiday Hero Event Energy has no positive refill interval"));
    EXPECT_TRUE(changes.empty());
}

// ---- the event pools ----

TEST_F(EnergyPools, EventPoolsTakeTheirSettingsFromTheDocument) {
    EXPECT_EQ(player->LegendaryHeroEventMaxEnergy(), 20);
    EXPECT_EQ(player->LegendaryHeroEventBaseEnergy(), 15);
    EXPECT_EQ(ServerVarsModel::LegendaryHeroEventEnergyIncrementInterval, 30.0f);
    EXPECT_EQ(player->legendaryHeroEventEnergyPurchase.boostAmount, 10);
    EXPECT_EQ(player->legendaryHeroEventEnergyPurchase.adBoostAmount, 5);
    EXPECT_EQ(player->legendaryHeroEventEnergyPurchase.currencyRequired, 50);
    EXPECT_EQ(player->legendaryHeroEventEnergyPurchase.maxRefresh, 3);
    EXPECT_EQ(player->HolidayEventBaseEnergy(), 0) << "absent keys read 0";

    int events = 0;
    auto sub = player->LegendaryHeroEventEnergyChangedDelegate.Subscribe([&](const ItemManifest&) { ++events; });
    player->AddItem(Item(ItemType::LegendaryHeroEventEnergy, 4));
    EXPECT_EQ(events, 1);
    // The reset sets the pool to its base of 15, not to its maximum of 20.
    player->ResetLegendaryHeroEventEnergyToBase();
    EXPECT_EQ(player->LegendaryHeroEventEnergy(), 15);
    EXPECT_EQ(events, 1) << "the reset raises no event";
}

TEST(EnergyPoolData, TheBuiltInEventPoolsRefillAndCanBeBought) {
    LogCapture log;
    auto document = engine::Value::FromJson(InfoDocs::LoadAsText(PlayerEnergy::GENERALIZED_EVENTS_ENERGY_DOC));
    ASSERT_TRUE(document && document.Value().IsDictionary());
    for (const char* pool : {"legendary_hero_event_energy", "holiday_event_energy"}) {
        const engine::Value* settings = document.Value().AsDictionary().Find(pool);
        ASSERT_TRUE(settings && settings->IsDictionary()) << pool;
        // A missing key reads as the default 0 and so fails the same check as a value of 0.
        for (const char* key : {"EventEnergyMax", "EventEnergyBase", "EventEnergyRefreshIntervalMinute",
                                "DiamondRefreshAmount", "DiamondRefreshCost", "DiamondRefreshMax", "AdRefreshAmount"})
            EXPECT_GT(ZVTool::GetValueOrDefault<int>(key, settings->AsDictionary(), 0), 0) << pool << " " << key;
    }
    EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty());
}

}  // namespace
