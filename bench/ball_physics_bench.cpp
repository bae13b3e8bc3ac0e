// One frame of the ball driver: 100 balls in flight over a full board (a 1 x 1 box on the
// Enemy layer in every cell, as the enemy template sizes its collider), between the board's
// walls. The end zone is turned into a floor so that no ball leaves and every iteration is a
// frame of a battle in full flight; the enemies' own hit handling is not part of the physics
// frame, so the boxes carry no enemy.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/BallPhysicsController.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVConst.h"
#include "tests/support/BattleStateEditor.h"

namespace {

constexpr int kBalls = 100;
constexpr int kRows = 10, kColumns = 7;
constexpr float kFrame = 1.0f / 60;

void BallFrame(benchmark::State& state) {
    engine::Engine engine;
    RegisterBoardTemplates();
    RegisterBallTemplates();
    CoreGameController* controller = CoreGameController::instance();
    controller->BeginSession();  // the battle's root, which the balls reach the battle through
    engine::GameObject* root = controller->State().CoreGameGO.Get();
    BattleState& battle = BattleStateEditor::Of(*controller);
    StageScript* stage = engine::Templates::Instantiate(std::string(StageScript::TemplatePath), &root->transform())
                             ->GetComponent<StageScript>();
    battle.CurrentStage = stage;
    stage->Init(kRows, kColumns, "", {});
    stage->endZone->gameObject().SetLayer(ZVConst::LAYER_WALL);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            engine::GameObject* cell = engine::GameObject::Create("Enemy", &root->transform());
            cell->transform().SetPosition({-3.0f + float(column), -4.0f + float(row), 0});
            cell->SetLayer(ZVConst::LAYER_ENEMY);
            cell->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});  // as the enemy template sizes them
        }
    BallPhysicsController* driver = CoreGameController::instance()->Machinery().BallDriver();
    controller->SetBallBaseSpeed(1);
    controller->SetBallSpeedFactor(float(state.range(0)));
    engine.Step();

    // Balls spread over the lane below the board, flying up at angles between 20 and 160 degrees.
    engine::Random random(1);
    for (int i = 0; i < kBalls; ++i) {
        BallScript* ball =
            engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath), &root->transform())
                ->GetComponent<BallScript>();
        battle.AllBalls.Add(ball);
        const engine::Vec2 at{random.Range(-3.3f, 3.3f), random.Range(-6.2f, -4.6f)};
        ball->Launch(at, engine::Vec2::Rotate({20, 0}, random.Range(20.0f, 160.0f)), 0, false);
        ball->BallDurability = 1e9f;
    }

    for (auto _ : state) driver->SimulatePhysicsUpdate(kFrame);
    state.counters["balls"] = double(controller->State().AllBalls.Live().size());
    controller->SetBallSpeedFactor(1);
    InstanceManager::Reset();
    engine::Templates::Clear();
}

}  // namespace

// The argument is the speed-up factor: 1 at the start of a shot, 3 once the long-shot
// speed-up is complete (three times the contacts per frame).
BENCHMARK(BallFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
