// The enemy on screen: its collider and view set-up, the animations it plays through its view,
// the enter, hit, critical-hit and death reactions, bumps, shakes, colour flashes and the walk
// between two cells.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/ui/ObjectPooler.h"

namespace {

constexpr std::string_view kMeshFolder = "Prefabs/EnemyMesh/";
constexpr std::string_view kSpawnPS = "ParticleSystem/Enemies/SpawnPS";
constexpr std::string_view kDeathPS = "ParticleSystem/Enemies/Death/EnemyDeathPS";
constexpr std::string_view kExitPS = "ParticleSystem/Enemies/Death/EnemyExitPS";
/// A death's camera shake: its impact, which is also its cap.
constexpr float kDeathShakeTrauma = 0.35f;
/// Seconds the spawn and death effects live.
constexpr float kEffectLifetime = 2;
/// The shortest span a bump phase divides by.
constexpr float kMinBumpSpan = 0.001f;
/// How much longer than its animations a walk may take before it is finished for its caller.
constexpr float kWalkSafetyFactor = 1.1f;

/// The direction away from the struck side; zero for None and Hypotenuse.
engine::Vec3 AwayFrom(::Side side) {
    // The picture recoils from the blow: a hit on the top pushes it down, (0, -1, 0), and a hit on
    // the left pushes it right, (1, 0, 0).
    switch (side) {
        case ::Side::Top: return {0, -1, 0};
        case ::Side::Bottom: return {0, 1, 0};
        case ::Side::Right: return {-1, 0, 0};
        case ::Side::Left: return {1, 0, 0};
        default: return {};
    }
}

}  // namespace

// ---- set-up -----------------------------------------------------------------------------------

const EnumTable& EnemyScript::AnimationEnumType() const { return EnumTableOf<GenericEnemyAnim>(); }

// A collider name without a template falls back to the default one, with an error logged, so a
// faulty design entry still gives an enemy that can be hit. If instantiation yields nothing, the
// transform stays null and ScaleViewAndCollider skips it.
void EnemyScript::LoadCollider() {
    std::string path = std::string(EnemyFactory::ColliderFolder) + EnemyBaseInfo().Collider();
    if (!engine::Templates::Contains(path)) {
        ZVDebug::LogError("No enemy collider template " + path + "; using " +
                              std::string(::EnemyBaseInfo::DefaultCollider),
                          this);
        path = std::string(EnemyFactory::ColliderFolder) + std::string(::EnemyBaseInfo::DefaultCollider);
    }
    engine::GameObject* collider = engine::Templates::Instantiate(path, &transform());
    colliderTransform_ = collider ? &collider->transform() : nullptr;
}

// Folder and template share the skin's name: skin "Foo" gives "Prefabs/EnemyMesh/Foo/Foo".
std::string EnemyScript::MeshTemplatePath(std::string_view skin) {
    return std::string(kMeshFolder) + std::string(skin) + "/" + std::string(skin);
}

void EnemyScript::AttachMesh() {
    const std::string path = MeshTemplatePath(EnemyBaseInfo().Skin());
    if (!engine::Templates::Contains(path)) {
        ZVDebug::LogWarning("No enemy mesh template " + path + "; the enemy shows its view only", this);
        return;
    }
    // The mesh hangs under the view's transform, so it follows the view's scale, bumps and shakes
    // without code of its own.
    if (engine::GameObject* mesh = engine::Templates::Instantiate(path, viewTransform_))
        mesh->transform().SetLocalPosition({0, 0, 0});
}

// The enemy's origin is the centre of its first cell, so a larger enemy's parts must be shifted to
// the middle of its footprint. A 2x1 enemy gets scale (2, 1) and offset (0.5, 0); a 1x1 enemy gets
// no offset.
void EnemyScript::ScaleViewAndCollider() {
    const float w = float(Width());
    const float h = float(Height());
    // The factor shrinks the scale but not the offset, so the smaller parts stay centred on the
    // footprint.
    const float factor = EnemyBaseInfo().BaseType() == "RotatingShaped" ? 0.8f : 1.0f;
    for (engine::Transform* part : {view ? viewTransform_ : nullptr, colliderTransform_}) {
        if (!part) continue;
        part->SetLocalScale({factor * w, factor * h, 1});
        part->SetLocalPosition({(w - 1) * 0.5f, (h - 1) * 0.5f, 0});
    }
}

// ---- view queries -----------------------------------------------------------------------------

