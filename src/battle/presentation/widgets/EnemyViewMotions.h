#pragma once
// Two motions an enemy's view carries for its kind to switch: the spin of part of a mesh
// enemy (EnemyMeshRotateScript) and the breathing of a view while its enemy is about to
// attack (ReadyToAttackScale). Neither touches battle logic; the kind turns them on and off
// (the spin off while the enemy is stunned, silenced or rooted, the breathing on while it
// will attack).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// Spins `rotationTransform` by rotationVector x rotationSpeed degrees every frame it is
/// enabled (per frame, not per second, as the assets are tuned). The board is flat, so only
/// the vector's z turns the object.
class EnemyMeshRotateScript : public engine::Component {
public:
    // ---- set by the template ----
    engine::Vec3 rotationVector{0, 0, 1};
    engine::Handle<engine::GameObject> rotationTransform;

    /// Sets the speed multiplier.
    void Init(float speed) { rotationSpeed = speed; }
    engine::Vec3 RotationVector() const { return rotationVector; }

protected:
    void Update() override;

private:
    float rotationSpeed = 1;
};

/// While enabled, the view's local scale pulses between 0.9 and 1.0 of the scale it had at
/// Init: initialScale x (0.95 + 0.05 x cos((now - start) x pulseFrequency)), starting at 1.0.
/// Disabling it puts the exact initial scale back. It starts disabled: it pulses only once
/// its owner enables it.
class ReadyToAttackScale : public engine::Component {
public:
    static constexpr float defaultPulseFrequency = 10;

    /// Remembers the view, the frequency (radians per second) and the view's current scale.
    void Init(engine::Transform& view, float frequency);

protected:
    /// Disables itself here rather than at its first frame, so that an owner that enables it
    /// in the frame of its creation is obeyed.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Transform* View() const;

    float pulseFrequency = defaultPulseFrequency;
    engine::Handle<engine::GameObject> enemyViewTransform;
    double startTime = 0;
    engine::Vec3 initialScale{1, 1, 1};
};
