#pragma once
// Fixture of the turn and aiming tests: the controller fixture's game at the menu (Hero01 and
// Hero02, "Test_Stage"), the board, hero, ball, aimer and HUD templates, a main camera for
// touches, and a recorder of the battle events around a shot, subscribed from OnNewGame as
// every listener of the battle does.

#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallPhysicsController.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/ui/OptionsController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/model/EnemyBaseInfo.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace turntest {

using Events = std::vector<std::string>;

class TurnFixture : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>();
        RegisterBoardTemplates();
        RegisterHeroTemplates();
        RegisterBallTemplates();
        RegisterFiringTemplates();
        RegisterCoreGameHUDTemplates();
        firing = CoreGameController::instance()->Machinery().Firing();
        hud = CoreGameController::instance()->Machinery().Hud();
        CoreGameController::instance()->Machinery().BallDriver();
        TouchController::instance();
        recorder = controller->Events().OnNewGame.Subscribe([this] { Record(); });
    }
    void TearDown() override {
        controller->SetBallSpeedFactor(1);
    }

    /// Starts the battle and runs the heroes' entrance: returns in the first player turn.
    void StartBattle(const engine::Dictionary& parameters) {
        CoreGameController::StartGame(testsupport::BattleParametersOf(parameters), [this](const engine::Dictionary&) { ++completions; });
        ASSERT_FALSE(controller->State().gameEnded);
        RunUntil([&] { return controller->State().Turn >= 1 || controller->State().gameEnded; }, kEntranceSeconds);
        ASSERT_GE(controller->State().Turn, 1) << "the entrance ended within " << kEntranceSeconds << " s";
    }
    void StartBattle() { StartBattle(Parameters("Test_Stage")); }

    /// An enemy that keeps the board from clearing, on cell (column, row); it has no collider,
    /// so balls pass it.
    EnemyScript* SpawnEnemy(int column, int row) {
        const EnemyBaseInfo kind = EnemyBaseInfo::FromDocument("Dummy", engine::Dictionary{});
        auto* enemy = engine::GameObject::Create("Enemy", &controller->State().CoreGameGO->transform())
                          ->AddComponent<GenericEnemyScript>();
        enemy->Init(kind, 1, 1, 1, BoardPosition(StageScript::Of(controller), column, row), nullptr);
        CoreGameController::FireEvent(controller->Events().OnEnemySpawned, enemy);  // as the factory announces it
        return enemy;
    }

    /// Screen pixels of a world point, through the main camera.
    static engine::Vec2 Screen(engine::Vec2 world) {
        return engine::Camera::Main()->WorldToScreenPoint({world, 0}).xy();
    }
    /// A touch through the engine's input: down at `from`, held `seconds`, up there.
    void Touch(engine::Vec2 from, double seconds) {
        engine_.input().InjectTouch(0, engine::TouchPhase::Began, Screen(from));
        engine_.Step();
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
        engine_.input().InjectTouch(0, engine::TouchPhase::Ended, Screen(from));
        engine_.Step();
    }

    void RunSeconds(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
    }
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    /// Far more than the heroes' entrance animation takes.
    static constexpr double kEntranceSeconds = 3;

    FiringScript* firing = nullptr;
    CoreGameHUD* hud = nullptr;
    Events events;
    std::vector<engine::Vec2> launchVectors;
    int completions = 0;

private:
    void Record() {
        subscriptions.clear();
        CoreGameController& c = *controller;
        auto add = [this](engine::Event<>& event, const char* name) {
            subscriptions.push_back(event.Subscribe([this, name] { events.push_back(name); }));
        };
        add(c.Events().OnTurnStartPlayer, "OnTurnStartPlayer");
        add(c.Events().OnReadyToFire, "OnReadyToFire");
        add(c.Events().OnBallsReady, "OnBallsReady");
        add(c.Events().OnBallsReturned, "OnBallsReturned");
        add(c.Events().OnObjectAction, "OnObjectAction");
        add(c.Events().OnTurnEndPlayer, "OnTurnEndPlayer");
        add(c.Events().OnTurnStartEnemy, "OnTurnStartEnemy");
        add(c.Events().OnTurnEndEnemy, "OnTurnEndEnemy");
        add(c.Events().OnTurnEnd, "OnTurnEnd");
        add(c.Events().OnWaveCompleted, "OnWaveCompleted");
        subscriptions.push_back(c.Events().OnPreBallsLaunched.Subscribe([this](engine::Vec2) { events.push_back("OnPreBallsLaunched"); }));
        subscriptions.push_back(c.Events().OnBallsLaunched.Subscribe([this](engine::Vec2 v) {
            events.push_back("OnBallsLaunched");
            launchVectors.push_back(v);
        }));
        subscriptions.push_back(c.Events().OnFirstBallDestroyed.Subscribe([this](BallScript*) { events.push_back("OnFirstBallDestroyed"); }));
    }
    engine::Subscription recorder;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace turntest
