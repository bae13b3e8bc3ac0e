/*
 * Checks what an energy purchase costs, what requests purchases and free collections make, and how
 * their replies change the player. Tests feed state in as JSON through Sync, set the clock through
 * `now`, and read prices from the boost controller. Since no reply arrives by itself, they build
 * one with Reply and hand it straight to OnPurchaseReply or OnCollectReply. A purchase reply
 * raises the pool's event and then completes the caller, while a collection reply grants the
 * rewards and stores the next collection time. Captured log messages show the requests made and
 * the failures reported.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/app/GameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/FreeTimeStoneModel.h"
#include "src/net/ServerAPI.h"
#include "tests/src/model/LoginEnergyFixture.h"

namespace {

using namespace std::chrono_literals;
using itemtest::Json;
using loginenergytest::Reply;

// The controller is borrowed from FreeEnergyModel and not deleted here. It is fetched once per
// test, yet its prices follow the player loaded or synced later, because they are worked out when
// asked for.
class EnergyPurchase : public loginenergytest::LoginEnergyFixture {
protected:
    EnergyPurchase() { boosts = FreeEnergyModel::Boosts(); }

    // Sets the three counts in one sync, so an earlier call leaves nothing behind in them. No
    // purchase date is sent, and an undated count is taken as today's.
    void SyncPurchasesToday(int normal, int legendary, int holiday) {
        Player().Sync(Json(R"({"energy_boost": {"energy_purchases_today": )" + std::to_string(normal) +
                           R"(, "legendary_hero_event_energy_purchases_today": )" + std::to_string(legendary) +
                           R"(, "holiday_event_energy_purchases_today": )" + std::to_string(holiday) + "}}"));
    }
    /// A server date text `offset` from the fixture's start.
    std::string DateAt(TimeSpan offset) const { return ZVTime::GetServerDateTimeOffsetString(start + offset); }

    EnergyBoostController* boosts = nullptr;
};

// ---- price tiers ----

TEST_F(EnergyPurchase, TheTierFollowsTheMaximumEnergy) {
    // The fixture's tiers start at 30, 40 and 60; levels 1 to 4 hold 25, 40, 45 and 60.
    const struct {
        int level;
        int currency, energy, adEnergy;
    } cases[] = {
        {1, 50, 30, 10},                   // below every key and no key 1: the lowest tier
        {2, 60, 40, 12},                   // exactly on a key
        {3, 60, 40, 12},                   // between keys: the one below
        {4, 80, 60, 20}, {5, 80, 60, 20},  // above the last key
    };
    for (const auto& c : cases) {
        LoadPlayerAtLevel(c.level);
        // With room for 45, for example, the highest key not above it is 40, so level 3 pays 60
        // diamonds for 40 energy, or gets 12 from an ad.
        EXPECT_EQ(boosts->CurrencyRequiredForEnergyBoost(), c.currency) << "level " << c.level;
        EXPECT_EQ(boosts->EnergyBoostAmount(), c.energy) << "level " << c.level;
        EXPECT_EQ(boosts->AdEnergyBoostAmount(), c.adEnergy) << "level " << c.level;
    }
}

TEST_F(EnergyPurchase, KeyOneIsTheTierBelowEveryOtherKey) {
    auto tiers = EnergyBoostTiers::Parse(R"({"1": {"HardCurrency": 10, "PurchaseEnergyAmount": 5, "AdEnergyAmount": 1},
                                              "30": {"HardCurrency": 50, "PurchaseEnergyAmount": 30, "AdEnergyAmount": 10}})");
    ASSERT_TRUE(tiers) << tiers.Error();
    // Key 1 also serves a maximum of 0, below the key itself, and holds up to 29; from 30 on the
    // next tier applies.
    EXPECT_EQ(tiers.Value().TierFor(0).CurrencyRequired, 10);
    EXPECT_EQ(tiers.Value().TierFor(29).CurrencyRequired, 10);
    EXPECT_EQ(tiers.Value().TierFor(30).CurrencyRequired, 50);
    // A table without tiers answers with a price of 0 instead of failing.
    EXPECT_EQ(EnergyBoostTiers().TierFor(30).CurrencyRequired, 0);
}

TEST_F(EnergyPurchase, ADefectiveTierDocumentIsRefusedNamingTheEntry) {
    // One bad entry refuses the document, and the message names the key so that the entry can be
    // found. A missing field, a text in place of a number and a tier that is not an object share
    // the "lacks" message.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([1, 2])", "\"PlayerBaseEnergytoEnergyBoost\" is not a JSON object"},
        {R"({"thirty": {"HardCurrency": 1, "PurchaseEnergyAmount": 1, "AdEnergyAmount": 1}})",
         "the key \"thirty\" is not a decimal integer"},
        {R"({"30": {"HardCurrency": 1, "PurchaseEnergyAmount": 1}})", "the tier \"30\" lacks"},
        {R"({"30": {"HardCurrency": "fifty", "PurchaseEnergyAmount": 1, "AdEnergyAmount": 1}})",
         "the tier \"30\" lacks"},
        {R"({"30": 5})", "the tier \"30\" lacks"},
    };
    for (const auto& c : cases) {
        auto tiers = EnergyBoostTiers::Parse(c.json);
        ASSERT_FALSE(tiers) << c.json;
        EXPECT_NE(tiers.Error().find(c.message), std::string::npos) << tiers.Error();
    }
}

TEST_F(EnergyPurchase, ThePriceRisesWithTodaysPurchasesUpToTheLastMultiplier) {
    // The number of purchases made today picks the multiplier, counted from 0: the first purchase
    // costs 60 times 1, the second 60 times 1.5, which is 90, and the third 120. A count of 5 lies
    // past the end of the list and stays at the last entry.
    ServerVarsModel::EnergyCostPurchaseMultipliers = {1, 1.5f, 2};
    LoadPlayerAtLevel(2);  // 60 diamonds a purchase
    const struct {
        int purchasesToday;
        float multiplier;
        int price;
    } cases[] = {{0, 1, 60}, {1, 1.5f, 90}, {2, 2, 120}, {5, 2, 120}};
    for (const auto& c : cases) {
        SyncPurchasesToday(c.purchasesToday, 0, 0);
        EXPECT_EQ(EnergyBoostController::GetEnergyMultiplier(), c.multiplier) << c.purchasesToday;
        EXPECT_EQ(boosts->GetEnergyBoostPrice(), c.price) << c.purchasesToday;
    }
    EXPECT_EQ(EnergyBoostController::GetMaxEnergyMultiplier(), 2);
    // This overload prices a given multiplier without looking at today's count.
    EXPECT_EQ(boosts->GetEnergyBoostPrice(EnergyBoostController::GetMaxEnergyMultiplier()), 120);
}

// A host that counts the boosts dates its count: one dated before the current daily reset
// period is none, so the price starts again with the day, while the clock moves on too.
TEST_F(EnergyPurchase, ADatedCountOfAnEarlierDayPricesTheDaysFirstPurchase) {
    ServerVarsModel::EnergyCostPurchaseMultipliers = {1, 1.5f, 2};
    LoadPlayerAtLevel(2);  // 60 diamonds a purchase
    const struct {
        const char* name;
        const char* last;  ///< the "last_energy_purchase" member, or null for none
        // Turned into a date by DateAt when `last` is set but has no text of its own; the undated
        // and the unparsable case do not use it.
        TimeSpan lastAt;
        int today;
    } cases[] = {
        {"undated", nullptr, {}, 2},
        {"an hour ago", "", -1h, 2},
        {"two days ago", "", -48h, 0},
        {"a text that does not parse", "not a time", {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string boost = R"({"energy_purchases_today": 2)";
        if (c.last)
            boost += R"(, "last_energy_purchase": ")" + (*c.last ? std::string(c.last) : DateAt(c.lastAt)) + "\"";
        Player().Sync(Json(R"({"energy_boost": )" + boost + "}}"));
        EXPECT_EQ(Player().EnergyPurchasesToday(), c.today);
        // A count of 0 costs 60 times 1 and a count of 2 costs 60 times 2. A date that does not
        // parse counts as no date, so the higher price stays.
        EXPECT_EQ(boosts->GetEnergyBoostPrice(), c.today == 0 ? 60 : 120);
    }
    // A count of today is none once the clock passes the next daily reset.
    Player().Sync(Json(R"({"energy_boost": {"energy_purchases_today": 1, "last_energy_purchase": ")" + DateAt({}) +
                       R"("}})"));
    EXPECT_EQ(Player().EnergyPurchasesToday(), 1);
    // No sync happens in between: the count is compared with the reset period when it is read, so
    // moving the clock is enough to bring it to 0.
    now = start + 24h;
    EXPECT_EQ(Player().EnergyPurchasesToday(), 0);
}

// The day's count and its date are saved: a restart of the offline game prices the next boost
// as the one before it left it.
TEST_F(EnergyPurchase, TheDaysCountAndItsDateOutliveARestart) {
    Player().Sync(Json(R"({"energy_boost": {"energy_purchases_today": 3, "last_energy_purchase": ")" + DateAt(-1h) +
                       R"("}})"));
    SaveDict<ISavableGame> saved;
    Player().Save(saved);
    // Overwrites the count after saving, so the 3 expected below can come only from the loaded
    // save.
    Player().Sync(Json(R"({"energy_boost": {"energy_purchases_today": 0}})"));
    Player().Load(saved);
    EXPECT_EQ(Player().EnergyPurchasesToday(), 3);
    ASSERT_TRUE(Player().LastEnergyPurchase());
    // Both dates are compared as server text, the form in which the date was first sent.
    EXPECT_EQ(ZVTime::GetServerDateTimeOffsetString(*Player().LastEnergyPurchase()), DateAt(-1h));
}

TEST_F(EnergyPurchase, PricesRoundUpToWholeDiamondsWithoutFloatingPointNoise) {
    LoadPlayerAtLevel(1);  // 50 diamonds a purchase
    const struct {
        float multiplier;
        int price;
    } cases[] = {{1.1f, 55}, {1.3f, 65}, {1.25f, 63}, {1.01f, 51}, {0.999f, 50}};
    // The multiplier is a float, and 1.1f is slightly more than 1.1: times 50 in double precision
    // it gives about 55.000001, which a plain round up would turn into 56. Real fractions still go
    // up: 62.5 becomes 63, 50.5 becomes 51 and 49.95 becomes 50.
    for (const auto& c : cases) EXPECT_EQ(boosts->GetEnergyBoostPrice(c.multiplier), c.price) << c.multiplier;
}

TEST_F(EnergyPurchase, AnEmptyMultiplierListCostsTheBasePrice) {
    // With no entry to pick, the multiplier falls back to 1, so the price is the tier's 50, and
    // the log tells of the empty list.
    ServerVarsModel::EnergyCostPurchaseMultipliers = {};
    LoadPlayerAtLevel(1);
    EXPECT_EQ(EnergyBoostController::GetEnergyMultiplier(), 1);
    EXPECT_EQ(boosts->GetEnergyBoostPrice(), 50);
    EXPECT_TRUE(log_.Contains("EnergyCostPurchaseMultipliers is empty"));
}

// ---- purchases ----

TEST_F(EnergyPurchase, AFreeCollectionBlocksAndDimsTheScreenUntilItsReply) {
    GameController::isGameLoaded() = true;  // the input blocker works from the game's load on
    // Free energy and free time stones have separate collection code, so both must claim the
    // blocker. The null callback shows that a caller may leave it out.
    for (auto collect : {std::function<void()>([] { FreeEnergyModel::instance()->GetFreeEnergyInfo().CollectFreeEnergy(nullptr); }),
                         std::function<void()>([] { FreeEnergyModel::instance()->GetFreeTimeStones().CollectFreeTimeStone(nullptr); })}) {
        collect();
        // This build's request layer sends nothing, so no reply releases the claim here.
        EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
        EXPECT_EQ(ScreenBlocker::instance()->dimBlockers.size(), 1u);
        // Drops the claim of this round, so the count of one dimming blocker holds for the next
        // round as well.
        ScreenBlocker::Reset();
    }
    // The flag outlives the test, so it is put back. The checks above are EXPECTs, which do not
    // return early, so a failed one still gets here.
    GameController::isGameLoaded() = false;
}

TEST_F(EnergyPurchase, EachRequestGoesToItsEndpoint) {
    // The two flags lead to two bodies that differ in hard_currency_backup. The check searches the
    // whole log, so the order of the requests does not matter.
    boosts->BuyEnergy(true, nullptr);
    boosts->BuyEnergy(false, nullptr);
    boosts->BuyTimeStones(120, nullptr);
    FreeEnergyModel::instance()->GetFreeEnergyInfo().CollectFreeEnergy(nullptr);
    FreeEnergyModel::instance()->GetHolidayEventFreeEnergyInfo().CollectFreeEnergy(nullptr);
    FreeEnergyModel::instance()->GetFreeTimeStones().CollectFreeTimeStone(nullptr);
    // This build's request layer logs each call it would send.
    auto sent = [&](const std::string& endpoint, const std::string& body) {
        // The endpoint may stand anywhere in the message, but the body has to end it, so a body
        // with a further field after the expected ones does not match.
        for (const auto& message : log_.messages)
            if (message.text.find("POST " + endpoint + " to Api") != std::string::npos &&
                message.text.ends_with("body " + body))
                return true;
        return false;
    };
    EXPECT_TRUE(sent("/player/energy/buy", R"({"hard_currency_backup":false,"from_ad":false})"));
    EXPECT_TRUE(sent("/player/energy/buy", R"({"hard_currency_backup":true,"from_ad":false})"));
    EXPECT_TRUE(sent("/player/time_stones/buy", R"({"HC_to_spend":120,"from_ad":false})"));
    EXPECT_TRUE(sent("/player/energy/buy", R"({"from_ad":true})"));
    // No event is in progress: the free collection sends the empty id.
    EXPECT_TRUE(sent("/player/event_energy/buy", R"({"event_id":"","from_ad":true})"));
    EXPECT_TRUE(sent("/player/time_stones/buy", R"({"from_ad":true})"));

    // An event-energy purchase without an event in progress sends nothing.
    log_.messages.clear();
    boosts->BuyLegendaryHeroEventEnergy(nullptr);
    boosts->BuyHolidayEventEnergy(nullptr);
    // The free holiday collection above has already logged this endpoint, so the check means
    // something only because the messages were cleared first.
    EXPECT_FALSE(log_.Contains("/player/event_energy/buy"));
    EXPECT_TRUE(log_.Contains("No LegendaryHeroEventEnergy event is in progress; nothing bought"));
    EXPECT_TRUE(log_.Contains("No HolidayEventEnergy event is in progress; nothing bought"));
}

TEST_F(EnergyPurchase, ASuccessfulPurchaseRaisesItsPoolsEventWithTodaysCountThenCompletes) {
    // The events carry the synced count plus the purchase just made: 2 gives 3, 0 gives 1 and 4
    // gives 5.
    SyncPurchasesToday(2, 0, 4);
    std::vector<std::string> events;
    auto a = boosts->onEnergyPurchased.Subscribe([&](int n) { events.push_back("energy " + std::to_string(n)); });
    auto b = boosts->onLegendaryHeroEventEnergyPurchased.Subscribe(
        [&](int n) { events.push_back("legendary " + std::to_string(n)); });
    auto c = boosts->onHolidayEventEnergyPurchased.Subscribe(
        [&](int n) { events.push_back("holiday " + std::to_string(n)); });
    ServerAPI::Callback complete = [&](const ServerResponse& reply) {
        // A success also reaches the caller as a code, 200, so one callback serves both outcomes.
        events.push_back("complete " + std::to_string(reply.ErrorCode().errorVal));
    };
    const ServerResponse success = Reply(R"({"transaction": {"reward": []}})");

    boosts->OnPurchaseReply(ItemType::Energy, success, complete);
    boosts->OnPurchaseReply(ItemType::LegendaryHeroEventEnergy, success, complete);
    boosts->OnPurchaseReply(ItemType::HolidayEventEnergy, success, complete);
    // Time stones have no purchase event here, so this reply adds a completion and nothing else.
    boosts->OnPurchaseReply(ItemType::TimeStone, success, complete);
    // A failed purchase raises no event but still completes the caller, with the identifier from
    // the body here and with the HTTP status 503 in the next call.
    boosts->OnPurchaseReply(ItemType::Energy, Reply(R"({"_error": {"identifier": 1211, "name": "NotEnough"}})"),
                            complete);
    boosts->OnPurchaseReply(ItemType::Energy, Reply("{}", 503), complete);
    // Without a callback the event is still raised. It says 3 again, since the earlier successes
    // did not change the count of 2.
    boosts->OnPurchaseReply(ItemType::Energy, success, nullptr);
    // A reply that carries the count names it: the models have synced it before the handlers.
    boosts->OnPurchaseReply(
        ItemType::Energy,
        Reply(R"({"transaction": {"reward": []}, "sync_data": {"energy_boost": {"energy_purchases_today": 7}}})"),
        nullptr);

    // For each purchase the event comes before the completion. The last entry is 7 and not 8: a
    // count inside the reply already includes the purchase, so nothing is added to it.
    EXPECT_EQ(events,
              (std::vector<std::string>{"energy 3", "complete 200", "legendary 1", "complete 200", "holiday 5",
                                        "complete 200", "complete 200", "complete 1211", "complete 503", "energy 3",
                                        "energy 7"}));
    // The count itself waits for the next sync.
    EXPECT_EQ(Player().EnergyPurchasesToday(), 2);
}

// ---- free energy ----

class FreeEnergy : public EnergyPurchase {
protected:
    FreeEnergy() { model = FreeEnergyModel::instance(); }
    FreeEnergyModel* model = nullptr;
};

TEST_F(FreeEnergy, RecordsExistUncollectableBeforeTheFirstSyncAndAreKeptByOtherSyncs) {
    for (FreeEnergyInfo* info : {&model->GetFreeEnergyInfo(), &model->GetLegendaryHeroEventFreeEnergyInfo(),
                                 &model->GetHolidayEventFreeEnergyInfo()}) {
        // Until a sync names a time, the next collection lies at the largest date there is, which
        // the clock does not reach.
        EXPECT_FALSE(info->CanCollect());
        EXPECT_EQ(info->NextFreeEnergyTime(), DateTimeOffset::MaxValue());
    }
    model->Sync(Json(R"({"free_energy": {"next_free_energy": ")" + DateAt(-1min) + R"(", "available": 2}})"));
    // Asserted first, because the check after the unrelated sync would prove nothing if the record
    // were not collectable now.
    ASSERT_TRUE(model->GetFreeEnergyInfo().CanCollect());

    model->Sync(Json(R"({"player": {"energy": 3}})"));
    // A sync without a "free_energy" section leaves the record as it was. DailyCollectedEnergy
    // still returns the 2 that came under the key "available".
    EXPECT_TRUE(model->GetFreeEnergyInfo().CanCollect());
    EXPECT_EQ(model->GetFreeEnergyInfo().DailyCollectedEnergy(), 2);
}

TEST_F(FreeEnergy, EachPoolReadsItsOwnKeysAndItsTimerRunsOnTheServerCorrectedClock) {
    model->Sync(Json(R"({"free_energy": {"next_free_energy": ")" + DateAt(2h) + R"(", "available": 1,
        "legendary_hero_event_energy_next_free_energy": ")" +
                     DateAt(30min) + R"(",
        "legendary_hero_event_energy_available": 4}})"));
    FreeEnergyInfo& normal = model->GetFreeEnergyInfo();
    FreeEnergyInfo& legendary = model->GetLegendaryHeroEventFreeEnergyInfo();
    FreeEnergyInfo& holiday = model->GetHolidayEventFreeEnergyInfo();
    EXPECT_EQ(normal.TimeTilNextEnergy(), TimeSpan(2h));
    EXPECT_EQ(normal.DailyCollectedEnergy(), 1);
    EXPECT_EQ(legendary.TimeTilNextEnergy(), TimeSpan(30min));
    EXPECT_EQ(legendary.DailyCollectedEnergy(), 4);
    // The holiday pool's keys are absent: 0, and never collectable.
    EXPECT_EQ(holiday.DailyCollectedEnergy(), 0);
    EXPECT_EQ(holiday.NextFreeEnergyTime(), DateTimeOffset::MaxValue());

    now = start + 30min + 1s;
    // The legendary pool was due after 30 minutes and is one second past that. The normal pool,
    // due after 2 hours, still has 90 minutes less that second to wait.
    EXPECT_TRUE(legendary.CanCollect());
    EXPECT_FALSE(normal.CanCollect());
    EXPECT_EQ(normal.TimeTilNextEnergy(), TimeSpan(90min - 1s));

    // The server's clock is an hour ahead of the device: the wait is an hour shorter.
    ZVTime::SetServerOffset(1h, {}, {});
    EXPECT_EQ(normal.TimeTilNextEnergy(), TimeSpan(30min - 1s));
    now = start + 1h;
    // The corrected clock now reads exactly 2 hours after the start, the due time itself.
    // Collecting needs a later moment, so it opens one second on.
    EXPECT_FALSE(normal.CanCollect());
    now = start + 1h + 1s;
    EXPECT_TRUE(normal.CanCollect());
    // The time left is not held at zero; once the due time has passed it turns negative, and code
    // that shows it has to expect that.
    EXPECT_LT(normal.TimeTilNextEnergy(), TimeSpan::zero());
}

TEST_F(FreeEnergy, AParseAnnouncesTheTimeLeft) {
    std::vector<TimeSpan> announced;
    // The subscription is kept in a variable so that it lives through the sync that follows.
    auto s = model->GetFreeEnergyInfo().FreeEnergyUpdatedDelegate.Subscribe(
        [&](TimeSpan left) { announced.push_back(left); });
    model->Sync(Json(R"({"free_energy": {"next_free_energy": ")" + DateAt(45min) + R"("}})"));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], TimeSpan(45min));
}

TEST_F(FreeEnergy, ACollectionGrantsTheTransactionAndTakesTheNextTime) {
    // The record starts one second overdue, so the closed state checked after the reply comes from
    // the new time in it.
    model->Sync(Json(R"({"free_energy": {"next_free_energy": ")" + DateAt(-1s) + R"("}})"));
    FreeEnergyInfo& normal = model->GetFreeEnergyInfo();
    const int energyBefore = Player().Energy();
    const ServerResponse reply = Reply(R"({"transaction": {"reward": [
            {"item_type": "energy", "amount": 5},
            {"item_type": "soft_currency", "amount": 20}]},
        "free_energy": {"next_free_energy": ")" +
                                       DateAt(4h) + R"(", "available": 5}})");

    std::optional<std::vector<Item>> received;
    int calls = 0;
    normal.OnCollectReply(reply, [&](const ZVErrorCode& error, const std::optional<std::vector<Item>>& rewards) {
        // Counted so that a callback run twice, or not at all, fails the test.
        ++calls;
        EXPECT_FALSE(error.IsError());
        received = rewards;
    });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(received.has_value());
    ASSERT_EQ(received->size(), 2u);
    // The caller gets the grants newest first; the record keeps the reply's order.
    EXPECT_EQ((*received)[0].itemType, ItemType::Gold);
    EXPECT_EQ((*received)[1].itemType, ItemType::Energy);
    ASSERT_EQ(normal.RewardsList().size(), 2u);
    EXPECT_EQ(normal.RewardsList()[0].itemType, ItemType::Energy);
    EXPECT_EQ(normal.RewardsList()[0].amount, 5);

    // The transaction is applied to the player as well as reported: 5 energy on top of what was
    // held, and the soft currency as 20 gold.
    EXPECT_EQ(Player().Energy(), energyBefore + 5);
    EXPECT_EQ(Player().Gold(), 20);
    EXPECT_FALSE(normal.CanCollect());
    // The next time is taken from the reply's own "free_energy" section, with no separate sync.
    EXPECT_EQ(normal.TimeTilNextEnergy(), TimeSpan(4h));
    EXPECT_EQ(normal.DailyCollectedEnergy(), 5);
}

TEST_F(FreeEnergy, AFailedCollectionKeepsEverythingAndPassesNoRewards) {
    // A successful collection comes first, so that the failure has a reward list and a next time
    // to leave alone.
    FreeEnergyInfo& normal = model->GetFreeEnergyInfo();
    normal.OnCollectReply(Reply(R"({"transaction": {"reward": [{"item_type": "energy", "amount": 5}]},
        "free_energy": {"next_free_energy": ")" +
                                DateAt(3h) + R"("}})"),
                          nullptr);
    // Read after the first grant, so it already includes those 5.
    const int energy = Player().Energy();

    // Starts with a value, so that finding none afterwards proves the callback passed none.
    std::optional<std::vector<Item>> received = std::vector<Item>{};
    // The failed reply carries a reward of 9 on purpose: the error decides, and the transaction
    // beside it is not granted.
    normal.OnCollectReply(Reply(R"({"_error": {"identifier": 1300, "name": "AdNotWatched"},
                                    "transaction": {"reward": [{"item_type": "energy", "amount": 9}]}})"),
                          [&](const ZVErrorCode& error, const std::optional<std::vector<Item>>& rewards) {
                              EXPECT_EQ(error.errorVal, 1300);
                              received = rewards;
                          });
    EXPECT_FALSE(received.has_value());
    EXPECT_EQ(Player().Energy(), energy);
    ASSERT_EQ(normal.RewardsList().size(), 1u);
    EXPECT_EQ(normal.RewardsList()[0].amount, 5);
    EXPECT_EQ(normal.TimeTilNextEnergy(), TimeSpan(3h));
    EXPECT_TRUE(log_.Contains("Could not collect free energy"));
}

TEST_F(FreeEnergy, ASuccessfulReplyWithoutFreeEnergyIsNeverCollectableUntilTheNextSync) {
    model->Sync(Json(R"({"free_energy": {"next_free_energy": ")" + DateAt(-1s) + R"("}})"));
    // Unlike a sync without the section, which keeps the record, a successful collection without
    // it closes the record, so the old, already used time cannot be collected again.
    model->GetFreeEnergyInfo().OnCollectReply(Reply(R"({"transaction": {"reward": []}})"), nullptr);
    EXPECT_FALSE(model->GetFreeEnergyInfo().CanCollect());
    EXPECT_EQ(model->GetFreeEnergyInfo().NextFreeEnergyTime(), DateTimeOffset::MaxValue());
}

// ---- free time stones ----

TEST_F(EnergyPurchase, AFreeTimeStoneCollectionGrantsItsTransactionOrNothing) {
    FreeTimeStoneModel& stones = FreeEnergyModel::instance()->GetFreeTimeStones();
    std::optional<std::vector<Item>> received;
    // Stores whatever the callback passes, on success and on failure, so the second reply has to
    // clear what the first one left.
    auto keep = [&](const ZVErrorCode&, const std::optional<std::vector<Item>>& rewards) { received = rewards; };

    stones.OnCollectReply(Reply(R"({"transaction": {"reward": [{"item_type": "time_stones", "amount": 3}]}})"), keep);
    ASSERT_TRUE(received.has_value());
    ASSERT_EQ(received->size(), 1u);
    EXPECT_EQ(received->front().itemType, ItemType::TimeStone);
    EXPECT_EQ(Player().TimeStones(), 3);

    // The body is the same as before and just the status differs, so it is the 500 alone that
    // stops the grant.
    stones.OnCollectReply(Reply(R"({"transaction": {"reward": [{"item_type": "time_stones", "amount": 3}]}})", 500),
                          keep);
    EXPECT_FALSE(received.has_value());
    EXPECT_EQ(Player().TimeStones(), 3);
    // The record still holds the 3 stones of the successful collection; a failure neither empties
    // nor extends it.
    ASSERT_EQ(stones.RewardsList().size(), 1u);
    EXPECT_EQ(stones.RewardsList().front().amount, 3);
    EXPECT_TRUE(log_.Contains("Could not collect free time stone"));
}

}  // namespace
