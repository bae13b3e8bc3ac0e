#pragma once
// One running tween and the handle the game holds to it.
//
// A tween animates up to four float channels (a position, a scale, a colour, one float)
// from the value it reads when it starts to its end value, along an ease. It is bound to a
// target object or to none; a bound tween whose target is destroyed stops silently, with
// no callbacks. A callback, getter or setter of the game's that throws is logged and the
// tween goes on as if it had returned. Tweens are owned by the TweenEngine; a TweenHandle
// is weak, so setters and queries on a handle whose tween has ended do nothing and are
// always safe.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

namespace engine {

/// The animated channels: x, y, z; r, g, b, a; or a single float in [0].
using TweenChannels = std::array<float, 4>;

/// Reads and writes the animated property. The target is passed in (null for an unbound
/// tween) and is alive whenever these run.
struct TweenProperty {
    std::function<TweenChannels(GameObject*)> read;
    std::function<void(GameObject*, const TweenChannels&)> write;
};

/// The options of one tween, changed through TweenHandle's setters.
struct TweenOptions {
    float duration = 0;                  ///< seconds from start to end; 0 ends on the first step
    float delay = 0;                     ///< seconds to wait before starting
    Ease ease = Ease::Linear;
    bool relative = false;               ///< the end value is an offset from the start value
    bool ignoreTimeScale = false;        ///< advance by unscaled (real) time
    int vibrato = kDefaultPunchVibrato;  ///< swings of the Punch ease (set by the punch tweens)
    std::string id;                      ///< optional; KillId stops every tween with it
    std::function<void()> onStart;       ///< once the delay has passed, after the start value is read
    std::function<void()> onUpdate;      ///< after every step that wrote a value
    std::function<void()> onComplete;    ///< once, when the end value is written
};

class Tween {
public:
    /// A tween of `property` towards `to`; `bound` says whether it lives and dies with `target`.
    Tween(GameObject* target, bool bound, TweenProperty property, TweenChannels to, TweenOptions options);

    /// Advances by the scaled or the unscaled delta, as the tween's options say: waits out
    /// the delay, starts, writes the eased value and completes at the end.
    void Advance(float scaledDt, float unscaledDt);
    /// Ends the tween now. With `complete` (and a live target) it first starts if it had
    /// not (start value, start callback), then jumps to its end value and fires its
    /// completion; otherwise no callback runs.
    void Kill(bool complete);

    bool IsFinished() const { return finished_; }
    /// True when the tween is bound to `target` and that object still exists.
    bool IsBoundTo(const GameObject* target) const { return bound_ && target_.Get() == target; }
    const std::string& Id() const { return options_.id; }

private:
    friend class TweenHandle;

    bool TargetGone() const { return bound_ && (!target_ || target_->IsDestroyRequested()); }
    // Runs one of the game's functions (a callback, the property's getter or setter): one
    // that throws is logged under `what` and the tween goes on as if it had returned.
    template <class Call>
    void Guard(const char* what, Call&& call);
    // One-shot callbacks are moved out before they run, so a callback that replaces itself
    // (or kills its own tween) never destroys the function it is running in.
    void Fire(std::function<void()>& callback, const char* what);
    std::string Describe(const char* what) const;
    void Begin();
    void WriteAt(float t);
    void WriteEnd();

    Handle<GameObject> target_;
    bool bound_;
    TweenProperty property_;
    TweenOptions options_;
    TweenChannels from_{};
    TweenChannels to_;
    double waited_ = 0;   // seconds of delay spent
    double elapsed_ = 0;  // seconds since start
    bool started_ = false;
    bool finished_ = false;
};

/// The game's weak reference to a tween, with chainable setters. Setting an option that is
/// read at start (delay, relative) after the tween started has no effect.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& SetId(std::string id);
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);

private:
    friend class TweenEngine;

    template <class Change>
    TweenHandle& Edit(Change change);

    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
