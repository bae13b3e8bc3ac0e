#include "src/battle/enemies/BossEnemyScript.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/EnemyModel.h"

namespace {

constexpr float kDeathSlowMotion = 0.15f;
// The death cry waits for the implosion (audio-clock seconds: the slow motion does not stretch it).
constexpr double kDeathSoundDelay = 1.5;
constexpr float kMusicStopFade = 1;
constexpr float kDeathSlowMotionDuration = 2;
constexpr float kImplodeLifetime = 0.5f;
constexpr float kExplodeDelay = 0.5f;
constexpr float kExplodeLifetime = 3;
constexpr float kExplodeShake = 0.7f;
constexpr float kDeathWaitRelease = 1;
constexpr float kDeathFadeDuration = 0.4f;
constexpr float kZoomInFactor = 0.9f;
constexpr float kZoomInDuration = 0.4f;
constexpr float kZoomOutFactor = 1.2f;
constexpr float kZoomOutDuration = 0.5f;
constexpr float kWaveEndMinWait = 0.5f;

/// Tweens the main camera's orthographic size to `factor` times its value when the tween starts.
void ZoomCamera(float factor, float duration) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Handle<engine::Camera> held(camera);
    // Bound to the camera, so that the menus' reset at the battle's end stops it.
    engine::TweenEngine::Current()
        .ValueTo(
            camera->orthographicSize, camera->orthographicSize * factor, duration,
            [held](float size) {
                if (engine::Camera* c = held.Get()) c->orthographicSize = size;
            },
            &camera->gameObject())
        .SetEase(engine::Ease::OutQuad);
}

}  // namespace

void BossEnemyScript::SpawnEnemies(int enemyCount, int maxEnemyCount, int startingRow,
                                   const std::vector<std::string>& spawnableEnemies) {
    CoreGameController* controller = BattleLink::Of(*this);
    StageScript* stage = StageScript::Of(*this);
    if (!controller || !stage || spawnableEnemies.empty()) return;
    // The query's upper row bound is exclusive: the top row never gets a minion.
    std::vector<StageCell*> cells = stage->GetEmptyCells(GridObject::BlockingLayers(), startingRow, stage->Rows - 1,
                                                         0, -1);
    int count = std::min(enemyCount, maxEnemyCount - int(controller->AllEnemies().size()));
    count = std::min(count, int(cells.size()));
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    for (int i = 0; i < count; ++i) {
        const size_t cellIndex = size_t(random.Range(0, int(cells.size())));
        const std::string& id = spawnableEnemies[size_t(random.Range(0, int(spawnableEnemies.size())))];
        // An unknown id is logged by the model and skipped.
        if (const ::EnemyBaseInfo* info = EnemyModel::instance()->GetEnemyBaseInfo(id))
            controller->CreateEnemy(cells[cellIndex]->BoardPosition(), *info, Level(), false, nullptr, nullptr,
                                    CoreGameController::MAX_WAIT_TIME);
        cells.erase(cells.begin() + std::ptrdiff_t(cellIndex));
    }
}