engine::Vec3 EnemyScript::EnemyViewCenter() const { return view ? view->transform().Position() : engine::Vec3{}; }

// Uses the same half-cell offset as ScaleViewAndCollider, so the two must change together. A 3x2
// enemy placed at (4, 5) has its centre at (5, 5.5).
engine::Vec3 EnemyScript::GetViewCenterAtPosition(engine::Vec3 position) const {
    return position + engine::Vec3{float(Width() - 1) * 0.5f, float(Height() - 1) * 0.5f, 0};
}

MovraSprite* EnemyScript::GetSprite() const { return view ? view->Sprite() : nullptr; }

bool EnemyScript::HasAnimationFlag(std::string_view animation) const {
    const MovraSprite* sprite = GetSprite();
    return sprite && sprite->HasAnimationFlag(animation);
}

// Gives 0 without a sprite, so time limits computed from it shrink to nothing instead of waiting
// for a picture that is not there.
float EnemyScript::GetAnimationTime(std::string_view name, float animationSpeed) const {
    const MovraSprite* sprite = GetSprite();
    return sprite ? sprite->GetAnimationTime(name, animationSpeed) : 0;
}

// ---- animation control ------------------------------------------------------------------------

void EnemyScript::PlayAnimation(std::string_view animation, PlayType playType, int frameOffset, int maxLoopCount,
                                bool completeOnInterrupt, float animationSpeed, std::function<void()> onComplete) {
    // Without a view the callback runs before this method returns. Callers chain turn steps and
    // wait handles on it, so it must not be lost, and they must be ready for it to run that early.
    if (view)
        view->PlayAnimation(animation, playType, frameOffset, maxLoopCount, completeOnInterrupt, animationSpeed,
                            std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void EnemyScript::QueueAnimation(std::string_view animation, PlayType playType, int frameOffset, int maxLoopCount,
                                 bool completeOnInterrupt, float animationSpeed, std::function<void()> onComplete) {
    // Keeps the same promise as PlayAnimation: with no view the callback runs immediately.
    if (view)
        view->QueueAnimation(animation, playType, frameOffset, maxLoopCount, completeOnInterrupt, animationSpeed,
                             std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void EnemyScript::PlayAnimation(EnemyAnimation animation, PlayType playType, int frameOffset, int maxLoopCount,
                                bool completeOnInterrupt, float animationSpeed, std::function<void()> onComplete) {
    // The enum value's string is the animation's name in the sprite, so renaming a value breaks
    // the link to the art.
    PlayAnimation(std::string_view(ZVTool::GetEnumString(animation)), playType, frameOffset, maxLoopCount,
                  completeOnInterrupt, animationSpeed, std::move(onComplete));
}

void EnemyScript::StopAnimation() {
    if (view) view->StopAnimation();
}

void EnemyScript::PlayDefaultAnimation() {
    // An idle loop already running is left alone. Repeated calls, such as one from each cooldown
    // listener, do not restart it at its first frame.
    if (ShouldPlayIdleAnimation()) PlayAnimation(EnemyAnimation::Idle, PlayType::Loop);
}

bool EnemyScript::ShouldPlayIdleAnimation() const {
    const MovraSprite* sprite = GetSprite();
    // With nothing to ask, the answer is yes. That does no harm without a view, since
    // PlayAnimation then has nothing to play.
    if (!view || !sprite) return true;
    const std::optional<std::string> playing = sprite->CurrentAnimationName();
    return !playing || *playing != IDLE_ANIMATION_STRING;
}

void EnemyScript::PlayNonAttackIdleAnimation() { PlayDefaultAnimation(); }

void EnemyScript::PlayTransitionalLoopingAnimation(std::string_view transitional, std::string_view loopable,
                                                   float animationSpeed) {
    // Either of the two names playing means the change is under way or done, so calling this
    // repeatedly does not start the transition over.
    if (const MovraSprite* sprite = GetSprite()) {
        const std::optional<std::string> playing = sprite->CurrentAnimationName();
        if (playing && (*playing == transitional || *playing == loopable)) return;
    }
    PlayAnimation(transitional, PlayType::PlayOnce, 0, -1, false, animationSpeed);
    // Queued rather than played: playing it now would cut off the transition that has just begun.
    QueueAnimation(loopable, PlayType::Loop, 0, -1, false, animationSpeed);
}

// ---- colour -----------------------------------------------------------------------------------

void EnemyScript::FlashColour(engine::Color colour, float duration, float delay, bool isAdditive,
                              std::function<void()> onComplete) {
    // Unlike PlayAnimation, the colour methods do not call onComplete when there is no view.
    // Nothing that must go on, such as a turn step, should depend on it alone.
    if (view) view->FlashColour(colour, duration, delay, isAdditive, std::move(onComplete));
}

void EnemyScript::FadeToColor(engine::Color colour, float duration, float delay, bool isAdditive,
                              std::function<void()> onComplete) {
    if (view) view->FadeTo(colour, duration, delay, isAdditive, std::move(onComplete));
}

void EnemyScript::Fade(engine::Color startColour, engine::Color endColour, float duration, float delay,
                       bool isAdditive, std::function<void()> onComplete) {
    if (view) view->Fade(startColour, endColour, duration, delay, isAdditive, std::move(onComplete));
}

void EnemyScript::FadeSprite(std::string_view spriteName, engine::Color startColour, engine::Color endColour,
                             float duration, float delay, bool isAdditive) {
    if (view) view->FadeSprite(spriteName, startColour, endColour, duration, delay, isAdditive);
}

// ---- reactions --------------------------------------------------------------------------------

void EnemyScript::PlayEnterAnimation(std::function<void()> onComplete) {
    // The caller's continuation runs before the wait handle is released, so the battle is still
    // held while it runs and any wait it takes overlaps this one.
    auto done = [handle = Wait(), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        handle();
    };
    ZVTool::StopAnimation(&gameObject(), false);
    PlaySpawnPS();
    ScaleAndEnter(std::move(done));
}

void EnemyScript::PlaySpawnPS() {
    // The effect is given the enemy's width and height, so it is fitted to the footprint and not
    // to a single cell.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     std::string(kSpawnPS), EnemyViewCenter() + engine::Vec3{0, 0, 1},
                                                     kEffectLifetime, {}, float(Width()), float(Height()));
}

void EnemyScript::ScaleAndEnter(std::function<void()> onComplete) {
    // Scales the whole object from half to full size. The callback holds a handle and not a plain
    // pointer, because the enemy may be destroyed before the tween ends.
    ZVTool::Scale(&gameObject(), {0.5f, 0.5f, 0.5f}, {1, 1, 1}, ServerVarsModel::EnemyScaleAndEnterDuration,
                  engine::Ease::Linear, {},
                  [self = engine::Handle<EnemyScript>(this), onComplete = std::move(onComplete)] {
                      // The continuation runs even when the enemy is gone, since others may wait
                      // for it; only the idle animation needs a living object.
                      if (onComplete) onComplete();
                      if (EnemyScript* enemy = self.Get()) enemy->PlayNonAttackIdleAnimation();
                  });
}

void EnemyScript::PlayDeathAnimation(std::function<void()> onComplete) {
    // Once only: the animation completes on interrupt too, and a cleared queue completes an
    // interrupting animation again even after it ended.
    auto done = [self = engine::Handle<EnemyScript>(this), handle = Wait(), onComplete = std::move(onComplete),
                 finished = std::make_shared<bool>(false)] {
        // The flag is shared through a pointer because std::function may copy the lambda, and a
        // flag held by value would let each copy finish once.
        if (*finished) return;
        *finished = true;
        // Only the shake and the effect need the enemy. The continuation and the handle below run
        // without it, so a death always gets reported when this callback fires.
        if (EnemyScript* enemy = self.Get()) {
            if (MainCameraScript* camera = MainCameraScript::instance())
                camera->ApplyCameraShakeTrauma(kDeathShakeTrauma, kDeathShakeTrauma);
            // The effect belongs to the battle, not to the enemy, which is destroyed right
            // after this and would take it along.
            const std::string_view effect = enemy->useAlternateDeathPS ? kExitPS : kDeathPS;
            CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*enemy),
                                                             std::string(effect), enemy->EnemyViewCenter(),
                                                             kEffectLifetime);
        }
        // The continuation comes before the handle, so the battle does not move on until the death
        // has been dealt with.
        if (onComplete) onComplete();
        handle();
    };
    // Without a view, or a view without "Death", the callback runs at once: nothing waits for
    // an animation that does not exist.
    PlayAnimation(EnemyAnimation::Death, PlayType::PlayOnce, 0, -1, true, 1, std::move(done));
}

void EnemyScript::PlayEnemyHitAnimation() {
    // The flash comes before the checks below, so an enemy that is moving or attacking still shows
    // that it was hit, though its animation is not interrupted.
    if (!IsDead) FlashColour(enemyHitFlashColor, ServerVarsModel::EnemyHitFlashDuration, 0, true);
    if (!AllowHitAnimation || IsMoving || IsAttacking || IsDead) return;
    PlayDefaultBump();
    // A stunned enemy is bumped but plays no damage animation, as the idle that follows one would
    // replace its current pose.
    if (StatusEffects().IsStunned()) return;
    static constexpr EnemyAnimation kDamage[] = {EnemyAnimation::Damage1, EnemyAnimation::Damage2,
                                                 EnemyAnimation::Damage3};
    // The upper bound is exclusive, so the pick is 0, 1 or 2 and must match the array's size. The
    // cosmetic generator is used so that pictures do not shift the gameplay random sequence.
    const int pick = engine::Engine::Current().cosmeticRandom().Range(0, 3);
    // The callback is not asked for on interrupt: if another animation cuts the damage animation
    // off, returning to idle would in turn cut off the newcomer.
    PlayAnimation(kDamage[pick], PlayType::PlayOnce, 0, -1, false, 1, [self = engine::Handle<EnemyScript>(this)] {
        if (EnemyScript* enemy = self.Get()) enemy->PlayDefaultAnimation();
    });
}

void EnemyScript::PlayCriticalAnimation() {
    if (ObjectPooler* pooler = ObjectPooler::instance())
        pooler->Generate(ObjectPooler::ObjectType::CritEffect, EnemyViewCenter());
    // None of the checks for moving, attacking or AllowHitAnimation apply here; a critical hit
    // flashes and bumps regardless of them.
    if (!IsDead) FlashColour(enemyHitFlashColor, ServerVarsModel::EnemyHitFlashDuration, 0, true);
    PlayCritBump();
}

// ---- bumps and shakes -------------------------------------------------------------------------

void EnemyScript::PlayDefaultBump() {
    // hitSide is used up by the bump, so one recorded hit gives one bump at most. It is cleared
    // even when Bump declines because another is still running.
    if (hitSide == ::Side::None) return;
    Bump(hitSide, std::nullopt, BUMP_DURATION, BUMP_DEFAULT_MAGNITUDE, 1, false);
    hitSide = ::Side::None;
}

void EnemyScript::PlayCritBump() {
    if (hitSide == ::Side::None) return;
    // Bump declines while a bump is running, so the weaker one must be stopped first or the
    // critical hit would show nothing. The new routine puts the view back at rest before it moves,
    // so the one cut short leaves no offset.
    if (bumpCoroutine) StopRoutine(*bumpCoroutine);
    bumpCoroutine.reset();
    Bump(hitSide, std::nullopt, BUMP_DURATION, BUMP_CRIT_MAGNITUDE, 1, false);
    hitSide = ::Side::None;
}

void EnemyScript::Bump(::Side side, std::optional<engine::Color> flashColor, float duration, float magnitude,
                       float bumpChance, bool isColorAdditive) {
    // These two sides have no direction in AwayFrom, so the bump would run its time without moving
    // anything.
    if (side == ::Side::None || side == ::Side::Hypotenuse) return;
    // A chance of 1 or more draws no random number. With 0.3, a draw of 0.5 skips the bump and a
    // draw of 0.2 lets it through.
    if (bumpChance < 1 && engine::Engine::Current().cosmeticRandom().Value() > bumpChance) return;
    // A running bump is kept and the new one dropped, the opposite of Shake, which replaces its
    // predecessor.
    if (bumpCoroutine && engine::Engine::Current().routines().IsRunning(*bumpCoroutine)) return;
    bumpCoroutine = StartRoutine(BumpRoutine(side, flashColor, duration, magnitude, isColorAdditive));
}

engine::Routine EnemyScript::BumpRoutine(::Side side, std::optional<engine::Color> flashColor, float duration,
                                         float magnitude, bool isColorAdditive) {
    // The routine works on the view's transform alone. The object itself stays on its cell, so a
    // bump does not disturb a slide or the enemy's board position.
    if (!view) co_return;
    engine::Transform& viewTransform = *viewTransform_;
    viewTransform.SetLocalPosition(enemyViewLocalPosition);
    if (flashColor) FlashColour(*flashColor, duration, 0, isColorAdditive);
    const engine::Vec3 direction = AwayFrom(side);
    // The duration covers the way out and the way back. With duration 0.2, magnitude 0.3 and a hit
    // on the top, y goes from 0 to -0.3 in 0.1 s and returns in the next 0.1 s.
    const float phase = duration / 2;
    // Keeps the division below from dividing by zero when the duration is 0.
    const float span = std::max(phase, kMinBumpSpan);
    engine::Vec3 from = enemyViewLocalPosition;
    for (const float signedMagnitude : {magnitude, -magnitude}) {
        float elapsed = 0;
        // The test stands at the end, so each phase lasts at least one frame, even with a duration
        // of 0.
        do {
            co_await engine::WaitFrames(1);
            elapsed += engine::Time::Current().DeltaTime();
            // Clamped to 1, so a long frame cannot throw the view past the magnitude.
            const float t = std::min(elapsed / span, 1.0f);
            viewTransform.SetLocalPosition(from + direction * (signedMagnitude * t));
        } while (elapsed < phase);
        // The way back starts where the way out really ended, which avoids a jump between the
        // phases.
        from = viewTransform.LocalPosition();
    }
    // Snaps to the rest position, since rounding, or a phase shorter than kMinBumpSpan, can leave
    // the view slightly off it.
    viewTransform.SetLocalPosition(enemyViewLocalPosition);
}

void EnemyScript::Shake(std::optional<engine::Color> flashColor, float maxTimer, float magnitude,
                        bool isColorAdditive) {
    // The last request wins. A shake stopped halfway leaves the view off its rest position, but
    // the new one measures from rest and restores it at its end.
    if (shakeCoroutine) StopRoutine(*shakeCoroutine);
    shakeCoroutine = StartRoutine(ShakeRoutine(flashColor, maxTimer, magnitude, isColorAdditive));
}

engine::Routine EnemyScript::ShakeRoutine(std::optional<engine::Color> flashColor, float maxTimer, float magnitude,
                                          bool isColorAdditive) {
    if (!view) co_return;
    engine::Transform& viewTransform = *viewTransform_;
    if (flashColor) FlashColour(*flashColor, maxTimer, 0, isColorAdditive);
    // Time is added after the frame's wait, so the first offset shows in the frame the shake
    // starts. With maxTimer 0 the loop is skipped and the view is simply put at rest.
    for (float timer = 0; timer < maxTimer; timer += engine::Time::Current().DeltaTime()) {
        const engine::Vec2 offset = viewparts::InsideUnitCircle() * magnitude;
        // Each offset is taken from the rest position and not from the last one, so the picture
        // cannot drift. A bump writes the same local position, so the two do not add up while both
        // run.
        viewTransform.SetLocalPosition(enemyViewLocalPosition + engine::Vec3{offset.x, offset.y, 0});
        co_await engine::WaitFrames(1);
    }
    viewTransform.SetLocalPosition(enemyViewLocalPosition);
}

// ---- the walk ---------------------------------------------------------------------------------

void EnemyScript::PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition, float duration,
                                        float animationSpeed, std::function<void()> onComplete,
                                        std::function<void()> onStart) {
    // The walk is a chain: WalkStart, then the slide under a looping WalkMid, then WalkEnd, then
    // finish. The callbacks carry this handle because the enemy may be destroyed between any two
    // links.
    const engine::Handle<EnemyScript> self(this);
    auto finished = std::make_shared<bool>(false);
    auto slid = std::make_shared<bool>(false);
    // This closure is copied into both the animation chain and the safety timer. The two flags are
    // shared pointers so that whichever copy comes first stops the other.
    auto finish = [self, finished, slid, endPosition, handle = Wait(), onComplete = std::move(onComplete)] {
        EnemyScript* enemy = self.Get();
        // If the enemy is gone, the walk ends silently and onComplete is not called.
        if (*finished || !enemy) return;
        *finished = true;
        // A first animation cut off by another (a new row's arrival ends in an idle as its walk
        // begins) never started the slide: the picture is put on its cell, not left a cell off.
        if (!*slid) enemy->transform().SetPosition(endPosition);
        enemy->PlayNonAttackIdleAnimation();
        // Here the handle is released before the continuation, the reverse of the enter and death
        // reactions. A continuation that must hold the battle has to take its own wait.
        handle();
        if (onComplete) onComplete();
    };
    // Clips of 0.2, 0.4 and 0.2 s add up to 0.8 s, and the safety at the end then fires after 0.88
    // s. The speed is passed along so that the limit follows the playback rate.
    const float animationTime = GetAnimationTime("WalkStart", animationSpeed) +
                                GetAnimationTime("WalkMid", animationSpeed) +
                                GetAnimationTime("WalkEnd", animationSpeed);
    // An interrupted WalkStart does not report completion, so the slide does not begin; the safety
    // timer then ends the walk and places the enemy. Without a view the callback runs at once and
    // the slide still takes place.
    PlayAnimation(EnemyAnimation::WalkStart, PlayType::PlayOnce, 0, -1, false, animationSpeed,
                  [self, startPosition, endPosition, duration, animationSpeed, finish, slid, onStart = std::move(onStart)] {
                      EnemyScript* enemy = self.Get();
                      if (!enemy) return;
                      *slid = true;
                      enemy->PlayAnimation(EnemyAnimation::WalkMid, PlayType::Loop, 0, -1, false, animationSpeed);
                      // The slide moves the whole object, collider included, while bumps and
                      // shakes move the view inside it, so they can overlap. WalkMid loops because
                      // the slide's duration is independent of the clip's length; the slide's end
                      // is what starts WalkEnd.
                      ZVTool::Move(&enemy->gameObject(), startPosition, endPosition, duration, engine::Ease::Linear,
                                   {}, [self, animationSpeed, finish] {
                                       if (EnemyScript* walker = self.Get())
                                           walker->PlayAnimation(EnemyAnimation::WalkEnd, PlayType::PlayOnce, 0, -1,
                                                                 false, animationSpeed, finish);
                                   });
                      // Runs once the slide has been set going, not when the walk is requested, so
                      // it does not run if WalkStart is cut off.
                      if (onStart) onStart();
                  });
    // The safety covers the animations only, not the slide: a walk whose animations never
    // report completion still ends for the turn's move pass.
    Invoke(finish, kWalkSafetyFactor * animationTime);
}

