// The battle score: the damage score of ordinary battles, the tournament's points with their
// kill combo, turn and board bonuses and breakdown, and the HUD widget that shows them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/ScoreCounter.h"
#include "src/battle/presentation/ScoreCounterController.h"
#include "src/battle/presentation/ScoreHandlers.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/model/EnemyModel.h"
#include "src/model/TournamentModel.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace scoretest {
namespace {

// Grunt is worth 2 tournament points. Target is worth 0, which lets the tests show that a targeted
// enemy without points still scores as 1 before its multiplier.
constexpr const char* kKinds = R"({
  "Grunt": {"BaseType": "Generic", "Skin": "StoneBlock", "Tags": [], "HPMult": 1, "DamageMult": 1,
            "DestructMult": 1, "TournamentPoints": 2},
  "Target": {"BaseType": "Generic", "Skin": "StoneBlock", "Tags": [], "HPMult": 1, "DamageMult": 1,
             "DestructMult": 1, "TournamentPoints": 0}
})";

// Tests fire battle events or call handler methods directly, so every score comes from known
// numbers and not from a played fight. Points gather in the counter's running count; a combine
// multiplies them into the exact total, and the shown total follows later.
class ScoreTest : public displaytest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();
        // Spawn looks its kinds up by name in this model, so they have to be parsed before any
        // test body runs.
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kKinds));
        StartBattle();
        // StartBattle can fail fatally too, and would then return here with no battle to score.
        ASSERT_FALSE(HasFatalFailure());
        counter = hud->scoreCounter.Get();
        ASSERT_NE(counter, nullptr) << "the HUD shows a score";
    }
    EnemyScript* Spawn(const std::string& kind) {
        // Six to a row, from the third row down, so that every enemy has a cell of its own.
        const BoardPosition cell(StageScript::Of(controller), placed % 6, 2 + placed / 6);
        // Only ever goes up, so no cell is used twice: with `placed` at 7, the eighth enemy stands
        // in column 1, row 3.
        ++placed;
        EnemyScript* enemy =
            controller->CreateEnemy(cell, *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1, false, nullptr, nullptr, 0);
        // ASSERT macros work only in functions that return void, so this records the failure and
        // still returns the null.
        if (!enemy) ADD_FAILURE() << "no enemy of " << kind;
        return enemy;
    }
    /// A tournament handler on the HUD's counter, with these rules, in place of the battle's own.
    std::unique_ptr<ScoreHandler_Tournament> Tournament(TournamentScoreRules rules) {
        // The battle's own handler has to leave first, or both would score the same events on one
        // counter.
        counter->scoreCounterController->OnGameEndInitiatedHandler();
        auto handler = std::make_unique<ScoreHandler_Tournament>(std::move(rules));
        // Init ties the handler to the counter and the battle. The caller owns it and calls
        // CleanUp before letting it go.
        handler->Init(*counter, controller);
        return handler;
    }
    // Only announces the death: the enemy is not damaged and no damage event is sent.
    void Kill(EnemyScript* enemy) { controller->Events().OnEnemyDestroyed.Invoke(enemy, source); }
    /// A turn in which the player fired.
    static void PlayerTurn(ScoreHandler_Base& handler) {
        // Has to come before OnTurnEnd, which otherwise takes the turn for one without a shot and
        // combines nothing.
        handler.OnTurnEndPlayer();
        handler.OnTurnEnd();
    }
    static double Number(const engine::Dictionary& d, const char* key) {
        const engine::Value* v = d.Find(key);
        // A missing key gives -1, which no test expects, so it cannot pass for a score of 0.
        return v ? v->AsDouble() : -1;
    }

    ScoreCounter* counter = nullptr;
    std::shared_ptr<Source> source = std::make_shared<CoreGameSource>();
    int placed = 0;
};

// Needs no fixture, as both text functions are static.
TEST(ScoreTexts, MultipliersKeepTheirHalvesAndScoresShowTheirCeiling) {
    const std::pair<float, const char*> multipliers[] = {{1, "1x"}, {1.5f, "1.5x"}, {2, "2x"}, {2.5f, "2.5x"}, {3.2f, "3.2x"}};
    for (const auto& [value, shown] : multipliers) EXPECT_EQ(ScoreCounter::MultiplierText(value), shown) << value;
    // Any fraction rounds up and whole numbers stay: 12.01 shows 13, 7 shows 7.
    const std::pair<float, const char*> scores[] = {{0.2f, "1"}, {7, "7"}, {12.01f, "13"}, {123.2f, "124"}};
    for (const auto& [value, shown] : scores) EXPECT_EQ(ScoreCounter::ScoreText(value), shown) << value;
}

