#pragma once
// Fixture of the end-of-battle tests: a running battle of the controller fixture (Hero01 and
// Hero02 on "Test_Stage", with the board and hero templates), the completion action's
// hand-backs (each also returns to the menu, as the game's does), the statistics and the
// battle records as start-up creates them, and the battle events that the win and lose
// conditions count, raised as the battle raises them.

#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/ScreenTransition.h"
#include "src/model/AchievementModel.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace endtest {

class EndFixture : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        RegisterBoardTemplates();
        RegisterHeroTemplates();
        RegisterTransitionTemplates();  // the battle is left behind the closed screen
        // Start-up creates them before any battle, so they follow the battles from the first.
        ASSERT_NE(CoreGameController::instance()->Machinery().Stats(), nullptr);
        ASSERT_NE(AchievementModel::instance(), nullptr);
    }

    /// Starts a battle of `gameType` on "Test_Stage" with the entries of `extra` added.
    void StartBattle(GameType gameType, const engine::Dictionary& extra = {}) {
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("gameType", static_cast<int>(gameType));
        for (const auto& [key, value] : extra) parameters.Set(key, value);
        if (GameController::gameState() == GameState::CoreGame) Spine().ChangeGameState(GameState::Menu);
        CoreGameController::StartGame(testsupport::BattleParametersOf(parameters), [this](const engine::Dictionary& result) {
            completions.push_back(result);
            Spine().EndCoreGame(result);
        });
        ASSERT_FALSE(controller->State().gameEnded) << "the battle started";
        ASSERT_EQ(controller->AllHeroes().size(), 2u);
    }

    void RunSeconds(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
    }
    /// Runs until the battle has handed back `count` results in all, at most `seconds`.
    void RunUntilHandedBack(size_t count = 1, double seconds = 5) {
        RunUntil([&] { return completions.size() >= count; }, seconds);
    }

    // ---- the counted events, as the battle raises them -------------------------------------
    void WaveCompleted() { controller->Events().OnWaveCompleted.Invoke(); }
    void EnemyTurnEnded() { controller->Events().OnTurnEndEnemy.Invoke(); }
    /// A new enemy of kind `id` carrying `tags`, on the board at (column, 5).
    EnemyScript* SpawnEnemy(const std::string& id, const std::vector<std::string>& tags = {}, int column = 0) {
        engine::List tagList(tags.begin(), tags.end());
        const EnemyBaseInfo kind = EnemyBaseInfo::FromDocument(id, engine::Dictionary{{"Tags", std::move(tagList)}});
        auto* enemy = engine::GameObject::Create("Enemy " + id, &controller->State().CoreGameGO->transform())
                          ->AddComponent<GenericEnemyScript>();
        enemy->Init(kind, 1, 1, 1, BoardPosition(StageScript::Of(controller), column, 5), nullptr);
        return enemy;
    }
    /// The enemy dies and leaves the board at the end of the frame.
    void EnemyDies(EnemyScript* enemy) {
        enemy->Kill(controller->GetCoreGameSource());
        engine_.Step();
    }
    /// The enemy's object is destroyed without the enemy dying.
    void EnemyRemoved(EnemyScript* enemy) {
        engine::Destroy(&enemy->gameObject());
        engine_.Step();
    }
    /// The hero at `index` of the team is killed; the controller relays its death.
    void HeroDies(int index) { controller->AllHeroes()[size_t(index)]->Kill(controller->GetCoreGameSource()); }
    /// The hero at `index` comes back with full HP.
    void HeroResurrected(int index) {
        HeroScript* hero = controller->AllHeroes()[size_t(index)];
        hero->ResurrectHero(controller->GetCoreGameSource(), hero->MaxHP());
    }

    std::vector<engine::Dictionary> completions;
};

}  // namespace endtest
