/*
 * Gives the ground enemies their abilities and decides which animation each one rests in.
 * CreateAllAbilities fills the ability pointers; the damage, move and animation overrides that
 * read them test for null first and fall back to common behaviour. The rise from the ground and
 * the crate's idles are one-shot animations whose completion picks the next one through a handle,
 * so the sequence simply stops when the enemy is gone. Row 0 is the turning point: skeletons and
 * the sculptor can take their destruct-ready pose there, while a tombstone removes itself instead
 * of acting or moving.
 */
#include "src/battle/enemies/kinds/GroundEnemies.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AuraAbilities.h"
#include "src/battle/abilities/BomberAttackAbilities.h"
#include "src/battle/abilities/CrateAbilities.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/MovementAbilities.h"
#include "src/battle/abilities/PreHitArmour.h"
#include "src/battle/abilities/SummonAbilities.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/foundation/ResourceTags.h"

using Trigger = EnemyAbilityTrigger;

namespace {

// Both names are entries in the animation enum of each kind that calls PlayDestructReadyOrIdle. A
// new kind using the helper needs them in its own enum too.
constexpr std::string_view kDestructTransition = "IdleToDestructReady";
constexpr std::string_view kDestructLoop = "DestructReady";

void PlayDestructReadyOrIdle(EnemyScript& enemy, bool ready) {
    EnemyKinds::PlayReadyOrIdle(enemy, ready, kDestructTransition, kDestructLoop);
}

/// The common spawn's rise from the ground: "Spawn" once, then the default animation.
void RiseFromGround(EnemyScript& enemy) {
    // The completion holds a handle, not the reference, because the enemy can disappear before the
    // rise ends. PlayDefaultAnimation is virtual, so each kind settles in its own way: a plain
    // skeleton risen in row 0 goes to the destruct-ready pose, one in row 3 is offered idle.
    enemy.PlayAnimation("Spawn", EnemyScript::PlayType::PlayOnce, 0, -1, false, 1,
                        [self = engine::Handle<EnemyScript>(&enemy)] {
                            if (EnemyScript* risen = self.Get()) risen->PlayDefaultAnimation();
                        });
}

bool InRowZero(const EnemyScript& enemy) { return enemy.BoardPosition().Row() == 0; }

}  // namespace

// ---- pawn -------------------------------------------------------------------------------------

const EnumTable& PawnEnemyScript::AnimationEnumType() const { return EnumTableOf<PawnEnemyAnim>(); }

// Only the attack is kept in a field, since GetDisplayDamage needs it later; the armour works
// through its trigger and is not referred to again here.
void PawnEnemyScript::CreateAllAbilities() {
    CreateAbility<EnemyArmouredAbility>(Trigger::OnPreHit);
    pawnDestructAttackAbility = CreateAbility<PawnDestructAttackAbility>(Trigger::OnAction);
}

// Asks the attack itself, so the number shown is the one the attack computes. CurrentDamage serves
// while the pointer is still null.
float PawnEnemyScript::GetDisplayDamage() const {
    return pawnDestructAttackAbility ? pawnDestructAttackAbility->GetCurrentDamage() : CurrentDamage();
}

// The pose follows WillAttack and not the bare row test the skeletons use, so a pawn in row 0 that
// will not attack does not show it.
void PawnEnemyScript::PlayDefaultAnimation() { PlayDestructReadyOrIdle(*this, WillAttack()); }

std::string PawnEnemyScript::GetStatusEffectPrefab(EffectType effectType) const {
    // Only these three effects have pawn-specific visuals. Silence has one prefab for every
    // collider, while stun and root depend on the shape; a new effect type falls through to the
    // common lookup.
    switch (effectType) {
        case EffectType::Stun: return GetStunEffectPrefab();
        case EffectType::Silence: return "Prefabs/CoreGame/EnemyStatusEffects/Silence";
        case EffectType::Root: return GetRootEffectPrefab();
        default: return EnemyScript::GetStatusEffectPrefab(effectType);
    }
}

// Colliders 1 and 3 share the top variant, 2 and 4 the bottom one. Any other collider counts as a
// square, so an unknown name still yields a prefab.
std::string PawnEnemyScript::GetStunEffectPrefab() const {
    const std::string& collider = EnemyBaseInfo().Collider();
    if (collider == Colliders::TriangleCollider1 || collider == Colliders::TriangleCollider3)
        return "Prefabs/CoreGame/EnemyStatusEffects/StunTriangleTop";
    if (collider == Colliders::TriangleCollider2 || collider == Colliders::TriangleCollider4)
        return "Prefabs/CoreGame/EnemyStatusEffects/StunTriangleBottom";
    return "Prefabs/CoreGame/EnemyStatusEffects/StunSquare";
}

// Has one triangle variant where the stun has two: colliders 1 and 3 take it, and everything else,
// 2 and 4 included, takes the square.
std::string PawnEnemyScript::GetRootEffectPrefab() const {
    const std::string& collider = EnemyBaseInfo().Collider();
    if (collider == Colliders::TriangleCollider1 || collider == Colliders::TriangleCollider3)
        return "Prefabs/CoreGame/EnemyStatusEffects/RootTriangleTop";
    return "Prefabs/CoreGame/EnemyStatusEffects/RootSquare";
}

