/*
 * Runs a boss's turn as a choice between two actions, with WillAttack as the test that both the
 * default pose and OnMove consult. Init connects the abilities' events to the handlers here. A
 * slide goes from OnMove through RunMove into MoveRoutine, which changes the board position first,
 * plays the walk afterwards and then hands over to the push ability for spawning. The battle's
 * wait handle travels along that chain and is called at its end. The roar and walk callbacks can
 * outlast the boss, so they hold an engine handle and look it up again before use.
 */
#include "src/battle/enemies/kinds/PusherBossEnemies.h"

#include <cstdlib>
#include <vector>

#include "engine/app/Engine.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/PusherBossAbilities.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;

void RegisterPusherBossKinds() {
    EnemyScript::RegisterClass<PusherBossEnemyScript>();
    EnemyScript::RegisterClass<PusherBossBasicEnemyScript>();
}

namespace {

// These names appear in both PusherBossEnemyAnim and PusherBossBasicEnemyAnim, so the basic boss
// can run the same animation code.
constexpr std::string_view kAttackReadyTransition = "IdleToAttackReady";
constexpr std::string_view kAttackReady = "AttackReady";
constexpr std::string_view kRoarLoop = "RoarLoop";
constexpr std::string_view kRoarToIdle = "RoarToIdle";

engine::AudioMixer& Mixer() { return engine::AudioMixer::Current(); }

}  // namespace

// ---- set-up -----------------------------------------------------------------------------------

void PusherBossEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                 ::BoardPosition position, const engine::Dictionary* parameters) {
    BossEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The entrance is the Enter ability's.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    data->SkipEnterAnimation = true;
    // One source record serves for the boss's whole life; MoveRoutine passes it with every object
    // the slide crushes.
    bossSource = std::make_shared<EnemySource>(this);
    // The last column in which the whole width still fits: 7 columns and a width of 3 give 4, so
    // the boss may stand in columns 0 to 4. The clamp keeps the range at 0 when the boss is as
    // wide as the stage or wider.
    maxColumn = currentStage ? std::max(0, currentStage->Columns - Width()) : 0;
    currentColumn = BoardPosition().Column();
    subscriptions_.push_back(EnemyPreHitDelegate.Subscribe(
        [this](EnemyScript* enemy, TargetHitInfo& hit, const SourcePtr& source) { PreHitHandler(enemy, hit, source); }));
    if (damagedAbility)
        subscriptions_.push_back(
            damagedAbility->OnAbilityActivated.Subscribe([this](EnemyAbility* ability) { EnragedHandler(ability); }));
    if (postMoveAbility) {
        // The blow stops the inhale, then counts as the boss's action of the turn.
        subscriptions_.push_back(
            postMoveAbility->OnAbilityActivated.Subscribe([this](EnemyAbility*) { StopLoopingBossInhale(); }));
        subscriptions_.push_back(postMoveAbility->OnAbilityActivated.Subscribe(
            [this](EnemyAbility* ability) { OnActionActivatedHandler(ability); }));
    }
    if (CoreGameController* battle = BattleLink::Of(*this))
        subscriptions_.push_back(battle->Events().OnGameEndInitiated.Subscribe([this] { StopLoopingBossInhale(); }));
}

void PusherBossEnemyScript::CreateAllAbilities() {
    // No pointer to the entrance is kept, while the other two abilities are stored because the
    // turn logic asks them directly.
    CreateAbility<PusherBossEnterAbility>(Trigger::OnSpawn);
    postMoveAbility = CreateAbility<PusherBossPushAndSpawnAbility>(Trigger::OnPostMove);
    // With the trigger None, this ability depends on the CheckEnrage calls at turn start and turn
    // end.
    damagedAbility = CreateAbility<PusherBossDamagedAbility>(Trigger::None);
}

void PusherBossEnemyScript::OnDestroy() {
    // The listeners capture a raw `this`, so they are dropped before the rest of the boss is torn
    // down.
    subscriptions_.clear();
    if (loopingInhale) {
        Mixer().Stop(*loopingInhale);
        // The source was created with autoDestroy off, so stopping it is not enough and it has to
        // be removed by hand.
        Mixer().Remove(*loopingInhale);
        loopingInhale.reset();
    }
    BossEnemyScript::OnDestroy();
}

