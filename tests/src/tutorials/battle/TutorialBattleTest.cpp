// The tutorial battles, each played from the menus to its end as a player would (the autoplay's
// seeded shots through the real aimer), and the rules of their mode: the fixed enemy HP, the
// board's first rows, no game conditions, the script's barrier, a battle that cannot be lost.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/tutorials/battle/TutorialBattleStarter.h"
#include "src/tutorials/battle/TutorialGameController.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using Tutorials::TutorialGameController;

/// Far more frames than the longest tutorial battle takes.
constexpr int kFrameCap = 60000;

class TutorialBattles : public testing::Test {
protected:
    TutorialBattles() { engine::DataFolder::SetPath(folder.Path()); }
    ~TutorialBattles() override { engine::DataFolder::SetPath({}); }

    void SetUp() override {
        run.emplace();
        StepUntil([] { return GameController::gameState() == GameState::Menu; });
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
    }
    void TearDown() override { run.reset(); }

    /// Starts tutorial battle `number` (of CoreGame1 to CoreGame4) on its board, as the
    /// registry's entry does; the lesson's completions and the battle's end are kept.
    bool Start(int number) {
        static const char* const boards[] = {"Tutorial1", "Tutorial1", "Tutorial3", "Tutorial4"};
        const TutorialID id = TutorialID(int(TutorialID::CoreGame1) + number - 1);
        const engine::Dictionary parameters{{"StageID", std::string(boards[(number - 1) & 3])}};
        return Tutorials::StartTutorialBattle(
            *GameController::instance(), id, parameters, [this, number] { completions.push_back(number); },
            [this](bool completed) { done = completed; });
    }
    /// Steps frames until `condition` holds or the frame cap is reached.
    void StepUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < kFrameCap && !condition(); ++frame) run->engine.Step();
    }
    void StepUntilBattleRuns() {
        StepUntil([] { return Steps() != nullptr; });
        ASSERT_NE(Steps(), nullptr) << "no tutorial battle began";
    }
    /// A finger that fires the autoplay's seeded shots whenever the aimer is ready.
    void Shoot() { engine::GameObject::Create("Finger")->AddComponent<AutoplayShooter>(); }

    static CoreGameController* Battle() { return CoreGameController::instance(); }
    static TutorialGameController* Steps() {
        CoreGameController* battle = Battle();
        engine::GameObject* root = battle && battle->Session() ? battle->State().CoreGameGO.Get() : nullptr;
        return root ? root->GetComponent<TutorialGameController>() : nullptr;
    }
    static std::vector<EnemyScript*> Enemies() { return Battle() ? Battle()->AllEnemies() : std::vector<EnemyScript*>{}; }

    testsupport::TempFolder folder;
    testsupport::LogCapture log;
    std::optional<testsupport::GameRun> run;
    std::vector<int> completions;
    std::optional<bool> done;
};

// ---- each battle plays to its end ----------------------------------------------------------

struct BattleCase {
    int number;
    bool shoots;  ///< the opening fires no shot: its script runs without a finger
};

class EachTutorialBattle : public TutorialBattles, public testing::WithParamInterface<BattleCase> {};

TEST_P(EachTutorialBattle, PlaysFromTheMenusToItsEndAndCompletesItsLesson) {
    const BattleCase c = GetParam();
    if (c.shoots) Shoot();
    ASSERT_TRUE(Start(c.number));
    StepUntilBattleRuns();
    int turns = 0;
    StepUntil([&] {
        if (TutorialGameController* steps = Steps()) turns = steps->Turn();
        return done.has_value() && GameController::gameState() == GameState::Menu;
    });
    ASSERT_TRUE(done.has_value()) << "the battle never ended";
    EXPECT_TRUE(*done);
    EXPECT_EQ(completions, std::vector<int>{c.number});
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_EQ(Battle()->Session(), nullptr) << "the battle is torn down";
    if (c.shoots) {
        EXPECT_GE(turns, 2) << "a lesson with enemies takes at least one shot";
    } else {
        EXPECT_EQ(turns, 1) << "the opening fires no shot";
    }
    EXPECT_FALSE(log.Contains("unhandled game type"));
}

INSTANTIATE_TEST_SUITE_P(Battles, EachTutorialBattle,
                         testing::Values(BattleCase{1, false}, BattleCase{2, true}, BattleCase{3, true},
                                         BattleCase{4, true}),
                         [](const testing::TestParamInfo<BattleCase>& info) {
                             return "Battle" + std::to_string(info.param.number);
                         });

TEST_F(TutorialBattles, AnotherTutorialOrAMissingStageStartsNothing) {
    GameController& spine = *GameController::instance();
    const engine::Dictionary board{{"StageID", std::string("Tutorial1")}};
    EXPECT_FALSE(Tutorials::StartTutorialBattle(spine, TutorialID::HeroSwap, board, {}, {}));
    EXPECT_TRUE(log.Contains("HeroSwap has no tutorial battle"));
    EXPECT_FALSE(Tutorials::StartTutorialBattle(spine, TutorialID::CoreGame2, engine::Dictionary(), {}, {}));
    EXPECT_TRUE(log.Contains("The parameters of CoreGame2 name no stage"));
    run->engine.RunFrames(30);
    EXPECT_EQ(Battle()->Session(), nullptr);
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
}

