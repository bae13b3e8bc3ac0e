#pragma once
// ZVTool's animation and deferred-call helpers over the engine's tween engine and routines.
//
// Every tween wrapper has the same form: the target, the end value, the seconds, an ease,
// and optional start and completion callbacks. A wrapper that could not make a tween (no
// target) logs "tweenDescr is null" and still runs both callbacks at once, so a caller's
// completion chain never stalls. Colour fades are not tweens: they are FadeScript
// components, added for the length of the fade, and, for a sprite's additive colour, one
// routine per sprite tagged by the sprite's renderer sequence. Rotations are degrees about z
// (the game is 2D). Everything runs on scaled game time unless it says real time.

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"

namespace ZVTool {

using Callback = std::function<void()>;

// ---- tweens ----

/// Attaches the callbacks (those given) and the ease to a started tween; with no tween,
/// logs "tweenDescr is null" and runs onStart then onComplete at once.
engine::TweenHandle SetTween(engine::TweenHandle tweenDescr, engine::Ease easing, Callback onStart = {},
                             Callback onComplete = {});

/// Tweens the world position to `position`.
engine::TweenHandle MoveTo(engine::GameObject* obj, engine::Vec3 position, float duration,
                           engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Tweens the world position to where `other` is now.
engine::TweenHandle MoveTo(engine::GameObject* obj, const engine::GameObject& other, float duration,
                           engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Sets the world position to `begin`, then MoveTo `end`.
engine::TweenHandle Move(engine::GameObject* obj, engine::Vec3 begin, engine::Vec3 end, float duration,
                         engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
engine::TweenHandle Move(engine::GameObject* obj, engine::Vec3 begin, const engine::GameObject& end, float duration,
                         engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Tweens the local position.
engine::TweenHandle MoveToLocal(engine::GameObject* obj, engine::Vec3 position, float duration,
                                engine::Ease easing = engine::Ease::Linear, Callback onStart = {},
                                Callback onComplete = {});
/// Sets the local position to `begin`, then MoveToLocal `end`.
engine::TweenHandle MoveLocal(engine::GameObject* obj, engine::Vec3 begin, engine::Vec3 end, float duration,
                              engine::Ease easing = engine::Ease::Linear, Callback onStart = {},
                              Callback onComplete = {});
/// Tween one world coordinate; the others stay free for other tweens.
engine::TweenHandle MoveToX(engine::GameObject* obj, float position, float duration,
                            engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
engine::TweenHandle MoveToY(engine::GameObject* obj, float position, float duration,
                            engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
engine::TweenHandle MoveToZ(engine::GameObject* obj, float position, float duration,
                            engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Tween one local coordinate.
engine::TweenHandle MoveToLocalX(engine::GameObject* obj, float xPosition, float duration,
                                 engine::Ease easing = engine::Ease::Linear, Callback onStart = {},
                                 Callback onComplete = {});
engine::TweenHandle MoveToLocalY(engine::GameObject* obj, float yPosition, float duration,
                                 engine::Ease easing = engine::Ease::Linear, Callback onStart = {},
                                 Callback onComplete = {});
/// Tweens the local scale.
engine::TweenHandle ScaleTo(engine::GameObject* obj, engine::Vec3 scale, float duration,
                            engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Sets the local scale to `begin`, then ScaleTo `destination`.
engine::TweenHandle Scale(engine::GameObject* obj, engine::Vec3 begin, engine::Vec3 destination, float duration,
                          engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Tweens the world rotation to `end` degrees (the parent's rotation taken as it is now).
engine::TweenHandle RotateTo(engine::GameObject* obj, float end, float duration,
                             engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Sets the world rotation to `begin` degrees, then RotateTo `end`.
engine::TweenHandle Rotate(engine::GameObject* obj, float begin, float end, float duration,
                           engine::Ease easing = engine::Ease::Linear, Callback onStart = {}, Callback onComplete = {});
/// Tweens the local rotation to `end` degrees.
engine::TweenHandle RotateToLocal(engine::GameObject* obj, float end, float duration,
                                  engine::Ease easing = engine::Ease::Linear, Callback onStart = {},
                                  Callback onComplete = {});
/// Sets the local rotation to `begin` degrees, then RotateToLocal `end`.
engine::TweenHandle RotateLocal(engine::GameObject* obj, float begin, float end, float duration,
                                engine::Ease easing = engine::Ease::Linear, Callback onStart = {},
                                Callback onComplete = {});
/// Tweens a number from `valueFrom` to `valueTo`, handing each value to `onUpdate`.
engine::TweenHandle TweenValue(float valueFrom, float valueTo, float duration, std::function<void(float)> onUpdate,
                               engine::Ease easing = engine::Ease::Linear, Callback onStart = {},
                               Callback onComplete = {});
/// Cancels every tween on `obj` (their completions run only with `callOnComplete`, after
/// jumping to their end values), then StopFade. O(tweens).
void StopAnimation(engine::GameObject* obj, bool callOnComplete = false);
/// Moves a UI element to its in or out place (its UILocationInfo): StopAnimation, then a move
/// over the info's animDuration with its in or out ease when animated, else at once between
/// onStart and onComplete; the info records the side. A null object: nothing; one without the
/// info logs "<name> is missing UILocationInfo".
void MoveUI(engine::GameObject* obj, bool moveIn, bool useAnimation, Callback onStart = {}, Callback onComplete = {});
/// MoveUI toward the side the element is not on.
void MoveUIToggle(engine::GameObject* obj, bool useAnimation, Callback onStart = {}, Callback onComplete = {});

// ---- fades ----

/// StopFade, then fades every colour-bearing component of `obj` from `begin` to `end`
/// (FadeScript). A null object: nothing.
void Fade(engine::GameObject* obj, engine::Color begin, engine::Color end, float duration, float delay = 0,
          bool looped = false, Callback onStart = {}, Callback onComplete = {});
/// The same from the object's current colour.
void FadeTo(engine::GameObject* obj, engine::Color end, float duration, float delay = 0, bool looped = false,
            Callback onStart = {}, Callback onComplete = {});
/// Destroys every FadeScript on `obj` (at the end of the frame) and stops the additive fades
/// of its sprites; the colours stay where they are.
void StopFade(engine::GameObject* obj);
/// Fades `sprite`'s additive colour from `start` to `end` over `duration` after `delay`
/// (scaled seconds), replacing a fade of that sprite still running. `onStart` runs after the
/// delay; `onComplete` once the end colour is set, or when the sprite is destroyed first. A
/// looped fade swings back and forth and never completes. A null sprite: nothing.
void FadeAdditiveColor(engine::SpriteRenderer* sprite, engine::Color start, engine::Color end, float duration,
                       float delay = 0, bool looped = false, Callback onStart = {}, Callback onComplete = {});
/// Stops the additive fade of `sprite`, if one runs; the colour stays where it is.
void StopAdditiveFade(const engine::SpriteRenderer& sprite);

// ---- deferred work ----

/// Runs `callback` after `time` seconds of game time; skipped when `cancelWith` was given
/// and is destroyed by then. The handle stops it early.
engine::RoutineHandle ScheduleCallback(double time, Callback callback, const engine::Object* cancelWith = nullptr);
/// (Re)starts the single pending save: SaveModel::Save after `time` seconds of game time.
/// A newer request replaces a pending one and restarts the wait from its own delay.
void ScheduleSave(double time);
/// What ScheduleSave runs: the game save installs SaveModel::Save when its code is linked in.
void SetScheduledSaveAction(void (*save)());
/// Sets the time scale to the battle's base at once, then, after `delay` real seconds, to
/// base x `timeScaleMult` for `duration` real seconds and back to base. A new call replaces
/// a running one.
void ModifyTimeScale(float timeScaleMult, float duration, float delay = 0);

}  // namespace ZVTool
