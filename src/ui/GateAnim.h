#pragma once
// The boss gate on the scenery's top bar: before a boss wave its padlock shakes and glows and
// bursts, then its two wings shake, glow and swing open, the caller's action runs and the
// music heard fades out. The gate stays open until its scenery goes.

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class GateAnim : public engine::Component {
public:
    /// Seconds of each step: the padlock's shake, the wings' shake, the wings' swing. The
    /// battle's next wave waits on the gate, so the whole stays 1.2 s: a seeded battle plays
    /// alike however the gate looks.
    static constexpr float LockShakeDuration = 0.4f;
    static constexpr float GateShakeDuration = 0.4f;
    static constexpr float OpenDuration = 0.4f;
    /// The music heard fades out over this many seconds once the gate is open.
    static constexpr float MusicFadeDuration = 3.0f;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> gateParent;  ///< holds both wings; shaken as one
    engine::Handle<engine::SpriteRenderer> gateLeft;
    engine::Handle<engine::SpriteRenderer> gateRight;
    engine::Handle<engine::SpriteRenderer> gateLock;
    engine::Handle<engine::ParticleSystem> lockExplodePS;
    float rumbleMultiplier = 0.08f;  ///< the shake's amplitude, in local units
    engine::Vec3 gateLeft_startPos;  ///< the wings' closed local positions
    engine::Vec3 gateRight_startPos;
    engine::Vec3 gateLeft_endPos;  ///< the wings' open local positions
    engine::Vec3 gateRight_endPos;

    /// Closes and locks the gate, then runs the padlock's and the wings' steps and calls
    /// `onOpenAction` (when given) once the gate stands open, 1.2 seconds later. Runs
    /// on game time; the call is dropped when the gate is destroyed first.
    void RunGateAnim(std::function<void()> onOpenAction);
    bool IsOpen() const { return isOpen_; }

private:
    engine::Routine LockRoutine();
    engine::Routine GateRoutine();
    /// One frame of a shake: `target` moved by a new random direction scaled by `t` of the
    /// amplitude; returns the brightening (t, t, t, 1).
    engine::Color Shake(engine::GameObject& target, float t);

    engine::Vec3 tmpVec;  ///< the shake's direction of this frame
    std::function<void()> onComplete;
    bool isOpen_ = false;
};
