/*
 * Implements two enemy kinds whose current state decides which animation names reach the view.
 * Effect events flip the phaser's IsPhasedOut, and the shield ability's OnRotate flips the other
 * kind's currentOrientation. The PlayAnimation and QueueAnimation overrides of both read that
 * state, rewrite the plain name they are given and pass it on to EnemyScript. The state therefore
 * has to change before the next animation is requested, or the view gets a name from the old set.
 */
#include "src/battle/enemies/kinds/DefensiveEnemies.h"

#include <array>

#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/PresenceAbilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/kinds/KindSupport.h"

using Trigger = EnemyAbilityTrigger;

void RegisterDefensiveKinds() {
    EnemyScript::RegisterClass<PhaserEnemyScript>();
    EnemyScript::RegisterClass<RotatingShieldEnemyScript>();
}

namespace {

// Plain names without a state or orientation ending. Both kinds share the first two and add their
// own ending, as in "DestructReady" plus "Horizontal".
constexpr std::string_view kDestructTransition = "IdleToDestructReady";
constexpr std::string_view kDestructLoop = "DestructReady";
constexpr std::string_view kVisibleToInvisible = "VisibleToInvisible";
constexpr std::string_view kInvisibleToVisible = "InvisibleToVisible";

// Looks at the attached effects on every call instead of keeping a count, so overlapping
// intangibilities need no bookkeeping here.
bool HasIntangibility(EnemyScript& enemy) { return !enemy.AttachedEffects().GetAllEffects(EffectType::Intangible).empty(); }

}  // namespace

// ---- phaser -----------------------------------------------------------------------------------

void PhaserEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                             ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // Both events lead to one handler, and the flag tells it which of them fired.
    effectSubscriptions_.push_back(
        EffectAddedDelegate().Subscribe([this](Effect* effect) { OnIntangibilityChanged(effect, true); }));
    effectSubscriptions_.push_back(
        EffectRemovedDelegate().Subscribe([this](Effect* effect) { OnIntangibilityChanged(effect, false); }));
}

const EnumTable& PhaserEnemyScript::AnimationEnumType() const { return EnumTableOf<PhaserEnemyAnim>(); }

void PhaserEnemyScript::CreateAllAbilities() { phaseAbility = CreateAbility<PhaseAbility>(Trigger::OnAction); }

// Falls back to the common damage as long as CreateAllAbilities has not yet set phaseAbility.
float PhaserEnemyScript::GetDisplayDamage() const {
    return phaseAbility ? phaseAbility->GetCurrentDamage() : CurrentDamage();
}

std::string PhaserEnemyScript::StateAnimationName(std::string_view animation) const {
    std::string name(animation);
    // While phased out, "Walk" names and the like gain the ending, so "WalkMid" becomes
    // "WalkMidInvisible". The two fades keep their names in either state, because they are played
    // just after the flag has flipped.
    if (IsPhasedOut && animation != kVisibleToInvisible && animation != kInvisibleToVisible)
        name += PHASED_OUT_APPEND;
    return name;
}

void PhaserEnemyScript::PlayAnimation(std::string_view animation, PlayType playType, int frameOffset,
                                      int maxLoopCount, bool completeOnInterrupt, float animationSpeed,
                                      std::function<void()> onComplete) {
    EnemyScript::PlayAnimation(StateAnimationName(animation), playType, frameOffset, maxLoopCount,
                               completeOnInterrupt, animationSpeed, std::move(onComplete));
}

// The name is settled when the animation is queued, not when it starts, so a phase change in
// between does not alter an entry already queued.
void PhaserEnemyScript::QueueAnimation(std::string_view animation, PlayType playType, int frameOffset,
                                       int maxLoopCount, bool completeOnInterrupt, float animationSpeed,
                                       std::function<void()> onComplete) {
    EnemyScript::QueueAnimation(StateAnimationName(animation), playType, frameOffset, maxLoopCount,
                                completeOnInterrupt, animationSpeed, std::move(onComplete));
}

