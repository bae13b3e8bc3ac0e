#include "src/devtools/DeveloperBattle.h"

#include <cmath>
#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/app/ServerVarsModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/Team.h"

namespace {
// The seeded shot: a finger held this long at this distance from the launch point, at an
// angle between these (degrees from the board's horizontal).
constexpr double kHoldSeconds = 0.4;
constexpr float kFingerDistance = 4;
constexpr float kMinAngle = 25, kMaxAngle = 155;

engine::Vec2 ScreenOf(engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint({world, 0}).xy() : world;
}
}  // namespace

DeveloperBattle* DeveloperBattle::Create(std::string stageId, bool autoplay, uint64_t seed) {
    engine::GameObject* object = engine::GameObject::Create("DeveloperBattle");
    object->DontDestroyOnLoad();
    auto* battle = object->AddComponent<DeveloperBattle>();
    battle->stageId = std::move(stageId);
    battle->autoplay = autoplay;
    battle->aim.Seed(seed);
    if (GameController* spine = GameController::instance())
        battle->loaded = spine->GameLoadedDelegate.Subscribe([battle] { battle->StartBattle(); });
    else
        ZVDebug::LogError("[DeveloperBattle] No game to start a battle in");
    return battle;
}

void DeveloperBattle::StartBattle() {
    if (started) return;
    started = true;
    HeroModel* heroes = HeroModel::instance();
    GameController* spine = GameController::instance();
    if (!heroes || !spine) return;
    std::vector<Team::HeroPtr> team;
    for (HeroData* hero : heroes->GetAllUnlockedHeroes()) {
        if (int(team.size()) >= ServerVarsModel::MaxHerosPerTeam) break;
        team.push_back(heroes->GetSharedHeroData(hero->id()));
    }
    const bool quitAtEnd = autoplay;
    spine->StartCoreGame(stageId, 1, Team("Developer", std::move(team)), GameType::Offline, true,
                         [quitAtEnd](const engine::Dictionary& result) {
                             if (quitAtEnd) {
                                 std::printf("%s\n", engine::ToJson(engine::Value(result), -1).c_str());
                                 std::fflush(stdout);
                                 engine::Engine::Current().Quit(0);
                             }
                             if (GameController* game = GameController::instance()) game->EndCoreGame(result);
                         },
                         nullptr);
}

void DeveloperBattle::Update() {
    if (!autoplay || aiming) return;
    CoreGameController* battle = CoreGameController::instance();
    if (!battle || GameController::gameState != GameState::CoreGame || battle->gameEnded) return;
    if (battle->CurrentTurnType == CoreGameController::TurnType::PlayerTurn && battle->HasEnabledAimer &&
        !battle->HasFired)
        FireSeededShot();
}

void DeveloperBattle::FireSeededShot() {
    aiming = true;
    const float degrees = aim.Range(kMinAngle, kMaxAngle);
    const float radians = degrees * float(M_PI) / 180.0f;
    const engine::Vec2 launch = CoreGameController::instance()->LaunchPos();
    const engine::Vec2 finger = launch + engine::Vec2{std::cos(radians), std::sin(radians)} * kFingerDistance;
    engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, ScreenOf(finger));
    StartRoutine([](DeveloperBattle* self, engine::Vec2 at) -> engine::Routine {
        co_await engine::WaitSeconds(kHoldSeconds);
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, ScreenOf(at));
        co_await engine::WaitFrames(2);
        self->aiming = false;
    }(this, finger));
}