TEST_F(ScoreTest, AnOrdinaryBattleCountsTheHpEnemiesLoseAndShowsItAfterTheFlight) {
    ASSERT_NE(dynamic_cast<const ScoreHandler_MainGame*>(counter->scoreCounterController->Handler()), nullptr)
        << "a campaign battle scores damage";
    EXPECT_TRUE(counter->gameObject().ActiveSelf());
    EnemyScript* enemy = Spawn("Grunt");
    ASSERT_NE(enemy, nullptr);
    // The score is the HP before less the HP after: 10 - 6 = 4 here and 6 - 0 = 6 below, 10
    // together.
    controller->Events().OnEnemyDamaged.Invoke(enemy, source, 6, 10, 4);
    controller->Events().OnEnemyDamaged.Invoke(enemy, source, 0, 6, 50);  // a killing hit counts only the HP left
    engine_.Step();
    EXPECT_FLOAT_EQ(counter->ScoreCount(), 10);
    EXPECT_EQ(counter->scoreCounterText->text(), "10");

    // Ending the turn combines the count into the total and sets the count back to 0.
    controller->Events().OnTurnEnd.Invoke();
    EXPECT_FLOAT_EQ(counter->TotalScoreNum(), 10) << "the exact total changes at once";
    EXPECT_FLOAT_EQ(counter->ScoreCount(), 0);
    // The exact and the shown total differ for a while: after one second the shown one is still 0,
    // after two it has caught up.
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(counter->DisplayedTotalScore(), 0) << "the shown total waits for the combined score's flight";
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(counter->DisplayedTotalScore(), 10);
    EXPECT_EQ(counter->totalScoreText->text(), "10");

    EXPECT_FLOAT_EQ(counter->CombineScoreCountAndAddToTotal(), 0) << "nothing counted, nothing combined";
    EXPECT_FLOAT_EQ(counter->TotalScoreNum(), 10);
    EXPECT_EQ(counter->GetScoreDictionary().Size(), 0u) << "an ordinary battle sends no breakdown";
}

TEST_F(ScoreTest, TheMultiplierOnScreenShowsHalfSteps) {
    counter->AddToScoreCounter(4);
    counter->SetScoreMultiplier(1.5f);
    engine_.Step();
    EXPECT_EQ(counter->multiplierText->text(), "1.5x");
    // The call returns what it added to the total: 4 x 1.5 = 6.
    EXPECT_FLOAT_EQ(counter->CombineScoreCountAndAddToTotal(), 6);
    EXPECT_EQ(counter->multiplierText->text(), "") << "the multiplier waits to be set again";
}

TEST_F(ScoreTest, AComboRaisesEveryKillOfItsTurnUpToTheCap) {
    // The multiplier grows by 0.5 for each full three kills but stays between 1 and the cap: 6
    // kills give 2 x 0.5 = 1, 9 give 1.5, 12 give 2, and 15 would give 2.5 but are held at 2.
    auto handler = Tournament({.EnemyComboInterval = 3, .EnemyComboMultiplier = 0.5f, .EnemyComboMultiplierCap = 2});
    // kill count -> multiplier in force afterwards
    const std::pair<int, float> steps[] = {{1, 1}, {2, 1}, {3, 1}, {6, 1}, {9, 1.5f}, {12, 2}, {15, 2}};
    int kills = 0;
    for (const auto& [until, multiplier] : steps) {
        // `kills` runs on from step to step, so each step adds only the kills still missing.
        while (kills < until) {
            Kill(Spawn("Grunt"));
            ++kills;
        }
        EXPECT_FLOAT_EQ(counter->Multiplier(), multiplier) << kills << " kills";
    }
    PlayerTurn(*handler);
    EXPECT_FLOAT_EQ(counter->TotalScoreNum(), 15 * 2 * 2) << "the early kills of the turn take the last multiplier";
    // The total of 60 is split in two: 15 kills x 2 points = 30 for enemies, and the 30 that the
    // multiplier added for the combo.
    const engine::Dictionary breakdown = handler->GetScoreDictionary();
    EXPECT_DOUBLE_EQ(Number(breakdown, ScoreHandler_Tournament::SCORE_ENEMIES), 30);
    EXPECT_DOUBLE_EQ(Number(breakdown, ScoreHandler_Tournament::SCORE_COMBO), 30);
    handler->CleanUp();
}