void PhaserEnemyScript::PlayDefaultAnimation() {
    // Row 0 comes first and does not check what is playing. Phased out, the pair is
    // "IdleToDestructReadyInvisible" and then "DestructReadyInvisible".
    if (BoardPosition().Row() == 0) {
        PlayTransitionalLoopingAnimation(StateAnimationName(kDestructTransition), StateAnimationName(kDestructLoop));
        return;
    }
    const MovraSprite* sprite = GetSprite();
    const std::optional<std::string> playing = sprite ? sprite->CurrentAnimationName() : std::nullopt;
    // The comparison needs the state's full name, while PlayAnimation gets the plain one because
    // it adds the ending itself. Without a sprite or a current animation the idle is simply
    // requested.
    if (!playing || *playing != StateAnimationName(IDLE_ANIMATION_STRING))
        PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

void PhaserEnemyScript::OnIntangibilityChanged(Effect* effect, bool added) {
    // Other effect types must not trigger a fade, and a dead phaser keeps the animation it has.
    if (!effect || effect->EffectType() != EffectType::Intangible || IsDead) return;
    // Another intangibility may still hold the phaser out when one goes.
    const bool phasedOut = added || HasIntangibility(*this);
    // Only a real change of state fades. With two intangibilities attached, the second one's
    // arrival and the first one's removal both leave phasedOut true and stop here. This relies on
    // a removed effect having left the list before its event arrives.
    if (phasedOut == IsPhasedOut) return;
    // Set before the fade, so that the default animation that follows it is named for the new
    // state.
    IsPhasedOut = phasedOut;
    // The callback holds a handle instead of `this`, so it does nothing if the phaser is gone by
    // the time the fade completes.
    const engine::Handle<PhaserEnemyScript> self(this);
    PlayAnimation(phasedOut ? kVisibleToInvisible : kInvisibleToVisible, PlayType::PlayOnce, 0, -1, true, 1, [self] {
        if (PhaserEnemyScript* phaser = self.Get()) phaser->PlayDefaultAnimation();
    });
}

// ---- rotating shield --------------------------------------------------------------------------

void RotatingShieldEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                     ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The orientation has to be in place before the default animation, whose names are built from
    // it. Without the ability the field keeps its initial Vertical.
    if (rotatingShieldAbility) currentOrientation = rotatingShieldAbility->startingOrientation;
    PlayDefaultAnimation();
}

const EnumTable& RotatingShieldEnemyScript::AnimationEnumType() const {
    return EnumTableOf<RotatingShieldEnemyAnim>();
}

void RotatingShieldEnemyScript::CreateAllAbilities() {
    destructAttackAbility = CreateAbility<EnemyDestructAttackAbility>(Trigger::OnAction);
    rotatingShieldAbility = CreateAbility<RotatingShieldAbility>(Trigger::OnPreHit);
    // The ability decides when the shield turns; Rotate only brings the view into line.
    rotateSubscription_ = rotatingShieldAbility->OnRotate.Subscribe([this] { Rotate(); });
}

// Returns a view of a string literal, so the result stays valid after the orientation changes.
std::string_view RotatingShieldEnemyScript::Suffix() const {
    return currentOrientation == ShieldOrientation::Vertical ? "Vertical" : "Horizontal";
}

std::string RotatingShieldEnemyScript::OrientedAnimationName(std::string_view animation) const {
    // The vertical walk start is spelled so in the view's set.
    if (animation == "WalkStart")
        return currentOrientation == ShieldOrientation::Vertical ? "WalkStartVeritcal" : "WalkStartHorizontal";
    // Names must match exactly. Horizontal turns "Death" into "DeathHorizontal", while
    // "DeathHorizontal" itself matches nothing and passes unchanged, so mapping a name twice is
    // harmless. A plain "Idle" is not in the list either, which is why PlayDefaultAnimation adds
    // the suffix itself.
    static constexpr std::array<std::string_view, 6> kOriented = {"WalkMid", "WalkEnd", "Damage1",
                                                                  "Damage2", "Damage3", "Death"};
    for (std::string_view common : kOriented)
        if (animation == common) return std::string(animation) + std::string(Suffix());
    return std::string(animation);
}

void RotatingShieldEnemyScript::PlayAnimation(std::string_view animation, PlayType playType, int frameOffset,
                                              int maxLoopCount, bool completeOnInterrupt, float animationSpeed,
                                              std::function<void()> onComplete) {
    EnemyScript::PlayAnimation(OrientedAnimationName(animation), playType, frameOffset, maxLoopCount,
                               completeOnInterrupt, animationSpeed, std::move(onComplete));
}

// As with the phaser, a queued name keeps the orientation it had when it was queued.
void RotatingShieldEnemyScript::QueueAnimation(std::string_view animation, PlayType playType, int frameOffset,
                                               int maxLoopCount, bool completeOnInterrupt, float animationSpeed,
                                               std::function<void()> onComplete) {
    EnemyScript::QueueAnimation(OrientedAnimationName(animation), playType, frameOffset, maxLoopCount,
                                completeOnInterrupt, animationSpeed, std::move(onComplete));
}

void RotatingShieldEnemyScript::PlayDefaultAnimation() {
    // Copied into a std::string because the names below are joined with operator+.
    const std::string suffix(Suffix());
    if (WillAttack())
        PlayTransitionalLoopingAnimation(std::string(kDestructTransition) + suffix, std::string(kDestructLoop) + suffix);
    else
        PlayAnimation(std::string(IDLE_ANIMATION_STRING) + suffix, PlayType::Loop);
}

void RotatingShieldEnemyScript::Rotate() {
    // Remembered before the flip, since both names below depend on the side being left. From
    // Vertical, the view plays "VerticalToHorizontal" and then loops "IdleHorizontal"; a walk or
    // hit during the turn already uses the horizontal set.
    const bool wasVertical = currentOrientation == ShieldOrientation::Vertical;
    currentOrientation = wasVertical ? ShieldOrientation::Horizontal : ShieldOrientation::Vertical;
    PlayTransitionalLoopingAnimation(wasVertical ? "VerticalToHorizontal" : "HorizontalToVertical",
                                     wasVertical ? "IdleHorizontal" : "IdleVertical");
}