// ---- skeletons --------------------------------------------------------------------------------

const EnumTable& SkeletonEnemyScript::AnimationEnumType() const { return EnumTableOf<SkeletonEnemyAnim>(); }

void SkeletonEnemyScript::CreateAllAbilities() { CreateAbility<EnemyDestructAttackAbility>(Trigger::OnAction); }

void SkeletonEnemyScript::OnSpawn() {
    // The common spawn comes first, so the rise is the last animation requested and is not
    // replaced by one the common spawn might start.
    EnemyScript::OnSpawn();
    RiseFromGround(*this);
}

void SkeletonEnemyScript::PlayDefaultAnimation() { PlayDestructReadyOrIdle(*this, InRowZero(*this)); }

const EnumTable& SkeletonKnightEnemyScript::AnimationEnumType() const {
    return EnumTableOf<SkeletonKnightEnemyAnim>();
}

void SkeletonKnightEnemyScript::CreateAllAbilities() { CreateAbility<MeleeAttackAbility>(Trigger::OnAction); }

std::vector<AbilityDisplayInfo> SkeletonKnightEnemyScript::GetAllAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = {
        AbilityDisplayInfo{.InfoIcon = "iconCoreEnemySkillDeath",
                           .IsShownInUi = true,
                           .Description = LocalizationModel::GetLocalizedString(
                               "ENEMY_ABILITY_INFO_SkeletonKnightEnemyScript"),
                           .IsShortInfo = false,
                           .CooldownString = {}}};
    // The base call returns a temporary vector that lives until the loop ends, so its rows can be
    // moved out instead of copied. The death row stays at the front because these are appended
    // after it.
    for (AbilityDisplayInfo& row : EnemyScript::GetAllAbilityDisplayInfos()) rows.push_back(std::move(row));
    return rows;
}

void SkeletonKnightEnemyScript::PlayDefaultAnimation() {
    // The inherited OnSpawn ends its rise by calling this method, so that call also does nothing
    // while the flag is set. Whoever clears the flag has to ask for the default animation again if
    // the knight should change pose.
    if (!isSpawnAnimationPlaying) SkeletonEnemyScript::PlayDefaultAnimation();
}

const EnumTable& HotSkeletonEnemyScript::AnimationEnumType() const { return EnumTableOf<SkeletonEnemyAnim>(); }

void HotSkeletonEnemyScript::CreateAllAbilities() {
    // Registered under None because OnMove activates the charge by hand; the burn attack runs
    // through the OnAction trigger.
    hotSkeletonMovementAbility = CreateAbility<ChargeMovementAbility>(Trigger::None);
    statusDeathBurnAttackAbility = CreateAbility<StatusDeathBurnAttackAbility>(Trigger::OnAction);
}

void HotSkeletonEnemyScript::OnMove() {
    // The charge replaces the step and is not added to it: exactly one of the two branches runs
    // per move. Without the ability, or while it cannot activate, the skeleton walks like any
    // other enemy.
    if (hotSkeletonMovementAbility && hotSkeletonMovementAbility->CanActivate())
        hotSkeletonMovementAbility->Activate();
    else
        EnemyScript::OnMove();
}

void HotSkeletonEnemyScript::OnSpawn() {
    EnemyScript::OnSpawn();
    RiseFromGround(*this);
}

void HotSkeletonEnemyScript::PlayDefaultAnimation() {
    // All three conditions must hold. A hot skeleton in row 0 whose burn cannot activate stays
    // idle, unlike the plain skeleton, for which the row alone is enough.
    PlayDestructReadyOrIdle(*this, InRowZero(*this) && statusDeathBurnAttackAbility &&
                                       statusDeathBurnAttackAbility->CanActivate());
}

// ---- sculptor ---------------------------------------------------------------------------------

const EnumTable& SculptorEnemyScript::AnimationEnumType() const { return EnumTableOf<SculptorEnemyAnim>(); }

void SculptorEnemyScript::CreateAllAbilities() { CreateAbility<SculptorActionAbility>(Trigger::OnAction); }

// Looks the ability up by trigger at each call, as no pointer is kept. With nothing bound to
// OnAction the answer is false.
bool SculptorEnemyScript::CanActivateAbility() const {
    EnemyAbility* action = GetAbility(Trigger::OnAction);
    return action && action->CanActivate();
}

void SculptorEnemyScript::PlayDefaultAnimation() {
    // Either condition is enough: in row 0 the pose shows even when the action cannot activate,
    // and in row 4, say, it shows only while the action can.
    PlayDestructReadyOrIdle(*this, InRowZero(*this) || CanActivateAbility());
}

// ---- tombstone --------------------------------------------------------------------------------

