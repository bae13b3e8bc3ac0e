/*
 * Binds each melee kind's abilities to their triggers and picks the animations that go with them.
 * CreateAllAbilities keeps a pointer to the abilities that other methods need later; the display
 * damage, the default pose and the knight's movement all read that pointer and fall back to the
 * common behaviour while it is null. Path followers get their steps through PlayPathingAnimation,
 * whereas PlayMovementAnimation also serves the swordsman's lunge, a chain of callbacks that holds
 * a battle wait until its last clip ends. The pikeman keeps its own attacking flag, which changes
 * its pose and its reaction to hits.
 */
#include "src/battle/enemies/kinds/MeleeEnemies.h"

#include <memory>

#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/MeleeKindAbilities.h"
#include "src/battle/abilities/MovementAbilities.h"
#include "src/battle/abilities/PathAbilities.h"
#include "src/battle/abilities/PreHitArmour.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/foundation/TweenHelpers.h"

using Trigger = EnemyAbilityTrigger;

namespace {

/// The melee kinds' default: "AttackReady" at once while attacking, the ready pose while the
/// attack can attack, else idle.
void PlayMeleeDefault(EnemyScript& enemy, EnemyAttackAbility* attack, bool attacking) {
    // A missing attack counts as not ready, so the enemy idles. An enemy that is attacking but
    // whose attack cannot fire also takes the second branch and idles.
    const bool ready = attack && attack->CanAttack();
    if (ready && attacking)
        enemy.PlayAnimation("AttackReady", EnemyScript::PlayType::Loop);
    else
        EnemyKinds::PlayReadyOrIdle(enemy, ready, "IdleToAttackReady", "AttackReady");
}

// Without a bound attack the enemy's own current damage is shown, so a null pointer is a valid
// argument.
float AttackDamageOr(const EnemyAttackAbility* attack, const EnemyScript& enemy) {
    return attack ? attack->GetCurrentDamage() : enemy.CurrentDamage();
}

}  // namespace

// ---- swordsman --------------------------------------------------------------------------------

const EnumTable& SwordsmanEnemyScript::AnimationEnumType() const { return EnumTableOf<SwordsmanEnemyAnim>(); }

void SwordsmanEnemyScript::CreateAllAbilities() { BindSwordsman<MeleeAttackAbility>(); }

// Attack must derive from MeleeAttackAbility, since the result is stored in attackAbility. The
// template is defined in this source file, so only code here can instantiate it; a kind elsewhere
// that needs another attack class would have to have the definition moved to the header.
template <class Attack>
void SwordsmanEnemyScript::BindSwordsman() {
    attackAbility = CreateAbility<Attack>(Trigger::OnAction);
    CreateAbility<EnemyPathAbility>(Trigger::OnPostAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

float SwordsmanEnemyScript::GetDisplayDamage() const { return AttackDamageOr(attackAbility, *this); }

void SwordsmanEnemyScript::PlayDefaultAnimation() { PlayMeleeDefault(*this, attackAbility, EnemyScript::IsAttacking); }

void SwordsmanEnemyScript::PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex,
                                                int numMovementActions, float duration,
                                                std::function<void()> onComplete) {
    // The walk record is a member, so successive steps of one path work on the same object.
    EnemyKinds::PlaySteppedWalk(*this, walk, start, end, movementActionIndex, numMovementActions, duration,
                                std::move(onComplete));
}

// In the lunge `duration` covers the slide alone: the start clip plays before it and the end clip
// after it, so the whole takes longer than `duration`. `animationSpeed` changes the clips, not the
// slide.
void SwordsmanEnemyScript::PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition,
                                                 float duration, float animationSpeed,
                                                 std::function<void()> onComplete, std::function<void()> onStart) {
    if (!EnemyScript::IsAttacking) {
        EnemyScript::PlayMovementAnimation(startPosition, endPosition, duration, animationSpeed,
                                           std::move(onComplete), std::move(onStart));
        return;
    }
    // The callbacks run later, when the enemy may already be destroyed, so they hold a handle and
    // look it up again instead of capturing `this`.
    const engine::Handle<EnemyScript> self(this);
    // Wait() is evaluated while the callback is being built, so the battle is already held before
    // the first clip starts. The inner callbacks copy the handle to carry it to the end of the
    // chain.
    PlayAnimation(
        "WalkStartAttacking", PlayType::PlayOnce, 0, -1, false, animationSpeed,
        [self, startPosition, endPosition, duration, animationSpeed, handle = Wait(),
         onComplete = std::move(onComplete)] {
            EnemyScript* enemy = self.Get();
            if (!enemy) return;
            enemy->PlayAnimation("WalkMidAttacking", PlayType::Loop, 0, -1, false, animationSpeed);
            ZVTool::Move(&enemy->gameObject(), startPosition, endPosition, duration, engine::Ease::Linear, {},
                         [self, animationSpeed, handle, onComplete] {
                             if (EnemyScript* walker = self.Get())
                                 walker->PlayAnimation("WalkEndAttacking", PlayType::PlayOnce, 0, -1, false,
                                                       animationSpeed, [self, handle, onComplete] {
                                                           // The default pose is set before `onComplete`, so an
                                                           // animation that `onComplete` starts is not
                                                           // overwritten by it.
                                                           if (EnemyScript* done = self.Get())
                                                               done->PlayDefaultAnimation();
                                                           handle();
                                                           if (onComplete) onComplete();
                                                       });
                         });
        });
}