// ---- overlay ----------------------------------------------------------------------------------

void EnemyScript::ShowHPBar(bool show) {
    if (UI) UI->ShowHPBar(show);
}

void EnemyScript::ShowHPText(bool show) {
    if (UI) UI->ShowHPText(show);
}

void EnemyScript::DisableUI() {
    ShowHPBar(false);
    ShowHPText(false);
    // Calls the overlay directly: ShowCooldownBar(false) of this class would keep the bar up for
    // enemies tagged "Boss" or "Elite".
    if (UI) UI->ShowCooldownBar(false);
}

void EnemyScript::SetDamageBonusText(const std::string& text) {
    if (UI) UI->DamageBonusEffect(text);
}

void EnemyScript::ShowCooldownBar(bool show) {
    // For "Boss" and "Elite" enemies the argument has no effect and the bar is shown either way.
    if (UI) UI->ShowCooldownBar(show || Tags().contains("Boss") || Tags().contains("Elite"));
}

void EnemyScript::TrackAbilityCooldown(EnemyAbility* ability) {
    if (UI) UI->SetAbilityToTrack(ability);
    // Hides the bar of an ordinary enemy when tracking starts, while the tag rule in
    // ShowCooldownBar turns it on for "Boss" and "Elite".
    ShowCooldownBar(false);
}

// ---- status visuals ---------------------------------------------------------------------------

std::string EnemyScript::GetStatusEffectPrefab(EffectType effectType) const {
    // Covers just the effects that have a picture of their own on enemies. A new one needs a case
    // here, or it ends in the logged error.
    switch (effectType) {
        case EffectType::LivingBomb: return "Prefabs/CoreGame/EnemyStatusEffects/EnemyLivingBomb";
        case EffectType::EnemyPushback: return "Prefabs/CoreGame/EnemyStatusEffects/EnemyPushback";
        case EffectType::Stun: return "Prefabs/CoreGame/EnemyStatusEffects/StunSquare";
        case EffectType::Silence: return "Prefabs/CoreGame/EnemyStatusEffects/Silence";
        case EffectType::Root: return "Prefabs/CoreGame/EnemyStatusEffects/RootSquare";
        default:
            ZVDebug::LogError("Bad effectType passed into EnemyScript GetStatusEffectPrefab: " +
                              ZVTool::GetEnumString(effectType));
            // The caller gets an empty path and has to treat it as no prefab.
            return {};
    }
}
