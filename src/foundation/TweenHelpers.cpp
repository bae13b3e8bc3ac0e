/*
 * Animates, fades and defers work on game objects through the tween engine and the routine
 * scheduler. The tween wrappers end in SetTween, which attaches the ease and callbacks, or runs
 * the callbacks at once when no tween is playing. Fades live outside the tween engine, as
 * FadeScript components or tagged routines, so StopAnimation calls StopFade besides killing
 * tweens. The save, the slow-down and the additive fades each stop their own tag before starting
 * again, which keeps one of each running. Apart from the constants, the installed save function is
 * the only state kept here between calls.
 */
#include "src/foundation/TweenHelpers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/foundation/FadeScript.h"
#include "src/foundation/UILocationInfo.h"
#include "src/foundation/ZVDebug.h"

namespace ZVTool {

namespace {

// The pending save and the running slow-down are found by tag, never by a stored handle:
// a handle from an earlier engine could name an unrelated routine of the current one.
const std::string kSaveRoutineTag = "ZVTool.ScheduleSave";
const std::string kSlowTimeRoutineTag = "ZVTool.ModifyTimeScale";
// The battle's base time scale, to which every slow-down returns; constant in this build.
constexpr float kBaseTimeScale = 1;
// The game save, which lives above the utilities (SaveModel::Save, installed by the save).
void (*scheduledSaveAction)() = nullptr;

// Looked up on each use and not stored, so the helpers follow whichever engine is current.
engine::TweenEngine& Tweens() { return engine::TweenEngine::Current(); }

/// Starts a tween on `obj` through `start` (nothing for a null object) and passes it
/// through SetTween.
template <class Start>
engine::TweenHandle Tweened(engine::GameObject* obj, Start start, engine::Ease easing, Callback onStart,
                            Callback onComplete) {
    // With a null object the handle stays empty, and SetTween takes its not-playing path, which
    // still runs both callbacks.
    engine::TweenHandle tween;
    if (obj) tween = start(*obj);
    return SetTween(tween, easing, std::move(onStart), std::move(onComplete));
}

// Common path of the five single-axis wrappers, which differ only in the axis and space they pass.
engine::TweenHandle MoveAxis(engine::GameObject* obj, engine::TweenAxis axis, engine::TweenSpace space, float to,
                             float duration, engine::Ease easing, Callback onStart, Callback onComplete) {
    // Capturing by reference is sound because Tweened calls the lambda before it returns, while
    // the arguments are still alive.
    return Tweened(
        obj, [&](engine::GameObject& o) { return Tweens().MoveAxis(&o, axis, to, duration, space); }, easing,
        std::move(onStart), std::move(onComplete));
}

// A root object counts as having a parent at 0 degrees, so subtracting this from a world angle
// gives the local angle in both cases.
float ParentRotation(const engine::GameObject& obj) {
    const engine::Transform* parent = obj.transform().Parent();
    return parent ? parent->Rotation() : 0;
}

/// The tag of a sprite's additive fade: one per renderer, whose sequence no other shares.
std::string AdditiveFadeTag(const engine::SpriteRenderer& sprite) {
    return "ZVTool.FadeAdditiveColor." + std::to_string(sprite.CreationSequence());
}

// The parameters are taken by value because the coroutine outlives the call that creates it; a
// reference could dangle after the first wait. The sprite may be destroyed during any wait, so it
// is held by handle and tested again on each pass of the loop.
engine::Routine AdditiveFade(engine::Handle<engine::SpriteRenderer> sprite, engine::Color from, engine::Color to,
                             float duration, float delay, bool looped, Callback onStart, Callback onComplete) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // The sprite is not tested here, so onStart runs even if it was destroyed during the delay;
    // onComplete then follows on the first pass.
    if (onStart) onStart();
    // A duration of zero or less counts as complete from the start, looped or not: the first pass
    // sets the end colour and returns, and the division by duration is never reached.
    bool complete = duration <= 0;
    // Read after the delay, so that waiting does not use up part of the fade.
    double start = engine::Time::Current().GameTime();
    double end = start + duration;
    for (;;) {
        // The single exit, for a finished fade and for a destroyed sprite alike. The colour is
        // written only if the sprite still exists, while onComplete runs either way.
        if (complete || !sprite) {
            if (sprite) sprite->addColor = to;
            if (onComplete) onComplete();
            co_return;
        }
        const double now = engine::Time::Current().GameTime();
        // The clamp absorbs the overshoot of the last frame: with start 10 and duration 2, time 11
        // gives 0.5, and time 12.3 gives 1.15, cut to 1.
        const float progress = std::clamp(float((now - start) / duration), 0.0f, 1.0f);
        sprite->addColor = engine::Color::Lerp(from, to, progress);
        if (now >= end) {
            if (looped) {
                // The way back starts from the current time and not from the planned end, so a
                // late frame does not shorten it: with duration 1 and a frame at 1.02, the next
                // leg runs from 1.02 to 2.02.
                std::swap(from, to);
                start = now;
                end = now + duration;
            } else {
                // This only marks the fade as done. The next pass, one frame later, sets the end
                // colour and calls onComplete.
                complete = true;
            }
        }
        co_await engine::WaitFrames(1);
    }
}

// Waits in real seconds, since scaled waits would be stretched by the slow-down itself: at a
// multiplier of 0.5, two scaled seconds last four real ones, and at 0 the wait would not end.
engine::Routine SlowTime(float timeScaleMult, float duration, float delay) {
    if (delay > 0) co_await engine::WaitRealSeconds(delay);
    engine::Time::Current().SetTimeScale(kBaseTimeScale * timeScaleMult);
    co_await engine::WaitRealSeconds(duration);
    engine::Time::Current().SetTimeScale(kBaseTimeScale);
}

}  // namespace