const EnumTable& PusherBossEnemyScript::AnimationEnumType() const { return EnumTableOf<PusherBossEnemyAnim>(); }

const EnumTable& PusherBossBasicEnemyScript::AnimationEnumType() const {
    return EnumTableOf<PusherBossBasicEnemyAnim>();
}

// ---- turns ------------------------------------------------------------------------------------

void PusherBossEnemyScript::OnTurnStart() {
    BossEnemyScript::OnTurnStart();
    CheckEnrage(damagedAbility);
}

void PusherBossEnemyScript::OnTurnEnd() {
    BossEnemyScript::OnTurnEnd();
    CheckEnrage(damagedAbility);
}

bool PusherBossEnemyScript::WillAttack() const {
    // A missing ability counts as not attacking, which lets the boss slide instead.
    if (HasUsedAction || !postMoveAbility || !CanUseAbilities()) return false;
    return postMoveAbility->CanActivate();
}

// The hit is passed by reference, so the scaling changes the very hit that is about to land.
void PusherBossEnemyScript::PreHitHandler(EnemyScript* /*enemy*/, TargetHitInfo& hitInfo, const SourcePtr& source) {
    if (damagedAbility) damagedAbility->ScaleHit(hitInfo, source.get());
}

void PusherBossEnemyScript::EnragedHandler(EnemyAbility* /*ability*/) {
    // The roar ends some time after this call, and the boss may be gone by then. Both nested
    // callbacks therefore capture the handle, and each checks for a dead boss before starting
    // another animation.
    const engine::Handle<PusherBossEnemyScript> self(this);
    SetEnraged(kRoarLoop, postMoveAbility, damagedAbility, [self] {
        PusherBossEnemyScript* boss = self.Get();
        if (!boss || boss->IsDead) return;
        boss->PlayAnimation(kRoarToIdle, PlayType::PlayOnce, 0, -1, true, 1, AbilityCallbacks::OnceOnly([self] {
            if (PusherBossEnemyScript* roared = self.Get(); roared && !roared->IsDead) roared->PlayDefaultAnimation();
        }));
    });
}

// ---- animation and sound ----------------------------------------------------------------------