void TombstoneEnemyScript::CreateAllAbilities() {
    // One instance under the three triggers; its damage bonus multiplies (read by Init).
    auto* aura = CreateAbility<EnemyAuraAbility>(
        {EnemyAbilityTrigger::OnPostSpawn, EnemyAbilityTrigger::OnTurnStart, EnemyAbilityTrigger::OnTurnEnd});
    // The three triggers share this one object, so setting the bonus mode and the filter once
    // covers all of them.
    aura->IsAdditiveDamageBonus = false;
    // The graveyard's tombstones strengthen the enemies around them, never one another.
    aura->targetFilter.ExcludeTags.insert(std::string(TombstoneTag));
}

const EnumTable& TombstoneEnemyScript::AnimationEnumType() const { return EnumTableOf<TombstoneEnemyAnim>(); }

void TombstoneEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                ::BoardPosition position, const engine::Dictionary* parameters) {
    // Works on a copy, so the caller's dictionary keeps its own skin entries, and a null pointer
    // becomes an empty dictionary. Both skin keys are written after the copy and therefore win
    // over whatever the caller passed.
    engine::Dictionary dummySkin = parameters ? *parameters : engine::Dictionary();
    dummySkin.Set("SkinBaseOverride", engine::Value(std::string(DummySkin)));
    dummySkin.Set("SkinOverride", engine::Value(std::string(DummySkin)));
    EnemyScript::Init(enemyInfo, level, width, height, position, &dummySkin);
    // The tomb is created under this enemy's transform, so it follows the enemy's position. It is
    // the visible grave, while the enemy itself wears the dummy skin.
    engine::Templates::Instantiate(std::string(TombTemplate), &transform());
    ShowHPText(false);
}

// The result tells the caller whether to stop: after true the tombstone has been killed, and the
// common action or move must not run on it. The tombstone is named as the source of its own
// removal.
bool TombstoneEnemyScript::RemoveAtRowZero() {
    if (!InRowZero(*this)) return false;
    KillOrDestroy(std::make_shared<EnemySource>(this), false);
    return true;
}

// Action and move both make the check, so a tombstone standing in row 0 goes at whichever of the
// two comes first.
void TombstoneEnemyScript::OnAction() {
    if (!RemoveAtRowZero()) EnemyScript::OnAction();
}

void TombstoneEnemyScript::OnMove() {
    if (!RemoveAtRowZero()) EnemyScript::OnMove();
}

// ---- crate ------------------------------------------------------------------------------------

const EnumTable& CrateEnemyScript::AnimationEnumType() const { return EnumTableOf<CrateEnemyAnim>(); }

void CrateEnemyScript::CreateAllAbilities() {
    crateAttackAbility = CreateAbility<CrateAttackAbility>(Trigger::OnAction);
    CreateAbility<CrateDeathAbility>(Trigger::OnDeath);
}

void CrateEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                            ::BoardPosition position, const engine::Dictionary* parameters) {
    // The flag is set after the common Init and on every Init, so a crate initialised again has
    // its death ability armed even if an earlier attack cleared the flag.
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    ActivateOnDeath = true;
}

float CrateEnemyScript::GetDisplayDamage() const {
    return crateAttackAbility ? crateAttackAbility->GetCurrentDamage() : CurrentDamage();
}

void CrateEnemyScript::PlayDefaultAnimation() {
    // Passing a constant true keeps the helper away from its looping "Idle". The crate's idles
    // must be played once each, because a loop would never complete and no new draw would follow.
    if (WillAttack())
        PlayDestructReadyOrIdle(*this, true);
    else if (ShouldPlayIdleAnimation())
        PlayIdleAnimation();
}

void CrateEnemyScript::PlayIdleAnimation() {
    // Without a player nothing plays and the completion would come at once, again and again.
    const MovraSprite* sprite = GetSprite();
    if (!sprite) return;
    // An idle already playing has its own completion that will draw the next one. Starting another
    // here would cut it short each time the default animation is requested.
    const std::optional<std::string> playing = sprite->CurrentAnimationName();
    if (playing && (*playing == "Idle" || *playing == "IdlePeek")) return;
    PlayIdleDraw();
}

// Public callers go through PlayIdleAnimation, which checks for a sprite first; the completion
// below comes straight back here, since at that moment the finished idle may still be reported as
// playing.
void CrateEnemyScript::PlayIdleDraw() {
    // An idle that another animation interrupts does not complete, so the draws stop there.
    const bool peek = engine::Engine::Current().cosmeticRandom().Range(0.0f, 1.0f) <= PEEK_CHANCE;
    // A draw of 0.10 is within PEEK_CHANCE of 0.15 and plays "IdlePeek"; a draw of 0.50 plays
    // "Idle". The cosmetic dice keep this look from using up the battle's own random draws.
    PlayAnimation(peek ? "IdlePeek" : "Idle", PlayType::PlayOnce, 0, -1, false, 1,
                  [self = engine::Handle<CrateEnemyScript>(this)] {
                      if (CrateEnemyScript* crate = self.Get()) crate->PlayIdleDraw();
                  });
}
