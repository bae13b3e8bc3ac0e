/*
 * Runs the chained ogre, the angry ogre and the ogre boss by choosing their poses and linking
 * board events to their abilities. The chained ogre's break-out plays one animation and then hands
 * control back through a callback. The boss moves through an ability whose completion event ends
 * the move, and holds a wait handle in between. Its eye tint follows the readiness of the
 * pre-action ability and is brought up to date whenever the default animation is requested.
 * Enraging plays a roar, then a chain of numbered closing animations that leads back to the
 * default one.
 */
#include "src/battle/enemies/kinds/OgreEnemies.h"

#include <memory>
#include <string>

#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/EnrageAbility.h"
#include "src/battle/abilities/OgreAbilities.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/GameSpine.h"

void RegisterOgreKinds() {
    EnemyScript::RegisterClass<OgreEnemyScript>();
    EnemyScript::RegisterClass<OgreAngryEnemyScript>();
    EnemyScript::RegisterClass<OgreBossEnemyScript>();
}

namespace {

using T = EnemyAbilityTrigger;
using PlayType = EnemyScript::PlayType;
using AbilityCallbacks::OnceOnly;

/// "AttackReadyToIdle01" .. "AttackReadyToIdle16".
std::string ClosingStep(int step) { return std::string("AttackReadyToIdle") + (step < 10 ? "0" : "") + std::to_string(step); }

}  // namespace

// ---- chained ogre -----------------------------------------------------------------------------

const EnumTable& OgreEnemyScript::AnimationEnumType() const { return EnumTableOf<OgreEnemyAnimation>(); }

void OgreEnemyScript::CreateAllAbilities() { enrageAbility = CreateAbility<EnrageAbility>(T::OnAction); }

void OgreEnemyScript::Enrage(std::function<void()> onComplete) { PlayBreakAnimation(std::move(onComplete)); }

void OgreEnemyScript::PlayBreakAnimation(std::function<void()> onComplete) {
    // The callback keeps a copy of this handle, so the wait lasts beyond this method until the
    // animation reports its end.
    CoreGameController::WaitHandle held = Wait();
    PlayAnimation("Break", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([held, onComplete] {
        // Runs before the release, so anything onComplete starts can take its own wait while the
        // ogre's is still held.
        if (onComplete) onComplete();
        if (held) held();
    }));
    // Sounds as the animation starts, not when it ends.
    AudioManager::PlayOneSound(SoundEnum::OgreBoxBreak);
}

void OgreEnemyScript::PlayDefaultAnimation() {
    // Enraging outranks the row: an enraging ogre at row 0 shows the furious loop, not the
    // destruct-ready pose.
    if (IsEnraging)
        PlayTransitionalLoopingAnimation("IdleToEnraged", "Enraged");
    else
        EnemyKinds::PlayReadyOrIdle(*this, BoardPosition().Row() == 0, "IdleToDestructReady", "DestructReady");
}

float OgreEnemyScript::GetDisplayDamage() const {
    return enrageAbility ? enrageAbility->GetCurrentDamage() : CurrentDamage();
}

// ---- angry ogre -------------------------------------------------------------------------------

const EnumTable& OgreAngryEnemyScript::AnimationEnumType() const { return EnumTableOf<OgreAngryEnemyAnimation>(); }

void OgreAngryEnemyScript::CreateAllAbilities() {
    attackAbility = CreateAbility<OgreAngryAttackAbility>(T::OnAction);
    CreateAbility<OgreAngryEnterAbility>(T::OnSpawn);
}

void OgreAngryEnemyScript::PlayDefaultAnimation() {
    // The ready pose at row 0 does not depend on ShouldPlayIdleAnimation; elsewhere, when that
    // returns false, the current animation is left alone.
    if (BoardPosition().Row() == 0)
        PlayTransitionalLoopingAnimation("IdleToAttackReady", "AttackReady");
    else if (ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop, 0, -1, false, IDLE_SPEED);
}

void OgreAngryEnemyScript::PlayEnemyHitAnimation() {
    // A hit reaction would replace the strike's animation, so it is dropped while IsAttacking is
    // set.
    if (!IsAttacking) EnemyScript::PlayEnemyHitAnimation();
}

float OgreAngryEnemyScript::GetDisplayDamage() const {
    return attackAbility ? attackAbility->GetCurrentDamage() : CurrentDamage();
}

// ---- ogre boss --------------------------------------------------------------------------------

const EnumTable& OgreBossEnemyScript::AnimationEnumType() const { return EnumTableOf<OgreBossEnemyAnim>(); }

// The move ability has no board trigger and is started by OnMove. The damaged ability is handed to
// CheckEnrage at both ends of the turn.
void OgreBossEnemyScript::CreateAllAbilities() {
    CreateAbility<OgreBossEnterAbility>(T::OnSpawn);
    preActionAbility = CreateAbility<OgreBossPreActionAbility>(T::OnPreAction);
    actionAbility = CreateAbility<OgreBossActionAbility>(T::OnAction);
    moveAbility = CreateAbility<OgreBossMoveAbility>(T::None);
    postMoveAbility = CreateAbility<OgreBossPostMoveAbility>(T::OnPostMove);
    damagedAbility = CreateAbility<OgreBossDamagedAbility>(T::None2);
}

void OgreBossEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                               ::BoardPosition position, const engine::Dictionary* parameters) {
    BossEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The entrance is the enter ability's drop.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    data->SkipEnterAnimation = true;
    if (damagedAbility)
        handlers_.push_back(damagedAbility->OnAbilityActivated.Subscribe([this](EnemyAbility*) { EnragedHandler(); }));
    // The shared activation handler is tied to the pre-action, the first of the two attack
    // abilities, and not to the action.
    if (preActionAbility)
        handlers_.push_back(preActionAbility->OnAbilityActivated.Subscribe(
            [this](EnemyAbility* ability) { OnActionActivatedHandler(ability); }));
    if (moveAbility)
        handlers_.push_back(moveAbility->OnAbilityComplete.Subscribe([this](EnemyAbility*) { OnMoveAbilityComplete(); }));
}

