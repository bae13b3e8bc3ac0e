/*
 * Ends running battles through the controller and checks what is left behind: the game parameters,
 * the logged result request, the stars, the dialog and analytics events, and the results handed
 * back. A test starts a battle with StartBattle, may edit its state, calls EndGame or a related
 * entry such as ExitCoreGame, and then steps the engine, because part of the work follows one
 * second later and the hand-back comes only after the screen has closed. Requests are read from
 * the fixture's log and hand-backs from `completions`. Both outlive a single battle, so loops that
 * count per case clear them first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/net/AnalyticsController.h"
#include "tests/src/battle/controller/end/EndFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using endtest::EndFixture;

/// `turns` player turns as the battle raises their starts and ends.
void PlayTurns(CoreGameController& controller, int turns) {
    // The events are raised directly on the controller, so no shot and no engine step is needed.
    // Each start is paired with its end, and 0 turns raise nothing.
    for (int i = 0; i < turns; ++i) {
        controller.Events().OnTurnStartPlayer.Invoke();
        controller.Events().OnTurnEndPlayer.Invoke();
    }
}

// Adds readers for what an end writes: the JSON body of a logged request, and dictionary entries
// whose absence is reported by key.
class EndGame : public EndFixture {
protected:
    /// The body of the one logged request to `endpoint`, or nothing when none was logged.
    std::optional<engine::Dictionary> RequestBody(const std::string& endpoint) const {
        // Stays empty until a matching line parses, so callers assert on it before dereferencing.
        // A second match fails the test at the check inside the loop.
        std::optional<engine::Dictionary> body;
        for (const engine::LogMessage& message : log.messages) {
            // Comparing with 0 accepts only messages that begin with this prefix. The space after
            // the endpoint keeps a longer path with the same beginning from matching.
            if (message.text.find("[ServerAPI] POST " + endpoint + " ") != 0) continue;
            EXPECT_FALSE(body) << "one request to " << endpoint;
            // The JSON starts right after the five characters of "body " and runs to the end of
            // the message.
            const size_t at = message.text.find("body ");
            auto parsed = engine::Value::FromJson(message.text.substr(at + 5));
            EXPECT_TRUE(parsed.Ok()) << message.text;
            if (parsed.Ok()) body = parsed.Value().AsDictionary();
        }
        return body;
    }
    // The failure recorded for a missing key is non-fatal and names the key, which tells apart the
    // many lookups a single test makes.
    static const engine::Value* Key(const engine::Dictionary& dictionary, std::string_view key) {
        const engine::Value* value = dictionary.Find(key);
        EXPECT_NE(value, nullptr) << key;
        return value;
    }
};

// One row of the game type table. `backend` is read only when `request` is set; a null `request`
// demands that the end logs no "[ServerAPI]" line at all.
struct GameTypeCase {
    const char* name;
    GameType gameType;
    ResultEnum result;
    bool stars;              // "Stars" written by the star rule
    const char* request;     // endpoint of the result request, or null
    const char* backend;     // the server it goes to
    bool handedBack;         // the completion action takes the parameters back (no reply needed;
                             // this build's request layer sends nothing, so no reply comes)
};

// All rows share one fixture. A row that is not handed back leaves the game in its battle state,
// and the next StartBattle then goes through the menu first.
TEST_F(EndGame, WritesItsParametersAndSettlesTheResultByGameType) {
    const GameTypeCase cases[] = {
        {"campaign win", GameType::MainGame, ResultEnum::Pass, true, "/stage/complete", "Api", true},
        {"lost campaign battle", GameType::MainGame, ResultEnum::Fail, true, "/stage/complete", "Api", true},
        // Offline, the dungeon's end is answered by the rulebook (here refused: the fixture's
        // battle names no dungeon) and the battle is handed back.
        {"dungeon", GameType::Dungeon, ResultEnum::Pass, false, "/dungeon/stage/complete", "Api", true},
        {"tournament", GameType::Tournament, ResultEnum::Fail, false, "/tournament/submit_score", "Tournament", false},
        // Offline, the gauntlet result is refused at once and the battle is handed back.
        {"gauntlet", GameType::Gauntlet, ResultEnum::Pass, false, "/gauntlet/stage/complete", "Api", true},
        {"event", GameType::GeneralizedEvent, ResultEnum::Fail, true, "/generalized_event/stage/complete", "Api",
         false},
        {"practice", GameType::Offline, ResultEnum::Pass, false, nullptr, nullptr, true},
        {"simulation", GameType::Simulation, ResultEnum::Fail, false, nullptr, nullptr, true},
        {"retired", GameType::MainGame, ResultEnum::Retired, false, nullptr, nullptr, true},
        {"restart", GameType::Tournament, ResultEnum::Restart, false, nullptr, nullptr, true},
    };
    for (const GameTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The count checked at the end of the case is 0 or 1, so results of earlier rows must not
        // remain.
        completions.clear();
        StartBattle(c.gameType, {{"StageIndex", 4}, {"TotalShotsFor3Stars", 7}});
        // Cleared after the start and before the end, so that the request checks below see nothing
        // from starting this battle or from the previous row.
        log.messages.clear();
        // Set before EndGame, which copies both into the parameters. The values 6 and 2 differ
        // from each other and from 0, so a swapped or defaulted entry would show.
        BattleStateEditor::Of(*controller).Turn = 6;
        BattleStateEditor::Of(*controller).BonusRowsSpawned = 2;

        // The checks up to the next RunSeconds run without an engine step: the flag and these
        // parameters must be in place when EndGame returns.
        controller->EndGame(c.result);
        EXPECT_TRUE(controller->State().gameEnded);
        const engine::Dictionary& parameters = controller->GameParameters();
        EXPECT_EQ(Key(parameters, "result")->AsString(), ZVTool::GetEnumString(c.result));
        EXPECT_EQ(Key(parameters, "Turn")->AsInt(), 6);
        EXPECT_EQ(Key(parameters, "BonusRowsSpawned")->AsInt(), 2);
        EXPECT_EQ(Key(parameters, "StageIndex")->AsInt(), 4) << "a key the battle holds is kept";
        EXPECT_EQ(Key(parameters, "AreaIndex")->AsInt(), 0) << "a missing stage key gets its default";
        EXPECT_EQ(Key(parameters, "WorldID")->AsString(), "");
        for (const char* key : {"AreaID", "DifficultyIndex", "MaxEnemyRowMinusStartingCount",
                                "RowsSpawnedMinusStartingCount", "IsBossWave"})
            EXPECT_TRUE(parameters.Contains(key)) << key;

        // Goes past the one-second end delay. Stars and the result request are looked at only from
        // here on, while the hand-back may need the further wait below.
        RunSeconds(1.2);
        EXPECT_EQ(controller->GameParameters().Contains("Stars"), c.stars);
        if (c.handedBack) RunUntilHandedBack();
        if (c.request) {
            EXPECT_TRUE(log.Contains(std::string("POST ") + c.request + " to " + c.backend)) << c.request;
            std::optional<engine::Dictionary> body = RequestBody(c.request);
            ASSERT_TRUE(body);
            EXPECT_EQ(Key(*body, "result")->AsString(), ZVTool::GetEnumString(c.result));
            EXPECT_TRUE(body->Contains("metrics"));
        } else {
            EXPECT_FALSE(log.Contains("[ServerAPI]")) << "no request";
        }
        ASSERT_EQ(completions.size(), c.handedBack ? 1u : 0u);
        if (c.handedBack) {
            EXPECT_EQ(Key(completions[0], "result")->AsString(), ZVTool::GetEnumString(c.result));
            EXPECT_EQ(completions[0].Contains("Stars"), c.stars) << "the final parameters";
        }
    }
}

// Order of precedence for a key: the battle's own value, then the given dictionary, then the
// default.
TEST_F(EndGame, AnEndDictionaryFillsOnlyTheKeysTheBattleLacks) {
    StartBattle(GameType::Offline, {{"StageIndex", 4}});
    // StageIndex 9 loses to the battle's 4, while AreaID is missing there and is taken over. The
    // text "3" arrives as the number 3 because AreaIndex has a numeric default. Turn 12 is kept
    // instead of being replaced by the battle's own turn number.
    const engine::Dictionary given{{"StageIndex", 9}, {"AreaID", "A7"}, {"AreaIndex", "3"}, {"Turn", 12}};
    controller->EndGame(ResultEnum::Pass, &given);
    const engine::Dictionary& parameters = controller->GameParameters();
    EXPECT_EQ(Key(parameters, "StageIndex")->AsInt(), 4) << "held by the battle";
    EXPECT_EQ(Key(parameters, "AreaID")->AsString(), "A7");
    EXPECT_EQ(Key(parameters, "AreaIndex")->AsInt(), 3) << "converted like its default";
    EXPECT_EQ(Key(parameters, "Turn")->AsInt(), 12);
}

// The two battles use different endpoints, so RequestBody can tell their requests apart without
// clearing the log in between.
TEST_F(EndGame, TheResultRequestsCarryTheirModesBodies) {
    StartBattle(GameType::Gauntlet, {{"id", "Node7"}});
    controller->EndGame(ResultEnum::Pass);
    RunSeconds(1.2);
    std::optional<engine::Dictionary> gauntlet = RequestBody("/gauntlet/stage/complete");
    ASSERT_TRUE(gauntlet);
    EXPECT_EQ(Key(*gauntlet, "id")->AsString(), "Node7");
    const engine::Dictionary rewards = Key(*gauntlet, "coregame_rewards")->AsDictionary();
    EXPECT_EQ(Key(rewards, "SoftCurrency")->AsInt(), 0) << "no game type has stage gold";

    StartBattle(GameType::GeneralizedEvent, {{"EventID", "Frost"}, {"ChapterIndex", 2}, {"ChapterID", "C2"},
                                             {"StageIndex", 3}});
    // One started turn against a budget of 4 gives the 3 stars expected in the body (1 < 4). The
    // budget is edited before EndGame because the star rule runs as part of the end.
    PlayTurns(*controller, 1);
    BattleStateEditor::Of(*controller).ShotsFor3Stars = 4;
    controller->EndGame(ResultEnum::Pass);
    RunSeconds(1.2);
    std::optional<engine::Dictionary> event = RequestBody("/generalized_event/stage/complete");
    ASSERT_TRUE(event);
    EXPECT_EQ(Key(*event, "event_id")->AsString(), "Frost");
    EXPECT_EQ(Key(*event, "chapter_number")->AsInt(), 2);
    EXPECT_EQ(Key(*event, "chapter_id")->AsString(), "C2");
    EXPECT_EQ(Key(*event, "stage_number")->AsInt(), 3);
    EXPECT_EQ(Key(*event, "stage_id")->AsString(), "Test_Stage");
    EXPECT_EQ(Key(*event, "stars")->AsInt(), 3);
    EXPECT_TRUE(Key(*event, "coregame_rewards")->AsDictionary().Empty());
}

// `shotsFor3` and `shotsFor2` are the budgets for three and two stars; `stars` is the expected
// count.
struct StarCase {
    int turns;
    int shotsFor3;
    int shotsFor2;
    int stars;
};

// Both comparisons are strict: fewer turns than the first budget give 3 stars, fewer than the
// second give 2, anything else 1. With budgets 3/5, 2 turns give 3, 3 and 4 turns give 2, and 5
// turns give 1. Equal budgets leave no room for 2 stars, and 0 turns against 0/0 still give 1.
TEST_F(EndGame, TheStarRuleCountsPlayerTurnsAgainstTheShotBudgets) {
    const StarCase cases[] = {
        {2, 3, 5, 3}, {3, 3, 5, 2}, {3, 3, 3, 1}, {4, 3, 5, 2}, {5, 3, 5, 1}, {9, 3, 5, 1}, {0, 0, 0, 1},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turns << " turns, budgets " << c.shotsFor3 << "/" << c.shotsFor2);
        StartBattle(GameType::MainGame);
        PlayTurns(*controller, c.turns);
        BattleStateEditor::Of(*controller).Turn = 20;  // the rule counts the turns the statistics saw start
        BattleStateEditor::Of(*controller).ShotsFor3Stars = c.shotsFor3;
        BattleStateEditor::Of(*controller).ShotsFor2Stars = c.shotsFor2;
        // The call returns the count and also stores it under "Stars", so both are compared.
        EXPECT_EQ(controller->CalculateAndAddStarCount(), c.stars);
        EXPECT_EQ(controller->GameParameters().Find("Stars")->AsInt(), c.stars);
    }
}

// The three calls cover both moments at which a repeated end can arrive: at once, and during the
// delay before the result.
TEST_F(EndGame, RunsOnceAndKeepsTheFirstResult) {
    StartBattle(GameType::MainGame);
    int initiated = 0;
    engine::Subscription sub = controller->Events().OnGameEndInitiated.Subscribe([&] { ++initiated; });
    controller->EndGame(ResultEnum::Pass);
    controller->EndGame(ResultEnum::Retired);  // the retire button in the same frame
    // Half a second lies inside the one-second end delay, so the Fail below arrives while the
    // first end is still pending.
    RunSeconds(0.5);
    controller->EndGame(ResultEnum::Fail);  // a late lose condition
    // Long enough for the delay and the closing screen, so a second hand-back would have been
    // recorded by now.
    RunSeconds(2);
    EXPECT_EQ(initiated, 1);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].Find("result")->AsString(), "Pass");
}

TEST_F(EndGame, IgnoredWhileTheGameQuits) {
    StartBattle(GameType::MainGame);
    // The flag is shared static state, not part of the battle. It is put back right after the
    // call, before any check, because a flag left set would make later ends be ignored too.
    GameController::isGameQuitting() = true;
    controller->EndGame(ResultEnum::Pass);
    GameController::isGameQuitting() = false;
    EXPECT_FALSE(controller->State().gameEnded);
    EXPECT_FALSE(controller->GameParameters().Contains("result"));
}

// Follows one end through its phases in order: blocked touches, the one-second delay, the closing
// screen, the hand-back, and the menu opening again.
TEST_F(EndGame, WithoutADialogTheResultFollowsOneSecondAfterTheEndAndTheBattleLeavesBehindTheClosedScreen) {
    StartBattle(GameType::Dungeon);
    const double end = Now();
    controller->EndGame(ResultEnum::Pass);
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive()) << "touches are blocked from the end";
    // -1 means the battle holds no blocker claim. The moment it is released marks the end of the
    // delay, and nothing may have been handed back by then.
    RunUntil([&] { return controller->State().screenBlockerId == -1; }, 3);
    EXPECT_NEAR(Now() - end, 1.0, 0.05) << "the result screen takes over and releases the end's claim";
    EXPECT_TRUE(completions.empty());

    // The screen state is sampled inside the event, since the screen opens again afterwards.
    // Starting at false also makes the check fail if the event is never raised.
    bool closedAtHandBack = false;
    engine::Subscription handedBack = controller->Events().OnGameEnd.Subscribe([&] { closedAtHandBack = TransitionAnimation::IsScreenClosed(); });
    RunUntilHandedBack();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(closedAtHandBack) << "the battle ends behind the closed screen";
    // Closing takes the panel movement plus the colour fade. Both are read from the server
    // variables, so the expected time follows changes to them.
    const double closing = ServerVarsModel::ClosePanelDuration + ServerVarsModel::ColorFadeDuration;
    EXPECT_NEAR(Now() - end, 1.0 + closing, 0.1);
    EXPECT_EQ(GameController::gameState(), GameState::Menu);

    // Opening takes time as well, so the final state is checked only once the screen has stopped
    // moving.
    RunUntil([] { return !TransitionAnimation::IsScreenMoving(); }, 3);
    EXPECT_FALSE(TransitionAnimation::IsScreenClosed()) << "the menu opens again";
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
}

TEST_F(EndGame, RetireAndRestartLeaveWithoutTheEndDialogOrTheEndDelay) {
    for (ResultEnum result : {ResultEnum::Retired, ResultEnum::Restart}) {
        SCOPED_TRACE(ZVTool::GetEnumString(result));
        completions.clear();
        StartBattle(GameType::MainGame);
        // Lets the transition from the battle's start finish, so the time measured below covers
        // only the closing that the end itself causes.
        RunUntil([] { return !TransitionAnimation::IsScreenMoving(); }, 3);
        int dialogs = 0;
        engine::Subscription sub = controller->Events().DialogStartEvent.Subscribe(
            [&](const std::string&, DialogLocation, ResultEnum, const std::string&, bool) { ++dialogs; });
        const double end = Now();
        controller->EndGame(result);
        RunUntilHandedBack();
        ASSERT_EQ(completions.size(), 1u);
        // A normal end waits a full second before the screen even starts to close, so staying
        // below 1.0 shows that the delay was skipped.
        EXPECT_LT(Now() - end, 1.0) << "only the closing screen before the hand-back";
        EXPECT_FALSE(completions[0].Contains("Stars"));
        EXPECT_FALSE(completions[0].Contains("PercentCompletion")) << "no rewards";
        EXPECT_EQ(dialogs, 0);
    }
}

TEST_F(EndGame, TheEndDialogIsAskedForWithTheStageAndWhetherItWasCompletedBefore) {
    // The area holds a default stage at index 0 and the completed "Test_Stage" at index 1. The
    // stage index passed to the battle selects between them.
    CampaignStageInfo stage;
    stage.StageId = "Test_Stage";
    stage.StageData.StageCompleted = true;
    AreaInfo area{"Area00", {DifficultyInfo{0, {CampaignStageInfo(), stage}}}};
    MainCampaignModel::instance()->SetAreas({area});

    struct DialogCase {
        GameType gameType;
        int stageIndex;
        bool completedBefore;
    };
    // Index 1 finds the completed stage and index 0 the untouched one. Index 5 is past the end of
    // the list and counts as new, as does a dungeon battle, even with the index that is completed
    // in the campaign.
    for (const DialogCase& c : {DialogCase{GameType::MainGame, 1, true}, DialogCase{GameType::MainGame, 0, false},
                                DialogCase{GameType::MainGame, 5, false}, DialogCase{GameType::Dungeon, 1, false}}) {
        SCOPED_TRACE(testing::Message() << ZVTool::GetEnumString(c.gameType) << " stage " << c.stageIndex);
        StartBattle(c.gameType, {{"StageIndex", c.stageIndex}});
        std::vector<std::string> asked;
        engine::Subscription sub = controller->Events().DialogStartEvent.Subscribe(
            [&](const std::string& stageId, DialogLocation location, ResultEnum result, const std::string& heroId,
                bool completed) {
                asked = {stageId, ZVTool::GetEnumString(location), ZVTool::GetEnumString(result), heroId,
                         completed ? "completed" : "new"};
            });
        // The dialog is requested during the call itself: `asked` is compared without an engine
        // step and would still be empty if no event had come.
        controller->EndGame(ResultEnum::Fail);
        EXPECT_EQ(asked, (std::vector<std::string>{"Test_Stage", "StageEnd", "Fail", "Hero01",
                                                   c.completedBefore ? "completed" : "new"}));
    }
}

// `expected` holds the event's texts in the order in which the handler below stores them.
struct AnalyticsCase {
    GameType gameType;
    ResultEnum result;
    std::vector<std::string> expected;  // progression, area, stage; empty: nothing
};

TEST_F(EndGame, ReportsTheProgressionEndOfCampaignAndDungeonBattles) {
    // Indices are reported counting from one: AreaIndex 2 becomes "3" and StageIndex 4 becomes
    // "5". A dungeon reports its WorldID in place of the area number, and a restart is reported as
    // Retired.
    const AnalyticsCase cases[] = {
        {GameType::MainGame, ResultEnum::Pass, {"Complete", "3", "5"}},
        {GameType::MainGame, ResultEnum::Fail, {"Fail", "3", "5"}},
        {GameType::MainGame, ResultEnum::Retired, {"Retired", "3", "5"}},
        {GameType::MainGame, ResultEnum::Restart, {"Retired", "3", "5"}},
        {GameType::Dungeon, ResultEnum::Pass, {"Complete", "Crypt", "5"}},
        {GameType::Gauntlet, ResultEnum::Pass, {}},
        {GameType::Offline, ResultEnum::Fail, {}},
    };
    for (const AnalyticsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << ZVTool::GetEnumString(c.gameType) << " " << ZVTool::GetEnumString(c.result));
        completions.clear();
        StartBattle(c.gameType, {{"AreaIndex", 2}, {"StageIndex", 4}, {"WorldID", "Crypt"}});
        // Created anew for each case, so it stays empty when nothing is reported, which is what
        // the gauntlet and practice rows expect.
        std::vector<std::string> logged;
        engine::Subscription sub = AnalyticsController::instance()->ProgressionEvent.Subscribe(
            [&](GameType type, const std::string& area, const std::string& stage, ProgressionType progression) {
                EXPECT_EQ(type, c.gameType);
                logged = {ZVTool::GetEnumString(progression), area, stage};
            });
        controller->EndGame(c.result);
        RunSeconds(1.2);
        EXPECT_EQ(logged, c.expected);
        // Lets this battle finish before the next case starts one; the clear at the top of the
        // loop then removes its result.
        RunUntilHandedBack(1, 3);
    }
}

// The exit is started and the battle is cleaned up before the closing screen can call back, so the
// callback has to recognise that its battle is gone.
TEST_F(EndGame, ALateExitOfABattleTornDownMeanwhileLeavesNothingAndHandsNothingBack) {
    StartBattle(GameType::Dungeon);
    RunUntil([] { return !TransitionAnimation::IsScreenMoving(); }, 3);
    // The serial is a plain number and stays comparable after the battle's objects are destroyed,
    // when handles can no longer identify it.
    const uint64_t first = controller->BattleSerial();
    EXPECT_TRUE(controller->IsCurrentBattle(first));
    controller->ExitCoreGame();
    engine_.Step();  // the screen starts closing, its end will call back the exit
    controller->CleanUp();
    engine_.Step();  // the battle's tree goes: both its root handles now read null
    EXPECT_FALSE(controller->IsCurrentBattle(first)) << "an ended battle is no battle there is";
    int gameEnds = 0;
    engine::Subscription ended = controller->Events().OnGameEnd.Subscribe([&] { ++gameEnds; });
    // Covers the whole closing time plus half a second, so the late callback has had its chance to
    // run before the counts are checked.
    RunSeconds(ServerVarsModel::ClosePanelDuration + ServerVarsModel::ColorFadeDuration + 0.5);
    EXPECT_TRUE(completions.empty()) << "the exit's late callback does not count as the battle's";
    EXPECT_EQ(gameEnds, 0);

    // With a new battle running, the old serial must still be refused: being current means being
    // this very battle, not just that some battle exists.
    StartBattle(GameType::Dungeon);
    EXPECT_GT(controller->BattleSerial(), first) << "every battle has a serial of its own";
    EXPECT_FALSE(controller->IsCurrentBattle(first));
}

}  // namespace