void BossEnemyScript::SetEnraged(std::string_view roarAnimation, EnemyAbility* attackAbility,
                                 EnemyAbility* damagedAbility, std::function<void()> onComplete) {
    if (IsEnraged) return;
    IsEnraged = true;
    CoreGameController::WaitHandle handle = Wait();
    AudioManager::StopMusic(kMusicStopFade);
    if (attackAbility) attackAbility->ZeroOutCooldown(0);
    MainCameraScript::ShakeMain(BOSS_ROAR_CAMERA_SHAKE);
    if (!roarAnimation.empty()) PlayAnimation(roarAnimation, PlayType::Loop);
    AudioController::PlaySound(SoundEnum::BossRoars);
    if (onComplete) ZVTool::ScheduleCallback(ENRAGE_ROAR_DURATION, std::move(onComplete));
    ZVTool::ScheduleCallback(ENRAGE_ROAR_DURATION, std::move(handle));
    if (EnemyUI* ui = UI.Get()) ui->EnragedEffect("ENRAGED");
    // The marker effect comes from the buffs' registry; without it the boss still enrages.
    Effect::CreateEffect("EnemyEnragedEffect",
                         EffectRequest{.target = this,
                                       .source = damagedAbility ? damagedAbility->Source : nullptr,
                                       .duration = -1,
                                       .removeOnSourceKilled = true,
                                       .showInUI = true,
                                       .showViewIcon = false});
    // The enraged fight has a piece of its own. It starts even when the boss has died in the
    // meantime, but never once the battle has ended: it would play over the result.
    CoreGameController* battle = BattleLink::Of(*this);
    const uint64_t serial = battle ? battle->BattleSerial() : 0;
    ZVTool::ScheduleCallback(ENRAGED_MUSIC_DELAY, [held = engine::Handle<CoreGameController>(battle), serial] {
        const CoreGameController* running = held.Get();
        if (!running || !running->IsCurrentBattle(serial) || running->State().gameEnded) return;
        AudioManager::PlayMusic(MusicEnum::TutorialMusic, false);
    });
}

void BossEnemyScript::CheckEnrage(EnemyAbility* damagedAbility) {
    if (damagedAbility && damagedAbility->CanActivate()) damagedAbility->Activate();
}

void BossEnemyScript::OnActionActivatedHandler(EnemyAbility* /*ability*/) { HasUsedAction = true; }

void BossEnemyScript::OnTurnEnd() {
    HasUsedAction = false;
    EnemyScript::OnTurnEnd();
}

void BossEnemyScript::PlayDeathAnimation(std::function<void()> onComplete) {
    CoreGameController* controller = BattleLink::Of(*this);
    CoreGameController::WaitHandle handle = Wait();
    // A boss dying in the same moment does not count as left: bosses killed together would
    // otherwise each wait for the other, and the wave would never end.
    bool allBossesDead = true;
    if (controller)
        for (EnemyScript* enemy : controller->AllEnemies())
            if (enemy != this && enemy->IsBoss() && !enemy->IsDead) allBossesDead = false;

    AudioController::PlayDelaySound(SoundEnum::EnemyDeathBoss, AudioGroup::SFX, 1, kDeathSoundDelay);
    ZVTool::ModifyTimeScale(kDeathSlowMotion, kDeathSlowMotionDuration, 0);
    PlayAnimation(EnemyAnimation::Death, PlayType::PlayOnce);
    const engine::Vec3 viewCenter = EnemyViewCenter();
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     std::string(implodePS), viewCenter, kImplodeLifetime);
    Shake(engine::Color{1, 1, 1, 1}, 0.05f, 0.1f, false);
    FadeToColor(engine::Color{0, 0, 0, 1}, kDeathFadeDuration, 0, false);
    DisableUI();
    if (allBossesDead && controller) {
        ZoomCamera(kZoomInFactor, kZoomInDuration);
        controller->EndWaveBossDeath(this, {viewCenter.x, viewCenter.y}, kWaveEndMinWait);
    }

    // The timers go with the battle root: a battle that ends first drops the explosion, the
    // continuation and the handle (its barrier drops outstanding handles).
    const engine::Object* root = controller ? controller->State().CoreGameGO.Get() : nullptr;
    if (!root) {
        if (onComplete) onComplete();
        handle();
        return;
    }
    ZVTool::ScheduleCallback(
        kExplodeDelay,
        [battle = engine::Handle<CoreGameController>(controller), allBossesDead, viewCenter,
         onComplete = std::move(onComplete)] {
            if (allBossesDead) ZoomCamera(kZoomOutFactor, kZoomOutDuration);
            CoreGameUtilities::SpawnParticleSystemInCoreGame(battle.Get(),
                                                             std::string(explodePS), viewCenter, kExplodeLifetime);
            MainCameraScript::ShakeMain(kExplodeShake);
            if (onComplete) onComplete();
        },
        root);
    ZVTool::ScheduleCallback(kDeathWaitRelease, std::move(handle), root);
}
