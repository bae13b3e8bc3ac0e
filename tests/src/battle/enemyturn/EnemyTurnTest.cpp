// The enemy turn on a real battle: the board order of its passes, the rows it advances with
// the cleared-board rule and the heroes' bonus, and the creation of the design's cells.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/terrain/TerrainScript.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

/// The class of the built-in heroes' first active skill, so every hero has one to cool down.
class CooldownSkill : public ActiveSkill {
    // Does nothing, because the tests look only at the skill's cooldown.
    void Activate() override {}
};

/// A board object that writes each hook it gets into a shared log.
class Tracer : public GridObject {
public:
    void OnTurnStart() override { Log("TurnStart"); }
    void OnPreAction() override { Log("PreAction"); }
    void OnAction() override {
        // Logged before the callback runs, so a callback that counts the "Action" entries already
        // finds its own object among them.
        Log("Action");
        if (onAction) onAction();
    }
    void OnPostAction() override { Log("PostAction"); }
    void OnMove() override { Log("Move"); }
    void OnPostMove() override { Log("PostMove"); }
    void OnTurnEnd() override { Log("TurnEnd"); }

    std::string label;
    // Must be set before the first hook arrives, since Log uses it without a check. Place does
    // this before putting the object on the board.
    std::vector<std::pair<std::string, std::string>>* log = nullptr;  // label, hook
    std::function<void()> onAction;

private:
    void Log(const char* hook) { log->emplace_back(label, hook); }
};

// Default-mode designs: one initial row, the rest arrives with the advances. "Boulder" is
// "NonEssential", "StoneBlock" an ordinary enemy and "PawnWoodSquare" a pawn.
constexpr const char* kStages = R"({
  "ET_Ordinary": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
      "3,0": {"Enemy": {"ID": "StoneBlock"}}, "3,3": {"Enemy": {"ID": "StoneBlock"}}}}}},
  "ET_FiveLeft": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
      "3,0": {"Enemy": {"ID": "Boulder"}}, "3,5": {"Enemy": {"ID": "StoneBlock"}}}}}},
  "ET_OneLeft": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
      "3,0": {"Enemy": {"ID": "Boulder"}}, "3,1": {"Enemy": {"ID": "StoneBlock"}}}}}},
  "ET_Boss": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
      "3,0": {"Enemy": {"ID": "StoneBlock"}}, "0,3": {"Enemy": {"ID": "TurtleBoss"}}}}}},
  "ET_PawnsOnly": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
      "3,0": {"Enemy": {"ID": "PawnWoodSquare"}}}}}},
  "ET_FullColumns": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
      "0,0": {"Enemy": {"ID": "StoneBlock"}},
      "3,1": {"Enemy": {"ID": "StoneBlock"}, "GroundTerrain": {"ID": "AcidTerrain"}},
      "4,1": {"Enemy": {"ID": "StoneBlock"}}, "5,1": {"Enemy": {"ID": "Absorber"}}}}}},
  "ET_Occupants": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {
      "1,0": {"Enemy": {"ID": "StoneBlock"}, "GroundTerrain": {"ID": "AcidTerrain"}},
      "2,0": {"PowerUp": {"ID": "PowerUpExtraBall"}, "WallTerrain": {"ID": "WallLeft"}},
      "3,0": {"PowerUp": {"ID": "Coin"}, "GroundTerrain": {"ID": "Lava"}}}}}}
})";

