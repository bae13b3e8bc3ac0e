/*
 * Checks what the end of a battle gives and leaves behind: first the reward sums alone, then whole
 * battles run on the fixture. The sums are plain calls to CoreGameRewards with item lists or a
 * parameter dictionary. In the battle tests the stage is set up in the models, a battle is started
 * and ended with a result, and the test runs on until a new entry appears in `completions`. Only
 * then are the models and that entry compared. The models are shared singletons, so amounts such
 * as gold are read before the battle and checked as differences.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameRewards.h"
#include "src/features/events/EventOfflineAnswers.h"
#include "src/model/DungeonModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/ScreenTransition.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "tests/src/battle/controller/end/EndFixture.h"
#include "tests/src/model/ItemTestSupport.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using itemtest::Describe;

using endtest::EndFixture;

// ---- the reward rules ---------------------------------------------------------------------------

TEST(StageRewards, AWonFirstClearKeepsItsOwnItemsThenSumsThePlainCurrenciesPerType) {
    // Gold and HeroXP stand in both lists and are merged: 100 + 50 gives 150 and 5 + 7 gives 12.
    // Items with an id are never merged here and come out ahead of the currencies, farm before
    // first clear, although the potion is second in its list.
    const std::vector<Item> farm = {Item(ItemType::Gold, 100), Item(ItemType::Potion, 2, "PotionA"),
                                    Item(ItemType::PlayerXP, 30), Item(ItemType::HeroXP, 5)};
    const std::vector<Item> firstClear = {Item(ItemType::Rune, 1, "RuneA"), Item(ItemType::Gold, 50),
                                          Item(ItemType::Diamond, 3), Item(ItemType::DungeonToken, 4),
                                          Item(ItemType::ShardDust, 6), Item(ItemType::HeroXP, 7)};
    EXPECT_EQ(Describe(CoreGameRewards::WonStageRewards(farm, firstClear)),
              (std::vector<std::string>{"Potion 2 PotionA", "Rune 1 RuneA", "Gold 150", "PlayerXP 30", "HeroXP 12",
                                        "Diamond 3", "DungeonToken 4", "ShardDust 6"}));
    // Without first-clear items the same rule still moves the potion in front of the gold, and the
    // sums fall back to the farm amounts.
    EXPECT_EQ(Describe(CoreGameRewards::WonStageRewards(farm, {})),
              (std::vector<std::string>{"Potion 2 PotionA", "Gold 100", "PlayerXP 30", "HeroXP 5"}))
        << "a repeat clear";
}

TEST(StageRewards, ALostStageGivesItsShareOfEachFarmRewardRoundedDown) {
    const std::vector<Item> farm = {Item(ItemType::Gold, 125), Item(ItemType::Potion, 2, "PotionA"),
                                    Item(ItemType::PlayerXP, 90)};
    struct Case {
        float completion;
        std::vector<std::string> rewards;
    };
    // Only gold goes down to a multiple of ten; the rest is just truncated, so 90 xp at 0.35 is
    // 31.5 and gives 31. A reward that comes to nothing is left out rather than listed as 0: at
    // 0.07 the gold is 8.75, then 8, then 0, and only 6 of 6.3 xp remain.
    const Case cases[] = {
        // 43.75 gold truncates to 43 and rounds down to 40; 0.7 potions truncate to none.
        {0.35f, {"Gold 40", "PlayerXP 31"}},
        {0.8f, {"Gold 100", "Potion 1 PotionA", "PlayerXP 72"}},
        {0.07f, {"PlayerXP 6"}},
        {0.0f, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(CoreGameRewards::LostStageRewards(farm, c.completion)), c.rewards) << c.completion;
}

TEST(StageRewards, ThePercentCompletionIsAFractionOfTheThreeStarBudget) {
    struct Case {
        const char* name;
        engine::Dictionary parameters;
        // Empty where no fraction exists, which is a different answer from a completion of 0.
        std::optional<float> completion;
    };
    // The fraction is (Turn - 1 + bonus rows) / (TotalShotsFor3Stars - 1). With 21 and 8 that is 7
    // / 20 = 0.35, and 3 bonus rows make it 10 / 20 = 0.5, except on a boss wave, where the rows
    // are not counted. A budget of 5 at turn 40 would give 39 / 4 and is cut to 0.8; turn 0 would
    // give -1 / 20 and is raised to 0. A budget of 1 leaves 0 to divide by.
    const Case cases[] = {
        {"7 of 20 turns", {{"TotalShotsFor3Stars", 21}, {"Turn", 8}}, 0.35f},
        {"bonus rows count as turns", {{"TotalShotsFor3Stars", 21}, {"Turn", 8}, {"BonusRowsSpawned", 3}}, 0.5f},
        {"not on a boss wave",
         {{"TotalShotsFor3Stars", 21}, {"Turn", 8}, {"BonusRowsSpawned", 3}, {"IsBossWave", true}},
         0.35f},
        {"capped by the maximum share", {{"TotalShotsFor3Stars", 5}, {"Turn", 40}}, 0.8f},
        {"never below 0", {{"TotalShotsFor3Stars", 21}, {"Turn", 0}}, 0.0f},
        {"a budget of one shot", {{"TotalShotsFor3Stars", 1}, {"Turn", 8}}, std::nullopt},
    };
    // Has to exist before the loop, because the message checked at the end is logged while the
    // cases run.
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        const std::optional<float> completion = CoreGameRewards::PercentCompletion(c.parameters);
        // Also guards the comparison below: once past it, a present result means that the expected
        // value is present too and may be dereferenced.
        ASSERT_EQ(completion.has_value(), c.completion.has_value()) << c.name;
        if (completion) {
            EXPECT_FLOAT_EQ(*completion, *c.completion) << c.name;
        }
    }
    EXPECT_TRUE(log.Contains("totalShotsFor3stars is zero"));
}

// ---- the result screen of a battle --------------------------------------------------------------

class ResultScreen : public EndFixture {
protected:
    /// The campaign's only stage, 0-0-0, plays "Test_Stage" with these rewards.
    void CampaignStage(std::vector<Item> farm, std::vector<Item> firstClear, bool completed) {
        CampaignStageInfo stage;
        stage.StageId = "Test_Stage";
        stage.FarmRewards = std::move(farm);
        stage.Rewards = std::move(firstClear);
        // Decides whether a win still grants the first-clear list. With 100 gold to farm and 50
        // for the first clear, false leads to 150 and true to 100.
        stage.StageData.StageCompleted = completed;
        stage.StageData.StarsReceived = completed ? 1 : 0;  // a stage won has its stars
        MainCampaignModel::instance()->SetAreas({AreaInfo{"Area00", {DifficultyInfo{0, {stage}}}}});
    }
    /// Ends the running battle with `result` and runs until it has handed back.
    void EndAndLeave(ResultEnum result) {
        // Waiting for one more than the present count lets a test end several battles in a row; a
        // fixed count of 1 would already be met by the first.
        const size_t before = completions.size();
        controller->EndGame(result);
        RunUntilHandedBack(before + 1);
        // A failed ASSERT returns from this helper only, so the calling test carries on with its
        // own checks.
        ASSERT_EQ(completions.size(), before + 1) << "the battle handed back";
    }
    PlayerModel& Player() { return *PlayerModel::instance(); }
};

TEST_F(ResultScreen, AWonCampaignStageGrantsItsFarmAndFirstClearRewardsOnlyOnTheFirstClear) {
    struct Case {
        const char* name;
        bool completedBefore;
        // The gain expected from this one battle, not the player's total.
        int gold;
    };
    for (const Case& c : {Case{"first clear", false, 150}, Case{"repeat clear", true, 100}}) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since the win of the case before it has changed the stage's
        // progress.
        CampaignStage({Item(ItemType::Gold, 100)}, {Item(ItemType::Gold, 50)}, c.completedBefore);
        const int gold = Player().Gold();
        StartBattle(GameType::MainGame);
        EndAndLeave(ResultEnum::Pass);
        EXPECT_EQ(Player().Gold(), gold + c.gold);
        // A win reports the whole stage as 1, where a lost campaign battle reports its fraction.
        EXPECT_EQ(completions.back().Find("PercentCompletion")->AsInt(), 1);
        EXPECT_EQ(GameController::gameState(), GameState::Menu);
    }
}

TEST_F(ResultScreen, AWonEventStageKeepsItsStarsAndOpensTheNextStageOnceTheReportIsAnswered) {
    RegisterEventOfflineAnswers();  // the events' answer to the stage's report, as start-up registers it
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    // The chapter's second stage is an empty object on purpose: it is the next stage, which the
    // win has to unlock. Both dates lie far in the past, so the event has already begun.
    ASSERT_TRUE(events->LoadDocuments(R"({"frost": [{"ChapterID": "f1", "Stages": [{"StageID": "Test_Stage"}, {}]}]})",
                                      R"({"frost": {"EventStartDate": "2000-01-01T00:00:00Z",
                                                    "EventPreviewDate": "2000-01-01T00:00:00Z",
                                                    "EventEnergyType": "holiday_event_energy"}})"));
    // These parameters have to name the stage from the documents above, since the checks below
    // look up the same event, chapter 0 and stage 0.
    StartBattle(GameType::GeneralizedEvent,
                {{"EventID", "frost"}, {"ChapterIndex", 0}, {"ChapterID", "f1"}, {"StageIndex", 0}});
    BattleStateEditor::Of(*controller).ShotsFor3Stars = 4;
    EndAndLeave(ResultEnum::Pass);
    const auto& won = events->GetGeneralizedEventStageInfo("frost", 0, 0)->GeneralizedEventStageData();
    EXPECT_TRUE(won.StageCompleted);
    EXPECT_GT(won.StarsReceived, 0);
    // The won stage and the one after it are looked up again after the hand-back, so the test sees
    // what the model holds then.
    EXPECT_TRUE(events->GetGeneralizedEventStageInfo("frost", 0, 1)->GeneralizedEventStageData().StageUnlocked);
    // The model outlives this test, so its documents are read again in place of the two given
    // here.
    events->ReadDocuments();
}

TEST_F(ResultScreen, ADungeonBattlesRewardsAndTheDungeonsProgressComeFromTheEndsReply) {
    // DungeonWorld0 is open on day 4; its stage 2 farms 230 gold and gives 800 more the first
    // time, its stage 0 farms 150.
    const int unlockLevel = ServerVarsModel::DungeonUnlockLevel;
    // A static value that would carry over into other tests; the old one is kept above and put
    // back at the end.
    ServerVarsModel::DungeonUnlockLevel = 1;
    DungeonModel& dungeons = *DungeonModel::instance();
    dungeons.CurrentDungeonDay = 4;
    // Stages count from 0, so with two completed, stages 0 and 1 are replays and stage 2 is the
    // next one to win. The single attempt is enough for exactly one such win.
    dungeons.Sync(itemtest::Json(
        R"({"dungeon_progression":{"resets_available":0,"DungeonWorld0":{"complete_stages":2,"attempts_available":1}}})"));
    auto Battle = [&](int stage, ResultEnum result) {
        StartBattle(GameType::Dungeon, {{"WorldID", "DungeonWorld0"}, {"StageIndex", stage}, {"DungeonDay", 4}});
        EndAndLeave(result);
    };
    struct Case {
        const char* name;
        int stage;
        ResultEnum result;
        int gold;
        int completed;
        int attempts;
    };
    // The order matters, as each case starts from the progress the one before it left. The loss
    // keeps the attempt; the win gives 230 + 800 = 1030 gold, uses the attempt and raises the
    // count to 3. That makes stage 3 the next one and stage 4 out of reach, and with no attempt
    // left stage 3 is refused as well. The replay of stage 0 pays only its farm gold.
    const Case cases[] = {
        {"a lost battle of the next stage", 2, ResultEnum::Fail, 0, 2, 1},
        {"the first win of the next stage", 2, ResultEnum::Pass, 1030, 3, 0},
        {"a stage past the next one, refused", 4, ResultEnum::Pass, 0, 3, 0},
        {"the next stage without an attempt, refused", 3, ResultEnum::Pass, 0, 3, 0},
        {"a replay of a completed stage, for no attempt", 0, ResultEnum::Pass, 150, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gold = Player().Gold();
        Battle(c.stage, c.result);
        // The refused cases send their report too: it is the reply that grants nothing.
        EXPECT_TRUE(log.Contains("POST /dungeon/stage/complete"));
        EXPECT_EQ(Player().Gold(), gold + c.gold);
        EXPECT_EQ(dungeons.GetStagesCompletedInDungeon("DungeonWorld0"), c.completed);
        EXPECT_EQ(dungeons.GetRemainingAttemptsInDungeon("DungeonWorld0"), c.attempts);
    }
    ServerVarsModel::DungeonUnlockLevel = unlockLevel;
}

TEST_F(ResultScreen, TheMedalIsEarnedOnceForEachFirstHeroThatClearsTheStage) {
    // The stage is already completed and has no rewards, which shows that the medal depends on the
    // hero and not on a first clear.
    CampaignStage({}, {}, true);
    AchievementModel& records = *AchievementModel::instance();
    const int medals = records.GetStageCompletionCount();
    StartBattle(GameType::MainGame);
    EndAndLeave(ResultEnum::Pass);
    EXPECT_TRUE(records.CheckStageCompletion("Test_Stage", "Hero01")) << "recorded with the team's first hero";
    // Hero02 fights in the same team, but only the hero in first place is recorded.
    EXPECT_FALSE(records.CheckStageCompletion("Test_Stage", "Hero02"));
    EXPECT_EQ(records.GetStageCompletionCount(), medals + 1);

    StartBattle(GameType::MainGame);
    EndAndLeave(ResultEnum::Pass);
    EXPECT_EQ(records.GetStageCompletionCount(), medals + 1) << "the same first hero again";
}

TEST_F(ResultScreen, ALostCampaignBattleAtThirtyFivePercentGrantsFortyOfItsHundredAndTwentyFiveGold) {
    // The 1000 gold is there to stand out: if a loss granted the first-clear list, the difference
    // could not stay at 40. The farm gold is 125 * 0.35 = 43.75, cut to 43 and then to 40.
    CampaignStage({Item(ItemType::Gold, 125)}, {Item(ItemType::Gold, 1000)}, false);
    const int gold = Player().Gold();
    // The budget goes in as a start parameter, while the turn is set on the running battle just
    // before it ends.
    StartBattle(GameType::MainGame, {{"TotalShotsFor3Stars", 21}});
    BattleStateEditor::Of(*controller).Turn = 8;  // 7 turns of a budget of 20
    EndAndLeave(ResultEnum::Fail);
    EXPECT_EQ(Player().Gold(), gold + 40) << "no first-clear reward and no medal on a loss";
    // The fraction is worked out as a float, and 0.35f read as a double is not exactly 0.35, so
    // the check needs a tolerance.
    EXPECT_NEAR(completions.back().Find("PercentCompletion")->AsDouble(), 0.35, 1e-6);
}

TEST_F(ResultScreen, LostBattlesOfOtherKindsAndOneWithoutABudgetGrantNothing) {
    CampaignStage({Item(ItemType::Gold, 125)}, {}, false);
    const int gold = Player().Gold();
    // The same budget and turn that give 35 percent in a campaign battle, so the kind of battle is
    // the only reason for granting nothing.
    StartBattle(GameType::Dungeon, {{"TotalShotsFor3Stars", 21}});
    BattleStateEditor::Of(*controller).Turn = 8;
    EndAndLeave(ResultEnum::Fail);
    EXPECT_FALSE(completions.back().Contains("PercentCompletion"));

    // Now the kind is right but the budget is not: 1 - 1 leaves no turns to measure against, so no
    // fraction is worked out.
    StartBattle(GameType::MainGame, {{"TotalShotsFor3Stars", 1}});
    BattleStateEditor::Of(*controller).Turn = 8;
    EndAndLeave(ResultEnum::Fail);
    EXPECT_TRUE(log.Contains("totalShotsFor3stars is zero"));
    EXPECT_FALSE(completions.back().Contains("PercentCompletion")) << "nothing is written";
    // Checked once for both battles, as the gold was read before the first.
    EXPECT_EQ(Player().Gold(), gold);
}

TEST_F(ResultScreen, TheLevelUpRewardsTheBattlesXpRaisesAreGrantedRightAfterIt) {
    // The built-in level 1 needs 25 xp; level 2 gives 150 gold and 10 energy.
    ASSERT_EQ(Player().Level(), 1);
    // 30 xp passes the 25 that level 1 needs, so this one win raises exactly one level. The stage
    // counts as completed, which keeps first-clear rewards out of the sum.
    CampaignStage({Item(ItemType::Gold, 100), Item(ItemType::PlayerXP, 30)}, {}, true);
    const int gold = Player().Gold();
    const int energy = Player().Energy();
    StartBattle(GameType::MainGame);
    EndAndLeave(ResultEnum::Pass);
    EXPECT_EQ(Player().Level(), 2);
    // 100 from the stage and 150 from reaching level 2, both present by the time the battle hands
    // back.
    EXPECT_EQ(Player().Gold(), gold + 100 + 150);
    // Energy was read before the start, so a difference of exactly 10 also means that the battle
    // itself cost none here.
    EXPECT_EQ(Player().Energy(), energy + 10);
}

TEST_F(ResultScreen, HeroXpGoesToTheFirstHeroOfTheTeam) {
    CampaignStage({Item(ItemType::HeroXP, 40)}, {}, true);
    HeroModel& heroes = *HeroModel::instance();
    // Level and xp are taken together so that a gain shows whether it fills the xp or is turned
    // into a new level. The id has to be one the model holds, as the result is used directly.
    auto progress = [&heroes](const char* id) {
        const HeroData* hero = heroes.GetHeroData(id);
        return std::pair<int, int>(hero->level(), hero->xp());
    };
    const std::pair<int, int> first = progress("Hero01");
    const std::pair<int, int> second = progress("Hero02");
    StartBattle(GameType::MainGame);
    EndAndLeave(ResultEnum::Pass);
    EXPECT_NE(progress("Hero01"), first);
    EXPECT_EQ(progress("Hero02"), second);
}

TEST_F(ResultScreen, RetiringLeavesForTheMenuWithoutRewards) {
    // Both lists hold gold, so an unchanged amount rules out the farm reward as well as the
    // first-clear one.
    CampaignStage({Item(ItemType::Gold, 125)}, {Item(ItemType::Gold, 50)}, false);
    const int gold = Player().Gold();
    StartBattle(GameType::MainGame);
    EndAndLeave(ResultEnum::Retired);
    EXPECT_EQ(Player().Gold(), gold);
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_FALSE(AchievementModel::instance()->CheckStageCompletion("Test_Stage", "Hero01"));
}

TEST_F(ResultScreen, ARestartReopensOnlyTheTeamSelectionOfCampaignAndDungeonStages) {
    // The whole message, with the Tournament type in it. The campaign check below looks only for
    // its beginning, so that a complaint about another type would be noticed too.
    const char* unsupported = "Trying to create a team select panel for game type Tournament which is not currently "
                              "supported.";
    StartBattle(GameType::MainGame);
    EndAndLeave(ResultEnum::Restart);
    EXPECT_FALSE(log.Contains("Trying to create a team select panel"));

    StartBattle(GameType::Tournament);
    // Ended directly instead of through EndAndLeave, because the log has to be looked at between
    // the end and the hand-back.
    controller->EndGame(ResultEnum::Restart);
    EXPECT_FALSE(log.Contains(unsupported)) << "asked for once the menu is back";
    // The second hand-back of this test; the campaign battle above made the first.
    RunUntilHandedBack(2);
    EXPECT_TRUE(log.Contains(unsupported));
}

TEST_F(ResultScreen, TheCleanUpTearsTheBattleDownBehindTheClosedScreenAndRaisesNothingMore) {
    StartBattle(GameType::Offline);
    EnemyScript* left = SpawnEnemy("Rat");
    // Raised by hand so that the battle's listeners hear of this enemy before the battle ends with
    // it still on the board.
    controller->Events().OnEnemySpawned.Invoke(left);
    // Compared after the teardown: an enemy removed with the battle must not count as a kill.
    const double kills = AchievementModel::instance()->GetTotalKills(KillType::Both);
    int gameEnds = 0;
    int destroyed = 0;
    engine::Subscription ends = controller->Events().OnGameEnd.Subscribe([&] {
        ++gameEnds;
        EXPECT_TRUE(completions.empty()) << "raised before the hand-back";
    });
    engine::Subscription gone = controller->Events().OnEnemyDestroyed.Subscribe([&](EnemyScript*, const auto&) { ++destroyed; });
    // A handle turns false once its object is destroyed, which a plain pointer could not show.
    const engine::Handle<engine::GameObject> root = controller->State().CoreGameGO;

    controller->EndGame(ResultEnum::Pass);
    RunUntilHandedBack();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(gameEnds, 1);
    EXPECT_TRUE(controller->State().IsCoreGameCleaningUp);
    // Destroyed objects stand until the end of the frame, so the tree is gone only after one more
    // step.
    engine_.Step();
    EXPECT_FALSE(root) << "the battle's tree is gone";
    EXPECT_EQ(destroyed, 0) << "the enemy left on the board went with the tree, unannounced";
    EXPECT_EQ(AchievementModel::instance()->GetTotalKills(KillType::Both), kills);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    StartBattle(GameType::Offline);
    EXPECT_FALSE(controller->State().IsCoreGameCleaningUp) << "the next battle starts afresh";
}

TEST_F(ResultScreen, ARestartOfTheBattleStartsItAgainWithItsParametersAndCompletion) {
    // A value that can be recognised again after the restart, to show that the parameters are
    // carried over.
    StartBattle(GameType::Offline, {{"StageIndex", 6}});
    const engine::Handle<engine::GameObject> first = controller->State().CoreGameGO;
    BattleStateEditor::Of(*controller).Turn = 5;
    // Unlike an end with ResultEnum::Restart, this starts the battle over in place: nothing is
    // handed back, so `completions` stays empty until the second battle ends.
    controller->RestartGame();
    engine_.Step();
    EXPECT_FALSE(first) << "the first battle is torn down";
    // The state now names the root of the new battle, while `first` still refers to the old one.
    ASSERT_TRUE(controller->State().CoreGameGO);
    EXPECT_FALSE(controller->State().gameEnded);
    EXPECT_EQ(controller->AllHeroes().size(), 2u);
    EXPECT_EQ(controller->GameParameters().Find("StageIndex")->AsInt(), 6);
    EXPECT_TRUE(completions.empty());

    EndAndLeave(ResultEnum::Pass);
    EXPECT_EQ(completions.size(), 1u) << "one hand-back through the same completion action";
}

TEST_F(ResultScreen, ARestartedBattleIsNotHeardByTheEndedBattlesObjectsStillStanding) {
    int heardAcrossBattles = 0;
    // Subscribed before there is a battle, so it belongs to none and hears them all.
    const engine::Subscription runLong = controller->Events().OnTurnEnd.Subscribe([&] { ++heardAcrossBattles; });
    StartBattle(GameType::Offline);
    const engine::Handle<HeroScript> firstHero(controller->AllHeroes().front());
    int heardByFirstBattle = 0;
    // As a hero's own parts subscribe: through the battle their tree is linked to.
    const engine::Subscription first =
        BattleLink::Of(*firstHero)->Events().OnTurnEnd.Subscribe([&] { ++heardByFirstBattle; });
    int heardByHUDWidget = 0;  // a run-long listener that wakes in the first battle, as the HUD's widgets do
    engine::Subscription widget;
    {
        // While this object lives, new subscriptions count as run-long even though a battle is
        // running. The block keeps that to the widget alone; the subscription itself is declared
        // outside so that it outlasts the block.
        const BattleEventGate::RunLong runLong(controller->Events().gate);
        widget = controller->Events().OnTurnEnd.Subscribe([&] { ++heardByHUDWidget; });
    }
    // Heard in the first battle by its hero, by the widget and by the run-long listener, once
    // each.
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);

    controller->RestartGame();
    ASSERT_TRUE(firstHero) << "the ended battle's tree stands until the frame's end";
    int heardBySecondBattle = 0;
    // The same call as for the first hero, but the list now holds the heroes of the restarted
    // battle, so this one is linked to the second.
    const engine::Subscription second = BattleLink::Of(*controller->AllHeroes().front())
                                            ->Events()
                                            .OnTurnEnd.Subscribe([&] { ++heardBySecondBattle; });
    // Raised before the frame ends on purpose: the first hero and its subscription still exist, so
    // only the link to its own battle keeps it from hearing this.
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_EQ(heardByFirstBattle, 1) << "the first battle's hero heard only its own battle";
    EXPECT_EQ(heardBySecondBattle, 1);
    EXPECT_EQ(heardAcrossBattles, 2) << "a listener from before the battles hears both";
    EXPECT_EQ(heardByHUDWidget, 2);

    engine_.Step();
    EXPECT_FALSE(firstHero);
    // With the old tree gone, the second battle and the two run-long listeners each go up by one
    // more.
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_EQ(heardBySecondBattle, 2);
    EXPECT_EQ(heardAcrossBattles, 3);
    EXPECT_EQ(heardByHUDWidget, 3);
}

TEST_F(ResultScreen, AnExitWaitsForTheScreenThatIsStillOpeningOntoTheBattle) {
    StartBattle(GameType::Offline);
    // The screen has to be fully closed and at rest before an opening can be started, so the close
    // is played out first.
    ASSERT_TRUE(TransitionAnimation::PlayCloseAnimation());
    RunUntil([] { return TransitionAnimation::IsScreenClosed() && !TransitionAnimation::IsScreenMoving(); }, 3);
    ASSERT_TRUE(TransitionAnimation::PlayOpenAnimation());  // the start's opening, still moving
    // The exit wants to close the screen while it is still opening, which is the clash this test
    // is about.
    controller->EndGame(ResultEnum::Retired);
    RunUntilHandedBack();
    ASSERT_EQ(completions.size(), 1u) << "the closing waited for the opening instead of being refused";
    EXPECT_FALSE(log.Contains("screen is already closed"));
}

}  // namespace