void OgreBossEnemyScript::OnDestroy() {
    if (GameSpine::isGameQuitting()) return;
    // The handlers capture the boss, so they are dropped before the base teardown runs.
    handlers_.clear();
    BossEnemyScript::OnDestroy();
}

void OgreBossEnemyScript::ScaleViewAndCollider() {
    // The base scaling goes first because the stretch and the raise are relative to what it
    // leaves: scale (1, 1, 1) at y 0 becomes (1, 1.2, 1) at y 0.1.
    BossEnemyScript::ScaleViewAndCollider();
    if (!view) return;
    engine::Transform& shown = view->transform();
    const engine::Vec3 scale = shown.LocalScale();
    shown.SetLocalScale({scale.x, scale.y * VIEW_STRETCH_Y, scale.z});
    shown.SetLocalPosition(shown.LocalPosition() + engine::Vec3{0, VIEW_RAISE, 0});
}

void OgreBossEnemyScript::OnTurnStart() {
    // Checked before the base turn start, so a boss that enrages here is already enraged when the
    // base code runs.
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnStart();
}

void OgreBossEnemyScript::OnTurnEnd() {
    CheckEnrage(damagedAbility);
    BossEnemyScript::OnTurnEnd();
}

void OgreBossEnemyScript::OnMove() {
    IsMovementPhase = true;
    if (StatusEffects().IsStunned() || StatusEffects().IsImmobile()) return;
    // Switched off only after the status check, since a boss that cannot move never reaches
    // OnMoveAbilityComplete, which switches it back on.
    AllowHitAnimation = false;
    IsMoving = true;
    WaitTable::Release(wait);
    // The flags and the wait are set before the ability is activated, so a move that completes
    // inside that call still finds them and clears them.
    wait = Wait();
    if (moveAbility)
        moveAbility->Activate();
    else
        OnMoveAbilityComplete();
}

// Reached from the move ability's completion event, or straight from OnMove when there is no such
// ability. It undoes what OnMove set, apart from IsMovementPhase.
void OgreBossEnemyScript::OnMoveAbilityComplete() {
    IsMoving = false;
    AllowHitAnimation = true;
    WaitTable::Release(wait);
}

float OgreBossEnemyScript::GetDisplayDamage() const {
    return actionAbility ? actionAbility->GetCurrentDamage() : CurrentDamage();
}

void OgreBossEnemyScript::PlayDefaultAnimation() {
    // The running-fade check sits here and not in TryFadeSprites, so any other caller has to make
    // it first.
    if (!isFadeRunning) TryFadeSprites();
    // Wider than the condition for the eyes: with only the action available, the boss stands
    // attack-ready while its eyes keep the base colour.
    const bool ready = (preActionAbility && preActionAbility->CanActivate()) || (actionAbility && actionAbility->CanActivate());
    if (ready)
        PlayTransitionalLoopingAnimation("IdleToAttackReady", "AttackReady", READY_SPEED);
    else if (ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop, 0, -1, false, IDLE_SPEED);
}

void OgreBossEnemyScript::TryFadeSprites() {
    const bool ready = preActionAbility && preActionAbility->CanActivate();
    // isSpriteFaded records the last fade's target, so repeated calls in the same state do
    // nothing.
    if (ready == isSpriteFaded) return;
    const engine::Color from = ready ? baseColor : fadeColor;
    const engine::Color to = ready ? fadeColor : baseColor;
    for (std::string_view eye : spritesToFade) FadeSprite(eye, from, to, FADE_DURATION, 0, false);
    // Set when the fade starts, not when it ends. If readiness is lost 0.1 s into the 0.25 s fade,
    // the fade still finishes, and the first default animation requested after that fades the eyes
    // back.
    isSpriteFaded = ready;
    isFadeRunning = true;
    Invoke([this] { isFadeRunning = false; }, FADE_DURATION);
}

void OgreBossEnemyScript::EnragedHandler() {
    PlayAnimation("IdleToAttackReady", PlayType::PlayOnce);
    QueueAnimation("AttackReady", PlayType::Loop);
    SetEnraged("", preActionAbility, damagedAbility, {});
    // The ready pose loops for the length of the roar; the closing chain then takes over and ends
    // in the default animation.
    Invoke([this] { PlayClosingAnimation({}); }, ENRAGE_ROAR_DURATION);
}

void OgreBossEnemyScript::PlayClosingAnimation(std::function<void()> onComplete) {
    const engine::Handle<EnemyScript> self(this);
    PlayAnimation(ClosingStep(1), PlayType::PlayOnce);
    // Queues steps 2 to 15. Step 1 starts directly and step 16 is queued apart because it carries
    // the callback. ClosingStep pads single digits, so 9 gives "AttackReadyToIdle09" and 10 gives
    // "AttackReadyToIdle10", matching the names in OgreBossEnemyAnim.
    for (int step = 2; step < CLOSING_STEPS; ++step) QueueAnimation(ClosingStep(step), PlayType::PlayOnce);
    QueueAnimation(ClosingStep(CLOSING_STEPS), PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self, onComplete] {
        // The default animation needs a boss that still exists; onComplete runs either way, so a
        // caller waiting on it is not left hanging.
        if (EnemyScript* boss = self.Get()) boss->PlayDefaultAnimation();
        if (onComplete) onComplete();
    }));
}