class EnemyTurn : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // An ASSERT in the base SetUp only returns from that function; without this check the
        // setup would carry on with a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();
        TerrainTemplates::RegisterTerrainTemplates();
        RegisterPowerUpTemplates();
        RegisterPowerUpClasses();
        HeroSkill::RegisterClass<CooldownSkill>("ActiveSkillTaunt");
        StageDesignModel::instance()->LoadStagesFromJSON(kStages, "EnemyTurnStages");
    }

    /// Sets the battle up on `stageId` (after clearing away an earlier one) and stops its own
    /// routine: these tests take the enemy turns by hand.
    void Start(const std::string& stageId, int enemyBaseLevel = 1) {
        // Tests that loop over cases call Start repeatedly. Destruction is only requested here,
        // and the step lets it take effect before the next battle is built.
        if (controller->State().CoreGameGO) {
            engine::Destroy(controller->State().CoreGameGO.Get());
            engine_.Step();
        }
        engine::Dictionary parameters = Parameters(stageId);
        parameters.Set("enemyBaseLevel", enemyBaseLevel);
        StartHeldBattle(parameters);
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        // Replaced by every Start. Cells and objects taken from the previous battle must not be
        // used after that.
        stage = controller->State().CurrentStage.Get();
    }
    /// Runs one enemy turn to its end on the virtual clock.
    void TakeEnemyTurn() {
        // The routine writes to this local through a pointer, so it has to outlive the routine,
        // which is why the clock runs until it is set.
        bool done = false;
        // The lambda captures nothing and gets its values as parameters: parameters are copied
        // into the coroutine's frame, while captures would die with the temporary lambda at the
        // first suspension.
        controller->StartRoutine([](CoreGameController* battle, bool* finished) -> engine::Routine {
            co_await battle->EnemyTurn();
            *finished = true;
        }(controller, &done));
        RunUntil([&] { return done; }, 120);
        ASSERT_TRUE(done) << "the enemy turn ends";
    }
    Tracer* Place(const std::string& label, GridLayer layer, int column, int row, int size = 1) {
        // Created under the battle's root object, the one Start destroys, so tracers go away
        // together with their battle.
        Tracer* tracer =
            engine::GameObject::Create(label, &controller->State().CoreGameGO->transform())->AddComponent<Tracer>();
        tracer->label = label;
        tracer->log = &hooks;
        // Layer and size come before the position, so the object takes the right cells from the
        // moment it is placed.
        tracer->SetLayer(layer);
        tracer->SetWidth(size);
        tracer->SetHeight(size);
        tracer->SetBoardPosition(BoardPosition(StageScript::Of(controller), column, row), true);
        return tracer;
    }
    /// The labels that got `hook`, in order.
    std::vector<std::string> Got(const std::string& hook) const {
        std::vector<std::string> labels;
        for (const auto& [label, got] : hooks)
            if (got == hook) labels.push_back(label);
        return labels;
    }
    /// The hooks `label` got, in order.
    std::vector<std::string> HooksOf(const std::string& label) const {
        std::vector<std::string> got;
        for (const auto& [who, hook] : hooks)
            if (who == label) got.push_back(hook);
        return got;
    }

    StageScript* stage = nullptr;
    // Start does not empty this, so a test that reads the hooks should set up just one battle or
    // clear it in between.
    std::vector<std::pair<std::string, std::string>> hooks;
};

TEST_F(EnemyTurn, PassesWalkTheBoardInOrderAndNewObjectsOnlyMove) {
    Start("ET_FiveLeft");
    // The objects are placed out of board order on purpose, so an order that merely followed
    // creation would fail.
    Place("A", GridLayer::Block, 2, 0);
    Place("Big", GridLayer::Block, 0, 0, 2);  // covers columns 0-1 of rows 0-1
    Place("C", GridLayer::Block, 1, 2);
    Place("Ground02", GridLayer::Ground, 0, 2);
    Place("Block02", GridLayer::Block, 0, 2);
    Tracer* a = nullptr;
    for (GridObject* object : controller->GetAllGridObjectsInOrder())
        if (auto* tracer = dynamic_cast<Tracer*>(object); tracer && tracer->label == "A") a = tracer;
    ASSERT_NE(a, nullptr);
    a->onAction = [this] {
        // The large object acts first and "A" second, so the count is 2 exactly while "A" acts.
        // The condition also keeps the callback from placing the object again if it were called
        // later.
        if (Got("Action").size() == 2) Place("Late", GridLayer::Block, 4, 0);
    };

    TakeEnemyTurn();
    // Row 0 left to right (the big object at its first cell only), then row 2 in layer order.
    const std::vector<std::string> order = {"Big", "A", "Block02", "Ground02", "C"};
    for (const char* hook : {"TurnStart", "PreAction", "Action", "PostAction", "TurnEnd"}) {
        SCOPED_TRACE(hook);
        EXPECT_EQ(Got(hook), order);
    }
    // A summon of the action pass is no part of the turn's snapshot: it moves with the
    // board (three rows here) and takes no action or turn-end hook.
    EXPECT_EQ(HooksOf("Late"), (std::vector<std::string>{"Move", "Move", "Move", "PostMove"}));
    // It covers four cells but is moved once for each of the three rows, not once for each cell.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), std::make_pair(std::string("Big"), std::string("Move"))), 3);
}

