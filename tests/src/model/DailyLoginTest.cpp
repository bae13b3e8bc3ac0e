/*
 * Drives the daily login calendar model through its documents, server replies, claiming and unlock
 * rules, and checks the results through its getters and the captured log. The calendar is a
 * singleton, so the fixture holds a plain pointer to it, and a test that restarts on another
 * document folder must fetch that pointer again. Server data enters by two routes: a sync may move
 * the position at any time, while the unlock reply is accepted once. The unlock tests put the
 * player just below the needed level and then level up in a menu or in a battle, because the game
 * state at that moment decides when the calendar opens.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/composition/GameRegistrations.h"
#include "src/app/GameController.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "tests/src/model/LoginEnergyFixture.h"

namespace {

using itemtest::Json;
using itemtest::New;
using itemtest::Old;
using loginenergytest::Reply;

// Tests start with the calendar of the fixture's own documents. The pointer is not owned here.
class DailyLogin : public loginenergytest::LoginEnergyFixture {
protected:
    DailyLogin() { calendar = DailyLoginRewardsModel::instance(); }
    // These three values are statics reached through GameController, so they outlive the fixture.
    // Without the reset, a state such as CoreGame set by one test would still hold when the next
    // one starts.
    ~DailyLogin() override {
        GameController::gameState() = GameState::Init;
        GameController::gameMode() = GameMode::Offline;
        GameController::isGameLoaded() = false;
    }

    // Builds the sync section by hand. The flag has to be written as the JSON words true and
    // false, since to_string would give 1 or 0. With available false, ClaimedTodaysReward()
    // answers true.
    void SyncPosition(int day, int month, bool available) {
        calendar->Sync(Json(R"({"login_calendar": {"day_index": )" + std::to_string(day) + R"(, "month_index": )" +
                            std::to_string(month) + R"(, "reward_available": )" + (available ? "true" : "false") +
                            "}}"));
    }

    DailyLoginRewardsModel* calendar = nullptr;
};

// ---- the documents ----

TEST_F(DailyLogin, ReadsTheCalendarTheBonusAndTheHeroSchedule) {
    // The keys run from 0, so 29 entries reach day 28, the entry that holds the monthly bonus. The
    // size is asserted because the at() calls below would throw on a missing day.
    ASSERT_EQ(calendar->AllRewards().size(), 29u);
    const DailyLoginRewardInfo& day3 = calendar->AllRewards().at(3);
    EXPECT_EQ(day3.Day, 3);
    EXPECT_EQ(day3.RewardType, "Scroll");
    EXPECT_EQ(day3.RewardID, "SkillScrollCommon");
    EXPECT_EQ(day3.RewardAmount, 2);
    EXPECT_EQ(calendar->AllRewards().at(0).RewardID, "");

    ASSERT_NE(calendar->BonusReward(), nullptr);
    EXPECT_EQ(calendar->BonusReward()->RewardType, "HeroOfTheMonth");
    EXPECT_EQ(calendar->BonusReward()->RewardAmount, 20);

    EXPECT_EQ(calendar->GetHeroOfTheMonth(1), "HeroB");
    // A month the schedule leaves empty or does not reach shows a hero that exists.
    EXPECT_EQ(calendar->GetHeroOfTheMonth(2), "Hero01");
    EXPECT_EQ(calendar->GetHeroOfTheMonth(40), "Hero01");
}

// With two entries there is no entry 28, so the bonus must come back as null rather than as some
// other day.
TEST_F(DailyLogin, AShortOrMalformedCalendarIsLoggedAndHasNoBonus) {
    const auto folder = std::filesystem::path(TEST_FIXTURE_DIR) / "LoginEnergyFixture" / "ShortCalendar";
    RestartOn(folder);
    calendar = DailyLoginRewardsModel::instance();
    EXPECT_EQ(calendar->AllRewards().size(), 2u);
    EXPECT_EQ(calendar->BonusReward(), nullptr);
    EXPECT_TRUE(log_.Contains("\"DailyLoginCalendar\" has 2 entries; the monthly bonus is entry 28"));
    EXPECT_TRUE(log_.Contains("\"MonthlyHeroSchedule\" is not a JSON array"));
    EXPECT_TRUE(calendar->AllHeroes().empty());
}

// Both spellings of the soft currency give Gold, and an unknown type gives None together with a
// log line.
TEST_F(DailyLogin, RewardTypesResolveToItemTypes) {
    const struct {
        const char* rewardType;
        ItemType expected;
    } cases[] = {
        {"HeroOfTheMonth", ItemType::Shard}, {"SoftCurrency", ItemType::Gold}, {"HardCurrency", ItemType::Diamond},
        {"soft_currency", ItemType::Gold},   {"Scroll", ItemType::Scroll},     {"Potion", ItemType::Potion},
        {"TimeStones", ItemType::TimeStone}, {"HeroShards", ItemType::Shard},  {"Nonsense", ItemType::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyLoginRewardsModel::GetItemTypeFromRewardType(c.rewardType), c.expected) << c.rewardType;
    EXPECT_TRUE(log_.Contains("RewardType Nonsense doesn't match any ItemType."));
}

TEST_F(DailyLogin, EveryBuiltInEntryIsARealItemOfARealThing) {
    // From here the test reads the game's own documents instead of the fixture's, so the calendar
    // must be fetched again after the restart.
    RestartOn(builtInRoot_);
    calendar = DailyLoginRewardsModel::instance();
    ASSERT_GE(calendar->AllRewards().size(), 29u);
    ASSERT_NE(calendar->BonusReward(), nullptr);

    // Returns the top-level keys of a JSON document, which are its ids. A document that does not
    // parse fails the test and yields an empty set, so the lookups below fail too instead of
    // crashing.
    auto keysOf = [](std::string_view document) {
        std::set<std::string> keys;
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(document));
        EXPECT_TRUE(parsed && parsed.Value().IsDictionary()) << document;
        if (parsed && parsed.Value().IsDictionary())
            for (const auto& [key, value] : parsed.Value().AsDictionary()) keys.insert(key);
        return keys;
    };
    const std::set<std::string> heroes = keysOf("Heroes");
    const std::set<std::string> scrolls = keysOf("Scrolls");
    const std::set<std::string> potions = keysOf("Potions");

    for (const auto& [day, entry] : calendar->AllRewards()) {
        const ItemType type = DailyLoginRewardsModel::GetItemTypeFromRewardType(entry.RewardType);
        EXPECT_NE(type, ItemType::None) << "day " << day << ": " << entry.RewardType;
        EXPECT_GT(entry.RewardAmount, 0) << "day " << day;
        // Scroll and potion ids can be looked up in a document of their own; for the other types
        // the check ends at a known type and a positive amount.
        if (type == ItemType::Scroll || type == ItemType::Potion) {
            const auto& known = type == ItemType::Scroll ? scrolls : potions;
            EXPECT_TRUE(known.contains(entry.RewardID)) << "day " << day << ": " << entry.RewardID;
        }
    }
    ASSERT_FALSE(calendar->AllHeroes().empty());
    for (const auto& [month, hero] : calendar->AllHeroes()) EXPECT_TRUE(heroes.contains(hero)) << "month " << month;
    EXPECT_TRUE(heroes.contains(std::string(DailyLoginRewardsModel::DEFAULT_HERO_OF_THE_MONTH)));
}

// ---- the server's position ----

TEST_F(DailyLogin, ASyncWithoutTheCalendarLeavesItAsItIs) {
    SyncPosition(5, 1, false);
    EXPECT_NO_THROW(calendar->Sync(Json(R"({"player": {"level": 3}})")));
    EXPECT_EQ(calendar->CurrentDayIndex(), 5);
    EXPECT_EQ(calendar->CurrentMonthIndex(), 1);
    EXPECT_TRUE(calendar->ClaimedTodaysReward());

    // A section without keys reads the server's defaults: day 0, month 0, reward available.
    calendar->Sync(Json(R"({"login_calendar": {}})"));
    EXPECT_EQ(calendar->CurrentDayIndex(), 0);
    EXPECT_EQ(calendar->CurrentMonthIndex(), 0);
    EXPECT_FALSE(calendar->ClaimedTodaysReward());
}

TEST_F(DailyLogin, OnlyTheFirstSuccessfulUnlockReplyMovesTheCalendar) {
    const std::string unlocked =
        R"({"unlocked_login_calendar": {"day_index": 4, "month_index": 2, "reward_available": true}})";
    // Three replies that must change nothing: a 500 status, an error in the body beside the
    // calendar section, and a good reply without the section. The day therefore stays at 0.
    calendar->OnServerResponse(Reply(unlocked, 500));
    calendar->OnServerResponse(
        Reply(R"({"_error": {"identifier": 1211, "name": "Refused"}, "unlocked_login_calendar": {"day_index": 4}})"));
    calendar->OnServerResponse(Reply(R"({"player": {}})"));
    EXPECT_EQ(calendar->CurrentDayIndex(), 0);

    calendar->OnServerResponse(Reply(unlocked));
    EXPECT_EQ(calendar->CurrentDayIndex(), 4);
    EXPECT_EQ(calendar->CurrentMonthIndex(), 2);

    calendar->OnServerResponse(
        Reply(R"({"unlocked_login_calendar": {"day_index": 9, "month_index": 3, "reward_available": false}})"));
    // The second good reply carries day 9 and a claimed reward, yet both values still come from
    // the first one.
    EXPECT_EQ(calendar->CurrentDayIndex(), 4);
    EXPECT_FALSE(calendar->ClaimedTodaysReward());
    // The sync still moves it.
    SyncPosition(6, 2, true);
    EXPECT_EQ(calendar->CurrentDayIndex(), 6);
}

// ---- claiming ----

TEST_F(DailyLogin, NothingIsClaimedWhenTheServerSaysItWasOrTheDayIsUnknown) {
    SyncPosition(0, 0, false);
    EXPECT_FALSE(calendar->ClaimLoginReward());
    EXPECT_EQ(Player().Gold(), 0);

    // The entries end at day 28, so day 31 has none. The claim fails but must leave the reward
    // unclaimed and the screen unblocked.
    SyncPosition(31, 0, true);
    EXPECT_FALSE(calendar->ClaimLoginReward());
    EXPECT_FALSE(calendar->ClaimedTodaysReward());
    EXPECT_TRUE(log_.Contains("The calendar has no entry for day 31; nothing claimed"));
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive()) << "nothing sent, nothing blocked";
}

TEST_F(DailyLogin, TheBonusCountsAsReachedFromItsEntryOn) {
    // Day 27 and day 28 are the two sides of the limit; day 29 shows that the bonus stays reached
    // afterwards.
    for (auto [day, reached] : {std::pair{0, false}, {27, false}, {28, true}, {29, true}}) {
        SyncPosition(day, 0, true);
        EXPECT_EQ(calendar->ShowBonusReward(), reached) << day;
    }
}

// ---- unlocking ----

TEST_F(DailyLogin, TheStartUpPanelWaitsForTheUnlockLevel) {
    ServerVarsModel::DailyLoginRewardsUnlockLevel = 3;
    LoadPlayerAtLevel(2);
    EXPECT_FALSE(calendar->DailyLoginRewardsUnlocked());
    EXPECT_FALSE(calendar->ShowCalendarPanelOnStartup());
    LoadPlayerAtLevel(3);
    EXPECT_TRUE(calendar->ShowCalendarPanelOnStartup());
}

// Leaves the player at level 1 with the unlock at level 2 and the game-loaded handler already run,
// so that a single LevelUp() crosses the limit.
class DailyLoginUnlock : public DailyLogin {
protected:
    DailyLoginUnlock() {
        ServerVarsModel::DailyLoginRewardsUnlockLevel = 2;
        LoadPlayerAtLevel(1);
        calendar->GameLoadedHandler();
    }
    // Counts openings by their log line, so rewording that message in the model makes this count
    // 0.
    int Openings() const {
        int count = 0;
        for (const auto& message : log_.messages)
            count += message.text.find("Opening the daily login calendar") != std::string::npos;
        return count;
    }
    // Adds exactly the experience the current level asks for, which is one level and no more.
    void LevelUp() { Player().AddXP(Player().GetCurrentRequiredXP()); }
};

TEST_F(DailyLoginUnlock, ReachingTheLevelInTheMenusOpensTheCalendarAtOnce) {
    GameController::gameState() = GameState::Menu;
    LevelUp();
    EXPECT_EQ(Openings(), 1);
    EXPECT_FALSE(calendar->registerredGameStateDelegate());
    // Only the unlocking level-up opens it.
    LevelUp();
    EXPECT_EQ(Openings(), 1);
}

TEST_F(DailyLoginUnlock, ReachingTheLevelInABattleOpensTheCalendarAtEachReturnToTheMenus) {
    RegisterGame();  // what the start-up installs before the spine wakes
    GameController& spine = *engine::GameObject::Create("Spine")->AddComponent<GameController>();
    GameController::gameState() = GameState::CoreGame;
    LevelUp();
    EXPECT_EQ(Openings(), 0);
    EXPECT_TRUE(calendar->registerredGameStateDelegate());

    // The delegate is invoked by hand with the new state. Going back to CoreGame opens nothing,
    // and the second return to the menus raises the count from 1 to 2.
    spine.GameStateChangedDelegate.Invoke(GameState::Menu);
    EXPECT_EQ(Openings(), 1);
    spine.GameStateChangedDelegate.Invoke(GameState::CoreGame);
    spine.GameStateChangedDelegate.Invoke(GameState::Menu);
    EXPECT_EQ(Openings(), 2);
}

}  // namespace
