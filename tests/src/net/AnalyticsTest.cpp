/*
 * Follows an analytics event from the hub's methods, through the events it raises, to the sinks,
 * whose output is read back as log lines that start with [Analytics]. The fixture starts a whole
 * game for each of its tests on a folder of its own, so an event marked as tracked in one test is
 * not found by the next. The tests watch at two points: a subscription on the hub shows what is
 * raised, and the captured debug log shows what was made of it. The conversion of a price to an
 * amount is checked without a game.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/net/AnalyticsController.h"
#include "src/net/AnalyticsSinks.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// The game started in a fresh data folder, its analytics hub and sinks made by start-up.
class Analytics : public testing::Test {
protected:
    Analytics() {
        // The path has to be set before the game is made, so that start-up works in the temporary
        // folder.
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        run->engine.RunFrames(2);
        // Fetched after the two frames have run; several tests assert that it is not null before
        // they use it.
        hub = AnalyticsController::instance();
    }
    ~Analytics() override {
        // The game ends while the data path is still set and the folder still exists, since
        // members are destroyed after this body.
        run.reset();
        engine::DataFolder::SetPath({});
    }

    /// The analytics lines of the log at `level`.
    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> lines;
        // Matches by prefix, so the log lines of other parts of the game do not disturb an exact
        // comparison.
        for (const engine::LogMessage& m : log.OfLevel(level))
            if (m.text.starts_with("[Analytics]")) lines.push_back(m.text);
        return lines;
    }

    testsupport::TempFolder folder;
    testsupport::LogCapture log;
    // Optional, so that the game can be made in the constructor's body after the path is set, and
    // ended before the path is cleared.
    std::optional<testsupport::GameRun> run;
    // Not owned here; it is used while `run` is alive.
    AnalyticsController* hub = nullptr;
};

TEST(AnalyticsPurchase, TheAmountIsThePriceInMinorUnitsRoundedHalvesToEven) {
    struct Case {
        double price;
        int amount;
    };
    // The halves tell the rounding rules apart: 0.995 gives 99.5 and goes up to 100, 1.985 gives
    // 198.5 and goes down to 198, 0.125 gives 12 and 0.375 gives 38. Rounding halves up would give
    // 199 and 13 instead.
    const Case cases[] = {{0.995, 100}, {1.985, 198}, {4.99, 499}, {0.125, 12}, {0.375, 38}, {0, 0}, {99.99, 9999}};
    for (const Case& c : cases) EXPECT_EQ(ExternalAnalyticsController::AmountInMinorUnits(c.price), c.amount) << c.price;
}

TEST_F(Analytics, APurchaseMarksAPayingPlayerOnceAndReachesTheServiceEachTimeWithItsAmount) {
    ASSERT_NE(hub, nullptr);
    // Drops any earlier mark, so that the first purchase below counts as the player's first.
    AnalyticsController::RemoveTrackedEvent(AnalyticEvent::PayUsers);
    int paying = 0;
    auto counting = hub->CampaignEvent.Subscribe([&](AnalyticEvent event, const engine::Dictionary&) {
        if (event == AnalyticEvent::PayUsers) ++paying;
    });
    hub->IAPPurchasedHandler({.currencyCode = "EUR", .price = 0.995, .itemName = "diamonds1", .receipt = "abcd"});
    hub->IAPPurchasedHandler({.currencyCode = "USD", .price = 1.985, .itemName = "special2", .receipt = ""});
    EXPECT_EQ(paying, 1);
    EXPECT_TRUE(AnalyticsController::IsEventTracked(AnalyticEvent::PayUsers));
    // Both purchases have a line, although the second raised no PayUsers. The receipt is given by
    // its length, 4 bytes for the first and 0 for the empty one, and its text does not appear.
    EXPECT_EQ(Lines(engine::LogLevel::Debug),
              (std::vector<std::string>{"[Analytics] purchase EUR 100 diamonds1 diamonds1 IAP receipt of 4 bytes",
                                        "[Analytics] purchase USD 198 special2 special2 IAP receipt of 0 bytes"}));
}

TEST_F(Analytics, EventsReachTheLogAsDebugLinesWithTheServiceIds) {
    ASSERT_NE(hub, nullptr);
    hub->LogDesignEvent("CoreGameStats.MainGameComplete.3-7.Turns", 5);
    // The item is logged up to its first dot, so chest.gold.big becomes chest, while rune below
    // has no dot and stays whole.
    hub->ResourceSourceEvent.Invoke(ResourceType::Gold, 20, ResourceItemType::Chest, "chest.gold.big");
    hub->ResourceSinkEvent.Invoke(ResourceType::Diamonds, 3, ResourceItemType::Craft, "rune");
    hub->LogProgressionEvent(GameType::MainGame, "3", "7", ProgressionType::Retired);
    // An undefined progression is not filtered out; it is logged like the others.
    hub->LogProgressionEvent(GameType::Dungeon, "1", "2", ProgressionType::Undefined);

    // In the design name dots become colons and the hyphen of 3-7 stays. The whole list is
    // compared, so an extra analytics line from start-up would fail this too.
    EXPECT_EQ(Lines(engine::LogLevel::Debug), (std::vector<std::string>{
                                                  "[Analytics] design CoreGameStats:MainGameComplete:3-7:Turns 5",
                                                  "[Analytics] resource Source Gold 20 Chest chest",
                                                  "[Analytics] resource Sink Diamonds 3 Craft rune",
                                                  "[Analytics] progression Retired MainGame 3 7",
                                                  "[Analytics] progression Undefined Dungeon 1 2",
                                              }));
    for (auto level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
        EXPECT_TRUE(Lines(level).empty()) << "analytics is never said aloud";
}

TEST_F(Analytics, AUniqueCampaignEventIsReportedOncePerInstall) {
    std::vector<AnalyticEvent> reported;
    auto sub = hub->CampaignEvent.Subscribe([&](AnalyticEvent event, const engine::Dictionary& args) {
        // The mark is set before subscribers run, so one that asks during the event already finds
        // it tracked.
        EXPECT_TRUE(AnalyticsController::IsEventTracked(event)) << "marked before it is raised";
        EXPECT_TRUE(args.Empty());
        reported.push_back(event);
    });
    // The key contains the enumerator's name, so renaming an enumerator changes its key.
    EXPECT_EQ(AnalyticsController::GetEventSaveKey(AnalyticEvent::PayUsers), "analytics_event_PayUsers");
    hub->LogUniqueCampaignEvent(AnalyticEvent::PayUsers);
    hub->LogUniqueCampaignEvent(AnalyticEvent::PayUsers);
    EXPECT_EQ(reported, std::vector{AnalyticEvent::PayUsers});

    // Without its mark the event counts as new, and the next call raises it a second time.
    AnalyticsController::RemoveTrackedEvent(AnalyticEvent::PayUsers);
    EXPECT_FALSE(AnalyticsController::IsEventTracked(AnalyticEvent::PayUsers));
    hub->LogUniqueCampaignEvent(AnalyticEvent::PayUsers);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(Analytics, BattleResultsMapToProgressionTypes) {
    using Result = ServerAPI::CoreGame::ResultEnum;
    // Pass is the result that counts as Complete; Win falls to Undefined like None, and Restart is
    // reported as Retired.
    const std::pair<Result, ProgressionType> cases[] = {
        {Result::None, ProgressionType::Undefined},  {Result::Pass, ProgressionType::Complete},
        {Result::Fail, ProgressionType::Fail},       {Result::Retired, ProgressionType::Retired},
        {Result::Restart, ProgressionType::Retired}, {Result::Win, ProgressionType::Undefined},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(AnalyticsController::GetProgressionType(result), expected) << ZVTool::GetEnumString(result);
}

TEST_F(Analytics, ABattlesFiguresBecomeDesignEventsOnlyForAnEndAfterTwoTurns) {
    ASSERT_NE(hub, nullptr);
    std::vector<std::string> names;
    std::vector<double> values;
    auto sub = hub->DesignEvent.Subscribe([&](const std::string& name, double value) {
        names.push_back(name);
        values.push_back(value);
    });
    const BattleProgressStats played{.turns = 4, .stars = 2, .heroes = {{7, 12}, {3, 5}}};
    hub->LogProgression(ProgressionType::Start, GameType::MainGame, "1", "2", played);
    hub->LogProgression(ProgressionType::Retired, GameType::MainGame, "1", "2", played);
    // One turn is too few even for a completed battle; the next call has turns enough but lists no
    // heroes.
    hub->LogProgression(ProgressionType::Complete, GameType::MainGame, "1", "2", {.turns = 1, .heroes = {{7, 12}}});
    hub->LogProgression(ProgressionType::Fail, GameType::Dungeon, "D1", "3", {.turns = 5});
    EXPECT_TRUE(names.empty()) << "a start, a retreat, a one-turn battle and one without heroes report no figures";

    hub->LogProgression(ProgressionType::Complete, GameType::MainGame, "1", "2", played);
    const std::string prefix = "CoreGameStats.MainGameComplete.1-2";
    // Heroes keep the order of the list, each giving its id and then its level, so {7, 12} and {3,
    // 5} fill the first four places before stars, player level and turns.
    ASSERT_EQ(names, (std::vector<std::string>{prefix + ".HeroId", prefix + ".HeroLevel", prefix + ".HeroId",
                                               prefix + ".HeroLevel", prefix + ".Stars", prefix + ".PlayerLevel",
                                               prefix + ".Turns"}));
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], 12);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(values[3], 5);
    // The value at index 5 is the player's level, which comes from the started game and not from
    // `played`, so it is not compared.
    EXPECT_EQ(values[4], 2);
    EXPECT_EQ(values[6], 4);
}

}  // namespace