TEST_F(EnemyTurn, RowsToMoveFollowTheClearedBoardRuleAndTheHeroesBonus) {
    // `bonusRowsChange` is the number of rows beyond the ordinary one, leaving out a hero's extra
    // row: three rows give 2, no row gives -1, and the hero's second row gives 0.
    struct Case {
        const char* name;
        const char* stage;
        bool battleEnded;
        float heroRowsBonus;
        int rowsSpawned, bonusRowsChange, cooldownCut;
        bool boardCleared;
    } cases[] = {
        {"an ordinary turn", "ET_Ordinary", false, 0, 1, 0, 0, false},
        {"a hero adds a row", "ET_Ordinary", false, 1, 2, 0, 0, false},
        {"the battle has ended", "ET_Ordinary", true, 1, 0, -1, 0, false},
        {"cleared with 5 rows left", "ET_FiveLeft", false, 0, 3, 2, 4, true},
        {"cleared with 1 row left", "ET_OneLeft", false, 0, 1, 0, 2, true},
        {"only pawns after the last row", "ET_PawnsOnly", false, 0, 0, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.stage);
        int cleared = 0;
        // Declared after the counter it refers to, so it is destroyed first and the callback never
        // outlives the counter.
        engine::Subscription onCleared = controller->Events().OnBoardCleared.Subscribe([&] { ++cleared; });
        // Stops the test here rather than letting front() be called on an empty list below.
        ASSERT_FALSE(controller->AllHeroes().empty());
        std::vector<ActiveSkill*> skills;
        for (HeroScript* hero : controller->AllHeroes())
            for (ActiveSkill* skill : hero->ActiveSkills()) {
                // High enough that the largest cut, 4, stays clear of zero and can be read off
                // exactly.
                skill->SetCurrentCooldown(10);
                skills.push_back(skill);
            }
        ASSERT_FALSE(skills.empty()) << "the heroes carry active skills";
        if (c.heroRowsBonus != 0) controller->AllHeroes().front()->AddBonus(BonusType::RowsToSpawn, c.heroRowsBonus);
        // Only the flag is set, so the turn runs as it would after the end of a battle without the
        // rest of that ending taking place.
        BattleStateEditor::Of(*controller).gameEnded = c.battleEnded;
        // Setting up the battle already counts rows, so the checks compare with the values from
        // before the turn.
        const int spawnedBefore = stage->RowsSpawnedCount();
        const int bonusBefore = controller->State().BonusRowsSpawned;

        TakeEnemyTurn();
        EXPECT_EQ(stage->RowsSpawnedCount() - spawnedBefore, c.rowsSpawned);
        EXPECT_EQ(controller->State().BonusRowsSpawned - bonusBefore, c.bonusRowsChange);
        EXPECT_EQ(cleared, c.boardCleared ? 1 : 0);
        for (const ActiveSkill* skill : skills) EXPECT_EQ(skill->CurrentCooldown(), 10 - c.cooldownCut);
        // A turn taken by hand ends still in the enemy's phase with the aimer off; passing play
        // back to the player is not part of EnemyTurn.
        EXPECT_EQ(controller->State().CurrentTurnType, CoreGameController::TurnType::EnemyTurn);
        EXPECT_FALSE(controller->State().HasEnabledAimer);
        // The flag is put back before the next Start clears this battle away.
        BattleStateEditor::Of(*controller).gameEnded = false;
    }
}