// ---- the board and the enemies' HP ---------------------------------------------------------

TEST_F(TutorialBattles, TheSkillLessonsFirstThreeRowsStandOnRowsSevenToNineWithTheFixedHP) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    const StageScript* board = Battle()->State().CurrentStage.Get();
    ASSERT_NE(board, nullptr);
    // Design rows 0, 1 and 2 of "Tutorial3" (InitialRowCount 3) on the 10-row board.
    std::vector<int> rows;
    for (EnemyScript* enemy : Enemies()) rows.push_back(enemy->BoardPosition().Row());
    ASSERT_EQ(rows.size(), 8u);
    for (int row : rows) {
        EXPECT_GE(row, 7);
        EXPECT_LE(row, 9);
    }
    const StageCell* target = board->GetCell(3, 7);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->Enemy(), nullptr) << "the skill lesson's target stands at column 3, row 7";
    EXPECT_EQ(target->Enemy()->EnemyBaseInfo().ID(), "Swordsman");
    for (EnemyScript* enemy : Enemies()) EXPECT_FLOAT_EQ(enemy->MaxHP(), 6.0f) << enemy->EnemyBaseInfo().ID();
    // The script decides the end: the board has no win or lose condition.
    ASSERT_NE(board->Generator(), nullptr);
    EXPECT_TRUE(board->Generator()->GetWinningConditions().empty());
    EXPECT_TRUE(board->Generator()->GetLosingConditions().empty());
    // The board as the player meets it, once the hero has come in.
    run->engine.RunFrames(240);
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-battle-3.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
}

TEST_F(TutorialBattles, TheAimingLessonsKnightsHaveTwelveHPAndItsPawnsSix) {
    ASSERT_TRUE(Start(2));
    StepUntilBattleRuns();
    StepUntil([] { return Enemies().size() == 16u; });
    ASSERT_EQ(Enemies().size(), 16u) << "the board's three pawns, the lesson's ten pawns and three knights";
    int knights = 0;
    for (EnemyScript* enemy : Enemies()) {
        const bool knight = enemy->EnemyBaseInfo().ID() == "TutorialKnight";
        knights += knight;
        EXPECT_FLOAT_EQ(enemy->MaxHP(), knight ? 12.0f : 6.0f) << enemy->EnemyBaseInfo().ID();
    }
    EXPECT_EQ(knights, 3);
}

TEST_F(TutorialBattles, TheFullFightsEnemiesKeepTheirDesignHP) {
    ASSERT_TRUE(Start(4));
    StepUntilBattleRuns();
    ASSERT_FALSE(Enemies().empty());
    bool anyOther = false;
    for (EnemyScript* enemy : Enemies()) anyOther |= enemy->MaxHP() != 6.0f;
    EXPECT_TRUE(anyOther) << "the fixed HP ends with the skill lesson";
}

// ---- the script's barrier and the battle that cannot be lost -------------------------------

TEST_F(TutorialBattles, TheScriptsBarrierWaitsUpToSixtySecondsAndPollsEveryTenthOfASecond) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    TutorialGameController* steps = Steps();
    CoreGameController::WaitHandle never = steps->Wait();
    CoreGameController::WaitHandle soon = steps->Wait();
    bool ended = false;
    const double start = engine::Time::Current().GameTime();
    double endedAt = 0;
    Battle()->StartRoutine([](TutorialGameController* s, bool* flag, double* at) -> engine::Routine {
        co_await s->WaitForAll();
        *flag = true;
        *at = engine::Time::Current().GameTime();
    }(steps, &ended, &endedAt));
    soon();
    soon();  // a second call gives nothing back twice
    StepUntil([&] { return ended || engine::Time::Current().GameTime() - start > 30.0; });
    EXPECT_FALSE(ended) << "a handle still out holds the barrier past the battle's own 5 s cap";
    StepUntil([&] { return ended; });
    ASSERT_TRUE(ended);
    EXPECT_NEAR(endedAt - start, 60.0, 0.25);
    (void)never;
}

TEST_F(TutorialBattles, AWaitHandleTheScriptHoldsIsGivenBackWhenItsBattleGoes) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    CoreGameController::WaitHandle held = Steps()->Wait();
    const size_t pending = Battle()->PendingWaitCount();
    ASSERT_GE(pending, 1u);
    engine::Destroy(Steps());
    run->engine.Step();
    EXPECT_EQ(Battle()->PendingWaitCount(), pending - 1);
    (void)held;
}

TEST_F(TutorialBattles, EveryHeroDeadAtAPlayerTurnShowsTheAlertOnceAndTheHeroesComeBack) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    for (int round = 0; round < 2; ++round) {
        for (HeroScript* hero : Battle()->AllHeroes()) hero->Kill(Battle()->GetCoreGameSource());
        ASSERT_TRUE(Battle()->AllLivingHeroes().empty());
        CoreGameController::FireEvent(Battle()->Events().OnTurnStartPlayer);
        EXPECT_EQ(Battle()->AllLivingHeroes().size(), 1u) << "round " << round;
        EXPECT_TRUE(Steps()->HeroDeathPanelShown());
    }
}

}  // namespace
