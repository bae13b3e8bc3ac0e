/*
 * Gives the link, aura, healer and absorber enemies their abilities and chooses their resting
 * poses. Most scripts keep a pointer to their main ability, which then supplies both the damage
 * shown and the readiness behind the pose. The link enemies also end their links on death, before
 * the common death steps. The absorber works differently: it refuses effects and turns a ball hit
 * into damage taken from the ball's owner.
 */
#include "src/battle/enemies/kinds/SupportEnemies.h"

#include <memory>

#include "src/battle/abilities/AuraAbilities.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/LinkAbilities.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/abilities/SupportActionAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/enemies/kinds/KindSupport.h"

using Trigger = EnemyAbilityTrigger;

namespace {

constexpr std::string_view kDestructTransition = "IdleToDestructReady";
constexpr std::string_view kDestructLoop = "DestructReady";

// Without an attack ability the enemy's own current damage is shown, so the display always has a
// number.
float AttackDamageOr(const EnemyAttackAbility* attack, const EnemyScript& enemy) {
    return attack ? attack->GetCurrentDamage() : enemy.CurrentDamage();
}

bool InRowZero(const EnemyScript& enemy) { return enemy.BoardPosition().Row() == 0; }

}  // namespace

// ---- links ------------------------------------------------------------------------------------

const EnumTable& LinkEnemyScript::AnimationEnumType() const { return EnumTableOf<LinkEnemyAnim>(); }

void LinkEnemyScript::Start() { MoveAnimationSpeed = LinkMoveAnimationSpeed; }