TEST_F(EnemyTurn, TheWaveGeneratorsCellsBecomeBoardObjects) {
    // 7 differs from the helper's default of 1, so the level check cannot pass by accident.
    Start("ET_Occupants", 7);
    const StageCell* cell = nullptr;
    // The design fixes only the column, 1; the board row it arrives in is searched for instead of
    // being assumed.
    for (int row = 0; row < stage->Rows && !cell; ++row)
        if (stage->GetCell(1, row) && stage->GetCell(1, row)->Enemy()) cell = stage->GetCell(1, row);
    ASSERT_NE(cell, nullptr) << "the design's enemy stands in its column";
    EXPECT_EQ(cell->Enemy()->EnemyBaseInfo().ID(), "StoneBlock");
    EXPECT_EQ(cell->Enemy()->Level(), 7) << "the board's base level";
    EXPECT_EQ(controller->AllEnemies().size(), 1u);
    // The cell's occupants share it by layer, and the terrain knows the enemy standing on it.
    const auto* acid = dynamic_cast<TerrainScript*>(cell->GetGridObject(GridLayer::GroundAcid));
    ASSERT_NE(acid, nullptr);
    EXPECT_TRUE(acid->IsOn(cell->Enemy()));
    // Both cells come from the same design row, so they also share a row on the board.
    const StageCell* next = stage->GetCell(2, cell->BoardPosition().Row());
    // A dynamic_cast of a null pointer gives null, so an empty layer fails this check just as an
    // object of the wrong class does.
    EXPECT_NE(dynamic_cast<PowerUpScript*>(next->GetGridObject(GridLayer::Block)), nullptr);
    EXPECT_NE(dynamic_cast<TerrainScript*>(next->GetGridObject(GridLayer::Wall)), nullptr);
    EXPECT_EQ(controller->AllPowerUpsList().size(), 1u);
    // The acid and the wall. The third terrain in the design is the unknown kind, which adds
    // nothing to the list.
    EXPECT_EQ(controller->AllTerrainList().size(), 2u);
    // Kinds the data set does not have are skipped and said so.
    EXPECT_TRUE(log.Contains("Failed to create PowerUp <Coin>: ID Not Found."));
    EXPECT_TRUE(log.Contains("Failed to create Terrain <Lava>: ID Not Found."));
}

// Enemies stop at row 0, so a column can fill to the top row, where the next row arrives:
// there an ordinary enemy is not created, with a warning rather than the creation's error, and
// the cell's other occupants still come; a forced kind clears the cell.
TEST_F(EnemyTurn, ANewRowOnAFullColumnCreatesOnlyWhatFits) {
    Start("ET_FullColumns");
    // With every row taken, the advance cannot free the top cell in either column. Column 4 stays
    // open as the comparison.
    for (const int column : {3, 5})
        for (int row = 0; row < stage->Rows; ++row)
            Place("Column" + std::to_string(column), GridLayer::Block, column, row);
    const StageCell* top3 = stage->GetCell(3, stage->Rows - 1);
    const StageCell* top5 = stage->GetCell(5, stage->Rows - 1);
    // Handles rather than plain pointers, because they read as null once the object is destroyed
    // and can be checked after the turn.
    const engine::Handle<GridObject> blocker3(top3->GetGridObject(GridLayer::Block));
    const engine::Handle<GridObject> blocker5(top5->GetGridObject(GridLayer::Block));
    ASSERT_EQ(controller->AllEnemies().size(), 1u);

    TakeEnemyTurn();
    EXPECT_FALSE(log.Contains("Attempting to create an enemy in occupied cell")) << "a full column is no fault";
    const std::vector<engine::LogMessage> warnings = log.OfLevel(engine::LogLevel::Warning);
    // Counted rather than just searched for: the refusal must be reported exactly once.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const engine::LogMessage& m) {
                                return m.text.find("No room for the new row's StoneBlock at [BoardPosition: Row=9, "
                                                   "Column=3]") != std::string::npos;
                            }),
              1);
    // The advance has not shifted or replaced it, as nothing below had room to move.
    EXPECT_EQ(top3->GetGridObject(GridLayer::Block), blocker3.Get()) << "the column's own top object stays";
    EXPECT_EQ(controller->AllTerrainList().size(), 1u) << "the refused cell's terrain still comes";
    EXPECT_EQ(blocker5.Get(), nullptr) << "the forced kind removes what holds its cell";

    std::map<std::string, std::vector<int>> columns;
    for (const EnemyScript* enemy : controller->AllEnemies())
        columns[enemy->EnemyBaseInfo().ID()].push_back(enemy->BoardPosition().Column());
    // The order of the enemy list is not part of the test, so the columns are sorted before the
    // comparison.
    for (auto& [id, list] : columns) std::sort(list.begin(), list.end());
    // Column 0 holds the enemy from the initial row and column 4 the one that fitted. Column 3 is
    // missing because its enemy was refused, and column 5 has the forced kind.
    EXPECT_EQ(columns, (std::map<std::string, std::vector<int>>{{"Absorber", {5}}, {"StoneBlock", {0, 4}}}));
}