void PusherBossEnemyScript::PlayDefaultAnimation() {
    // The entrance plays its own chain; an idle now would cut it.
    if (IsEntering || IsDead) return;
    // Tested before the idle, so a boss whose blow is ready goes back to the attack-ready pose and
    // keeps inhaling whenever its default animation is requested.
    if (WillAttack()) {
        PlayAttackReadyAnimation();
        return;
    }
    StopLoopingBossInhale();
    if (ShouldPlayIdleAnimation()) PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

void PusherBossEnemyScript::PlayAttackReadyAnimation() {
    PlayTransitionalLoopingAnimation(kAttackReadyTransition, kAttackReady);
    // StopLoopingBossInhale only stops the sound and keeps its id, so a later inhale restarts the
    // same source. The IsPlaying test keeps a repeated call from restarting a loop that is already
    // heard.
    if (loopingInhale && Mixer().Exists(*loopingInhale)) {
        if (!Mixer().IsPlaying(*loopingInhale)) Mixer().Play(*loopingInhale);
        return;
    }
    const engine::SoundId source = AudioController::CreateAudioSource({.clip = AudioController::LoadAudioClip(SoundEnum::BossInhale),
                                                                        .group = AudioGroup::SFX,
                                                                        .volume = INHALE_VOLUME,
                                                                        .autoDestroy = false,
                                                                        .loop = true});
    // The id is stored only if the mixer knows it; otherwise the next call tries to create the
    // source again.
    if (Mixer().Exists(source)) loopingInhale = source;
}

void PusherBossEnemyScript::StopLoopingBossInhale() {
    if (loopingInhale && Mixer().Exists(*loopingInhale)) Mixer().Stop(*loopingInhale);
}

void PusherBossEnemyScript::PlayEnemyHitAnimation() {
    BossEnemyScript::PlayEnemyHitAnimation();
    // While a slide has hit animations switched off, a hit leaves the inhale as it is.
    if (AllowHitAnimation) StopLoopingBossInhale();
}

// ---- the slide --------------------------------------------------------------------------------

::BoardPosition PusherBossEnemyScript::GetNextMovePosition() const {
    // The first call picks the column and later calls return the same one until MoveRoutine clears
    // the flag. Asking ahead of the move therefore fixes where the move will go.
    if (movementCalculated) return movePosition;
    movementCalculated = true;
    const int shift = maxColumn > 1 ? engine::Engine::Current().gameplayRandom().Range(1, maxColumn) : 1;
    // The shift is at least 1 and less than the number of columns in the range, so the wrapped
    // result differs from the current column. With maxColumn 4, column 3 and shift 2 give 5 % 5 =
    // 0. With maxColumn 0 the result is 0 and the boss stays in place.
    currentColumn = (currentColumn + shift) % (maxColumn + 1);
    movePosition = ::BoardPosition(StageScript::Of(*this), currentColumn, BoardPosition().Row());
    return movePosition;
}

void PusherBossEnemyScript::OnMove() {
    // Set before the early return, so the movement phase is marked even when the boss stays where
    // it is.
    IsMovementPhase = true;
    if (IsEntering || StatusEffects().IsStunned() || StatusEffects().IsImmobile() || WillAttack()) return;
    RunMove({});
}

void PusherBossEnemyScript::RunMove(std::function<void()> onComplete) {
    IsMoving = true;
    // The handle is taken now, not a frame later, so the pass's barrier covers the whole move.
    StartRoutine(MoveRoutine(std::move(onComplete), Wait()));
}

// Both parameters are taken by value because the routine suspends before it uses them, and
// references could dangle by then.
engine::Routine PusherBossEnemyScript::MoveRoutine(std::function<void()> onComplete,
                                                   CoreGameController::WaitHandle handle) {
    co_await engine::WaitFrames(1);
    const ::BoardPosition target = GetNextMovePosition();
    const ::BoardPosition oldPosition = BoardPosition();
    const int distance = std::abs(target.Column() - oldPosition.Column());
    // Equal columns give -1 here, which does no harm because the distance is then 0 and the loop
    // does not run.
    const int direction = target.Column() > oldPosition.Column() ? 1 : -1;
    for (int i = 1; i <= distance; ++i) {
        // Sliding from column 4 to column 1 gives distance 3 and direction -1, so the steps are
        // columns 3, 2 and 1. Going cell by cell crushes what stands along the way as well as what
        // stands at the target.
        const ::BoardPosition step(StageScript::Of(*this), oldPosition.Column() + direction * i, oldPosition.Row());
        // Handles: a death may take other objects with it.
        std::vector<engine::Handle<GridObject>> crushed;
        // Collected before the boss takes the cell and killed after it has moved in.
        for (GridObject* object : EnemyUtils::GetLandingGridObjects(step, *this, false)) crushed.emplace_back(object);
        SetBoardPosition(step, false);
        for (const auto& held : crushed)
            if (GridObject* object = held.Get()) object->KillOrDestroy(bossSource, false);
    }
    if (MainCameraScript* camera = MainCameraScript::instance())
        camera->ApplyCameraShakeDuration(SLIDE_SHAKE, SLIDE_SHAKE_DURATION, 1, CameraShakeType::None);
    // Stays off through the walk and the spawning, until `done` switches it on again, so a hit
    // reaction does not cut into the movement.
    AllowHitAnimation = false;
    const engine::Handle<PusherBossEnemyScript> self(this);
    auto afterWalk = [self, handle, onComplete = std::move(onComplete)] {
        PusherBossEnemyScript* boss = self.Get();
        if (!boss) {
            // Even with the boss gone the handle has to be called, or the battle would go on
            // waiting for this move.
            handle();
            return;
        }
        boss->IsMoving = false;
        auto done = [self, handle, onComplete] {
            if (PusherBossEnemyScript* moved = self.Get()) moved->AllowHitAnimation = true;
            handle();
            if (onComplete) onComplete();
        };
        // A dead boss, or one without the ability, spawns nothing and finishes at once, so the
        // handle is released on this path too.
        if (boss->postMoveAbility && !boss->IsDead)
            boss->postMoveAbility->SpawnObjects(std::move(done));
        else
            done();
    };
    PlayMovementAnimation(oldPosition, target, ServerVarsModel::EnemyMoveDuration, MoveAnimationSpeed,
                          std::move(afterWalk));
    // The walk already has its own copy of the target, so the choice can be released here and the
    // next move draws a new column.
    movementCalculated = false;
}
