#pragma once
// The tweens of one engine: makes them, advances them once per frame and stops them.
//
// Every tween made, from anywhere (including a tween's own callbacks), joins at the next
// Update, so the list is never changed while it is walked; kills only mark, and the
// marked are dropped after the walk. The frame loop calls Update once per frame, after
// the Update pass of the components (so a tween started in Update moves in that frame).

#include "engine/core/CurrentInstance.h"
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAxis { X, Y, Z };
enum class TweenSpace { World, Local };

class TweenEngine : public CurrentInstance<TweenEngine> {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// Moves `target` to the world position `to` over `seconds`.
    TweenHandle Move(GameObject* target, Vec3 to, float seconds);
    /// Moves `target` to the local position `to` over `seconds`.
    TweenHandle MoveLocal(GameObject* target, Vec3 to, float seconds);
    /// Moves one coordinate of `target`'s world or local position; the others stay free.
    TweenHandle MoveAxis(GameObject* target, TweenAxis axis, float to, float seconds,
                         TweenSpace space = TweenSpace::World);
    /// Scales `target` (its local scale) to `to`.
    TweenHandle Scale(GameObject* target, Vec3 to, float seconds);
    /// Turns `target` to the local rotation `toDegrees` about z (no wrapping: 0 to 720 turns twice).
    TweenHandle Rotate(GameObject* target, float toDegrees, float seconds);
    /// Tweens a colour read by `get` and written by `set`, e.g. a renderer's tint. With a
    /// `target` the tween stops when that object goes.
    TweenHandle ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds,
                        GameObject* target = nullptr);
    /// Tweens a float from `from` to `to` through `set`.
    TweenHandle ValueTo(float from, float to, float seconds, std::function<void(float)> set,
                        GameObject* target = nullptr);
    /// Shakes `target`'s local position by up to `amount` around where it was, with
    /// `vibrato` swings, and puts it back.
    TweenHandle PunchPosition(GameObject* target, Vec3 amount, float seconds, int vibrato = kDefaultPunchVibrato);
    /// Pulses `target`'s local scale by up to `amount` around its scale and restores it.
    TweenHandle PunchScale(GameObject* target, Vec3 amount, float seconds, int vibrato = kDefaultPunchVibrato);

    /// Advances every tween by `dt` (scaled) or `unscaledDt` (tweens that ignore the time
    /// scale); tweens made since the last call join first. O(tweens).
    void Update(float dt, float unscaledDt);

    /// Stops one tween; with `complete` it jumps to its end value and fires its completion.
    void Kill(const TweenHandle& handle, bool complete = false);
    /// Stops every tween with this id. O(tweens).
    void KillId(const std::string& id, bool complete = false);
    /// Stops every tween bound to `target`. O(tweens).
    void KillTarget(const GameObject* target, bool complete = false);
    /// Stops every tween.
    void KillAll(bool complete = false);

    /// True while the tween waits out its delay or runs.
    bool IsPlaying(const TweenHandle& handle) const;
    /// Tweens waiting or running. O(tweens).
    size_t Count() const;

private:
    TweenHandle Add(GameObject* target, bool bound, TweenProperty property, TweenChannels to, TweenOptions options);
    template <class Pred>
    void KillWhere(Pred match, bool complete);

    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> joining_;  // made since the last Update began
    bool updating_ = false;
};

}  // namespace engine
