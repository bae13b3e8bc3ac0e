#pragma once
// One-off particle bursts, the look of the battle's short effects: particles fly out from the
// centre and fade.

#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// How one burst looks.
struct BurstLook {
    std::string_view sprite;  ///< in the "Particles" collection
    engine::Color start, end;
    float speed, size, lifetime;
    int particles;
};

/// A new object named after the look's sprite, carrying a particle system that bursts once
/// (ParticleBurst); with `playOnAwake` it bursts each time it is enabled.
engine::GameObject* BuildParticleBurst(const BurstLook& look, bool playOnAwake, engine::Transform* parent);
/// A new object whose particle system emits for as long as it lives, about `look.particles`
/// alive at once: the look of effects that stay (a marker, a lingering cloud).
engine::GameObject* BuildSteadyParticles(const BurstLook& look, engine::Transform* parent);

/// A burst made under a template path.
struct BurstTemplate {
    std::string_view path;
    BurstLook look;
};
/// Registers a burst as a template that plays once each time it is made (BuildParticleBurst
/// with playOnAwake). The look is copied.
void RegisterBurstTemplate(std::string_view path, const BurstLook& look);
/// RegisterBurstTemplate for each.
void RegisterBurstTemplates(std::span<const BurstTemplate> bursts);

/// Turns the steady emission of the particle system on its object into a one-off burst: a
/// system that has played through one whole frame stops emitting in the late segment, so its
/// burst is as many particles as its maximum allows. A system that plays on awake starts a
/// fresh burst each time its object is enabled, which for a pooled effect is every hand-out.
class ParticleBurst : public engine::Component {
protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool playedAFrame_ = false;
};
