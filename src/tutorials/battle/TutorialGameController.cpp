#include "src/tutorials/battle/TutorialGameController.h"

#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenEngine.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameTutorialMode.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/tutorials/TutorialAnimationScript.h"
#include "src/tutorials/battle/TutorialHUD.h"
#include "src/tutorials/battle/TutorialTransitionAnimation.h"
#include "src/ui/AlertPanels.h"
#include "src/battle/presentation/HUD.h"

#include <memory>
#include <string>
#include <utility>

namespace Tutorials {

namespace {

/// The board's camera zooms to the HUD camera's size while the doors close; the game's own
/// transition closes and opens behind them (the battle's way out), and the open's end gives the
/// camera back its size: the screen's fit in the menus, else the size it had. Neither the doors nor this battle are there by then: the
/// listener holds itself and lets go when it has run.
void ZoomMainCameraToHud(const ::HUD& hud) {
    engine::Camera* camera = engine::Camera::Main();
    TransitionAnimation* transition = TransitionAnimation::instance();
    if (!camera || !hud.HUDCam || !transition) return;
    const float before = camera->orthographicSize;
    engine::Handle<engine::Camera> held(camera);
    // Bound to the camera: the menus' reset of the camera stops it too.
    const engine::TweenHandle zoom =
        engine::TweenEngine::Current()
            .ValueTo(before, hud.HUDCam->orthographicSize, TutorialGameController::ExitZoomSeconds,
                     [held](float size) {
                         if (engine::Camera* eye = held.Get()) eye->orthographicSize = size;
                     },
                     &camera->gameObject())
            .SetEase(engine::Ease::OutSine);
    // The open that follows the close: one still running onto the battle (a skip at its very
    // start) is not it.
    struct Listening {
        engine::Subscription closed, opened;
        bool shut = false;
    };
    auto listening = std::make_shared<Listening>();
    listening->closed = transition->OnScreenClosed.Subscribe([listening] { listening->shut = true; });
    listening->opened = transition->OnScreenOpen.Subscribe([listening, held, zoom, before] {
        if (!listening->shut) return;
        engine::TweenEngine::Current().Kill(zoom);
        // The way out leads to the menus, which fit the camera to the screen when they come;
        // the board's size given back there would stretch them on a screen of another shape.
        if (engine::Camera* eye = held.Get()) {
            if (GameController::gameState() == GameState::Menu)
                ZVTool::ResizeCamera(eye);
            else
                eye->orthographicSize = before;
        }
        listening->closed.Reset();
        listening->opened.Reset();
    });
}

}  // namespace

std::optional<TutorialBattle> TutorialBattle::Of(TutorialID id) {
    const int number = int(id) - int(TutorialID::CoreGame1) + 1;
    if (number < 1 || number > 4) return std::nullopt;
    return TutorialBattle{number};
}

void TutorialGameController::Init(CoreGameController& controller, const TutorialBattle& battle, Completed completed) {
    controller_ = engine::Handle<CoreGameController>(&controller);
    battle_ = battle;
    completed_ = std::move(completed);
    // The HP is fixed from the first enemy of every lesson but the full fight, the first wave's too.
    if (CoreGameTutorialMode* mode = Mode()) {
        mode->SetEnemyHP(battle.number < 4 ? std::optional(TutorialHP) : std::nullopt);
        for (EnemyScript* enemy : controller.AllEnemies()) mode->ApplyEnemyHP(*enemy);
    }
    subscriptions_.push_back(controller.Events().OnTurnStartPlayer.Subscribe([this] { CheckHeroDeath(); }));
    // The lesson's balls are the larger ones from its start.
    ToggleBallScale();
    subscriptions_.push_back(controller.Events().OnBallsReady.Subscribe([this] { ScaleBalls(); }));
    hud_ = engine::Handle<TutorialHUD>(TutorialHUD::Create(gameObject(), *this));
}

engine::RoutineHandle TutorialGameController::Play() {
    script_ = StartRoutine(Run(), std::string(CoreGameController::CoreGameRoutineTag));
    return StartRoutine(RunThenExit(), std::string(CoreGameController::CoreGameRoutineTag));
}

engine::Routine TutorialGameController::RunThenExit() {
    co_await engine::WaitFor(script_);
    ExitTutorial();
}

void TutorialGameController::ExitTutorial() {
    CoreGameController* controller = controller_.Get();
    if (!controller || transition_) return;
    ::HUD* hud = InstanceManager::GetInstance<::HUD>();
    engine::GameObject* made = engine::Templates::Instantiate(std::string(TutorialTransitionAnimation::TemplatePath),
                                                              hud ? &hud->transform() : nullptr);
    TutorialTransitionAnimation* doors = made ? made->GetComponent<TutorialTransitionAnimation>() : nullptr;
    if (!doors) {
        ZVDebug::LogError("[TutorialGameController] The tutorial transition could not be made");
        return;
    }
    made->transform().SetLocalPosition({0, 0, TransitionZ});
    made->SetLayerRecursively(ZVConst::LAYER_HUD);
    transition_ = engine::Handle<TutorialTransitionAnimation>(doors);
    doors->PlayCloseAnimation();
    if (hud) ZoomMainCameraToHud(*hud);
    // The battle ends behind the closed doors; they open on the menus and go.
    subscriptions_.push_back(controller->Events().OnGameEnd.Subscribe([held = transition_] {
        if (TutorialTransitionAnimation* shut = held.Get())
            shut->OpenOnceClosed([held] {
                if (TutorialTransitionAnimation* open = held.Get()) engine::Destroy(open->gameObject());
            });
    }));
}

void TutorialGameController::PlayHeroEnterAnimation() {
    CoreGameController* controller = controller_.Get();
    if (!controller || std::exchange(heroesEntered_, true)) return;
    const std::vector<HeroScript*> heroes = controller->AllHeroes();
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroEntranceLook look{.cardScale = HeroEnterScale,
                                    .heroScale = HeroEnterScale,
                                    .showHPBar = false,
                                    .revealSound = i == 0 ? SoundEnum::HeroCardsReveal : SoundEnum::None};
        ZVTool::ScheduleCallback(HeroEnterStagger * double(i),
                                 [controller = controller_, hero = engine::Handle<HeroScript>(heroes[i]), look,
                                  done = Wait()] {
                                     if (controller && hero) controller->StartHeroEntrance(*hero.Get(), done, look);
                                     else done();
                                 },
                                 this);
    }
}

