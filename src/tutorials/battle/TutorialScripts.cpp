// The steps of the four tutorial battles: the opening (no shot: the hero, a story dialogue, a
// cheer), the aiming lesson (scripted pawns and knights and a snap target for the first shot),
// the skill lesson and the full fight, each ending in its completion.

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameTutorialMode.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/DialogLocation.h"
#include "src/model/EnemyModel.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/TutorialAnimationScript.h"
#include "src/tutorials/battle/TutorialGameController.h"
#include "src/tutorials/battle/TutorialHUD.h"
#include "src/tutorials/battle/TutorialTargeter.h"
#include "src/tutorials/battle/TutorialVictoryPanel.h"

namespace Tutorials {

namespace {

/// The aiming lesson's enemies, group by group: the kind, its cells (column, row) and the pause
/// after the group.
struct EnemyGroup {
    const char* kind;
    std::vector<std::pair<int, int>> cells;
    double pause;
};

const std::vector<EnemyGroup>& AimingLessonGroups() {
    static const std::vector<EnemyGroup> groups = {
        {"TutorialPawn", {{2, 8}, {4, 8}}, 0.25},  {"TutorialPawn", {{0, 6}, {6, 6}}, 0.25},
        {"TutorialPawn", {{2, 5}, {4, 5}}, 0.25},  {"TutorialPawn", {{0, 4}, {6, 4}}, 0.25},
        {"TutorialPawn", {{0, 2}, {6, 2}}, 0.25},  {"TutorialKnight", {{2, 3}, {4, 3}, {3, 5}}, 1.0},
    };
    return groups;
}

/// The aim snaps onto the target within this distance.
constexpr float kSnapDifferential = 0.25f;
/// The aiming lesson's spot and marker, from the centre of its cell.
constexpr engine::Vec3 kSnapOffset{-0.4f, 0, -70};

}  // namespace

engine::Routine TutorialGameController::Run() {
    switch (battle_.number) {
        case 1: co_await CoreGameTutorial1(); break;
        case 2: co_await CoreGameTutorial2(); break;
        case 3: co_await CoreGameTutorial3(); break;
        case 4: co_await CoreGameTutorial4(); break;
        default: break;
    }
}

engine::Routine TutorialGameController::Complete() {
    co_await WaitForAll();
    if (CoreGameTutorialMode* mode = Mode()) mode->SetEnemyHP(battle_.number < 3 ? std::optional(TutorialHP) : std::nullopt);
    if (CoreGameController* controller = controller_.Get())
        if (FiringScript* firing = controller->Session() ? controller->Session()->Firing() : nullptr)
            firing->SetSnapPosition({}, 0);
    ZVDebug::Log("[TutorialGameController] Tutorial battle " + std::to_string(battle_.number) + " complete");
    CompleteLesson();
}

// ---- battle 1: the opening ------------------------------------------------------------------

engine::Routine TutorialGameController::PlayIntroAnimation() {
    CoreGameController* controller = controller_.Get();
    engine::GameObject* root = controller ? controller->State().CoreGameGO.Get() : nullptr;
    engine::GameObject* made =
        root ? engine::Templates::Instantiate(TutorialAnimationScript::TemplatePath, &root->transform()) : nullptr;
    TutorialAnimationScript* intro = made ? made->GetComponent<TutorialAnimationScript>() : nullptr;
    if (!intro) {
        ZVDebug::LogError("[TutorialGameController] The opening cutscene could not be made");
        co_return;
    }
    intro_ = engine::Handle<TutorialAnimationScript>(intro);
    // A tap of the cutscene shows where its skip stands.
    subscriptions_.push_back(intro->IntroAnimationOnClick.Subscribe([this] {
        if (TutorialHUD* hud = hud_.Get()) hud->IntroAnimationClicked();
    }));
    ServerAPI::Analytics::SetMilestone("Tutorial1_IntroAnimLoaded");
    // The battle's bars would stand over the cutscene: they come back with the board.
    ShowBattleHUD(false);
    if (TutorialHUD* hud = hud_.Get()) hud->IntroStarted();
    // Played out or skipped, the cutscene gives its wait back once.
    intro->StartIntro(Wait());
    co_await WaitForAll();
    if (TutorialAnimationScript* played = intro_.Get()) engine::Destroy(&played->gameObject());
    if (TutorialHUD* hud = hud_.Get()) hud->IntroEnded();
    ShowBattleHUD(true);
}

void TutorialGameController::ShowBattleHUD(bool shown) {
    CoreGameController* controller = controller_.Get();
    const CoreGameHUD* hud = controller ? controller->Machinery().Hud() : nullptr;
    if (engine::GameObject* bars = hud ? hud->Root() : nullptr) bars->SetActive(shown);
}

engine::Routine TutorialGameController::CoreGameTutorial1() {
    co_await WaitForAll();
    co_await PlayIntroAnimation();
    PlayHeroEnterAnimation();
    co_await WaitForAll();
    co_await engine::WaitSeconds(0.5);
    // The heroes walk up onto the field, each giving its wait back as it arrives.
    if (CoreGameController* controller = controller_.Get())
        for (HeroScript* hero : controller->AllHeroes())
            hero->WalkOnOffScreen(WalkOnSeconds, false, WalkOnDistance, WalkOnAnimationSpeed, engine::Ease::InSine, Wait());
    co_await engine::WaitSeconds(1.0);
    if (CoreGameController* controller = controller_.Get()) {
        const std::vector<HeroScript*> heroes = controller->AllHeroes();
        CoreGameController::FireEvent(controller->Events().DialogStartEvent, std::string("Tutorial.CoreGame1"),
                                      DialogLocation::StageStart, ResultEnum::Pass,
                                      heroes.empty() ? std::string() : heroes.front()->HeroId(), false);
    }
    co_await engine::WaitSeconds(0.5);
    // A dialogue nobody closes would hold the opening for ever: it waits the script's cap at most.
    const double dialogueEnd = engine::Time::Current().GameTime() + MAX_WAIT_TIME;
    while (CoreGameController::DialogIsRunning() && engine::Time::Current().GameTime() < dialogueEnd)
        co_await engine::WaitFrames(1);
    co_await engine::WaitSeconds(0.2);
    if (CoreGameController* controller = controller_.Get())
        for (HeroScript* hero : controller->AllHeroes()) hero->PlayCheerAnimation();
    co_await WaitForAll();
    co_await engine::WaitSeconds(1.0);
    co_await FadeAndEndTutorial1();
}

engine::Routine TutorialGameController::FadeAndEndTutorial1() {
    AudioManager::StopMusic(OpeningFadeSeconds, Wait());
    CoreGameController* controller = controller_.Get();
    if (StageScript* board = controller ? controller->State().CurrentStage.Get() : nullptr)
        StartRoutine(board->FadeOut(OpeningFadeSeconds, Wait()), std::string(CoreGameController::CoreGameRoutineTag));
    co_await WaitForAll();
    co_await Complete();
}

// ---- battle 2: aiming -----------------------------------------------------------------------

engine::Routine TutorialGameController::PlaceAimingLessonEnemies() {
    const EnemyModel* kinds = EnemyModel::instance();
    for (const EnemyGroup& group : AimingLessonGroups()) {
        CoreGameController* controller = controller_.Get();
        const EnemyBaseInfo* kind = kinds ? kinds->GetEnemyBaseInfo(group.kind) : nullptr;
        if (!controller || !kind) {
            ZVDebug::LogError(std::string("[TutorialGameController] No enemy kind ") + group.kind);
            continue;
        }
        const bool knights = std::string(group.kind) == "TutorialKnight";
        if (CoreGameTutorialMode* mode = Mode(); mode && knights) mode->SetEnemyHP(KnightHP);
        const StageScript* board = controller->State().CurrentStage.Get();
        for (const auto& [column, row] : group.cells)
            controller->CreateEnemy(::BoardPosition(board, column, row), *kind, 1, false, nullptr, nullptr,
                                    CoreGameController::MAX_WAIT_TIME);
        if (group.cells.front().second == 2)
            if (MainCameraScript* camera = MainCameraScript::instance()) camera->ApplyCameraShakeTrauma(0.5f, 1.0f);
        co_await engine::WaitSeconds(group.pause);
    }
}

void TutorialGameController::SetSnapTarget(int column, int row) {
    CoreGameController* controller = controller_.Get();
    const StageScript* board = controller ? controller->State().CurrentStage.Get() : nullptr;
    const StageCell* cell = board ? board->GetCell(column, row) : nullptr;
    FiringScript* firing = controller && controller->Session() ? controller->Session()->Firing() : nullptr;
    if (!cell || !firing) return;
    const engine::Vec3 at = cell->Position();
    const engine::Vec3 spot{at.x + kSnapOffset.x, at.y + kSnapOffset.y, at.z + kSnapOffset.z};
    firing->SetSnapPosition({spot.x, spot.y}, kSnapDifferential);
    engine::GameObject* marker =
        CoreGameUtilities::SpawnObjectInCoreGame(controller, std::string(TutorialTargeter::TemplatePath), spot);
    targeter_ = engine::Handle<TutorialTargeter>(marker ? marker->GetComponent<TutorialTargeter>() : nullptr);
    subscriptions_.push_back(firing->SnapEnteredDelegate.Subscribe([this] { OnSnapEnteredHandler(); }));
    subscriptions_.push_back(firing->SnapExitDelegate.Subscribe([this] { OnSnapExitHandler(); }));
    // The target is for the first shot: once it is fired, the marker goes and the aim is free.
    subscriptions_.push_back(controller->Events().OnPreBallsLaunched.Subscribe([this](engine::Vec2) {
        if (TutorialTargeter* shot = targeter_.Get()) {
            AudioManager::PlayOneSound(SoundEnum::TutorialSuccessfulShot);
            engine::Destroy(shot->gameObject());
            targeter_ = {};
        }
        CoreGameController* live = controller_.Get();
        if (FiringScript* aimer = live && live->Session() ? live->Session()->Firing() : nullptr)
            aimer->SetSnapPosition({}, 0);
    }));
}

engine::Routine TutorialGameController::CoreGameTutorial2() {
    PlayHeroEnterAnimation();
    co_await WaitForAll();
    co_await PlaceAimingLessonEnemies();
    SetSnapTarget(1, 2);
    if (CoreGameController* controller = controller_.Get())
        subscriptions_.push_back(controller->Events().OnTurnEndPlayer.Subscribe([reported = false]() mutable {
            if (std::exchange(reported, true)) return;
            ServerAPI::Analytics::SetMilestone("Tutorial2_FirstShotComplete");
        }));
    co_await ScriptedTurns([this] { return Complete(); });
}

// ---- battle 3: the skill --------------------------------------------------------------------

engine::Routine TutorialGameController::CoreGameTutorial3() {
    co_await WaitForAll();
    PlayHeroEnterAnimation();
    co_await WaitForAll();
    // The lesson takes the first player turn; the turns go on under it and after it.
    StartRoutine(SkillLesson(), std::string(CoreGameController::CoreGameRoutineTag));
    co_await ScriptedTurns([this] { return Complete(); });
}

// ---- battle 4: the full fight ---------------------------------------------------------------

engine::Routine TutorialGameController::CoreGameTutorial4() {
    co_await WaitForAll();
    // The full fight's hero has the balls the fight was tuned for, whatever its record says.
    if (CoreGameController* controller = controller_.Get())
        for (HeroScript* hero : controller->AllHeroes()) hero->SetBallStats(FullFightBallDamage, FullFightBallCount);
    PlayHeroEnterAnimation();
    co_await WaitForAll();
    co_await ScriptedTurns([this] { return CoreGame4Complete(); });
}

engine::Routine TutorialGameController::CoreGame4Complete() {
    if (TutorialHUD* hud = hud_.Get()) hud->HideSkipControls();
    // The panel gives the handle back as it goes: a tap on continue, or the script's cap.
    TutorialVictoryPanel* panel = TutorialVictoryPanel::Open(Wait());
    if (!panel) ZVDebug::LogError("[TutorialGameController] The victory panel could not be opened");
    victoryPanel_ = engine::Handle<TutorialVictoryPanel>(panel);
    co_await WaitForAll();
    if (TutorialVictoryPanel* open = victoryPanel_.Get()) open->DestroyPanel();
    co_await Complete();
}

}  // namespace Tutorials
