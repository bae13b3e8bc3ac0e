#pragma once
// Fixture of battle-controller tests: the real start-up of a headless engine to the menu (the
// spine, the models and the built-in data), a small hero team, stage designs added to the
// design model from JSON, and helpers that run routines on the virtual clock.

#include <functional>
#include <string>

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "tests/src/model/TeamFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace controllertest {

class ControllerFixture : public teamtest::GameFixture {
protected:
    void SetUp() override {
        // The controller makes its machinery as start-up wakes it, and the aimer and the HUD bar
        // build their views from these templates then, as the game registers them first.
        RegisterFiringTemplates();
        RegisterCoreGameHUDTemplates();
        ReachMenu();
        controller = CoreGameController::instance();
        ASSERT_NE(controller, nullptr);
        StageDesignModel::instance()->LoadStagesFromJSON(
            R"({"Test_Stage": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}}})", "TestStages");
    }

    /// Battle parameters of a campaign battle of `stageId` with the heroes Hero01 and Hero02.
    engine::Dictionary Parameters(const std::string& stageId) {
        engine::List heroes{engine::Value::FromObject(Hero("Hero01")), engine::Value::FromObject(Hero("Hero02"))};
        return engine::Dictionary{{"StageID", stageId},
                                  {"gameType", static_cast<int>(GameType::MainGame)},
                                  {"heroes", std::move(heroes)},
                                  {"enemyBaseLevel", 1}};
    }

    /// What start-up registers for a battle: the board, hero and enemy templates and the enemy
    /// classes.
    static void RegisterBattleContent() {
        RegisterBoardTemplates();
        RegisterHeroTemplates();
        EnemyFactory::RegisterEnemyTemplates();
        EnemyFactory::RegisterEnemyClasses();
    }
    /// Sets a battle up from `parameters` and stops its own routine, for tests that take the
    /// battle's steps by hand.
    void StartHeldBattle(const engine::Dictionary& parameters) {
        CoreGameController::StartGame(testsupport::BattleParametersOf(parameters), [](const engine::Dictionary&) {});
        engine::RoutineScheduler::Current().StopTag(std::string(CoreGameController::CoreGameRoutineTag));
    }

    static double Now() { return engine::Time::Current().GameTime(); }

    /// Runs frames until `done` holds or `seconds` of game time have passed.
    void RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (!done() && Now() < end) engine_.Step();
    }

    CoreGameController* controller = nullptr;
};

}  // namespace controllertest