TEST_F(ScoreTest, TargetsSelfKillsAndUnfiredTurnsFollowTheTournamentRules) {
    // An interval of 0 means no combo, so the multiplier stays at 1 and must not be worked out by
    // dividing by the interval.
    auto handler = Tournament({.EnemyId = "Target", .TargetedEnemyMultiplier = 5, .EnemyComboInterval = 0,
                               .EnemyComboMultiplier = 1, .EnemyComboMultiplierCap = 1, .TurnScoreValue = 10,
                               .BoardClearScoreValue = 7});
    Kill(Spawn("Target"));  // worth 0 points, scored as 1 x 5
    EnemyScript* selfKilled = Spawn("Grunt");
    // Set before the kill is announced, since the handler judges the enemy during the event. Its 2
    // points stay out, so the count is 5 and not 7.
    selfKilled->IsSelfKilled = true;
    Kill(selfKilled);
    EXPECT_FLOAT_EQ(counter->ScoreCount(), 5);

    // Called without OnTurnEndPlayer: the 5 points stay in the count and no turn bonus is paid, so
    // the next turn brings 5 + 10 and not 5 + 20.
    handler->OnTurnEnd();
    EXPECT_FLOAT_EQ(counter->TotalScoreNum(), 0) << "a turn without a shot waits for the next combine";
    PlayerTurn(*handler);
    EXPECT_FLOAT_EQ(counter->TotalScoreNum(), 5 + 10) << "the combined kills and the turn bonus";
    // The board bonus goes straight to the total, without waiting for a turn to end: 15 + 7 = 22.
    handler->OnBoardClearedHandler();
    EXPECT_FLOAT_EQ(counter->TotalScoreNum(), 22);
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(counter->DisplayedTotalScore(), 22) << "every bonus reaches the shown total after its flight";

    // Points still in the count when the battle ends are not lost: 22 + 1.2 = 23.2, kept as 24.
    counter->AddToScoreCounter(1.2f);
    handler->OnGameEndInitiatedHandler();
    EXPECT_EQ(controller->State().TournamentScore, 24) << "the ceiling of 23.2";
    const engine::Dictionary breakdown = handler->GetScoreDictionary();
    EXPECT_DOUBLE_EQ(Number(breakdown, ScoreHandler_Tournament::SCORE_TURNS), 10);
    EXPECT_DOUBLE_EQ(Number(breakdown, ScoreHandler_Tournament::SCORE_ENEMIES), 5);
    // The combo entry is what the others leave over: 23.2 - 10 - 5 - 7 = 1.2. It is compared
    // loosely because 1.2 has no exact float value.
    EXPECT_NEAR(Number(breakdown, ScoreHandler_Tournament::SCORE_COMBO), 1.2, 1e-5) << "only what was never counted as a kill";
    EXPECT_DOUBLE_EQ(Number(breakdown, ScoreHandler_Tournament::SCORE_BOARD_CLEAR), 7);
    handler->CleanUp();
}

TEST_F(ScoreTest, ATournamentBattleScoresByItsStageRecordAndKeepsTheCeiling) {
    TournamentStageInfo stage;
    stage.EnemyId = "Target";
    stage.TargetedEnemyMultiplier = 3;
    stage.TurnScoreValue = 100;
    stage.BoardClearScoreValue = 20;
    // The model gets the address of a local, so the record has to be in place before the handler
    // is made and taken out again before this test returns.
    TournamentModel::instance()->SetCurrentStageInfo(&stage);
    counter->scoreCounterController->OnGameEndInitiatedHandler();  // the battle's own handler leaves
    std::unique_ptr<ScoreHandler_Base> handler = ScoreCounterController::MakeHandler(GameType::Tournament);
    ASSERT_NE(handler, nullptr);
    handler->Init(*counter, controller);
    Kill(Spawn("Target"));  // worth 0 points, scored as 1 x 3
    PlayerTurn(*handler);
    handler->OnBoardClearedHandler();
    // Rounding up happens once, on the final sum of 123.2, and not on each part.
    counter->AddToScoreCounter(0.2f);
    handler->OnGameEndInitiatedHandler();
    EXPECT_EQ(controller->State().TournamentScore, 124) << "the ceiling of 3 + 100 + 20 + 0.2";
    handler->CleanUp();
    TournamentModel::instance()->SetCurrentStageInfo(nullptr);
}

TEST_F(ScoreTest, BattlesWithoutAScoreHideTheCounterAndSendNoBreakdown) {
    EXPECT_EQ(ScoreCounterController::MakeHandler(GameType::None), nullptr);
    // The handler is a temporary that dies with the statement, so its pointer is only compared
    // with null.
    EXPECT_NE(dynamic_cast<ScoreHandler_Tournament*>(ScoreCounterController::MakeHandler(GameType::Tournament).get()),
              nullptr);
    // A dungeon battle uses the ordinary damage score too.
    EXPECT_NE(dynamic_cast<ScoreHandler_MainGame*>(ScoreCounterController::MakeHandler(GameType::Dungeon).get()),
              nullptr);
    // Changes the type of the battle already running; the controller decides again only when its
    // new-game handler is called below.
    BattleStateEditor::Of(*controller).GameType = GameType::Simulation;
    ScoreCounterController* scores = counter->scoreCounterController.Get();
    ASSERT_NE(scores, nullptr);
    scores->OnNewGameHandler();
    EXPECT_EQ(scores->Handler(), nullptr);
    EXPECT_FALSE(counter->gameObject().ActiveSelf());
    // With no handler to ask, the counter must still answer, with an empty breakdown.
    EXPECT_EQ(counter->GetScoreDictionary().Size(), 0u);
}

}  // namespace
}  // namespace scoretest
