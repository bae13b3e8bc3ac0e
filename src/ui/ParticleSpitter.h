#pragma once
// Plays particle bursts by ParticleSpitter::ParticleType from small per-type lists of
// instances that never shrink.
//
// The i-th effect asked for within one frame plays on the i-th instance of its type, so a
// list grows only to the largest number of effects requested within a frame, and the first
// effect of every frame reuses the first instance. The count is shared by all types. The
// battle's machinery owns the game's spitter (BattleMachinery::Particles).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

class ParticleSpitter final : public engine::Component {
public:
    ZV_NESTED_ENUM(ParticleType, int, BallBounceEffect = 0, WindFuryTotem_Hit = 1)

    /// One kind of burst: its type and the template path of its particle system.
    struct SpitParticle {
        ParticleType type = ParticleType::BallBounceEffect;
        std::string PS;
    };

    /// The kinds read at wake; the closed list of PooledEffectTemplates by default.
    std::vector<SpitParticle> spitParticles;
    /// Parent of the instances; the spitter's own object when unset at wake.
    engine::Handle<engine::GameObject> container;
    /// The frame of the last spit. Frames, not game time: with the time scale at 0 every frame
    /// has the same game time, and the lists would grow with every effect.
    int64_t lastSpawnFrame = -1;
    int spitCount = 0;
    std::map<ParticleType, std::string> spitParticleByParticleType;
    std::map<ParticleType, std::vector<engine::Handle<engine::ParticleSystem>>> particleListByParticleType;

    ParticleSpitter();

    /// Plays one burst of the type at the world position with `scale` as its local scale (a
    /// zero scale means one); a type without a template logs " pool does not exists.".
    /// O(1) once the type's list holds as many instances as effects asked for in this frame.
    void Spit(ParticleType particleType, engine::Vec3 position, engine::Vec3 scale);

protected:
    void Awake() override;

private:
    /// A new idle instance of the type's template, or nullptr (logged) when it has no system.
    engine::ParticleSystem* MakeInstance(ParticleType particleType, const std::string& path);
};