// ---- tweens --------------------------------------------------------------------------------

engine::TweenHandle SetTween(engine::TweenHandle tweenDescr, engine::Ease easing, Callback onStart,
                             Callback onComplete) {
    // On this path both callbacks run inside the call, before the caller has received the returned
    // handle. The ease is not used.
    if (!Tweens().IsPlaying(tweenDescr)) {
        ZVDebug::LogError("tweenDescr is null");
        if (onStart) onStart();
        if (onComplete) onComplete();
        return tweenDescr;
    }
    // Callbacks are attached only when given, so an empty one leaves the tween's own hook
    // untouched.
    if (onStart) tweenDescr.OnStart(std::move(onStart));
    if (onComplete) tweenDescr.OnComplete(std::move(onComplete));
    tweenDescr.SetEase(easing);
    return tweenDescr;
}

engine::TweenHandle MoveTo(engine::GameObject* obj, engine::Vec3 position, float duration, engine::Ease easing,
                           Callback onStart, Callback onComplete) {
    return Tweened(
        obj, [&](engine::GameObject& o) { return Tweens().Move(&o, position, duration); }, easing,
        std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveTo(engine::GameObject* obj, const engine::GameObject& other, float duration,
                           engine::Ease easing, Callback onStart, Callback onComplete) {
    return MoveTo(obj, other.transform().Position(), duration, easing, std::move(onStart), std::move(onComplete));
}

engine::TweenHandle Move(engine::GameObject* obj, engine::Vec3 begin, engine::Vec3 end, float duration,
                         engine::Ease easing, Callback onStart, Callback onComplete) {
    // The jump to begin happens now, before the tween is created. A null object skips it but still
    // goes on to MoveTo, so its callbacks run.
    if (obj) obj->transform().SetPosition(begin);
    return MoveTo(obj, end, duration, easing, std::move(onStart), std::move(onComplete));
}

engine::TweenHandle Move(engine::GameObject* obj, engine::Vec3 begin, const engine::GameObject& end, float duration,
                         engine::Ease easing, Callback onStart, Callback onComplete) {
    // The position of end is copied before obj jumps to begin. Passing obj itself as end therefore
    // brings it back to where it stood, and a child of obj gives its place from before the jump.
    return Move(obj, begin, end.transform().Position(), duration, easing, std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveToLocal(engine::GameObject* obj, engine::Vec3 position, float duration, engine::Ease easing,
                                Callback onStart, Callback onComplete) {
    return Tweened(
        obj, [&](engine::GameObject& o) { return Tweens().MoveLocal(&o, position, duration); }, easing,
        std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveLocal(engine::GameObject* obj, engine::Vec3 begin, engine::Vec3 end, float duration,
                              engine::Ease easing, Callback onStart, Callback onComplete) {
    if (obj) obj->transform().SetLocalPosition(begin);
    return MoveToLocal(obj, end, duration, easing, std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveToX(engine::GameObject* obj, float position, float duration, engine::Ease easing,
                            Callback onStart, Callback onComplete) {
    return MoveAxis(obj, engine::TweenAxis::X, engine::TweenSpace::World, position, duration, easing,
                    std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveToY(engine::GameObject* obj, float position, float duration, engine::Ease easing,
                            Callback onStart, Callback onComplete) {
    return MoveAxis(obj, engine::TweenAxis::Y, engine::TweenSpace::World, position, duration, easing,
                    std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveToZ(engine::GameObject* obj, float position, float duration, engine::Ease easing,
                            Callback onStart, Callback onComplete) {
    return MoveAxis(obj, engine::TweenAxis::Z, engine::TweenSpace::World, position, duration, easing,
                    std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveToLocalX(engine::GameObject* obj, float xPosition, float duration, engine::Ease easing,
                                 Callback onStart, Callback onComplete) {
    return MoveAxis(obj, engine::TweenAxis::X, engine::TweenSpace::Local, xPosition, duration, easing,
                    std::move(onStart), std::move(onComplete));
}

engine::TweenHandle MoveToLocalY(engine::GameObject* obj, float yPosition, float duration, engine::Ease easing,
                                 Callback onStart, Callback onComplete) {
    return MoveAxis(obj, engine::TweenAxis::Y, engine::TweenSpace::Local, yPosition, duration, easing,
                    std::move(onStart), std::move(onComplete));
}

engine::TweenHandle ScaleTo(engine::GameObject* obj, engine::Vec3 scale, float duration, engine::Ease easing,
                            Callback onStart, Callback onComplete) {
    return Tweened(
        obj, [&](engine::GameObject& o) { return Tweens().Scale(&o, scale, duration); }, easing, std::move(onStart),
        std::move(onComplete));
}

engine::TweenHandle Scale(engine::GameObject* obj, engine::Vec3 begin, engine::Vec3 destination, float duration,
                          engine::Ease easing, Callback onStart, Callback onComplete) {
    if (obj) obj->transform().SetLocalScale(begin);
    return ScaleTo(obj, destination, duration, easing, std::move(onStart), std::move(onComplete));
}

engine::TweenHandle RotateTo(engine::GameObject* obj, float end, float duration, engine::Ease easing,
                             Callback onStart, Callback onComplete) {
    // Tweens().Rotate is given a local angle, so the parent's rotation is subtracted first: for a
    // world end of 90 under a parent at 30, the local target is 60. It is worked out once, so a
    // parent that turns during the tween shifts the final world angle.
    return Tweened(
        obj, [&](engine::GameObject& o) { return Tweens().Rotate(&o, end - ParentRotation(o), duration); }, easing,
        std::move(onStart), std::move(onComplete));
}

engine::TweenHandle Rotate(engine::GameObject* obj, float begin, float end, float duration, engine::Ease easing,
                           Callback onStart, Callback onComplete) {
    if (obj) obj->transform().SetRotation(begin);
    return RotateTo(obj, end, duration, easing, std::move(onStart), std::move(onComplete));
}

engine::TweenHandle RotateToLocal(engine::GameObject* obj, float end, float duration, engine::Ease easing,
                                  Callback onStart, Callback onComplete) {
    // The angle is already local, so unlike RotateTo there is no parent to subtract.
    return Tweened(
        obj, [&](engine::GameObject& o) { return Tweens().Rotate(&o, end, duration); }, easing, std::move(onStart),
        std::move(onComplete));
}

engine::TweenHandle RotateLocal(engine::GameObject* obj, float begin, float end, float duration, engine::Ease easing,
                                Callback onStart, Callback onComplete) {
    if (obj) obj->transform().SetLocalRotation(begin);
    return RotateToLocal(obj, end, duration, easing, std::move(onStart), std::move(onComplete));
}

engine::TweenHandle TweenValue(float valueFrom, float valueTo, float duration, std::function<void(float)> onUpdate,
                               engine::Ease easing, Callback onStart, Callback onComplete) {
    // Calling an empty std::function throws, so a missing onUpdate becomes a no-op and the tween
    // still serves as a timer for its callbacks.
    if (!onUpdate) onUpdate = [](float) {};
    // No object is tied to this tween, so StopAnimation cannot find it; keep the returned handle
    // to stop it.
    return SetTween(Tweens().ValueTo(valueFrom, valueTo, duration, std::move(onUpdate)), easing, std::move(onStart),
                    std::move(onComplete));
}

void StopAnimation(engine::GameObject* obj, bool callOnComplete) {
    if (!obj) return;
    // callOnComplete governs the tweens only and is not passed on to StopFade. Fades are stopped
    // last, so one started by a completion that runs here is stopped too.
    Tweens().KillTarget(obj, callOnComplete);
    StopFade(obj);
}

namespace {
// A null object is passed over silently, while a missing component is logged. In both cases the
// callers do nothing more, so their callbacks do not run, unlike those of the tween wrappers.
UILocationInfo* LocationInfoOf(engine::GameObject* obj) {
    if (!obj) return nullptr;
    auto* info = obj->GetComponent<UILocationInfo>();
    if (!info) ZVDebug::LogError(obj->Name() + " is missing UILocationInfo");
    return info;
}

void MoveUIWith(engine::GameObject& obj, UILocationInfo& info, bool moveIn, bool useAnimation, Callback onStart,
                Callback onComplete) {
    // Ends a move still under way without its completion, so a move that is turned back does not
    // report that it arrived.
    StopAnimation(&obj, false);
    const engine::Vec3 target = info.GetBakedPosition(moveIn);
    // An animDuration of zero or less takes the immediate branch even when animation was asked
    // for.
    if (useAnimation && info.animDuration > 0) {
        MoveTo(&obj, target, info.animDuration, moveIn ? info.easeInAnimation : info.easeOutAnimation,
               std::move(onStart), std::move(onComplete));
    } else {
        if (onStart) onStart();
        obj.transform().SetPosition(target);
        if (onComplete) onComplete();
    }
    // Recorded as an animated move begins, not when it arrives, so MoveUIToggle halfway through
    // turns the element back. In the immediate branch both callbacks have already run by now and
    // still saw the old side.
    info.SetIsIn(moveIn);
}
}  // namespace

void MoveUI(engine::GameObject* obj, bool moveIn, bool useAnimation, Callback onStart, Callback onComplete) {
    if (UILocationInfo* info = LocationInfoOf(obj))
        MoveUIWith(*obj, *info, moveIn, useAnimation, std::move(onStart), std::move(onComplete));
}

void MoveUIToggle(engine::GameObject* obj, bool useAnimation, Callback onStart, Callback onComplete) {
    if (UILocationInfo* info = LocationInfoOf(obj))
        MoveUIWith(*obj, *info, !info->isIn, useAnimation, std::move(onStart), std::move(onComplete));
}

// ---- fades ---------------------------------------------------------------------------------

void Fade(engine::GameObject* obj, engine::Color begin, engine::Color end, float duration, float delay, bool looped,
          Callback onStart, Callback onComplete) {
    // A null object ends the call without running the callbacks, unlike in the tween wrappers.
    if (!obj) return;
    // Must come before AddComponent, or StopFade would destroy the new FadeScript along with the
    // old ones.
    StopFade(obj);
    obj->AddComponent<FadeScript>()->Fade(begin, end, duration, delay, looped, std::move(onStart),
                                          std::move(onComplete));
}

void FadeTo(engine::GameObject* obj, engine::Color end, float duration, float delay, bool looped, Callback onStart,
            Callback onComplete) {
    if (!obj) return;
    StopFade(obj);
    obj->AddComponent<FadeScript>()->Fade(end, duration, delay, looped, std::move(onStart), std::move(onComplete));
}

void StopFade(engine::GameObject* obj) {
    if (!obj) return;
    for (FadeScript* fade : obj->GetComponents<FadeScript>()) engine::Destroy(fade);
    // Additive fades are routines in the scheduler, not components, so destroying the FadeScripts
    // does not reach them; each renderer's tag is stopped instead.
    for (const engine::SpriteRenderer* sprite : obj->GetComponents<engine::SpriteRenderer>()) StopAdditiveFade(*sprite);
}

void FadeAdditiveColor(engine::SpriteRenderer* sprite, engine::Color start, engine::Color end, float duration,
                       float delay, bool looped, Callback onStart, Callback onComplete) {
    if (!sprite) return;
    StopAdditiveFade(*sprite);
    // The start colour is not applied here but on the routine's first pass: with a delay of 1, the
    // sprite keeps its present additive colour for that second and then jumps to start.
    engine::RoutineScheduler::Current().Start(AdditiveFade(engine::Handle<engine::SpriteRenderer>(sprite), start, end,
                                                           duration, delay, looped, std::move(onStart),
                                                           std::move(onComplete)),
                                              nullptr, AdditiveFadeTag(*sprite));
}

// The tag is rebuilt from the renderer, so no handle to the running fade has to be kept.
void StopAdditiveFade(const engine::SpriteRenderer& sprite) {
    engine::RoutineScheduler::Current().StopTag(AdditiveFadeTag(sprite));
}

// ---- deferred work -------------------------------------------------------------------------

engine::RoutineHandle ScheduleCallback(double time, Callback callback, const engine::Object* cancelWith) {
    // An empty handle could mean either that no object was given or that it has been destroyed;
    // this flag tells the two apart.
    const bool watched = cancelWith != nullptr;
    engine::Handle<const engine::Object> watch(cancelWith);
    return engine::RoutineScheduler::Current().Delay(time, [watched, watch, callback = std::move(callback)] {
        // The empty handle covers an object already gone, and IsDestroyRequested one that is
        // marked for destruction but still exists.
        if (watched && (!watch || watch->IsDestroyRequested())) return;
        if (callback) callback();
    });
}

void ScheduleSave(double time) {
    engine::RoutineScheduler& routines = engine::RoutineScheduler::Current();
    // Dropping the pending save merges bursts of requests: ScheduleSave(5) at time 0 and again at
    // time 3 gives one save, at time 8.
    routines.StopTag(kSaveRoutineTag);
    // The save function is read when the delay ends, so it may be installed after the request. If
    // there is none by then, nothing happens.
    routines.Delay(time, [] { if (scheduledSaveAction) scheduledSaveAction(); }, nullptr, false, kSaveRoutineTag);
}

void SetScheduledSaveAction(void (*save)()) { scheduledSaveAction = save; }

void ModifyTimeScale(float timeScaleMult, float duration, float delay) {
    engine::RoutineScheduler& routines = engine::RoutineScheduler::Current();
    routines.StopTag(kSlowTimeRoutineTag);
    // The stopped routine may have been in its slowed part, where its own return to base is now
    // never reached, so the scale is reset here. This also overwrites a scale set by other code.
    engine::Time::Current().SetTimeScale(kBaseTimeScale);
    // For example, a multiplier of 0.2, duration 0.5 and delay 0.1 keep scale 1 for 0.1 real
    // seconds, then 0.2 for 0.5, then 1 again.
    routines.Start(SlowTime(timeScaleMult, duration, delay), nullptr, kSlowTimeRoutineTag);
}

}  // namespace ZVTool
