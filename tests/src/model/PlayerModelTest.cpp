/*
 * Checks the player's counted holdings, profile, unlocks, daily flags and energy, and how they
 * pass through sync, save and load. A table pairs each plain currency with its getter and its
 * event, so that one loop covers them all, and the fixture counts events per item type. Items
 * reach the model directly or through the router, and an accepted change answers with a manifest
 * of the old and new count. Grants and spends raise events, while a sync sets values silently.
 * Time comes from the fixture's clock, which moves with engine frames or by a jump.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/app/SaveModel.h"
#include "src/foundation/ZVTime.h"
#include "src/model/AchievementModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/net/AnalyticsController.h"
#include "tests/src/model/PlayerFixture.h"

namespace {

using engine::LogLevel;
using playertest::Json;
using playertest::New;
using playertest::Old;
using playertest::PlayerFixture;

/// Every plain counted currency: its getter and its change event.
struct Currency {
    ItemType type;
    std::function<int(const PlayerModel&)> count;
    // A pointer to a member, not to one event: the table names no player and can be static, and
    // each use joins it to an object, as in player->*currency.changed.
    PlayerCurrencies::ManifestEvent PlayerCurrencies::*changed;
};
// The order matters: the sync test compares its expected numbers with this list by index, so a new
// or moved entry needs the same change there.
const std::vector<Currency>& Currencies() {
    using P = PlayerCurrencies;
    static const std::vector<Currency> all = {
        {ItemType::Gold, &P::Gold, &P::GoldChangedDelegate},
        {ItemType::Diamond, &P::Diamond, &P::DiamondChangedDelegate},
        {ItemType::GuildToken, &P::GuildTokens, &P::GuildTokenChangedDelegate},
        {ItemType::CampaignToken, &P::CampaignTokens, &P::CampaignTokenChangedDelegate},
        {ItemType::DungeonToken, &P::DungeonTokens, &P::DungeonTokenChangedDelegate},
        {ItemType::TimeStone, &P::TimeStones, &P::TimeStonesChangedDelegate},
        {ItemType::TournamentToken, &P::TournamentTokens, &P::TournamentTokenChangedDelegate},
        {ItemType::EnergyToken, &P::EnergyTokens, &P::EnergyTokensChangedDelegate},
        {ItemType::TowerAttemptToken, &P::TowerAttemptTokens, &P::TowerAttemptTokenChangedDelegate},
        {ItemType::TournamentAttemptToken, &P::TournamentAttemptTokens, &P::TournamentAttemptTokenChangedDelegate},
        {ItemType::ShardDust, &P::ShardDust, &P::ShardDustChangedDelegate},
        {ItemType::GauntletToken, &P::GauntletTokens, &P::GauntletTokenChangedDelegate},
    };
    return all;
}

class PlayerModelTest : public PlayerFixture {
protected:
    PlayerModelTest() {
        // The handlers outlive the loop, so each one holds its own copy of the type instead of
        // referring to the loop variable.
        for (const Currency& currency : Currencies())
            subscriptions_.push_back((player->*currency.changed).Subscribe([this, type = currency.type](const ItemManifest&) {
                // operator[] makes an entry at the first event, so a type that raised nothing has
                // no entry, and comparing whole maps also proves that no other counted event came.
                ++events[type];
            }));
        // Chest keys and quest points are not in the table, so they are subscribed separately.
        // Energy and campaign medals are not counted in events at all, and an empty map says
        // nothing about them.
        subscriptions_.push_back(
            player->ChestKeyChangedDelegate.Subscribe([this](const ItemManifest&) { ++events[ItemType::ChestKey]; }));
        subscriptions_.push_back(
            player->QuestPointsChangedDelegate.Subscribe([this](const ItemManifest&) { ++events[ItemType::QuestPoint]; }));
    }
    /// Events raised per item type.
    std::map<ItemType, int> events;

private:
    std::vector<engine::Subscription> subscriptions_;
};

// ---- counts ----

TEST_F(PlayerModelTest, EveryCurrencyIsRoutedAndASpendNeverGoesBelowZero) {
    auto& router = *InventoryResponseHandler::instance();
    for (const Currency& currency : Currencies()) {
        const std::string name = ZVTool::GetEnumString(currency.type);
        events.clear();
        auto added = router.Reward(Item(currency.type, 30));
        ASSERT_TRUE(added.has_value()) << name;
        EXPECT_EQ(Old(added), 0) << name;
        EXPECT_EQ(New(added), 30) << name;

        // 50 asked with 30 held: the spend goes through and stops at 0 instead of being refused.
        auto spent = router.Consume(Item(currency.type, 50));
        ASSERT_TRUE(spent.has_value()) << name;
        EXPECT_EQ(Old(spent), 30) << name;
        EXPECT_EQ(New(spent), 0) << name << ": spending more than is held leaves 0";
        EXPECT_EQ(spent->typeOfItem, currency.type);
        EXPECT_EQ(spent->id, "");
        EXPECT_EQ(currency.count(*player), 0) << name;
        EXPECT_EQ(events, (std::map<ItemType, int>{{currency.type, 2}})) << name << ": its own event, no other";
    }
    EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty());
}

TEST_F(PlayerModelTest, NegativeAmountsAreRefusedAndChangeNothing) {
    player->AddGold(10);
    player->AddChestKeys("gold_key", 2);
    player->AddEnergy(4);
    events.clear();
    const int errorsBefore = int(log.OfLevel(LogLevel::Error).size());
    // Direct adds, direct spends and calls that take an item are each tried, because the refusal
    // has to hold whichever way a negative amount comes in.
    const std::vector<std::function<std::optional<ItemManifest>()>> refused = {
        [&] { return player->AddGold(-1); },
        [&] { return player->SpendGold(-1); },
        [&] { return player->SpendDiamonds(-5); },
        [&] { return player->AddChestKeys("gold_key", -1); },
        [&] { return player->SpendChestKeys("gold_key", -1); },
        [&] { return player->AddQuestPoints(Item(ItemType::QuestPoint, -3)); },
        [&] { return player->ConsumeItem(Item(ItemType::ShardDust, -3)); },
        [&] { return player->AddEnergy(-1); },
        [&] { return player->SpendEnergy(Item(ItemType::Energy, -2)); },
    };
    for (const auto& call : refused) EXPECT_FALSE(call().has_value());

    auto errors = log.OfLevel(LogLevel::Error);
    // One error per refused call: the 9 calls add 9 errors to those logged before.
    ASSERT_EQ(int(errors.size()), errorsBefore + int(refused.size()));
    for (size_t i = size_t(errorsBefore); i < errors.size(); ++i) EXPECT_EQ(errors[i].text, "Amount must not be negative.");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(player->Gold(), 10);
    EXPECT_EQ(player->ChestKeys().at("gold_key"), 2);
    EXPECT_EQ(player->QuestPoints(), 0);
    EXPECT_EQ(player->Energy(), 4);
}

TEST_F(PlayerModelTest, ChestKeysAreCountedPerKeyId) {
    auto added = player->AddItem(Item(ItemType::ChestKey, 2, "silver_key"));
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(Old(added), 0);
    EXPECT_EQ(New(added), 2);
    EXPECT_EQ(added->id, "silver_key");

    EXPECT_FALSE(player->SpendChestKeys("bronze_key", 1).has_value());
    EXPECT_TRUE(log.Contains("Tried to spend chest key with an unfamiliar id bronze_key"));
    EXPECT_FALSE(player->ChestKeys().contains("bronze_key")) << "a failed spend creates no entry";

    // 5 asked of 2 leaves the entry at 0 rather than removing it, so a key that was spent down
    // stays in the map.
    auto spent = player->ConsumeItem(Item(ItemType::ChestKey, 5, "silver_key"));
    ASSERT_TRUE(spent.has_value());
    EXPECT_EQ(New(spent), 0);
    EXPECT_EQ(player->ChestKeys().at("silver_key"), 0);
    EXPECT_FALSE(player->AddChestKeys("", 1).has_value()) << "the map takes no empty key id";
    // These are the grant and the spend of the silver key; the two refused calls raise nothing.
    EXPECT_EQ(events[ItemType::ChestKey], 2);
}

TEST_F(PlayerModelTest, QuestPointsTakeTheServerTotalWhenItIsSent) {
    player->AddQuestPoints(Item(ItemType::QuestPoint, 10));
    // quest_points is the new total and wins over the item's amount: 10 becomes 40, not 10 + 5 =
    // 15. Spends without it count by their amount, so 40 - 15 = 25, and then 99 asked leaves 0.
    Item withTotal(ItemType::QuestPoint, 5, engine::Dictionary{{"quest_points", 40}}, std::nullopt, {});
    EXPECT_EQ(New(player->AddItem(withTotal)), 40);
    EXPECT_EQ(New(player->SpendQuestPoints(Item(ItemType::QuestPoint, 15))), 25);
    EXPECT_EQ(New(player->SpendQuestPoints(Item(ItemType::QuestPoint, 99))), 0);
    EXPECT_EQ(player->QuestPoints(), 0);
}

TEST_F(PlayerModelTest, SpendingDiamondsReportsTheAmountAskedFor) {
    std::vector<std::pair<AnalyticEvent, engine::Dictionary>> reported;
    auto sub = AnalyticsController::instance()->CampaignEvent.Subscribe(
        [&](AnalyticEvent event, const engine::Dictionary& args) { reported.emplace_back(event, args); });
    player->AddDiamonds(40);
    // 40 held and 100 asked: the count stops at 0, while the analytics event reports 100, not the
    // 40 that were there to take.
    auto spent = player->SpendDiamonds(100);
    EXPECT_EQ(New(spent), 0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, AnalyticEvent::DiamondSpent);
    EXPECT_EQ(reported[0].second, (engine::Dictionary{{"value", 100}}));
}

TEST_F(PlayerModelTest, ItemTypesThePlayerDoesNotHoldAreLeftToOthers) {
    for (ItemType type : {ItemType::None, ItemType::Chest, ItemType::HeroXP, ItemType::Shard, ItemType::Rune,
                          ItemType::InfinityStone}) {
        EXPECT_FALSE(player->AddItem(Item(type, 1)).has_value()) << ZVTool::GetEnumString(type);
        EXPECT_FALSE(player->ConsumeItem(Item(type, 1)).has_value()) << ZVTool::GetEnumString(type);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerModelTest, CampaignMedalsAreTheAchievementsCountAndAGrantReportsIt) {
    AchievementModel* achievements = AchievementModel::instance();
    ASSERT_NE(achievements, nullptr);
    // Medals are counted by distinct pairs of stage and hero. Two pairs are recorded here, so the
    // total is already 2 before the grant.
    achievements->AddStageCompletion("Area00Stage00", "Hero01");
    achievements->AddStageCompletion("Area00Stage00", "Hero01");  // the same pair: no new medal
    achievements->AddStageCompletion("Area00Stage01", "Hero01");
    std::vector<std::pair<int, int>> raised;
    auto medals = player->CampaignMedalChangedDelegate.Subscribe(
        [&](const ItemManifest& m) { raised.emplace_back(Old(m), New(m)); });

    // A won stage grants its medal through the router, as the battle's result does.
    const std::optional<ItemManifest> manifest = InventoryResponseHandler::instance()->Reward(Item(ItemType::CampaignMedal, 1));
    ASSERT_TRUE(manifest.has_value()) << "the medal has an inventory";
    // The grant adds nothing to a store: it takes the current total of 2 and reports the step that
    // led to it, 2 - 1 = 1 as the old count. The completion therefore has to be recorded before
    // the medal is granted.
    EXPECT_EQ(Old(manifest), 1);
    EXPECT_EQ(New(manifest), 2);
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(player->CampaignMedals(), 2) << "nothing is stored besides the achievements";
    EXPECT_FALSE(player->ConsumeItem(Item(ItemType::CampaignMedal, 1)).has_value()) << "medals are never spent";
    EXPECT_FALSE(player->AddCampaignMedals(-1).has_value());
    EXPECT_EQ(raised.size(), 1u);
}

// ---- profile, unlocks and daily flags ----

TEST_F(PlayerModelTest, NameAndIconChangesRaiseTheirEvents) {
    std::vector<std::string> seen;
    auto names = player->PlayerNameChangedDelegate.Subscribe([&](const std::string& name) { seen.push_back(name); });
    auto icons = player->PlayerIconChangedDelegate.Subscribe([&](const std::string& icon) { seen.push_back(icon); });
    player->UpdatePlayerNameUI("Ferris");
    player->UpdatePlayerIconUI("iconFox");
    EXPECT_EQ(seen, (std::vector<std::string>{"Ferris", "iconFox"}));
    EXPECT_EQ(player->PlayerName(), "Ferris");
    EXPECT_EQ(player->IconID(), "iconFox");
}

TEST_F(PlayerModelTest, AnUnlockHappensOnceAndASecondOneOnlyLogs) {
    int shardDust = 0, infinity = 0;
    auto a = player->ShardDustUnlockedDelegate.Subscribe([&] { ++shardDust; });
    auto b = player->InfinityStoneAcquired.Subscribe([&] { ++infinity; });
    for (int i = 0; i < 2; ++i) {
        player->UnlockShardDust();
        player->UnlockInfinityStone();
    }
    EXPECT_EQ(shardDust, 1);
    EXPECT_EQ(infinity, 1);
    EXPECT_TRUE(player->IsShardDustUnlocked());
    EXPECT_TRUE(log.Contains("Tried to unlock shard dust when it was already unlocked"));
    EXPECT_TRUE(log.Contains("Tried to unlock infinity stones when it was already unlocked"));
}

TEST_F(PlayerModelTest, ADailyResetClearsBothWarningsEvenWhenTheResetDateIsAhead) {
    LoadSave(R"({"AcceptedGeneralWarning": true, "AcceptedUnderleveledWarning": true})");
    EXPECT_FALSE(PlayerModel::instance()->AcceptedGeneralWarning) << "the load found the saved reset day behind";
    // Both flags are set again after the load, so that the calls below have something to clear.
    PlayerModel::instance()->AcceptedGeneralWarning = true;
    PlayerModel::instance()->AcceptedUnderleveledWarning = true;
    ASSERT_GT(player->NextDayReset(), ZVTime::CurrentTimeUTC());
    player->UpdateNextDayReset();
    EXPECT_TRUE(PlayerModel::instance()->AcceptedGeneralWarning) << "no reset passed yet";

    // The delegate clears the flags without regard to the date, unlike UpdateNextDayReset, which
    // leaves them while the next reset is still ahead.
    ZVTime::instance()->DailyResetDelegate.Invoke(0);
    EXPECT_FALSE(PlayerModel::instance()->AcceptedGeneralWarning);
    EXPECT_FALSE(PlayerModel::instance()->AcceptedUnderleveledWarning);
}

// ---- sync ----

constexpr std::string_view kFullSync = R"({
    "player": {"level": 4, "experience": 20, "soft_currency": 500, "hard_currency": 30, "guild_tokens": 7,
               "dungeon_tokens": 8, "campaign_tokens": 9, "time_stones": 10, "tournament_tokens": 11,
               "energy_tokens": 12, "dungeon_attempt_tokens": 13, "tournament_attempt_tokens": 14,
               "shard_dust": 15, "shard_dust_unlocked": true, "gauntlet_tokens": 16, "quest_points": 17,
               "username": "Ferris", "score": 42, "avatar_id": "iconFox", "client_settings": {"aimer_gesture": 1},
               "energy": 6, "legendary_hero_event_energy": 3, "holiday_event_energy": 2,
               "energy_recharge_start_time": "Mon, 17-Jun-2030 11:58:00 GMT"},
    "item": [{"item_type": "chest_key", "item_id": "gold_key", "amount": 3},
             {"item_type": "rune", "item_id": "gold_key", "amount": 99},
             {"item_type": "chest_key", "amount": 4},
             "not an item"],
    "energy_boost": {"energy_purchases_today": 2, "legendary_hero_event_energy_purchases_today": 1},
    "purchase_bonus_unlocks": {"infinity_stone": true}})";

TEST_F(PlayerModelTest, ASyncTakesTheServersValuesWithoutEvents) {
    // Both keys start with counts the sync does not send: gold_key is listed there and must go
    // from 9 to 3, silver_key is not and must keep 5.
    player->AddChestKeys("gold_key", 9);
    player->AddChestKeys("silver_key", 5);
    events.clear();
    player->Sync(Json(kFullSync));

    EXPECT_EQ(player->Level(), 4);
    EXPECT_EQ(player->XP(), 20);
    // The sync text has another order: there dungeon_tokens 8 comes before campaign_tokens 9. Its
    // dungeon_attempt_tokens 13 lands in the tower attempt tokens.
    const int want[] = {500, 30, 7, 9, 8, 10, 11, 12, 13, 14, 15, 16};  // in Currencies() order
    for (size_t i = 0; i < Currencies().size(); ++i)
        EXPECT_EQ(Currencies()[i].count(*player), want[i]) << ZVTool::GetEnumString(Currencies()[i].type);
    EXPECT_EQ(player->QuestPoints(), 17);
    EXPECT_TRUE(player->IsShardDustUnlocked());
    EXPECT_EQ(player->PlayerName(), "Ferris");
    EXPECT_EQ(player->Score(), 42);
    EXPECT_EQ(player->IconID(), "iconFox");
    EXPECT_EQ(player->clientSettings, Json(R"({"aimer_gesture": 1})"));
    // The rune in the item list shares the id gold_key, so its 99 would show up here if the item
    // type were not checked.
    EXPECT_EQ(player->ChestKeys(), (std::map<std::string, int>{{"gold_key", 3}, {"silver_key", 5}}))
        << "listed keys are replaced, others kept; a key without an id is skipped";
    EXPECT_TRUE(player->IsInfinityStoneUnlocked());
    EXPECT_EQ(player->Energy(), 6);
    EXPECT_EQ(player->MaxEnergy(), 16) << "the maximum follows the synced level";
    EXPECT_EQ(player->LegendaryHeroEventEnergy(), 3);
    EXPECT_EQ(player->HolidayEventEnergy(), 2);
    // The record says 11:58:00 and the fixture's clock starts at 12:00:00, hence two minutes back.
    // With 6 of 16 energy the pool is not full, so the refill runs.
    EXPECT_EQ(player->EnergyRechargeStartTime(), DateTimeOffset(start - std::chrono::minutes(2)));
    EXPECT_TRUE(player->IsEnergyCoroutineRunning());
    EXPECT_EQ(player->EnergyPurchasesToday(), 2);
    EXPECT_EQ(player->LegendaryHeroEventEnergyPurchasesToday(), 1);
    EXPECT_EQ(player->HolidayEventEnergyPurchasesToday(), 0);
    EXPECT_EQ(player->LastSyncTime(), ZVTime::CurrentTimeUTC());
    EXPECT_TRUE(events.empty()) << "a sync raises no change event";
}

TEST_F(PlayerModelTest, ASyncWithoutThePlayerSectionLeavesTheProfileAsItIs) {
    player->Sync(Json(kFullSync));
    // An offset other than zero is set by hand, so that a sync without a clock reading would be
    // caught if it reset the offset.
    ZVTime::SetServerOffset(std::chrono::minutes(5), std::chrono::hours(-5), {});
    SaveDict<ISavableGame> before;
    player->Save(before);
    const DateTimeOffset rechargeStart = player->EnergyRechargeStartTime();

    player->Sync(Json(R"({"item": [], "hero": {}})"));

    SaveDict<ISavableGame> after;
    player->Save(after);
    after.Set("lastSyncTime", *before.Find("lastSyncTime"));  // the one thing a sync always sets
    EXPECT_EQ(after, before);
    // The saved section has no key for the client settings, the two unlocks or the recharge start,
    // so comparing sections cannot cover them and they are checked one by one.
    EXPECT_EQ(player->clientSettings, Json(R"({"aimer_gesture": 1})"));
    EXPECT_TRUE(player->IsShardDustUnlocked());
    EXPECT_TRUE(player->IsInfinityStoneUnlocked());
    EXPECT_EQ(player->EnergyPurchasesToday(), 2);
    EXPECT_EQ(player->EnergyRechargeStartTime(), rechargeStart);
    EXPECT_EQ(ZVTime::CurrentTimeUTC() - DateTimeOffset(Now()), std::chrono::minutes(5)) << "the clock is untouched";
}

TEST_F(PlayerModelTest, KeysMissingFromThePlayerRecordKeepTheirValues) {
    player->Sync(Json(kFullSync));
    // The record names gold alone; an absent key must not be read as zero or as empty text.
    player->Sync(Json(R"({"player": {"soft_currency": 1}})"));
    EXPECT_EQ(player->Gold(), 1);
    EXPECT_EQ(player->Diamond(), 30);
    EXPECT_EQ(player->PlayerName(), "Ferris");
    EXPECT_EQ(player->IconID(), "iconFox");
    EXPECT_EQ(player->Score(), 42);
    EXPECT_EQ(player->Energy(), 6);
}

TEST_F(PlayerModelTest, TheServerClockIsTakenFromThirtySecondsApart) {
    struct Case {
        int aheadSeconds;
        int offsetSeconds;
    };
    // A server clock 20 seconds ahead or 29 behind counts as close enough and leaves the offset at
    // 0; 31 and -120 are taken whole, not reduced by the tolerance. The small differences come
    // first, while the offset is still zero, as one clock serves all cases.
    for (Case c : {Case{20, 0}, Case{-29, 0}, Case{31, 31}, Case{-120, -120}}) {
        // Built from the device clock, which the server offset does not touch, so an earlier case
        // does not shift the time sent in a later one.
        std::string utc = ZVTime::GetServerDateTimeOffsetString(DateTimeOffset(Now() + std::chrono::seconds(c.aheadSeconds)));
        player->Sync(Json(R"({"player": {"utc": ")" + utc + R"(", "utc_offset": -5}})"));
        EXPECT_EQ(ZVTime::CurrentTimeUTC() - DateTimeOffset(Now()), std::chrono::seconds(c.offsetSeconds)) << utc;
    }
}

TEST_F(PlayerModelTest, DaysSinceLastSyncCountsTheResetsBetweenTwoSyncs) {
    LoadSave("{}");
    player->Sync(Json("{}"));
    EXPECT_EQ(player->DaysSinceLastSync(), 0);
    // 49 hours take Monday 12:00 to Wednesday 13:00, with two daily resets in between.
    Jump(std::chrono::hours(49));
    player->Sync(Json("{}"));
    EXPECT_EQ(player->DaysSinceLastSync(), 2);
    EXPECT_EQ(player->LastSyncTime(), ZVTime::CurrentTimeUTC());
}

// ---- save and load ----

TEST_F(PlayerModelTest, ASavedPlayerLoadsBackWhole) {
    LoadSave("{}");
    player->Sync(Json(kFullSync));
    player->AddChestKeys("silver_key", 1);
    player->hasOpenedStore = true;
    player->hasRatedGame = true;
    PlayerModel::instance()->AcceptedUnderleveledWarning = true;
    ZVTime::TotalActiveGameTime() = 1234.5;
    SaveDict<ISavableGame> saved;
    player->Save(saved);

    std::vector<std::string> keys;
    for (const auto& [key, value] : saved) keys.push_back(key);
    // Order counts as well as presence, since the keys are compared as a list. The unlocks and
    // client settings are not among them, which is why the fresh model below lacks them after its
    // load.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "name", "iconID", "level", "xp", "gold", "diamond", "guildTokens", "dungeonTokens",
                        "campaignTokens", "timeStones", "tournamentTokens", "energyTokens", "towerAttemptTokens",
                        "tournamentAttemptTokens", "shardDust", "gauntletTokens", "questPoints", "score",
                        "hasRatedGame", "lastSyncTime", "hasOpenedStore", "chestKeys", "GameTime",
                        "AcceptedGeneralWarning", "AcceptedUnderleveledWarning", "NextDayReset",
                        "EnergyPurchasesToday", "energy", "legendaryHeroEventEnergy", "holidayEventEnergy"}));

    // A new run: the JSON text of the save file, a fresh model.
    auto text = engine::ToJson(engine::Value(engine::Dictionary(saved)));
    InstanceManager::DestroyAllInstance();
    // The clock moves on by a second, so saved times that match after the load come from the save
    // and not from the present moment.
    RunSeconds(1);
    // The active game time is not part of the model instance, so destroying the instances does not
    // clear it. Without this line, the 1234.5 checked below could be left over from before the
    // save.
    ZVTime::TotalActiveGameTime() = 0;
    PlayerModel::instance()->AcceptedUnderleveledWarning = false;
    // The fixture's pointer still refers to the destroyed model, so it has to be replaced before
    // it is used again.
    player = PlayerModel::instance();
    ASSERT_FALSE(player->IsShardDustUnlocked()) << "a fresh model";
    player->Load(SaveDict<ISavableGame>(Json(text)));

    SaveDict<ISavableGame> reloaded;
    player->Save(reloaded);
    // Saving again and comparing whole sections covers each saved key at once, including those
    // without a check of their own.
    EXPECT_EQ(reloaded, saved);
    EXPECT_EQ(player->Energy(), 6);
    EXPECT_EQ(player->MaxEnergy(), 16);
    EXPECT_EQ(ZVTime::TotalActiveGameTime(), 1234.5);
    EXPECT_FALSE(player->IsShardDustUnlocked()) << "unlocks come back with the next sync";
    EXPECT_FALSE(player->IsInfinityStoneUnlocked());
    EXPECT_TRUE(player->clientSettings.Empty());
}

TEST_F(PlayerModelTest, ChangesAreSavedASecondLater) {
    // The process id keeps test processes that run side by side out of each other's folder, and
    // the removal clears what an earlier process with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("brackenfall-player-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::DataFolder::SetPath(folder);
    SaveModel::EnableSaving();
    player->AddGold(5);
    player->UpdatePlayerNameUI("Ferris");
    EXPECT_EQ(SaveModel::GetSaveString(SaveCategory::ISavableGame), "") << "not at once";
    // Two frames of one second each outlast the delay between a change and its save.
    RunSeconds(2);
    const std::string saved = SaveModel::GetSaveString(SaveCategory::ISavableGame);
    // The text matches just when the name is the first key of the section, so moving it in Save
    // breaks this check.
    EXPECT_NE(saved.find(R"("PlayerModel":{"name":"Ferris")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("gold":5)"), std::string::npos) << saved;
    // The path is reset before the folder is removed, so the data folder no longer points at it.
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}

TEST_F(PlayerModelTest, AnEmptySaveGivesLevelOneAndFullEnergyAndStartsEveryScheduleNow) {
    // The jump sets the present 90 minutes apart from the start, so a time stamp taken when the
    // model was made would fail the checks below.
    Jump(std::chrono::minutes(90));
    LoadSave("{}");
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->Gold(), 0);
    EXPECT_EQ(player->MaxEnergy(), 10);
    EXPECT_EQ(player->LastSyncTime(), DateTimeOffset(Now())) << "the device's time";
    EXPECT_EQ(player->EnergyRechargeStartTime(), ZVTime::CurrentTimeUTC());
    EXPECT_EQ(player->LegendaryHeroEventEnergyRechargeStartTime(), ZVTime::CurrentTimeUTC());
    // The pool is full, 10 of 10 at level 1, and no refill runs. The recharge start is set to now
    // even so, and the time to the next tick reads as the whole 3 minutes.
    EXPECT_EQ(player->TimeUntilNextEnergyTick(), std::chrono::minutes(3)) << "one whole interval";
    EXPECT_EQ(player->Energy(), player->MaxEnergy()) << "a new player's energy starts full";
    EXPECT_FALSE(player->IsEnergyCoroutineRunning()) << "a full pool does not refill";
}

}  // namespace
