/*
 * Picks the animations of the teleporting walkers and the bull knight from their current state,
 * and registers the walking kinds with their effect templates. CreateAllAbilities keeps a pointer
 * to the main ability, and the idle, damage and, for the bull knight, movement code then ask it
 * whether it is ready and how hard it strikes. The bull knight adds state of its own: the charge
 * ability's events set a charging flag, and battle events make it choose its idle again between
 * moves. Multi-step walks run as chains of completion callbacks, so the later steps happen well
 * after the call has returned.
 */
#include "src/battle/enemies/kinds/WalkingMeleeEnemies.h"

#include <memory>

#include "engine/resources/Templates.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/kinds/ClumsyEnemies.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;
using PlayType = EnemyScript::PlayType;

// ---- the teleporting walkers ------------------------------------------------------------------

void TeleportingWalkerEnemyScript::CreateAllAbilities() {
    // Kept because the idle choice and the displayed damage query it later; both accept null and
    // fall back until this has run. The spawn teleport is driven by its trigger alone, so no
    // pointer to it is stored.
    attackAbility = CreateAbility<MeleeAttackAbility>(Trigger::OnAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

float TeleportingWalkerEnemyScript::GetDisplayDamage() const {
    return attackAbility ? attackAbility->GetCurrentDamage() : CurrentDamage();
}

// Three outcomes. Ready but not yet attacking goes through the transitional call, with idle as
// both clips; during an attack idle is looped without consulting ShouldPlayIdleAnimation;
// otherwise it loops only if RestartsIdle or ShouldPlayIdleAnimation agrees. When none applies,
// the current clip is left running.
void TeleportingWalkerEnemyScript::PlayDefaultAnimation() {
    const bool ready = attackAbility && attackAbility->CanAttack();
    if (ready && !IsAttacking)
        PlayTransitionalLoopingAnimation(IDLE_ANIMATION_STRING, IDLE_ANIMATION_STRING);
    else if (IsAttacking || RestartsIdle() || ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

// During an attack the walk is a chain: WalkStart on the spot, WalkMid looping while the object
// slides, then WalkEnd at the destination. `duration` covers the slide alone, so a 0.5 s move
// takes 0.5 s plus the two outer clips. `animationSpeed` affects the clips, not the slide.
void TeleportingWalkerEnemyScript::PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition,
                                                         float duration, float animationSpeed,
                                                         std::function<void()> onComplete,
                                                         std::function<void()> onStart) {
    if (!IsAttacking) {
        EnemyScript::PlayMovementAnimation(startPosition, endPosition, duration, animationSpeed, std::move(onComplete),
                                           std::move(onStart));
        return;
    }
    // The callbacks outlive this call, so they hold a handle instead of `this` and look the enemy
    // up again at each step.
    const engine::Handle<EnemyScript> self(this);
    // Wait() is evaluated while the callback is being built, so the wait is held from before
    // WalkStart until the last step releases it.
    PlayAnimation(
        "WalkStart", PlayType::PlayOnce, 0, -1, false, animationSpeed,
        [self, startPosition, endPosition, duration, animationSpeed, handle = Wait(),
         onComplete = std::move(onComplete)] {
            EnemyScript* enemy = self.Get();
            if (!enemy) return;
            enemy->PlayAnimation("WalkMid", PlayType::Loop, 0, -1, false, animationSpeed);
            ZVTool::Move(&enemy->gameObject(), startPosition, endPosition, duration, engine::Ease::Linear, {},
                         [self, animationSpeed, handle, onComplete] {
                             EnemyScript* walker = self.Get();
                             if (!walker) return;
                             walker->PlayAnimation("WalkEnd", PlayType::PlayOnce, 0, -1, false, animationSpeed,
                                                   [self, handle, onComplete] {
                                                       // Idle is restored first, so a clip started by
                                                       // `onComplete` is not overwritten by it. The wait is
                                                       // released and `onComplete` called even if the enemy
                                                       // has gone during WalkEnd.
                                                       if (EnemyScript* done = self.Get()) done->PlayDefaultAnimation();
                                                       handle();
                                                       if (onComplete) onComplete();
                                                   });
                         });
        });
}

const EnumTable& CloakedDemonEnemyScript::AnimationEnumType() const { return EnumTableOf<CloakedDemonEnemyAnim>(); }
const EnumTable& ExecutionerEnemyScript::AnimationEnumType() const { return EnumTableOf<ExecutionerEnemyAnim>(); }
const EnumTable& SkullDeathEnemyScript::AnimationEnumType() const { return EnumTableOf<SkullDeathEnemyAnim>(); }

// A hit during an attack only flashes the colour, leaving the attack's clip in place; a dying
// enemy in mid-attack does not flash either.
void SkullDeathEnemyScript::PlayEnemyHitAnimation() {
    if (!IsAttacking)
        EnemyScript::PlayEnemyHitAnimation();
    else if (!IsDying())
        FlashColour(enemyHitFlashColor, ServerVarsModel::EnemyHitFlashDuration, 0, true);
}

// ---- the bull knight --------------------------------------------------------------------------

const EnumTable& BullKnightEnemyScript::AnimationEnumType() const { return EnumTableOf<BullKnightEnemyAnim>(); }

// PlayMovementAnimation uses this speed and ignores the one its caller passes.
void BullKnightEnemyScript::Start() { MoveAnimationSpeed = BullMoveAnimationSpeed; }

BullKnightChargeAbility* BullKnightEnemyScript::CreateChargeAbility() {
    return CreateAbility<BullKnightChargeAbility>(Trigger::OnPostMove);
}

void BullKnightEnemyScript::CreateAllAbilities() {
    chargeAbility = CreateChargeAbility();
    // Dropping the old subscriptions first keeps a repeated call from handling every event twice.
    battleListeners_.clear();
    battleListeners_.push_back(chargeAbility->OnAbilityActivated.Subscribe([this](EnemyAbility*) { isCharging = true; }));
    battleListeners_.push_back(chargeAbility->OnAbilityComplete.Subscribe([this](EnemyAbility*) { isCharging = false; }));
    TrackAbilityCooldown(chargeAbility);
    CoreGameController* battle = BattleLink::Of(*this);
    // The charge subscriptions above are made before this test, so isCharging is tracked even
    // without a battle.
    if (!battle) return;
    battleListeners_.push_back(
        battle->Events().OnEnemyDestroyed.Subscribe([this](EnemyScript* enemy, const SourcePtr&) { GridObjectChanged(enemy); }));
    battleListeners_.push_back(battle->Events().OnEnemySpawned.Subscribe([this](EnemyScript* enemy) { GridObjectChanged(enemy); }));
    battleListeners_.push_back(
        battle->Events().OnPowerUpSpawned.Subscribe([this](PowerUpScript* powerUp) { GridObjectChanged(powerUp); }));
    battleListeners_.push_back(
        battle->Events().OnPowerUpDestroyed.Subscribe([this](PowerUpScript* powerUp) { GridObjectChanged(powerUp); }));
    battleListeners_.push_back(
        battle->Events().OnActiveSkillComplete.Subscribe([this](HeroScript*, ActiveSkill*) { PlayDefaultAnimation(); }));
}

// The listeners capture `this`, so they must go before the object does.
void BullKnightEnemyScript::OnDestroy() {
    battleListeners_.clear();
    EnemyScript::OnDestroy();
}

// The phase flag is cleared first, so later board changes may show the ready pose again. The idle
// is chosen before the ability is used, which lets the charge's own animation come last. A newly
// spawned knight does not charge.
void BullKnightEnemyScript::OnPostMove() {
    IsMovementPhase = false;
    PlayDefaultAnimation();
    if (!IsNewSpawn) UseAbility(Trigger::OnPostMove);
}

void BullKnightEnemyScript::OnTurnEnd() {
    PlayDefaultAnimation();
    EnemyScript::OnTurnEnd();
}

void BullKnightEnemyScript::PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition, float duration,
                                                  float /*animationSpeed*/, std::function<void()> onComplete,
                                                  std::function<void()> onStart) {
    // A knight ready to charge slides without walk clips, keeping its current pose. The tween is
    // given no start callback, so `onStart` is called by hand.
    if (!IsNewSpawn && chargeAbility && chargeAbility->CanActivate()) {
        if (onStart) onStart();
        ZVTool::Move(&gameObject(), startPosition, endPosition, duration, engine::Ease::Linear, {}, std::move(onComplete));
        return;
    }
    EnemyScript::PlayMovementAnimation(startPosition, endPosition, duration, MoveAnimationSpeed, std::move(onComplete),
                                       std::move(onStart));
    // With a cooldown of 1 the dizziness ends as this walk is started; with 2 it stays for another
    // move.
    if (chargeAbility && chargeAbility->CooldownTimer() < 2) IsDizzy = false;
}

// Readiness to charge outranks dizziness, and dizziness outranks plain idle. Only plain idle asks
// ShouldPlayIdleAnimation.
void BullKnightEnemyScript::PlayDefaultAnimation() {
    if (chargeAbility && chargeAbility->CanActivate())
        PlayTransitionalLoopingAnimation("IdleToReadyToCharge", "ReadyToChargeIdle");
    else if (IsDizzy)
        PlayAnimation("DizzyIdle", PlayType::Loop);
    else if (ShouldPlayIdleAnimation())
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

// Leaves out the ready pose even when the charge could activate; GridObjectChanged uses it during
// the movement phase.
void BullKnightEnemyScript::PlayNonAttackIdleAnimation() {
    PlayAnimation(IsDizzy ? "DizzyIdle" : IDLE_ANIMATION_STRING, PlayType::Loop);
}

float BullKnightEnemyScript::GetDisplayDamage() const {
    return chargeAbility ? chargeAbility->GetCurrentDamage() : CurrentDamage();
}

// Reacts only to objects in a lower row, whatever their column: for a knight in row 5, a change in
// row 3 counts, while one in row 5 or 7 is ignored.
void BullKnightEnemyScript::GridObjectChanged(const GridObject* gridObject) {
    if (!gridObject || gridObject->BoardPosition().Row() >= BoardPosition().Row()) return;
    // In these states another animation is in charge, and choosing an idle would cut it off.
    if (IsDead || isCharging || IsMoving) return;
    if (IsMovementPhase)
        PlayNonAttackIdleAnimation();
    else
        PlayDefaultAnimation();
}

// ---- registration -----------------------------------------------------------------------------

void RegisterMeleeWalkerKinds() {
    EnemyScript::RegisterClass<CloakedDemonEnemyScript>();
    EnemyScript::RegisterClass<ExecutionerEnemyScript>();
    EnemyScript::RegisterClass<SkullDeathEnemyScript>();
    EnemyScript::RegisterClass<BullKnightEnemyScript>();
    EnemyScript::RegisterClass<ClumsySwordfighterEnemyScript>();
    EnemyScript::RegisterClass<ClumsyArcherEnemyScript>();
    EnemyScript::RegisterClass<DOTArcherEnemyScript>();
    EnemyScript::RegisterClass<PoisonArcherEnemyScript>();
    EnemyScript::RegisterClass<StunArcherEnemyScript>();
}

namespace {

/// The placeholder looks of the clumsy kinds' effects.
constexpr BurstTemplate kLooks[] = {
    {ClumsySwordfighterSword::PoofPath, {"SwordPoof", {0.9f, 0.9f, 0.85f, 1}, {0.6f, 0.6f, 0.55f, 0}, 1.6f, 0.2f, 0.4f, 12}},
    {ClumsyArcherEnemyScript::ArrowDropPath, {"ArrowDrop", {0.8f, 0.65f, 0.4f, 1}, {0.5f, 0.4f, 0.2f, 0}, 0.8f, 0.2f, 0.8f, 6}},
    {DOTArcherEnemyScript::PoisonArrowDropPath, {"PoisonArrowDrop", {0.5f, 0.9f, 0.3f, 1}, {0.2f, 0.5f, 0.1f, 0}, 0.8f, 0.2f, 0.8f, 6}},
    {StunArcherEnemyScript::IceArrowDropPath, {"IceArrowDrop", {0.7f, 0.9f, 1, 1}, {0.3f, 0.6f, 1, 0}, 0.8f, 0.2f, 0.8f, 6}},
    {StunArcherEnemyScript::IcePath, {"ArcherIce", {0.75f, 0.95f, 1, 0.8f}, {0.4f, 0.7f, 1, 0}, 0.4f, 0.18f, 1.2f, 8}},
};

}  // namespace

void RegisterMeleeWalkerTemplates() {
    // The table supplies the particle bursts, keyed by path. The dropped sword needs a component
    // of its own, so it is built by a function that makes a new object under the given parent on
    // each call.
    RegisterBurstTemplates(kLooks);
    engine::Templates::Register(ClumsySwordfighterEnemyScript::SwordDropPath, [](engine::Transform* parent) {
        engine::GameObject* sword = engine::GameObject::Create("ClumsySwordDrop", parent);
        sword->AddComponent<ClumsySwordfighterSword>();
        return sword;
    });
}