void TutorialGameController::ToggleBallScale() {
    ballScaleIndex_ = (ballScaleIndex_ + 1) % 2;
    ScaleBalls();
}

void TutorialGameController::ScaleBalls() {
    const CoreGameController* controller = controller_.Get();
    if (!controller) return;
    const float scale = BallScale();
    for (BallScript* ball : controller->State().AllBalls.Live()) ball->transform().SetLocalScale({scale, scale, scale});
}

void TutorialGameController::CompleteLesson() {
    if (std::exchange(lessonCompleted_, true)) return;
    if (completed_) completed_();
}

void TutorialGameController::SkipIntroAnimation() {
    TutorialAnimationScript* intro = intro_.Get();
    if (!intro) return;
    ZVDebug::Log("[TutorialGameController] The opening cutscene is skipped");
    engine::Destroy(&intro->gameObject());
    AudioManager::StopMusic(1.0f, [] { AudioManager::PlayMusic(MusicEnum::TutorialMusic, false); });
}

void TutorialGameController::SkipTurn() {
    if (CoreGameController* controller = controller_.Get()) controller->SkipPlayerTurn();
}

void TutorialGameController::SkipTutorial() {
    ZVDebug::Log("[TutorialGameController] Tutorial battle " + std::to_string(battle_.number) + " is skipped");
    CompleteLesson();
    StopRoutine(script_);
}

void TutorialGameController::OnDestroy() {
    for (CoreGameController::WaitHandle& handle : waits_) WaitTable::Release(handle);
    waits_.clear();
    subscriptions_.clear();
    ClearSkillLessonPointing();  // the hand lives under the HUD, not under the battle
}

CoreGameTutorialMode* TutorialGameController::Mode() const {
    CoreGameController* controller = controller_.Get();
    BattleSession* session = controller ? controller->Session() : nullptr;
    return session ? session->TutorialMode() : nullptr;
}

CoreGameController::WaitHandle TutorialGameController::Wait() {
    CoreGameController* controller = controller_.Get();
    if (!controller) return [] {};
    waits_.push_back(controller->Wait());
    return waits_.back();
}

engine::Routine TutorialGameController::WaitForAll() {
    CoreGameController* controller = controller_.Get();
    if (!controller) co_return;
    co_await controller->WaitForAll(MAX_WAIT_TIME);
    // What this barrier waited for is given back or given up on: nothing left to return.
    waits_.clear();
}

bool TutorialGameController::AllEnemiesDead() const {
    const CoreGameController* controller = controller_.Get();
    return !controller || controller->AllEnemiesDead();
}

engine::Routine TutorialGameController::ScriptedTurns(std::function<engine::Routine()> completion) {
    for (;;) {
        CoreGameController* controller = controller_.Get();
        if (!controller || controller->State().gameEnded) co_return;
        co_await controller->PlayTurn();
        ++turn_;
        if (AllEnemiesDead()) break;
    }
    co_await completion();
}

void TutorialGameController::CheckHeroDeath() {
    CoreGameController* controller = controller_.Get();
    if (!controller || !controller->AllLivingHeroes().empty()) return;
    if (heroDeathPanelShown_) {
        ResurrectHeroes();
        return;
    }
    // The battle cannot be lost: the heroes are back at once, the alert only says why. A
    // resurrection that waited for the alert's button would hold the turn past its barrier.
    heroDeathPanelShown_ = true;
    ResurrectHeroes();
    AlertPanels::CreateTutorialAlertPanel(
        DialogRequest{.title = "TUTORIAL_HERO_DEATH_TITLE", .description = "TUTORIAL_HERO_DEATH_MESSAGE"});
}

void TutorialGameController::ResurrectHeroes() {
    CoreGameController* controller = controller_.Get();
    if (!controller) return;
    for (HeroScript* hero : controller->AllHeroes())
        if (hero->IsDead()) hero->ResurrectHero(controller->GetCoreGameSource(), hero->MaxHP());
    ZVDebug::Log("[TutorialGameController] Every hero fell: the heroes are back");
}

}  // namespace Tutorials