void EffectSwordsmanEnemyScript::CreateAllAbilities() { BindSwordsman<MeleeEffectAttackAbility>(); }

// ---- knight -----------------------------------------------------------------------------------

const EnumTable& KnightEnemyScript::AnimationEnumType() const { return EnumTableOf<KnightEnemyAnim>(); }

void KnightEnemyScript::Start() { MoveAnimationSpeed = KnightMoveAnimationSpeed; }

// The attack goes into the inherited attackAbility, so the swordsman's display damage and default
// pose work for the knight unchanged. The charge is bound to None because OnMove and
// TryActivateCharge activate it themselves.
void KnightEnemyScript::CreateAllAbilities() {
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    attackAbility = CreateAbility<MeleeAttackAbility>(Trigger::OnAction);
    chargeMovementAbility = CreateAbility<ChargeMovementAbility>(Trigger::None);
}

void KnightEnemyScript::OnMove() {
    if (chargeMovementAbility && chargeMovementAbility->CanActivate())
        chargeMovementAbility->Activate();
    else
        EnemyScript::OnMove();
}

::BoardPosition KnightEnemyScript::GetNextMovePosition() const {
    // This must test the same condition as OnMove, otherwise the announced cell and the real move
    // would differ.
    if (chargeMovementAbility && chargeMovementAbility->CanActivate()) return chargeMovementAbility->GetEndPosition();
    return EnemyScript::GetNextMovePosition();
}

// Unlike OnMove there is no fallback: a knight that cannot charge stays where it is.
void KnightEnemyScript::TryActivateCharge() {
    if (chargeMovementAbility && chargeMovementAbility->CanActivate()) chargeMovementAbility->Activate();
}

// ---- pikeman ----------------------------------------------------------------------------------

const EnumTable& PikemanEnemyScript::AnimationEnumType() const { return EnumTableOf<PikemanEnemyAnim>(); }

void PikemanEnemyScript::CreateAllAbilities() {
    pikemanAttackAbility = CreateAbility<PikemanAttackAbility>(Trigger::OnAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

void PikemanEnemyScript::OnDeath() {
    EnemyScript::OnDeath();
    if (pikemanAttackAbility) pikemanAttackAbility->DestroySpikeBallGameObjects();
}

float PikemanEnemyScript::GetDisplayDamage() const { return AttackDamageOr(pikemanAttackAbility, *this); }

// IsAttacking here is the pikeman's own member, which hides the one in EnemyScript that the
// swordsman reads. It follows the spike ball through SetSpikeBallOut.
void PikemanEnemyScript::PlayDefaultAnimation() { PlayMeleeDefault(*this, pikemanAttackAbility, IsAttacking); }

// With the ball out no animation is started, so the attack clip keeps playing under the flash.
// That branch bypasses the common reaction and therefore checks for dying itself.
void PikemanEnemyScript::PlayEnemyHitAnimation() {
    if (!IsAttacking)
        EnemyScript::PlayEnemyHitAnimation();
    else if (!IsDying())
        FlashColour(enemyHitFlashColor, ServerVarsModel::EnemyHitFlashDuration, 0, true);
}

// ---- front blockers ---------------------------------------------------------------------------

const EnumTable& FrontBlockerEnemyScript::AnimationEnumType() const { return EnumTableOf<FrontBlockerEnemyAnim>(); }

void FrontBlockerEnemyScript::CreateAllAbilities() {
    CreateAbility<FrontBlockerAttackAbility>(Trigger::OnAction);
    CreateAbility<FrontBlockerPreHitAbility>(Trigger::OnPreHit);
    CreateAbility<EnemyPathAbility>(Trigger::OnPostAction);
}

void FrontBlockerEnemyScript::PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex,
                                                   int numMovementActions, float duration,
                                                   std::function<void()> onComplete) {
    EnemyKinds::PlaySteppedWalk(*this, walk, start, end, movementActionIndex, numMovementActions, duration,
                                std::move(onComplete));
}

const EnumTable& FrontBlockerWalkerEnemyScript::AnimationEnumType() const {
    return EnumTableOf<FrontBlockerWalkerEnemyAnim>();
}

// Replaces the parent's set instead of extending it: calling the parent's version as well would
// add its attack and a second path ability.
void FrontBlockerWalkerEnemyScript::CreateAllAbilities() {
    CreateAbility<BottomArmourAbility>(Trigger::OnPreHit);
    CreateAbility<EnemyPathToBelowTargetAbility>(Trigger::OnPostAction);
}