TEST_F(EnemyTurn, AWaveBossDeathSweepsTheBoardByDistanceUnderOneWait) {
    Start("ET_Ordinary");
    ASSERT_EQ(controller->AllEnemies().size(), 1u);
    // An ordinary enemy takes the part of the boss: the sweep only needs to know which object to
    // spare.
    EnemyScript* boss = controller->AllEnemies().front();
    Tracer* near = Place("Near", GridLayer::Block, 0, 0);
    const engine::Handle<Tracer> nearHandle(near);
    // Directly below the object's own centre, so the distance is exactly 4 with no sideways part.
    const engine::Vec2 viewCenter = near->ViewCenter() + engine::Vec2{0, -4};
    constexpr float minWait = 0.5f;
    const double start = Now();
    controller->EndWaveBossDeath(boss, viewCenter, minWait);
    EXPECT_TRUE(controller->State().AllBossesDead);
    // A single wait covers the whole sweep instead of one for each object removed.
    EXPECT_EQ(controller->PendingWaitCount(), 1u);

    // -1 means not seen yet. The condition below runs as the clock advances and keeps the first
    // time at which each event shows, so the times are exact only to about a frame.
    double nearGone = -1, released = -1;
    RunUntil(
        [&] {
            if (nearGone < 0 && !nearHandle.Get()) nearGone = Now() - start;
            if (released < 0 && controller->PendingWaitCount() == 0) released = Now() - start;
            return nearGone >= 0 && released >= 0;
        },
        5);
    // Distance 4 at 0.15 to 0.2 s a unit, after the minimum wait; a frame of slack.
    EXPECT_GE(nearGone, 4 * 0.15 + minWait);
    EXPECT_LE(nearGone, 4 * 0.2 + minWait + 2.0 / 60);
    EXPECT_NEAR(released - nearGone, 0.2, 2.0 / 60) << "the handle goes 0.2 s after the last removal";
    EXPECT_FALSE(boss->IsDead) << "the boss itself is spared";
}

TEST_F(EnemyTurn, TheBossBannerShowsOnceAndOnlyOnABossStage) {
    for (const auto& [stageId, expected] : {std::pair{"ET_Ordinary", 0}, std::pair{"ET_Boss", 1}}) {
        SCOPED_TRACE(stageId);
        Start(stageId);
        int banners = 0;
        engine::Subscription banner = controller->Events().OnBossSpawned.Subscribe([&] { ++banners; });
        // Called twice in a row: the second call must find the boss already announced and stay
        // silent.
        controller->ShowBossFightBanner();
        controller->ShowBossFightBanner();
        // The boss of "ET_Boss" sits in design row 3 while only one row is placed at the start, so
        // the banner does not depend on the boss having arrived with that first row.
        EXPECT_EQ(banners, expected);
        EXPECT_EQ(controller->State().isBossSpawned, expected == 1);
    }
}

TEST_F(EnemyTurn, CleaningUpTheGridEmptiesEveryCellAndKillsOnlyWhenAsked) {
    for (const bool kill : {true, false}) {
        SCOPED_TRACE(kill ? "kill" : "destroy");
        Start("ET_Ordinary");
        ASSERT_EQ(controller->AllEnemies().size(), 1u);
        EnemyScript* enemy = controller->AllEnemies().front();
        Tracer* big = Place("Big", GridLayer::Block, 0, 0, 2);
        // Shares cell (1, 1) with the large object on another layer, so the cleanup has to empty
        // more than one layer of a cell.
        Tracer* ground = Place("Ground", GridLayer::Ground, 1, 1);
        controller->CleanUpGrid(kill);
        // The enemy can still be read here, because destruction is only requested and takes effect
        // with the step at the end of the loop.
        EXPECT_EQ(enemy->IsDead, kill) << "the board kills its enemies only when asked";
        EXPECT_TRUE(big->gameObject().IsDestroyRequested());
        EXPECT_TRUE(ground->gameObject().IsDestroyRequested());
        // The cells are already empty at this point, before any step has run.
        EXPECT_TRUE(controller->GetAllGridObjectsInOrder().empty()) << "every cell is reset";
        engine_.Step();
    }
}

}  // namespace