void LinkEnemyScript::CreateAllAbilities() {
    // The same instance runs at game start and after moves, so the one pointer kept here is enough
    // for OnDeath to end its links.
    linkInvincibleAbility = CreateAbility<LinkInvincibleAbility>({Trigger::OnGameStart, Trigger::OnPostMove});
    enemyDestructAttackAbility = CreateAbility<MeleeAttackAbility>(Trigger::OnAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

void LinkEnemyScript::OnDeath() {
    // Done before the base death so that the links are gone by the time the common steps run.
    if (linkInvincibleAbility) linkInvincibleAbility->DeactivateAll();
    EnemyScript::OnDeath();
}

float LinkEnemyScript::GetDisplayDamage() const { return AttackDamageOr(enemyDestructAttackAbility, *this); }

void LinkEnemyScript::PlayDefaultAnimation() {
    EnemyKinds::PlayReadyOrIdle(*this, enemyDestructAttackAbility && enemyDestructAttackAbility->CanAttack(),
                                kDestructTransition, kDestructLoop);
}

const EnumTable& LinkDarkEnemyScript::AnimationEnumType() const { return EnumTableOf<LinkEnemyAnim>(); }

void LinkDarkEnemyScript::Start() { MoveAnimationSpeed = LinkMoveAnimationSpeed; }

void LinkDarkEnemyScript::CreateAllAbilities() {
    // The pointer is separate from the throw ability: one holds the links that OnDeath must end,
    // the other gives damage and readiness.
    linkInvincibleAbility = CreateAbility<LinkInvincibleDarkAbility>({Trigger::OnGameStart, Trigger::OnPostMove});
    linkThrowAbility = CreateAbility<LinkInvincibleDarkThrowAbility>(Trigger::OnAction);
}

void LinkDarkEnemyScript::OnDeath() {
    if (linkInvincibleAbility) linkInvincibleAbility->DeactivateAll();
    EnemyScript::OnDeath();
}

float LinkDarkEnemyScript::GetDisplayDamage() const { return AttackDamageOr(linkThrowAbility, *this); }

void LinkDarkEnemyScript::PlayDefaultAnimation() {
    // Both conditions must hold: a dark link able to throw from row 2 still idles, and only in row
    // 0 does it show "DestructReady".
    EnemyKinds::PlayReadyOrIdle(*this, linkThrowAbility && linkThrowAbility->CanAttack() && InRowZero(*this),
                                kDestructTransition, kDestructLoop);
}

// ---- auras ------------------------------------------------------------------------------------

const EnumTable& AuraEnemyScript::AnimationEnumType() const { return EnumTableOf<AuraEnemyAnim>(); }

void AuraEnemyScript::PlayDefaultAnimation() {
    if (WillAttack())
        PlayTransitionalLoopingAnimation(kDestructTransition, kDestructLoop);
    else
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

void AuraEnemyScript::CreateAllAbilities() {
    // Three instances, each keeping its own buffs and its own panel row.
    CreateAbility<EnemyAuraAbility>(Trigger::OnPostSpawn);
    // Kept apart from the post-spawn instance so that buffs given at the turn start do not mix
    // with those given on spawn.
    CreateAbility<EnemyAuraAbility>(Trigger::OnTurnStart);
    CreateAbility<EnemyAuraAbility>(Trigger::OnTurnEnd);
    CreateAbility<EnemyTeleportAbility>(Trigger::OnPostAction);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

void HealingAuraEnemyScript::CreateAllAbilities() {
    CreateAbility<EnemyHealingAuraAbility>(std::vector{Trigger::OnTurnStart});
    // Adds the destruct attack that GetDisplayDamage reads; without this call the pointer would
    // stay null and the plain current damage would be shown.
    DestructAuraEnemyScript::CreateAllAbilities();
}

void DestructAuraEnemyScript::CreateAllAbilities() {
    enemyDestructAttackAbility = CreateAbility<EnemyDestructAttackAbility>(Trigger::OnAction);
}

float DestructAuraEnemyScript::GetDisplayDamage() const { return AttackDamageOr(enemyDestructAttackAbility, *this); }

void DestructAuraEnemyScript::PlayDefaultAnimation() {
    EnemyKinds::PlayReadyOrIdle(*this, WillAttack(), kDestructTransition, kDestructLoop);
}

const EnumTable& HealingAuraEnemyScript::AnimationEnumType() const { return EnumTableOf<HealingAuraEnemyAnim>(); }

const EnumTable& SpeedAuraEnemyScript::AnimationEnumType() const { return EnumTableOf<SpeedAuraEnemyAnim>(); }

void SpeedAuraEnemyScript::CreateAllAbilities() {
    // The destruct attack comes from the parent, while the teleports and the move aura are this
    // kind's own. Its regular teleport waits for the turn end, whereas the aura enemy's follows
    // the action.
    DestructAuraEnemyScript::CreateAllAbilities();
    CreateAbility<EnemyTeleportAbility>(Trigger::OnTurnEnd);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
    CreateAbility<EnemyMoveAuraAbility>({Trigger::OnPostSpawn, Trigger::OnTurnStart, Trigger::OnPostAction});
}

// ---- strong healer ----------------------------------------------------------------------------

const EnumTable& StrongHealerEnemyScript::AnimationEnumType() const {
    return EnumTableOf<StrongerHealerEnemyAnim>();
}

void StrongHealerEnemyScript::CreateAllAbilities() {
    MoveAnimationSpeed = HealerMoveAnimationSpeed;
    strongHealerHealAbility = CreateAbility<StrongHealerHealAbility>(Trigger::OnAction);
    // Needs the pointer set just above, so the heal ability has to be created first.
    TrackAbilityCooldown(strongHealerHealAbility);
    CreateAbility<EnemySpawnTeleportAbility>(Trigger::OnSpawn);
}

// The heal ability also serves as the source of the number shown, through the same fallback as the
// attackers.
float StrongHealerEnemyScript::GetDisplayDamage() const { return AttackDamageOr(strongHealerHealAbility, *this); }

void StrongHealerEnemyScript::PlayDefaultAnimation() {
    // Either condition is enough, unlike the dark link: a healer in row 0 shows the ready pose
    // even while its heal cannot activate, and one in row 3 shows it as soon as the heal can.
    EnemyKinds::PlayReadyOrIdle(*this,
                                InRowZero(*this) || (strongHealerHealAbility && strongHealerHealAbility->CanActivate()),
                                kDestructTransition, kDestructLoop);
}

// ---- absorber ---------------------------------------------------------------------------------

const EnumTable& AbsorberEnemyScript::AnimationEnumType() const { return EnumTableOf<AbsorberEnemyAnim>(); }

void AbsorberEnemyScript::CreateAllAbilities() {
    CreateAbility<AbsorbBallAbility>(Trigger::OnHit);
    CreateAbility<AbsorberActionAbility>(Trigger::OnAction);
}

// Every effect is turned away whatever its type, source or duration. Callers get null and must not
// expect an effect to work with.
Effect* AbsorberEnemyScript::AddEffect(Effect* /*effect*/, std::string_view /*typeName*/,
                                       std::shared_ptr<Source> /*source*/, int /*duration*/,
                                       const engine::Dictionary& /*parameters*/) {
    return nullptr;
}

void AbsorberEnemyScript::ProcessDamage(BallHitInfo& hitInfo) {
    // A hit without a ball, or a ball without an owner, leads to an amount of 0, yet the damage
    // request is still made. The amount comes from the owner's BallDamage, and hitInfo is read
    // only for the ball and the point of contact.
    const HeroScript* owner = hitInfo.Ball ? hitInfo.Ball->Owner() : nullptr;
    // The request's defaults are the absorber's options: no sound, the hit animation, the
    // damage text, the blocked-damage display.
    Damage({.amount = owner ? owner->BallDamage() : 0, .source = std::make_shared<BallSource>(hitInfo.Ball, false)});
    // Shown after the damage whatever its amount, at the contact point with a depth of 0.
    if (UI) UI->SpawnBallCollsionPS({hitInfo.Hit.point, 0});
}
